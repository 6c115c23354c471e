// listFolder on a real folder of awkward entries: it returns what listFiles and
// listFolders return, with every switch and pattern, in the case-blind order.
#include "Sandbox.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <sys/xattr.h>

using namespace platform::fs;

namespace {

// Fills a sandbox drive with awkward entries from a table and checks that one listFolder call
// gives the same files and folders as the two separate calls. SetUp turns the table's rows into
// files, folders, fifos or links, and a failed attribute write clears a flag that tests consult to
// skip or to adjust what they expect. The helpers reduce listings to names, verify the order on
// its own and compare two listings entry by entry. Some tests add entries of their own, so their
// expected lists combine those with the table's.
struct Fixture {
    const char* name;
    enum Kind { File, Folder, Fifo, Link } kind;
    const char* dosAttrib;   // the extended attribute's text, or nullptr
    const char* target;      // for links
};

// Names that differ only in case, that are not UTF-8, that hold characters a classic name
// cannot, that fold outside the first plane, and entries that are not plain files.
const Fixture kEntries[] = {
    {"b.txt", Fixture::File, nullptr, nullptr},
    {"A.TXT", Fixture::File, nullptr, nullptr},
    {"a.txt", Fixture::File, nullptr, nullptr},
    {"readme", Fixture::File, nullptr, nullptr},
    {".dot", Fixture::File, nullptr, nullptr},
    {"sys.bin", Fixture::File, "0x4", nullptr},
    {"hid.doc", Fixture::File, "0x22", nullptr},
    {"both.doc", Fixture::File, "0x6", nullptr},
    {"bad\xFF.txt", Fixture::File, nullptr, nullptr},
    {"co:lon.txt", Fixture::File, nullptr, nullptr},
    {"\xCE\xA9.doc", Fixture::File, nullptr, nullptr},           // capital omega
    {"\xCF\x89.DOC", Fixture::File, nullptr, nullptr},           // small omega
    {"\xF0\x90\x90\x80x", Fixture::File, nullptr, nullptr},      // Deseret capital
    {"\xF0\x90\x90\xA8y", Fixture::File, nullptr, nullptr},      // Deseret small
    {"\xEE\x80\x80z", Fixture::File, nullptr, nullptr},          // above the surrogates
    {"fifo", Fixture::Fifo, nullptr, nullptr},
    {"link-file", Fixture::Link, nullptr, "a.txt"},
    {"dangling", Fixture::Link, nullptr, "/nonexistent/vandor"},
    {"Sub", Fixture::Folder, nullptr, nullptr},
    {"sub2", Fixture::Folder, nullptr, nullptr},
    {".hdir", Fixture::Folder, nullptr, nullptr},
    {"xh", Fixture::Folder, "0x12", nullptr},
    {"link-dir", Fixture::Link, nullptr, "Sub"},
};

// The tests below spell out which table entries they expect, so a new row in kEntries usually
// calls for changes to those lists, including the one for the folder of thousands.
class Listing : public Sandbox {
protected:
    void SetUp() override
    {
        // The base goes first because the loop writes straight into the folder behind C:.
        Sandbox::SetUp();
        for (const Fixture& f : kEntries) {
            const QByteArray path = c() + "/" + f.name;
            switch (f.kind) {
            case Fixture::File: writeFile(path); break;
            case Fixture::Folder: makeDir(path); break;
            case Fixture::Fifo: ASSERT_EQ(::mkfifo(path.constData(), 0644), 0); break;
            // A link's target is stored as text and not checked, so a missing target is fine. The
            // relative ones, a.txt and Sub, resolve from the folder that holds the link.
            case Fixture::Link: ASSERT_EQ(::symlink(f.target, path.constData()), 0); break;
            }
            // A failed write is not a test failure; it merely records that this file system cannot
            // hold the attribute. The text is stored without its terminating NUL.
            if (f.dosAttrib
                && ::setxattr(path.constData(), "user.DOSATTRIB", f.dosAttrib, std::strlen(f.dosAttrib), 0) != 0)
                xattrs_ = false;
        }
    }
    // One failed write clears this for the whole fixture; googletest builds a new fixture for each
    // test, so it starts out true again.
    bool xattrs_ = true;
};

QStringList names(const std::vector<Entry>& es)
{
    QStringList out;
    for (const Entry& e : es) out.append(e.name);
    return out;
}

// The promised order, spelt out independently: case-blind by display name, ties by bytes.
bool ordered(const std::vector<Entry>& es)
{
    // Starting at 1 lets an empty or single-entry listing count as ordered.
    for (std::size_t i = 1; i < es.size(); ++i) {
        const int c = es[i - 1].name.compare(es[i].name, Qt::CaseInsensitive);
        // Ties must be strictly rising, so a name listed twice also fails. For example, A.TXT and
        // a.txt compare as equal, and then byte 41 comes before 61. The names are mapped back to
        // host bytes for this because UTF-16 order can differ.
        if (c > 0 || (c == 0 && !(hostName(es[i - 1].name) < hostName(es[i].name)))) return false;
    }
    return true;
}

// The arguments are not interchangeable: want must have been read with date-times, because its
// lastWrite is what the milliseconds of got are checked against. With times false, got must have
// no valid date-time at all.
void expectSame(const std::vector<Entry>& got, const std::vector<Entry>& want, bool times,
                const char* label)
{
    // This has to stop the function on a mismatch, since the loop indexes both vectors by the size
    // of the first.
    ASSERT_EQ(names(got), names(want)) << label;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].attributes, want[i].attributes) << label << " " << i;
        EXPECT_EQ(got[i].length, want[i].length) << label << " " << i;
        EXPECT_EQ(got[i].lastWriteMs, want[i].lastWriteMs) << label << " " << i;
        EXPECT_EQ(got[i].lastWriteMs, want[i].lastWrite.toMSecsSinceEpoch()) << label << " " << i;
        if (times)
            EXPECT_EQ(got[i].lastWrite, want[i].lastWrite) << label << " " << i;
        else
            EXPECT_FALSE(got[i].lastWrite.isValid()) << label << " " << i;
    }
}

