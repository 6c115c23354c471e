// The finder's logic on real sandbox trees: patterns, size and date conditions, hidden
// files, faults met on the way (a folder that cannot be read or vanishes, a file that
// vanishes, a link loop), names that are not valid UTF-8; the walk off the thread and its
// stop; the shared pattern history; the delete flow with scripted answers.
#include "Sandbox.h"
#include "SandboxFiles.h"
#include "ScriptedPort.h"
#include "../../shared/ChildRun.h"

#include "CRegSettings.h"
#include "core/Helpers.h"
#include "tools/find/FindCriteria.h"
#include "tools/find/FindSearch.h"
#include "tools/find/FoundList.h"

#include "platform/Fs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utime.h>

namespace fs = platform::fs;
using namespace answers;

namespace {

// Sets access and modification time in whole seconds. The QDateTime values passed in are local
// time, as are the dates typed into the criteria. A failed ASSERT leaves only this helper, so the
// calling test goes on.
void setTime(const QString& host, const QDateTime& when)
{
    struct utimbuf t;
    t.actime = t.modtime = when.toSecsSinceEpoch();
    ASSERT_EQ(::utime(QFile::encodeName(host).constData(), &t), 0) << host.toStdString();
}

// Strips the root from each path: with "C:\T\" (5 characters), "C:\T\sub\note.doc" becomes
// "sub\note.doc". The root must end in a backslash. A set drops order and duplicates, so tests
// that care about those look at the hits themselves.
std::set<QString> relative(const std::vector<FindHit>& hits, const QString& root)
{
    std::set<QString> out;
    for (const FindHit& h : hits)
        out.insert(h.path.mid(root.size()));
    return out;
}

// Builds seven files of 0, 10, 3, 100, 5, 1 and 3 bytes across T and three folders below it. Five
// are dated 2020, one 1999 and one 1980. The expected sets and the counts of 7 rest on this tree,
// so a file added here changes several tests.
class FindTest : public ::testing::Test {
protected:
    FindTest()
    {
        sb.makeFolder("T/sub/deep");
        sb.makeFolder("T/sub2");
        sb.makeFile("T/empty.txt", "");
        sb.makeFile("T/ten.txt", "0123456789");
        sb.makeFile("T/.hidden.txt", "abc");
        sb.makeFile("T/sub/Upper.TXT", QByteArray(100, 'x'));
        sb.makeFile("T/sub/note.doc", "12345");
        sb.makeFile("T/sub/deep/a.txt", "1");
        sb.makeFile("T/sub2/old.txt", "old");
        // A fixed time keeps the date rows independent of the day on which the tests run.
        const QDateTime recent = QDateTime(QDate(2020, 6, 1), QTime(12, 0));
        for (const char* f : {"T/empty.txt", "T/ten.txt", "T/.hidden.txt", "T/sub/note.doc", "T/sub/deep/a.txt"})
            setTime(sb.host(f), recent);
        // Half a minute before midnight, so a search for files dated 05.03.99 finds it only if the
        // whole day is covered.
        setTime(sb.host("T/sub/Upper.TXT"), QDateTime(QDate(1999, 3, 5), QTime(23, 59, 30)));
        setTime(sb.host("T/sub2/old.txt"), QDateTime(QDate(1980, 1, 1), QTime(8, 0)));
    }

    // Runs the walk on the calling thread and returns the hits in order of arrival. The criteria
    // come by value, so reading their texts does not alter the caller's copy. The hook is called
    // with a folder's path once that folder has been listed, before its files are examined.
    std::vector<FindHit> find(FindCriteria c, FindBatch* totals = nullptr,
                              const std::function<void(const QString&)>& hook = {})
    {
        // Must come before the walk: it turns the size and date texts into the values that the
        // conditions compare with.
        ReadCriteriaTexts(c);
        std::vector<FindHit> hits;
        const FindBatch b = FindInTree(root, c, [&](const FindHit& h) { hits.push_back(h); }, nullptr, hook);
        if (totals)
            *totals = b;
        return hits;
    }

