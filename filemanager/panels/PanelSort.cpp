#include "PanelSort.h"

#include "platform/Fs.h"
#include "platform/Parallel.h"

#include <array>

namespace {

// The passes of one gap that remain once a pass exchanged only equal keys. From then on
// the keys no longer change (swapping equal keys leaves them as they are), so every later
// pass exchanges exactly the equal neighbours up to its limit. Within one chain of
// positions gap apart, a pass rotates each run of equal keys left by one up to the limit;
// the limits only shrink, so the rotations have a closed form per run.
void finishEqualRuns(std::vector<std::uint32_t>& rank, std::vector<std::uint32_t>& perm,
                     std::int64_t gap, std::int64_t limit)
{
    if (limit < 0)
        return;   // the next pass compares nothing and ends this gap
    const std::int64_t L = limit;
    std::vector<char> eq(std::size_t(L + 1));
    std::vector<std::int64_t> prevEq(std::size_t(L + 1));
    std::int64_t last = -1;
    for (std::int64_t i = 0; i <= L; ++i) {
        eq[i] = rank[i] == rank[i + gap];
        if (eq[i])
            last = i;
        prevEq[i] = last;
    }
    // The limit of each remaining pass, largest first; the last one's lastSwap is 0.
    std::vector<std::int64_t> limits;
    for (std::int64_t lim = L; lim >= 0;) {
        limits.push_back(lim);
        const std::int64_t lastSwap = prevEq[lim];
        if (lastSwap <= 0)
            break;
        lim = lastSwap - gap;
    }

    std::vector<std::uint32_t> a, res;
    std::vector<std::int64_t> lens;
    for (std::int64_t r = 0; r < gap && r <= L; ++r) {
        for (std::int64_t t = 0; r + t * gap <= L;) {
            if (!eq[r + t * gap]) {
                ++t;
                continue;
            }
            const std::int64_t s = t;
            while (r + (t + 1) * gap <= L && eq[r + (t + 1) * gap])
                ++t;
            const std::int64_t e = t;   // pairs s..e are equal: chain positions s..e+1
            t = e + 1;
            const std::size_t m = std::size_t(e - s + 2);
            // Passes reaching the run's last pair rotate all of it.
            const std::int64_t full = std::partition_point(
                limits.begin(), limits.end(),
                [&](std::int64_t l) { return l >= r + e * gap; }) - limits.begin();
            lens.clear();
            for (std::size_t k = std::size_t(full); k < limits.size(); ++k) {
                if (limits[k] < r + s * gap)
                    break;
                lens.push_back((limits[k] - r) / gap - s + 2);   // rotated prefix, shrinking
            }
            if (full == 0 && lens.empty())
                continue;
            a.resize(m);
            for (std::size_t j = 0; j < m; ++j)
                a[j] = perm[std::size_t(r + (s + std::int64_t(((j + std::size_t(full)) % m))) * gap)];
            res = a;
            const std::size_t q = lens.size();
            for (std::size_t k = 1; k <= q; ++k) {
                res[std::size_t(lens[k - 1] - 1)] = a[k - 1];
                const std::int64_t lo = k < q ? lens[k] : 0;
                const std::size_t shift = k < q ? k : q;
                for (std::int64_t x = lo; x <= lens[k - 1] - 2; ++x)
                    res[std::size_t(x)] = a[std::size_t(x) + shift];
            }
            for (std::size_t j = 0; j < m; ++j)
                perm[std::size_t(r + (s + std::int64_t(j)) * gap)] = res[j];
        }
    }
}


} // namespace

void ShellSortRanks(std::vector<std::uint32_t>& rank, std::vector<std::uint32_t>& perm,
                    bool descending)
{
    const std::int64_t n = std::int64_t(rank.size());
    for (std::int64_t gap = n / 2; gap > 0; gap /= 2) {
        std::int64_t limit = n - 1 - gap;
        std::int64_t lastSwap;
        do {
            lastSwap = 0;
            bool unequal = false;
            for (std::int64_t i = 0; i <= limit; ++i) {
                const std::uint32_t ka = rank[i], kb = rank[i + gap];
                if ((ka > kb) != descending) {
                    rank[i] = kb;
                    rank[i + gap] = ka;
                    std::swap(perm[i], perm[i + gap]);
                    lastSwap = i;
                    unequal |= ka != kb;
                }
            }
            limit = lastSwap - gap;
            if (descending && !unequal && lastSwap != 0) {
                finishEqualRuns(rank, perm, gap, limit);
                break;
            }
        } while (lastSwap != 0);
    }
}

