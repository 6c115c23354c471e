// The Shell sort's exchange order, the rank replay against the plain algorithm, and the
// file keys.
#include "panels/PanelSort.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <random>

namespace {

// The classic algorithm exchange by exchange, as the reference for the rank replay.
template <class Key>
void naiveShellSort(std::vector<Key>& keys, std::vector<QString>& names, std::int64_t first,
                    std::int64_t last, bool descending)
{
    std::int64_t gap = (last - first + 1) / 2;
    while (gap > 0) {
        std::int64_t limit = last - first - gap;
        std::int64_t lastSwap;
        do {
            lastSwap = 0;
            for (std::int64_t i = 0; i <= limit; ++i) {
                const std::int64_t a = first + i, b = a + gap;
                if ((keys[a] > keys[b]) != descending) {
                    std::swap(keys[a], keys[b]);
                    std::swap(names[a], names[b]);
                    lastSwap = i;
                }
            }
            limit = lastSwap - gap;
        } while (lastSwap != 0);
        gap /= 2;
    }
}

std::vector<QString> letters(int n)
{
    std::vector<QString> out;
    for (int i = 0; i < n; ++i)
        out.push_back(QString(QChar('A' + i)));
    return out;
}

QString joined(const std::vector<QString>& v)
{
    QString s;
    for (const QString& x : v)
        s += x;
    return s;
}

} // namespace

// Equal keys end where the exchanges put them: not stably, and in descending order equal
// neighbours are exchanged too.
TEST(ShellSortKeys, ExchangeOrderDecidesEqualKeys)
{
    struct Case {
        std::vector<int> keys;
        std::int64_t first, last;
        bool descending;
        const char* order;
    } cases[] = {
        {{2, 1, 2, 1, 2, 1, 1}, 0, 6, false, "DBFGECA"},
        {{2, 1, 2, 1, 2, 1, 1}, 0, 6, true, "CEADFBG"},
        {{1, 1, 1, 1, 1}, 0, 4, true, "ABCDE"},
        {{1, 1, 1}, 0, 2, true, "CBA"},
        {{2, 1, 1}, 0, 2, false, "BCA"},
        {{3, 1, 3, 1, 3}, 1, 4, false, "ABDCE"},   // only first..last moves
    };
    for (const Case& c : cases) {
        std::vector<int> keys = c.keys;
        std::vector<QString> names = letters(int(keys.size()));
        ShellSortKeys(keys, c.first, c.last, c.descending, &names);
        EXPECT_EQ(joined(names), c.order) << "descending " << c.descending;
    }
}

TEST(ShellSortKeys, TextKeysCompareByCharacterCode)
{
    std::vector<QString> keys{"alpha", "Zeta", "beta", "Alpha"};
    std::vector<QString> names = keys;
    ShellSortKeys(keys, 0, 3, false, &names);
    EXPECT_EQ(names, (std::vector<QString>{"Alpha", "Zeta", "alpha", "beta"}));
}

// Keys alike as far as the packed head reaches (24 narrow or 12 wide characters), one of
// them ending there: the shorter is the smaller, in both directions.
TEST(ShellSortKeys, AKeyEndingWhereTheHeadEndsIsTheSmaller)
{
    for (const QString& stem : {QString(24, u'b'), QString(12, QChar(0x0151))}) {
        for (bool descending : {false, true}) {
            std::vector<QString> keys{stem + "c", stem, "a", stem + "c", stem};
            std::vector<QString> k2 = keys, names{"0", "1", "2", "3", "4"}, n2 = names;
            naiveShellSort(keys, names, 0, 4, descending);
            ShellSortKeys(k2, 0, 4, descending, &n2);
            EXPECT_EQ(n2, names) << descending;
            EXPECT_EQ(k2, keys) << descending;
        }
    }
}

