#include "PanelSort.h"

#include "platform/Fs.h"
#include "core/VnState.h"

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

std::vector<std::uint32_t> KeyOrder(const QString* keys, std::size_t n)
{
    // The first eight UTF-16 units as two numbers, first unit highest, padded with zeros:
    // they order as QString's compare does, and no key holds U+0000.
    struct Item {
        std::uint64_t hi = 0, lo = 0;
        std::uint32_t at;
    };
    std::vector<Item> items(n);
    for (std::size_t i = 0; i < n; ++i) {
        const QString& k = keys[i];
        const qsizetype len = std::min<qsizetype>(k.size(), 8);
        for (qsizetype j = 0; j < len; ++j)
            (j < 4 ? items[i].hi : items[i].lo) |= std::uint64_t(k[j].unicode()) << (48 - 16 * (j % 4));
        items[i].at = std::uint32_t(i);
    }
    std::sort(items.begin(), items.end(), [&](const Item& x, const Item& y) {
        if (x.hi != y.hi) return x.hi < y.hi;
        if (x.lo != y.lo) return x.lo < y.lo;
        const QString& a = keys[x.at];
        const QString& b = keys[y.at];
        if (a.size() <= 8 || b.size() <= 8) return false;   // equal keys
        return QStringView(a).mid(8) < QStringView(b).mid(8);
    });
    std::vector<std::uint32_t> order;
    order.reserve(n);
    for (const Item& it : items) order.push_back(it.at);
    return order;
}

QString ExtensionKey(const QString& name)
{
    const QString lower = name.toLower();
    const qsizetype dot = lower.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return lower;
    QString key;
    key.reserve(lower.size());
    key.append(QStringView(lower).mid(dot + 1));
    key.append(QStringView(lower).left(dot + 1));
    return key;
}

QString SpecialKey(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    const QString base = dot < 0 ? name : name.left(dot);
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
    QString prefix;
    for (const auto& [list, mark] : classes)
        if (list.contains(ext)) {
            prefix = QLatin1Char(mark);
            break;
        }
    return (prefix + ext + base).toLower();
}

void SortPanel(VnState& st, int p)
{
    SortRecord(st.Panel[p].Record, st.FirstFileIndex, st.S.Sort, st.S.ReverseSort, st.ListedTimes,
               st.Panel[p].PanelPath);
}

void SortRecord(PanelRecord& rec, std::int64_t n, const QString& sort, const QString& reverse,
                const std::vector<std::int64_t>& listedTimes, const QString& folder)
{
    if (n == -1)
        return;
    std::vector<QString>& names = rec.Names;
    const std::int64_t u = std::int64_t(names.size()) - 1;
    const bool numeric = sort == QLatin1String("Size") || sort == QLatin1String("Date");

    std::vector<QString> text(std::size_t(u + 1));
    std::vector<std::int64_t> number;
    for (std::int64_t i = 0; i < n; ++i)
        text[i] = names[i];
    const std::int64_t files = u - n + 1;
    // The listing's facts; a caller without them asks the file system, and a file that
    // is gone by now ends the sort where it is.
    if (numeric) {
        const bool size = sort == QLatin1String("Size");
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
    } else if (sort == QLatin1String("Name")) {
        for (std::int64_t i = n; i <= u; ++i)
            text[i] = names[i].toLower();
    } else if (sort == QLatin1String("Extension")) {
        for (std::int64_t i = n; i <= u; ++i)
            text[i] = ExtensionKey(names[i]);
    } else if (sort == QLatin1String("Special")) {
        for (std::int64_t i = n; i <= u; ++i)
            text[i] = SpecialKey(names[i]);
    }

    bool descending = reverse == QLatin1String("Yes");
    if (numeric)
        descending = !descending;

    if (names[0] != QLatin1String("..")) {
        if (n >= 2)
            ShellSortKeys(text, 0, n - 1, false, &names);
    } else if (n >= 3) {
        ShellSortKeys(text, 1, n - 1, false, &names);
    }
    if (files >= 2) {
        if (numeric)
            ShellSortKeys(number, n, u, descending, &names, &rec.Lengths);
        else
            ShellSortKeys(text, n, u, descending, &names, &rec.Lengths);
    }
}