TEST_F(Listing, OneReadingGivesBothListsExactly)
{
    if (!xattrs_) GTEST_SKIP() << "no user extended attributes here: no hidden or system files";
    const QString dot = QStringLiteral(".dot"), sys = QStringLiteral("sys.bin"),
                  hid = QStringLiteral("hid.doc"), both = QStringLiteral("both.doc");
    // These two do not appear under their raw bytes in a listing, so the expected names need the
    // display form.
    const QString bad = displayName("bad\xFF.txt"), colon = displayName("co:lon.txt");
    const QString omegas[] = {QString::fromUtf8("\xCE\xA9.doc"), QString::fromUtf8("\xCF\x89.DOC")};
    const QString deseret[] = {QString::fromUtf8("\xF0\x90\x90\x80x"), QString::fromUtf8("\xF0\x90\x90\xA8y")};
    const struct {
        const char* patterns;
        bool hidden, system;
        QStringList files;   // in any order; the listing's order is checked on its own
    } cases[] = {
        {"*", false, false, {"b.txt", "A.TXT", "a.txt", "readme", bad, colon, omegas[0], omegas[1],
                             deseret[0], deseret[1], QString::fromUtf8("\xEE\x80\x80z"), "fifo",
                             "link-file", "dangling"}},
        {"*.txt", false, false, {"b.txt", "A.TXT", "a.txt", bad, colon}},
        {"*.txt", true, true, {"b.txt", "A.TXT", "a.txt", bad, colon}},
        {"*.doc; readme", false, false, {"readme", omegas[0], omegas[1]}},
        {"*.doc;readme", true, false, {"readme", omegas[0], omegas[1], hid}},
        {"*.doc", false, true, {omegas[0], omegas[1]}},
        {"*.DOC", true, true, {omegas[0], omegas[1], hid, both}},
        {"\xF0\x90\x90\xA8*", false, false, {deseret[0], deseret[1]}},
        {"?????", true, true, {"b.txt", "A.TXT", "a.txt", omegas[0], omegas[1]}},
        {"l*;f*", false, false, {"link-file", "fifo"}},
        {"*.*", true, true, {}},    // every file: filled in below
        {" ; ", true, false, {}},   // no pattern at all is "*": filled in below
        {"nothing", true, true, {}},
    };
    for (const auto& t : cases) {
        QStringList want = t.files;
        // The first row holds the files visible with both switches off. This row turns on hidden
        // alone, which adds .dot and hid.doc but neither sys.bin nor both.doc.
        if (QByteArray(t.patterns) == " ; ") want = cases[0].files + QStringList{dot, hid};
        if (QByteArray(t.patterns) == "*.*") want = cases[0].files + QStringList{dot, sys, hid, both};
        const QString patterns = QString::fromUtf8(t.patterns);
        std::vector<Entry> files, folders;
        listFolder(QStringLiteral("C:\\"), patterns, t.hidden, t.system, files, folders);
        QStringList got = names(files);
        // Sorting copies of the names separates what is listed from how it is ordered; the order
        // is checked on the untouched vectors.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << t.patterns << " hidden " << t.hidden << " system " << t.system;
        EXPECT_TRUE(ordered(files)) << t.patterns;
        EXPECT_TRUE(ordered(folders)) << t.patterns;
        expectSame(files, listFiles(QStringLiteral("C:\\"), patterns, t.hidden, t.system), true, t.patterns);
        // The folders are compared for each pattern row too, as neither the pattern nor the
        // switches may affect them.
        expectSame(folders, listFolders(QStringLiteral("C:\\")), true, t.patterns);

        std::vector<Entry> plainFiles, plainFolders;
        // The trailing false leaves out the date-times, but the milliseconds must still be there
        // and agree. The listing read with date-times serves as the reference.
        listFolder(QStringLiteral("c:\\"), patterns, t.hidden, t.system, plainFiles, plainFolders, false);
        expectSame(plainFiles, files, false, t.patterns);
        expectSame(plainFolders, folders, false, t.patterns);

        // Without attributes the same entries in the same order.
        std::vector<Entry> bareFiles, bareFolders;
        // The second false drops the attributes from the result, yet the hidden and system
        // switches must still filter, or the names would differ.
        listFolder(QStringLiteral("C:\\"), patterns, t.hidden, t.system, bareFiles, bareFolders, false,
                   false);
        EXPECT_EQ(names(bareFiles), names(files)) << t.patterns;
        EXPECT_EQ(names(bareFolders), names(folders)) << t.patterns;
    }
}