    Sandbox sb;
    // Written with the closing backslash, so that appending a file name gives a full path and
    // relative() cuts at the right place.
    const QString root = QStringLiteral("C:\\T\\");
};

TEST_F(FindTest, PatternsAndConditionsChooseTheFiles)
{
    using S = FindCriteria::Size;
    using D = FindCriteria::Date;
    // Bigger with "0" and Newer with the default date switch their tests off: the first row finds
    // the empty file and the 1980 one. The same default date with Older does apply and leaves only
    // old.txt. Patterns ignore case and match the file's name, not its folder; ";" joins
    // alternatives, so "*.doc;t*" finds note.doc and ten.txt. A size text may carry words: "10
    // bytes" is read as 10.
    const struct {
        const char* pattern;
        bool hidden;
        S size;
        const char* sizeSpec;
        D date;
        const char* dateSpec;   // "" = the untouched default
        std::set<QString> expected;
    } cases[] = {
        {"*.*", true, S::Bigger, "0", D::Newer, "",
         {"empty.txt", "ten.txt", ".hidden.txt", "sub\\Upper.TXT", "sub\\note.doc", "sub\\deep\\a.txt",
          "sub2\\old.txt"}},
        {"*.txt", true, S::Bigger, "0", D::Newer, "",
         {"empty.txt", "ten.txt", ".hidden.txt", "sub\\Upper.TXT", "sub\\deep\\a.txt", "sub2\\old.txt"}},
        {"?.txt", true, S::Bigger, "0", D::Newer, "", {"sub\\deep\\a.txt"}},
        {"*.doc;t*", true, S::Bigger, "0", D::Newer, "", {"ten.txt", "sub\\note.doc"}},
        {"*.txt", false, S::Bigger, "0", D::Newer, "",
         {"empty.txt", "ten.txt", "sub\\Upper.TXT", "sub\\deep\\a.txt", "sub2\\old.txt"}},
        // "00" is not the untouched "0": the size test applies and empty files drop out.
        {"*.txt", true, S::Bigger, "00", D::Newer, "",
         {"ten.txt", ".hidden.txt", "sub\\Upper.TXT", "sub\\deep\\a.txt", "sub2\\old.txt"}},
        {"*.*", true, S::Smaller, "4", D::Newer, "", {"empty.txt", ".hidden.txt", "sub\\deep\\a.txt", "sub2\\old.txt"}},
        {"*.*", true, S::Equal, "10 bytes", D::Newer, "", {"ten.txt"}},
        {"*.*", true, S::Bigger, "99", D::Newer, "", {"sub\\Upper.TXT"}},
        // The whole day, whatever the time.
        {"*.*", true, S::Bigger, "0", D::Dated, "05.03.99", {"sub\\Upper.TXT"}},
        {"*.*", true, S::Bigger, "0", D::Older, "", {"sub2\\old.txt"}},
        {"*.*", true, S::Bigger, "0", D::Newer, "01.01.2000 00:00:00",
         {"empty.txt", "ten.txt", ".hidden.txt", "sub\\note.doc", "sub\\deep\\a.txt"}},
        {"*.*", true, S::Bigger, "0", D::Dated, "01.01.85", {}},
    };
    for (const auto& c : cases) {
        FindCriteria f;
        f.pattern = c.pattern;
        f.includeHidden = c.hidden;
        f.sizeTest = c.size;
        f.sizeSpec = c.sizeSpec;
        f.dateTest = c.date;
        // An empty entry in the table becomes the default text, as in a search whose date field
        // was left alone.
        f.dateSpec = *c.dateSpec ? QString(c.dateSpec) : DefaultDateText();
        // Compared as sets, so this says nothing about order; the next test covers that.
        EXPECT_EQ(relative(find(f), root), c.expected) << c.pattern << " " << c.sizeSpec << " " << c.dateSpec;
    }
}

TEST_F(FindTest, HitsInAFolderComeInNameOrderBeforeItsSubFolders)
{
    FindCriteria c;
    c.dateSpec = DefaultDateText();
    const auto hits = find(c);
    // An ASSERT rather than an EXPECT, because the lines below index the first three hits.
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(hits[0].path, root + ".hidden.txt");
    EXPECT_EQ(hits[1].path, root + "empty.txt");
    // By name alone "sub" would sort before "ten.txt". Finding ten.txt third shows that a folder's
    // own files are finished before the walk goes down.
    EXPECT_EQ(hits[2].path, root + "ten.txt");
    EXPECT_EQ(hits[2].length, 10);
}

TEST_F(FindTest, DateTextsAreReadInTheLocaleAndUnreadableOnesBecomeTheDefault)
{
    FindCriteria c;
    c.dateSpec = "abc";
    ReadCriteriaTexts(c);
    // Text that is no date is replaced in both places, the value and the text, so the two cannot
    // disagree.
    EXPECT_EQ(c.date, DefaultDate());
    EXPECT_EQ(c.dateSpec, DefaultDateText());
    // With the default date the condition is off, so a mistyped date widens the search instead of
    // emptying it.
    EXPECT_FALSE(c.dateApplies());
    // The classic text of the default reads as the default too.
    c.dateSpec = "01.01.85 12:00:00";
    ReadCriteriaTexts(c);
    EXPECT_EQ(c.dateSpec, DefaultDateText());
    c.dateSpec = "05.03.99";
    ReadCriteriaTexts(c);
    // Read with the day first and the two-digit year in the 1900s: 5 March 1999. Without a time it
    // means midnight.
    EXPECT_EQ(c.date, QDateTime(QDate(1999, 3, 5), QTime(0, 0)));
    // The text is rewritten in the general form, so the caller gets back what was understood, not
    // what was typed.
    EXPECT_EQ(c.dateSpec, GeneralDateText(c.date));
    EXPECT_EQ(ParseDateText(c.dateSpec), c.date);   // what it writes it reads back
    c.sizeSpec.clear();
    c.dateSpec.clear();
    ReadCriteriaTexts(c);
    // Empty fields count as untouched: the size text becomes "0" and the date the default.
    EXPECT_EQ(c.sizeSpec, "0");
    EXPECT_EQ(c.date, DefaultDate());
}

TEST_F(FindTest, ALinkLoopEndsAndEveryFileIsListedOnce)
{
    // Relative targets resolve from the folder holding the link: ".." in T/sub is T, and "." in T
    // is T itself. Followed blindly, either one would lead the walk round for ever.
    ASSERT_EQ(::symlink("..", QFile::encodeName(sb.host("T/sub/up")).constData()), 0);
    ASSERT_EQ(::symlink(".", QFile::encodeName(sb.host("T/self")).constData()), 0);
    FindCriteria c;
    c.dateSpec = DefaultDateText();
    const auto hits = find(c);
    // Seven hits show that no file was also reached through a link. Seven distinct paths show that
    // a repeat does not hide a file left out.
    EXPECT_EQ(hits.size(), 7u);
    EXPECT_EQ(relative(hits, root).size(), 7u);
}

TEST_F(FindTest, NamesThatAreNotUtf8AreFoundAndMapBackToTheirBytes)
{
    // The bytes E9 and FF do not form valid UTF-8 here, and 01 is a control character. The space
    // after \xe9 also ends that escape.
    const QByteArray odd = "T/sub2/caf\xe9 \xff\x01.txt";
    MakeRawFile(sb, odd, "12");
    MakeRawFile(sb, "T/sub2/new\nline.txt", "1");
    FindCriteria c;
    c.pattern = "caf*";
    c.dateSpec = DefaultDateText();
    auto hits = find(c);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].length, 2);
    // Finding the name is not enough: the path in the hit must lead back to the exact bytes on
    // disk, or the file could not be opened or deleted from the list.
    EXPECT_EQ(fs::hostPath(hits[0].path), HostC(sb, odd));
    c.pattern = "new*";
    hits = find(c);
    // A newline in a name must neither split the hit in two nor end the pattern match.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(fs::hostPath(hits[0].path), HostC(sb, "T/sub2/new\nline.txt"));
}