std::uint32_t RankKeys(const QString* keys, std::size_t n, std::vector<std::uint32_t>& order,
                       std::vector<std::uint32_t>& rank)
{
    // Each key's first characters as three numbers, first character highest and padded
    // with zeros: they order as QString's compare does, since no key holds U+0000. Where
    // every such character is below U+0100 a byte holds one, so 24 of them fit, else 12.
    constexpr qsizetype kWide = 12, kNarrow = 24;
    bool narrow = true;
    for (std::size_t i = 0; narrow && i < n; ++i) {
        const QString& k = keys[i];
        const qsizetype len = std::min<qsizetype>(k.size(), kNarrow);
        for (qsizetype j = 0; narrow && j < len; ++j)
            narrow = k[j].unicode() < 0x100;
    }
    const qsizetype head = narrow ? kNarrow : kWide;
    const int bits = narrow ? 8 : 16, perWord = 64 / bits;
    struct Item {
        std::uint64_t w[3] = {0, 0, 0};
        std::uint32_t at;
    };
    std::vector<Item> items(n);
    for (std::size_t i = 0; i < n; ++i) {
        const QString& k = keys[i];
        const qsizetype len = std::min<qsizetype>(k.size(), head);
        for (qsizetype j = 0; j < len; ++j)
            items[i].w[j / perWord] |= std::uint64_t(k[j].unicode()) << (64 - bits * (1 + j % perWord));
        items[i].at = std::uint32_t(i);
    }
    // Equal heads: the rest of the keys decides, a key that ends there first.
    const auto tail = [&](const Item& x, const Item& y) {
        const QString& a = keys[x.at];
        const QString& b = keys[y.at];
        if (a.size() <= head && b.size() <= head)
            return 0;
        const QStringView ra = a.size() > head ? QStringView(a).sliced(head) : QStringView();
        const QStringView rb = b.size() > head ? QStringView(b).sliced(head) : QStringView();
        return ra.compare(rb);
    };
    const auto sameHead = [](const Item& x, const Item& y) {
        return x.w[0] == y.w[0] && x.w[1] == y.w[1] && x.w[2] == y.w[2];
    };
    std::sort(items.begin(), items.end(), [&](const Item& x, const Item& y) {
        for (int k = 0; k < 3; ++k)
            if (x.w[k] != y.w[k])
                return x.w[k] < y.w[k];
        return tail(x, y) < 0;
    });
    order.resize(n);
    rank.resize(n);
    std::uint32_t r = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && !(sameHead(items[k - 1], items[k]) && tail(items[k - 1], items[k]) == 0))
            ++r;
        order[k] = items[k].at;
        rank[items[k].at] = r;
    }
    return n ? r + 1 : 0;
}

// Both keys are put together from parts of the name and lower-cased once, in place: one
// allocation per name. Lower-casing never makes or moves a ".", so the parts are the same
// as those of the lower-cased name.
QString ExtensionKey(const QString& name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return name.toLower();
    QString key;
    key.reserve(name.size());
    key.append(QStringView(name).mid(dot + 1));
    key.append(QStringView(name).left(dot + 1));
    return std::move(key).toLower();
}