TEST_F(Listing, FoldersWhateverTheSwitches)
{
    std::vector<Entry> files, folders;
    // The pattern matches no file and both switches are off, yet the folders hidden by name and by
    // attribute are still expected.
    listFolder(QStringLiteral("C:\\"), QStringLiteral("nothing"), false, false, files, folders);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(names(folders), (QStringList{".hdir", "link-dir", "Sub", "sub2", "xh"}));
    // Hidden comes from the stored 0x12 for xh, so without extended attributes it is a plain
    // folder. This lets the test run on either kind of file system, while .hdir is hidden by its
    // name in both cases.
    const int xh = xattrs_ ? Directory | Hidden : Directory;
    // The values follow the order of the names checked above: .hdir, link-dir, Sub, sub2, xh. The
    // link to a folder reads as a plain folder.
    const std::vector<int> attrs{Directory | Hidden, Directory, Directory, Directory, xh};
    for (std::size_t i = 0; i < folders.size(); ++i) EXPECT_EQ(folders[i].attributes, attrs[i]) << i;
}

TEST_F(Listing, TiesInCaseGoByBytes)
{
    std::vector<Entry> files, folders;
    // The pattern "a.txt" ignores case and brings in A.TXT as well, which provides the tie.
    listFolder(QStringLiteral("C:\\"), QStringLiteral("a.txt;*.doc"), true, true, files, folders);
    const QStringList got = names(files);
    // "A.TXT" before "a.txt", capital omega (CE A9) before small (CF 89).
    EXPECT_LT(got.indexOf(QStringLiteral("A.TXT")), got.indexOf(QStringLiteral("a.txt")));
    EXPECT_LT(got.indexOf(QString::fromUtf8("\xCE\xA9.doc")), got.indexOf(QString::fromUtf8("\xCF\x89.DOC")));
    EXPECT_EQ(got.first(), QStringLiteral("A.TXT"));
}