TEST_F(FindTest, FoldersAndFilesThatVanishAreSkippedAndCounted)
{
    sb.makeFolder("T/gone");
    sb.makeFile("T/gone/x.txt");
    FindCriteria c;
    c.pattern = "*.txt";
    c.dateSpec = DefaultDateText();
    FindBatch totals;
    // After C:\T\ has been read: its sub-folder "gone" and its file "ten.txt" go away.
    const auto hits = find(c, &totals, [&](const QString& folder) {
        // The hook runs for each folder listed, but the removal has to happen just once, when the
        // root's names are known and its files and sub-folders are still to be visited.
        if (folder == root) {
            QDir(sb.host("T/gone")).removeRecursively();
            QFile::remove(sb.host("T/ten.txt"));
        }
    });
    // The two losses are counted apart: gone as a folder that could not be read, ten.txt as a file
    // that vanished. gone/x.txt counts nowhere, since its folder was never listed.
    EXPECT_EQ(totals.unreadableFolders, 1);
    EXPECT_EQ(totals.vanishedFiles, 1);
    // The first failure starts with the folder's path and a colon; the reason after it comes from
    // the system, so it is not compared.
    EXPECT_TRUE(totals.firstFailure.startsWith("C:\\T\\gone\\: ")) << totals.firstFailure.toStdString();
    // Losses on the way do not break off the walk; the files in the other folders are still found.
    EXPECT_TRUE(totals.finished);
    EXPECT_EQ(relative(hits, root).count("sub\\Upper.TXT"), 1u);
    EXPECT_EQ(relative(hits, root).count("ten.txt"), 0u);
}