QString SpecialKey(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QStringView ext = dot < 0 ? QStringView() : QStringView(name).mid(dot + 1);
    const QStringView base = dot < 0 ? QStringView(name) : QStringView(name).left(dot);
    // A substring test, as classically: "" and "ex" belong to "exe". The lists are built
    // once, not once per file.
    static const std::array<std::pair<QString, char>, 6> classes{{
        {QStringLiteral("exe"), '!'},
        {QStringLiteral("bat,com,pif,lnk,scr"), '"'},
        {QStringLiteral("bmp,jpg,gif,ico,wmf,emf,rle"), '#'},
        {QStringLiteral("txt,ini,wri,me,diz,!!!,doc,rtf"), '$'},
        {QStringLiteral("wav,mid,rmi,cda"), '%'},
        {QStringLiteral("zip,arj,lzh,cab,zoo,rar,arc"), '&'},
    }};
    // The extension in lower case; a plain short one without an allocation. None longer
    // than the longest list can be part of one.
    char16_t buf[32];
    QString wide;
    QStringView lowerExt;
    bool fits = ext.size() <= 31;
    for (qsizetype i = 0; fits && i < ext.size(); ++i) {
        const char16_t c = ext[i].unicode();
        fits = c < 0x80;
        buf[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    if (fits) {
        lowerExt = QStringView(buf, ext.size());
    } else if (ext.size() <= 31) {
        wide = ext.toString().toLower();
        lowerExt = wide;
    }
    char prefix = 0;
    if (fits || !wide.isNull())
        for (const auto& [list, mark] : classes)
            if (list.contains(lowerExt)) {
                prefix = mark;
                break;
            }
    QString key;
    key.reserve(1 + name.size());
    if (prefix)
        key.append(QLatin1Char(prefix));
    key.append(ext);
    key.append(base);
    return std::move(key).toLower();
}

namespace {
// Names of plain ASCII in order by their lower case (as a listing gives them) sort by name
// without a key each: ascending, nothing moves; descending with no two alike, they turn
// round exactly. true when the one asked for holds.
bool asciiInOrder(const std::vector<QString>& names, std::int64_t n, std::int64_t u,
                  bool descending)
{
    const auto plain = [](const QString& s) {
        for (const QChar c : s)
            if (c.unicode() >= 0x80)
                return false;
        return true;
    };
    for (std::int64_t i = n; i <= u; ++i) {
        if (!plain(names[std::size_t(i)]))
            return false;
        if (i > n) {
            // For ASCII, the case-blind compare is the compare of the lower-case forms.
            const int c = QString::compare(names[std::size_t(i - 1)], names[std::size_t(i)],
                                           Qt::CaseInsensitive);
            if (c > 0 || (descending && c == 0))
                return false;
        }
    }
    return true;
}

// The files from n on, and their lengths where the record holds them, put in a new order:
// from[i] is where the file now at n + i was.
template <class Index>
void placeFiles(PanelRecord& rec, std::int64_t n, const std::vector<Index>& from)
{
    std::vector<QString> names(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        names[i] = std::move(rec.Names[std::size_t(n) + std::size_t(from[i])]);
    std::move(names.begin(), names.end(), rec.Names.begin() + n);
    if (rec.Lengths.size() != rec.Names.size())
        return;
    std::vector<std::int64_t> lengths(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        lengths[i] = rec.Lengths[std::size_t(n) + std::size_t(from[i])];
    std::copy(lengths.begin(), lengths.end(), rec.Lengths.begin() + n);
}

} // namespace

void SortRecord(PanelRecord& rec, std::int64_t n, SortBy sort, bool reverse,
                const std::vector<std::int64_t>& listedTimes, const QString& folder,
                bool inListingOrder)
{
    if (n == -1)
        return;
    std::vector<QString>& names = rec.Names;
    const std::int64_t u = std::int64_t(names.size()) - 1;
    const bool numeric = sort == SortBy::Size || sort == SortBy::Date;

    // The files' direction: the numeric keys run the other way by default.
    const bool descending = reverse != numeric;
    std::vector<QString> text(std::size_t(u + 1));
    std::vector<std::int64_t> number;
    bool known = false, turn = false;   // the files' order is known: as they stand, or turned round
    for (std::int64_t i = 0; i < n; ++i)
        text[i] = names[i];
    const std::int64_t files = u - n + 1;
    // The listing's facts; a caller without them asks the file system, and a file that
    // is gone by now ends the sort where it is.
    if (numeric) {
        const bool size = sort == SortBy::Size;
        const bool listed = size ? rec.Lengths.size() == names.size()
                                 : std::int64_t(listedTimes.size()) == files;
        number.assign(std::size_t(u + 1), 0);
        for (std::int64_t i = n; i <= u; ++i) {
            if (listed) {
                number[i] = size ? rec.Lengths[i] : listedTimes[i - n];
                continue;
            }
            const QString path = folder + names[i];
            if (size) {
                number[i] = platform::fs::fileLength(path);
                if (number[i] < 0)
                    return;
            } else {
                const QDateTime t = platform::fs::lastWriteTime(path);
                if (!t.isValid())
                    return;
                number[i] = t.toMSecsSinceEpoch();
            }
        }
    } else if (sort == SortBy::Name && asciiInOrder(names, n, u, descending)) {
        known = true;
        turn = descending;
    } else {
        // Each key is made from its own name alone: large folders make them on a few threads.
        QString (*key)(const QString&) = nullptr;
        if (sort == SortBy::Name)
            key = [](const QString& name) { return name.toLower(); };
        else if (sort == SortBy::Extension)
            key = ExtensionKey;
        else if (sort == SortBy::Special)
            key = SpecialKey;
        const auto makeKeys = [&] {
            platform::inChunks(std::size_t(files), 8192, [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i)
                    text[std::size_t(n) + i] = key(names[std::size_t(n) + i]);
            });
        };
        if (key)
            makeKeys();
        if (key && !inListingOrder && files >= 2) {
            std::vector<std::uint32_t> order, rank;
            if (RankKeys(&text[std::size_t(n)], std::size_t(files), order, rank) == std::size_t(files)) {
                // No two keys alike: the exchanges end in key order whatever the files'
                // order was.
                if (descending)
                    std::reverse(order.begin(), order.end());
                placeFiles(rec, n, order);
                known = true;
            } else {
                // Where keys are alike the exchanges decide, starting from the order of
                // the listings.
                placeFiles(rec, n, platform::fs::listingOrder(&names[std::size_t(n)], std::size_t(files)));
                makeKeys();
            }
        }
    }

    if (names[0] != QLatin1String("..")) {
        if (n >= 2)
            ShellSortKeys(text, 0, n - 1, false, &names);
    } else if (n >= 3) {
        ShellSortKeys(text, 1, n - 1, false, &names);
    }
    if (files >= 2) {
        if (known) {
            if (turn) {
                std::reverse(names.begin() + n, names.end());
                if (rec.Lengths.size() == names.size())
                    std::reverse(rec.Lengths.begin() + n, rec.Lengths.end());
            }
        } else if (numeric) {
            ShellSortKeys(number, n, u, descending, &names, &rec.Lengths);
        } else {
            ShellSortKeys(text, n, u, descending, &names, &rec.Lengths);
        }
    }
}