// Many equal keys, both directions, sub-ranges, sizes around the powers of two.
TEST(ShellSortKeys, RankReplayEqualsEveryExchange)
{
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        const int n = int(rng() % 70) + (round % 50 == 0 ? 2000 : 0);
        const int distinct = int(rng() % 6) + 1 + (round % 7 == 0 ? 1000 : 0);
        std::vector<std::int64_t> keys(static_cast<std::size_t>(n));
        for (auto& k : keys)
            k = std::int64_t(rng() % distinct);
        if (round % 11 == 0)   // runs of equal keys, already in order
            std::sort(keys.begin(), keys.end(), std::greater<>());
        const std::vector<QString> start = [&] {
            std::vector<QString> v;
            for (int i = 0; i < n; ++i)
                v.push_back(QString::number(i));
            return v;
        }();
        const std::int64_t first = n > 0 ? std::int64_t(rng() % 3) % n : 0;
        const std::int64_t last = n - 1;
        for (bool descending : {false, true}) {
            std::vector<std::int64_t> k1 = keys, k2 = keys;
            std::vector<QString> n1 = start, n2 = start;
            naiveShellSort(k1, n1, first, last, descending);
            ShellSortKeys(k2, first, last, descending, &n2);
            ASSERT_EQ(n1, n2) << "round " << round << " n " << n << " descending " << descending;
            ASSERT_EQ(k1, k2);
        }
    }
}

// Text keys through the same replay: long shared beginnings (told apart past the packed
// head, or not at all), keys that are prefixes of others, all distinct or rising
// already (each of which has a short way round the exchanges).
TEST(ShellSortKeys, TextKeysReplayEqualsEveryExchange)
{
    std::mt19937 rng(99);
    const QString stems[] = {QStringLiteral("report_1234"), QStringLiteral("report_12"),
                             QStringLiteral("a"), QStringLiteral("Report_1234"),
                             QStringLiteral("\u00e9t\u00e9_photos_2024_")};
    for (int round = 0; round < 600; ++round) {
        const int n = int(rng() % 60) + 2 + (round % 100 == 0 ? 3000 : 0);
        const int shape = round % 4;   // 0 equal keys, 1 distinct, 2 rising, 3 falling
        std::vector<QString> keys(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const int v = shape == 0 ? int(rng() % 5) : shape == 1 ? int(rng() % 1000000) * 64 + i : i;
            keys[std::size_t(i)] = stems[rng() % 5] + QString::number(v);
        }
        if (shape >= 2) {
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            if (shape == 3)
                std::reverse(keys.begin(), keys.end());
        }
        std::vector<QString> start;
        for (std::size_t i = 0; i < keys.size(); ++i)
            start.push_back(QString::number(i));
        const std::int64_t last = std::int64_t(keys.size()) - 1;
        for (bool descending : {false, true}) {
            std::vector<QString> k1 = keys, k2 = keys;
            std::vector<QString> n1 = start, n2 = start;
            naiveShellSort(k1, n1, 0, last, descending);
            ShellSortKeys(k2, 0, last, descending, &n2);
            ASSERT_EQ(n1, n2) << "round " << round << " shape " << shape << " descending " << descending;
            ASSERT_EQ(k1, k2);
        }
    }
}