// Only an ordinary user meets an unreadable folder: the walk runs in a child as one, on
// folders below an open root, so that it runs under root too.
TEST_F(FindTest, AFolderWithoutReadPermissionIsSkipped)
{
    childrun::OpenRoot open;
    ASSERT_TRUE(open.valid());
    // Parents stand before their children because the folders are made one by one. Mode 0755 lets
    // the ordinary user of the child read them.
    for (const char* f : {"c", "c/T", "c/T/sub", "c/T/open"})
        ASSERT_TRUE(open.folder(f, 0755));
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    for (const char* f : {"c/T/a.txt", "c/T/sub/b.txt", "c/T/open/c.txt"})
        ASSERT_TRUE(QFile(QFile::decodeName(open / f)).open(QIODevice::WriteOnly)) << f;
    // Mode 0 takes all access from sub, so b.txt inside it cannot be listed. Root would ignore the
    // mode, hence the child with an ordinary user.
    ASSERT_EQ(::chmod((open / "c/T/sub").constData(), 0), 0);
    const childrun::Outcome out = childrun::run(
        [&] {
            // Points C: at the open root, so the fixture's "C:\T\" now means c/T there and not the
            // sandbox tree.
            fs::setDriveTable(QString("C=%1").arg(QFile::decodeName(open / "c")));
            FindCriteria c;
            c.dateSpec = DefaultDateText();
            FindBatch totals;
            const auto hits = find(c, &totals);
            EXPECT_EQ(totals.unreadableFolders, 1);
            EXPECT_EQ(relative(hits, root), (std::set<QString>{"a.txt", "open\\c.txt"}));
            // Failures noted in the child do not reach the parent's test result, so they are
            // turned into an exit code that the parent checks.
            return ::testing::Test::HasFailure() ? 1 : 0;
        },
        true);
    // Checked first, because the exit code means something only if the child ran to its end.
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.code, 0);
}

TEST_F(FindTest, AMissingFolderEndsTheSearchWithOneFailure)
{
    FindCriteria c;
    ReadCriteriaTexts(c);
    // Called directly, as find() is tied to the fixture's root. The callback fails the test on any
    // hit.
    const FindBatch b = FindInTree("C:\\NOWHERE\\", c, [](const FindHit&) { FAIL(); });
    // A start folder that cannot be opened is counted like an unreadable one further down, and the
    // search still reports that it finished.
    EXPECT_EQ(b.unreadableFolders, 1);
    EXPECT_TRUE(b.finished);
}