// Names alike in their first sixteen characters: the rest decides, a name ending there first.
TEST_F(Listing, LongNamesAlikeAtTheStart)
{
    // The letters a to p are the shared sixteen. Two names end there and differ in case alone, so
    // bytes decide between them; for the others the seventeenth character counts, and b comes
    // before q even though the name with q starts in capitals.
    const QStringList made{"abcdefghijklmnop", "ABCDEFGHIJKLMNOPq", "abcdefghijklmnopb", "ABCDEFGHIJKLMNOP",
                           "abcdefghijklmnopqrstuvwxyz1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
    for (const QString& n : made) writeFile(c() + "/" + n.toUtf8());
    std::vector<Entry> files, folders;
    listFolder(QStringLiteral("C:\\"), QStringLiteral("abcdefghijklmnop*"), true, true, files, folders);
    EXPECT_EQ(names(files), QStringList({"ABCDEFGHIJKLMNOP", "abcdefghijklmnop", "abcdefghijklmnopb",
                                         "ABCDEFGHIJKLMNOPq", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                         "abcdefghijklmnopqrstuvwxyz1"}));
    EXPECT_TRUE(ordered(files));
}

// Thousands of entries are looked at in chunks while the folder is still being read: the
// listing is the one a small folder gives, every chunk's entries with their own facts.
TEST_F(Listing, AFolderOfThousandsListsAsAFewDo)
{
    if (!xattrs_) GTEST_SKIP() << "no user extended attributes here: no hidden files by attribute";
    QStringList wantFiles, wantFolders{".hdir", "link-dir", "Sub", "sub2", "xh"};
    for (int i = 0; i < 7000; ++i) {
        // For example, 7 gives File7.txt, 9 gives file9.txt and 10 gives File10.dat. The number
        // keeps the names distinct even when case is ignored.
        const QByteArray name = (i % 3 ? "File" : "file") + QByteArray::number(i) + (i % 5 ? ".txt" : ".dat");
        // This makes ten folders, from 0 to 6309. Some, such as File701.txt, match the pattern and
        // must still stay out of the files.
        if (i % 701 == 0) {
            makeDir(c() + "/" + name);
            wantFolders << QString::fromLatin1(name);
            continue;
        }
        // Lengths run from 0 to 16 according to the number, so an entry that received another
        // one's facts is likely to show.
        writeFile(c() + "/" + name, QByteArray(i % 17, 'x'));
        // These files are left out of the expected names even when they end in .txt, as File97.txt
        // does, because the listing runs with hidden off.
        if (i % 97 == 0)   // hidden by its attribute
            ASSERT_EQ(::setxattr((c() + "/" + name).constData(), "user.DOSATTRIB", "0x2", 3, 0), 0);
        else if (name.endsWith(".txt"))
            wantFiles << QString::fromLatin1(name);
    }
    wantFiles << "b.txt" << "A.TXT" << "a.txt" << displayName("bad\xFF.txt") << displayName("co:lon.txt");
    // Turning stats off must change neither the names nor the order; lengths are compared just
    // when it is on.
    for (bool stats : {true, false}) {
        std::vector<Entry> files, folders;
        listFolder(QStringLiteral("C:\\"), QStringLiteral("*.txt"), false, false, files, folders, false,
                   false, stats);
        QStringList got = names(files), want = wantFiles;
        EXPECT_TRUE(ordered(files));
        EXPECT_TRUE(ordered(folders));
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        ASSERT_EQ(got, want) << "stats " << stats;
        QStringList gotFolders = names(folders), wantF = wantFolders;
        std::sort(gotFolders.begin(), gotFolders.end());
        std::sort(wantF.begin(), wantF.end());
        EXPECT_EQ(gotFolders, wantF);
        for (const Entry& e : files) {
            // The number is read back from the name to work out the length: File23.txt gives 23,
            // and 23 % 17 is 6. The table's own files lack the prefix and are passed over.
            const qsizetype at = e.name.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
            if (!stats || !e.name.startsWith(QStringLiteral("File"), Qt::CaseInsensitive) || at < 0)
                continue;
            ASSERT_EQ(e.length, e.name.mid(at).section(u'.', 0, 0).toInt() % 17) << e.name.toStdString();
        }
    }
}

TEST_F(Listing, MissingFolderFails)
{
    std::vector<Entry> files, folders;
    // A missing folder is reported by an exception, so it cannot be mistaken for an empty one.
    EXPECT_THROW(listFolder(QStringLiteral("C:\\gone"), QStringLiteral("*"), true, true, files, folders),
                 platform::Error);
}

} // namespace