// A whole record by name, extension and special key against the plain algorithm on the
// keys the table defines: names as a listing orders them (ASCII or not, with names that
// differ only in case) and shuffled; the lengths move with their names. Files that stand
// in the folder's own order, said so, end as they would from the listing's order.
TEST(SortRecord, EveryTextOrderEqualsThePlainAlgorithm)
{
    std::mt19937 rng(2024);
    const QStringList parts = {"a", "B", "readme", "Setup", "x.TXT", "\u00c4rger", "z.b.c", "_", "1", "ex"};
    const auto record = [](const std::vector<QString>& files) {
        PanelRecord rec;
        rec.Names = {".."};
        rec.Lengths = {0};
        for (const QString& f : files) {
            rec.Names.push_back(f);
            rec.Lengths.push_back(f.size() * 1000 + f.at(0).unicode());
        }
        return rec;
    };
    const auto plain = [](const std::vector<QString>& files, const QString& sort, bool descending) {
        std::vector<QString> keys{".."}, names{".."};
        for (const QString& f : files) {
            names.push_back(f);
            keys.push_back(sort == "Name" ? f.toLower() : sort == "Extension" ? ExtensionKey(f) : SpecialKey(f));
        }
        const std::int64_t last = std::int64_t(names.size()) - 1;
        if (last >= 2)
            naiveShellSort(keys, names, 1, last, descending);
        return names;
    };
    for (int round = 0; round < 400; ++round) {
        const int count = 2 + int(rng() % 40);
        std::vector<QString> listed;
        for (int i = 0; i < count; ++i) {
            QString name = parts[int(rng() % 10)] + parts[int(rng() % 10)];
            if (round % 3 != 0)
                name.replace(QChar(0xc4), QLatin1Char('A'));   // plain ASCII, two rounds of three
            if (rng() % 4 == 0)
                name = name.toUpper();   // a twin in another case, now and then
            listed.push_back(name);
        }
        // As a listing gives them: without regard to case, ties by their bytes.
        std::sort(listed.begin(), listed.end());
        listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
        std::stable_sort(listed.begin(), listed.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        std::vector<QString> files = listed;
        const bool shuffled = round % 2 == 1;
        if (shuffled)
            std::shuffle(files.begin(), files.end(), rng);
        for (const char* sort : {"Name", "Extension", "Special"})
            for (const char* reverse : {"No", "Yes"}) {
                const bool descending = QString(reverse) == "Yes";
                PanelRecord rec = record(files);
                SortRecord(rec, 1, SortCodec::parse(sort), descending, {}, "C:\\");
                ASSERT_EQ(rec.Names, plain(files, sort, descending))
                    << "round " << round << " " << sort << " " << reverse;
                for (std::size_t i = 1; i < rec.Names.size(); ++i)
                    ASSERT_EQ(rec.Lengths[i], rec.Names[i].size() * 1000 + rec.Names[i].at(0).unicode());
                if (!shuffled)
                    continue;
                PanelRecord loose = record(files);
                SortRecord(loose, 1, SortCodec::parse(sort), descending, {}, "C:\\", false);
                ASSERT_EQ(loose.Names, plain(listed, sort, descending))
                    << "round " << round << " " << sort << " " << reverse << " in the folder's order";
                for (std::size_t i = 1; i < loose.Names.size(); ++i)
                    ASSERT_EQ(loose.Lengths[i], loose.Names[i].size() * 1000 + loose.Names[i].at(0).unicode());
            }
    }
}

TEST(SortKeys, ExtensionRotatesAtTheFirstDot)
{
    EXPECT_EQ(ExtensionKey("a.b.c"), "b.ca.");
    EXPECT_EQ(ExtensionKey("README.TXT"), "txtreadme.");
    EXPECT_EQ(ExtensionKey("hosts"), "hosts");
}

// The class test finds the extension anywhere in the class's list text.
TEST(SortKeys, SpecialClassIsASubstringTest)
{
    struct Case {
        const char* name;
        char prefix;
    } cases[] = {
        {"setup.exe", '!'}, {"hosts", '!'},   {"a.x", '!'},   {"a.ex", '!'},  {"a.e", '!'},
        {"autoexec.bat", '"'}, {"b.a", '"'}, {"b.om", '"'},   {"logo.bmp", '#'}, {"c.jp", '#'},
        {"readme.txt", '$'}, {"ding.wav", '%'}, {"pack.zip", '&'}, {"other.xyz", 0},
        {"a.b.c", '"'},   // "c" is in "com"; the extension is the text after the last dot
    };
    for (const Case& c : cases) {
        const QString key = SpecialKey(c.name);
        const QString name = QString(c.name).toLower();
        const int dot = name.lastIndexOf('.');
        const QString rest = dot < 0 ? name : name.mid(dot + 1) + name.left(dot);
        EXPECT_EQ(key, c.prefix ? QString(QChar(c.prefix)) + rest : rest) << c.name;
    }
}