TEST_F(FindTest, TheThreadedWalkDeliversItsHitsAndAStoppedOneNothingMore)
{
    // 20 folders of 50 files make the 1000 hits expected below, enough for the walk to hand them
    // over in more than one batch.
    for (int d = 0; d < 20; ++d) {
        sb.makeFolder(QString("T/many/d%1").arg(d));
        for (int f = 0; f < 50; ++f)
            sb.makeFile(QString("T/many/d%1/f%2.dat").arg(d).arg(f), "");
    }
    FindCriteria c;
    c.pattern = "*.dat";
    ReadCriteriaTexts(c);
    FindSearch s;
    s.start(root, c);
    std::size_t hits = 0;
    // A limit on the waiting: 2000 rounds of 5 ms are about ten seconds, after which the count
    // fails instead of the test hanging.
    for (int i = 0; i < 2000; ++i) {
        FindBatch b = s.take();
        // Added before the finished flag is looked at, because the last batch may carry hits too.
        hits += b.hits.size();
        if (b.finished)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(hits, 1000u);
    EXPECT_FALSE(s.running());

    // Stopped at its first folder: from then on nothing of it arrives.
    s.afterListing = [](const QString&) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    // The hook set above holds the walk for 20 ms at each listing, so it is still under way when
    // stop() is called. The returned number identifies this walk.
    const auto first = s.start(root, c);
    s.stop();
    EXPECT_FALSE(s.running());
    // Stopping raises the generation, so whatever still belongs to the stopped walk can be told
    // from the current one.
    EXPECT_GT(s.generation(), first);
    // Time enough for a walk that ignored the stop to deliver something, which the next take()
    // would then reveal.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const FindBatch after = s.take();
    EXPECT_TRUE(after.hits.empty());

    // A new walk right after delivers its own hits only.
    s.afterListing = {};
    c.pattern = "ten.txt";
    // Started on the same object right after a stop, where a leftover from the stopped walk would
    // do most harm.
    s.start(root, c);
    std::vector<FindHit> got;
    for (int i = 0; i < 2000; ++i) {
        FindBatch b = s.take();
        got.insert(got.end(), b.hits.begin(), b.hits.end());
        if (b.finished)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A single leftover .dat hit from the stopped walk would make this count larger than 1.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, root + "ten.txt");
}

TEST_F(FindTest, ResultLinesAndTheSummary)
{
    // Three spaces part the path from the size; the number gets thousands separators, and 1 takes
    // the singular "byte".
    EXPECT_EQ(ResultLine("C:\\A B\\X.TXT", 1234), "C:\\A B\\X.TXT   1,234 bytes");
    EXPECT_EQ(ResultLine("C:\\X", 1), "C:\\X   1 byte");
    // Reverses ResultLine. The path contains a space itself, so cutting at the first space would
    // give "C:\A".
    EXPECT_EQ(ResultPath("C:\\A B\\X.TXT   1,234 bytes"), "C:\\A B\\X.TXT");
    EXPECT_EQ(FindSummary(1, 1), "1 file found, 1 byte used");
    // 5,000,000,000 does not fit in 32 bits, so the byte total needs a 64-bit type all the way
    // through.
    EXPECT_EQ(FindSummary(40000, 5000000000LL), "40000 files found, 5,000,000,000 bytes used");
}

TEST_F(FindTest, CtrlBackspaceTakesTheLastFolderLevel)
{
    // A closing backslash does not count as a level: "C:\DOCS\OLD\" and "C:\DOCS\OLD" both give
    // "C:\DOCS\". With no folder level left to keep, as in "C:\" or "DOCS", the text becomes
    // empty.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"C:\\DOCS\\OLD\\", "C:\\DOCS\\"}, {"C:\\DOCS\\OLD", "C:\\DOCS\\"}, {"C:\\", ""}, {"DOCS", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(DropLastFolder(c.before), c.after) << c.before;
}

class FindHistoryTest : public ::testing::Test {
protected:
    QString stored(const QString& name)
    {
        sb.reopenStore();
        return CRegSettings().GetSetting("CurrentVersion\\Explorer\\Doc Find Spec MRU", name, "<none>");
    }
    Sandbox sb;
};

TEST_F(FindHistoryTest, TwentySixLettersThenTheOldestIsOverwrittenAndMovesToTheFront)
{
    // The patterns take the letters in turn, p0.* under a and p25.* under z. MRUList puts the
    // newest letter first and so reads backwards from z to a.
    for (int i = 0; i < 26; ++i)
        RecordFindPattern(QString("p%1.*").arg(i));
    EXPECT_EQ(stored("MRUList"), "zyxwvutsrqponmlkjihgfedcba");
    EXPECT_EQ(stored("a"), "p0.*");
    EXPECT_EQ(stored("z"), "p25.*");
    // All 26 letters are in use, so the last one in MRUList, a, is reused: its value p0.* is
    // overwritten and the letter moves to the front.
    RecordFindPattern("new.*");
    EXPECT_EQ(stored("MRUList"), "azyxwvutsrqponmlkjihgfedcb");
    EXPECT_EQ(stored("a"), "new.*");
    // A pattern already there changes nothing.
    RecordFindPattern("p5.*");
    // p5.* is still stored under f. Recording it again does not even move it forward.
    EXPECT_EQ(stored("MRUList"), "azyxwvutsrqponmlkjihgfedcb");
    EXPECT_EQ(FindHistory().first(), "new.*");
    EXPECT_EQ(FindHistory().size(), 26);
}

TEST_F(FindHistoryTest, TheListShowsEachPatternOnceAndSkipsEmptyValues)
{
    CRegSettings r;
    const QString key = "CurrentVersion\\Explorer\\Doc Find Spec MRU";
    // Written straight to the store to get a state that recording alone would not give: a and b
    // differ only in case and outer spaces, and d is in MRUList without a value.
    r.SaveSetting(key, "a", "*.TXT");
    r.SaveSetting(key, "b", " *.txt ");
    r.SaveSetting(key, "c", "*.doc");
    r.SaveSetting(key, "MRUList", "abdc");
    // Follows MRUList "abdc": a is shown, b is the same pattern once trimmed and compared without
    // case, d is empty and skipped, and c is shown.
    EXPECT_EQ(FindHistory(), QStringList({"*.TXT", "*.doc"}));
    // Exact comparison when recording: " *.txt " is there, "*.txt" is new.
    RecordFindPattern("*.txt");
    // The new pattern takes e, the first letter not in MRUList. The letter d counts as taken
    // although it has no value.
    EXPECT_EQ(stored("MRUList"), "eabdc");
}

// Three files with one result line each, all selected. The lines hold display text, from which the
// deletion has to read the paths back, so they are built with ResultLine.
class FindDeleteTest : public ::testing::Test {
protected:
    FindDeleteTest()
    {
        // The address is taken in the constructor's body, when all members exist, although ui is
        // declared after st.
        st.Ui = &ui;
        sb.makeFolder("D");
        for (const char* f : {"D/one.txt", "D/two.txt", "D/three.txt"})
            sb.makeFile(f, "abc");
        for (const char* f : {"one.txt", "two.txt", "three.txt"})
            list.lines << ResultLine(QString("C:\\D\\") + f, 3);
        // Runs parallel to lines, one flag per line; a test that adds a line must extend it as
        // well.
        list.selected = {true, true, true};
        list.focused = 0;
    }
    QString path(const char* name) const { return QString("C:\\D\\") + name; }
    Sandbox sb;
    // Built from sb, so sb has to stay declared above it.
    VnState st = sb.state();
    ScriptedUi ui;
    FoundList list;
};

TEST_F(FindDeleteTest, ThreeLinesWithAReadOnlyMiddleAnsweredNoKeepOnlyTheMiddle)
{
    fs::setAttributes(path("two.txt"), fs::ReadOnly);
    // Boxes are expected in this order, each with text, title, buttons, icon and the answer to
    // give.
    ui.expectBox("Sure to delete 3 files?", "Confirm deletion", YesNo, Q, Yes);
    ui.expectBox("Delete all read-only, hidden and system files without confirmation?", "Remove hidden files",
                 YesNoCancel, Q, No);
    // No to the blanket question does not stop the deletion; it means that each protected file is
    // asked about by itself.
    ui.expectBox("C:\\D\\two.txt is read-only. Delete anyway?", "Read-only file", YesNo, Q, No);
    DeleteFoundFiles(st, list);
    // An empty script proves that each expected box was really shown.
    EXPECT_TRUE(ui.script.empty());
    EXPECT_FALSE(fs::exists(path("one.txt")));
    EXPECT_TRUE(fs::exists(path("two.txt")));
    EXPECT_FALSE(fs::exists(path("three.txt")));
    // Lines of deleted files leave the list, and the line of the file that was kept remains.
    EXPECT_EQ(list.lines, QStringList{ResultLine(path("two.txt"), 3)});
}

TEST_F(FindDeleteTest, TheBlanketYesDeletesReadOnlyFilesWithoutAsking)
{
    fs::setAttributes(path("two.txt"), fs::ReadOnly);
    // Only the selected lines count, so the question speaks of 2 files and one.txt stays
    // untouched.
    list.selected = {false, true, true};
    ui.expectBox("Sure to delete 2 files?", "Confirm deletion", YesNo, Q, Yes);
    ui.expectBox("Delete all read-only, hidden and system files without confirmation?", "Remove hidden files",
                 YesNoCancel, Q, Yes);
    DeleteFoundFiles(st, list);
    EXPECT_TRUE(fs::exists(path("one.txt")));
    EXPECT_FALSE(fs::exists(path("two.txt")));
    EXPECT_FALSE(fs::exists(path("three.txt")));
    EXPECT_EQ(list.lines, QStringList{ResultLine(path("one.txt"), 3)});
}

TEST_F(FindDeleteTest, CancelOrNoStopsBeforeAnythingIsDeleted)
{
    ui.expectBox("Sure to delete 3 files?", "Confirm deletion", YesNo, Q, Yes);
    ui.expectBox("Delete all read-only, hidden and system files without confirmation?", "Remove hidden files",
                 YesNoCancel, Q, Cancel);
    DeleteFoundFiles(st, list);
    // The count is 3 again, so the cancelled run left the lines and the selection alone. No to
    // this first question ends the run before the blanket one.
    ui.expectBox("Sure to delete 3 files?", "Confirm deletion", YesNo, Q, No);
    DeleteFoundFiles(st, list);
    EXPECT_TRUE(ui.script.empty());
    EXPECT_EQ(list.lines.size(), 3);
    EXPECT_TRUE(fs::exists(path("one.txt")));
}

TEST_F(FindDeleteTest, OneLineAsksAboutTheFileAndItsAttributes)
{
    sb.makeFile("D/.secret", "s");
    list.lines << ResultLine(path(".secret"), 1);
    list.selected = {false, false, false, true};
    list.focused = 3;
    fs::setAttributes(path(".secret"), fs::ReadOnly | fs::Hidden);
    ui.expectBox("Sure to delete C:\\D\\.secret?", "Confirm deletion", YesNo, Q, Yes);
    // With a single line the question names the file and the blanket question is left out. Each
    // attribute gets its own box, hidden before read-only, and both need a Yes.
    ui.expectBox("C:\\D\\.secret is hidden. Delete anyway?", "Hidden file", YesNo, Q, Yes);
    ui.expectBox("C:\\D\\.secret is read-only. Delete anyway?", "Read-only file", YesNo, Q, Yes);
    DeleteFoundFiles(st, list);
    EXPECT_TRUE(ui.script.empty());
    EXPECT_FALSE(fs::exists(path(".secret")));
    EXPECT_EQ(list.lines.size(), 3);

    // A file gone meanwhile is said so, and its line stays.
    QFile::remove(sb.host("D/one.txt"));
    // Three flags again, matching the list after the .secret line was removed.
    list.selected = {true, false, false};
    list.focused = 0;
    // The file is looked for before anything is asked, so this message takes the place of the
    // confirmation.
    ui.expectBox("Can't find C:\\D\\one.txt", "Vandor", OkOnly, MsgIcon::None, Ok);
    DeleteFoundFiles(st, list);
    EXPECT_TRUE(ui.script.empty());
    EXPECT_EQ(list.lines.size(), 3);
}

} // namespace
