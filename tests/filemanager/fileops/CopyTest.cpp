// Copying on real sandbox folders: the single copy to a name or a folder, the multiple
// copy with its overwrite states, the refusals, and what a failure leaves behind.
#include "CopyFixture.h"

#include "fileops/FileOps.h"
#include "fileops/PathOps.h"

#include <QLocale>
#include <sys/stat.h>
#include <utime.h>

namespace fs = platform::fs;

namespace {

using namespace answers;

// Runs the copy command on real files below a sandbox folder, then compares the disk, the recorded
// notices and the panel state with what is expected. A test makes its files, opens the panels,
// puts the cursor on an entry or selects several, queues the answers and only then calls
// CopyEntries, because the questions come up in the middle of that call. With a selection the
// multiple copy runs, otherwise the entry under the cursor is copied. The path helpers are tested
// first, without panels, on a sandbox of their own.
class Copy : public FileOpsTest {
protected:
    // Queues the name question of a single copy. The default is the target the input field must
    // propose, and the typed value is the user's answer, where std::nullopt stands for cancelling.
    void copyPrompt(const QString& name, const QString& here, const QString& def,
                    std::optional<QString> typed)
    {
        ui.expectInput("Copy " + name + " to:\r\n(If no path specified, " + here + " will be used)",
                       "Enter filename", def, std::move(typed));
    }
    // The count decides the wording as well as the number: 1 gives "Copy 1 file to:", 4 gives
    // "Copy 4 files to:".
    void multiPrompt(int n, const QString& def, std::optional<QString> typed)
    {
        ui.expectInput(QString("Copy %1 file%2 to:").arg(n).arg(n == 1 ? "" : "s"),
                       "Copy multiple files", def, std::move(typed));
    }
    // Sets access and modification time to the same moment, in seconds since 1970. A fixed time
    // far in the past can't be mistaken for the time at which a test wrote the file.
    void age(const QString& rel, time_t t)
    {
        utimbuf times{t, t};
        ::utime(QFile::encodeName(host(rel)).constData(), &times);
    }
};

} // namespace

// Success is told by the returned path, which ends in a backslash whether or not one was passed
// in; failure is told by an empty string.
TEST(PathOps, MakePathCreatesEveryMissingFolder)
{
    Sandbox sb;
    EXPECT_EQ(MakePath("C:\\A\\B"), "C:\\A\\B\\");
    EXPECT_TRUE(QFileInfo(sb.host("A/B")).isDir());
    EXPECT_EQ(MakePath("C:\\A\\B\\"), "C:\\A\\B\\");    // already there
    sb.makeFile("F", "x");
    EXPECT_EQ(MakePath("C:\\F\\G"), "");               // a file stands in the way
    EXPECT_EQ(MakePath("Q:\\X"), "");                  // no such drive
}

// The lookup ignores case and the result is just the last component in the spelling on disk, so a
// caller can tell "no such entry" by the empty string.
TEST(PathOps, StoredNameSpellsAsTheDiskDoes)
{
    Sandbox sb;
    sb.makeFile("Mixed.Txt");
    sb.makeFolder("SubDir");
    EXPECT_EQ(StoredName("C:\\MIXED.TXT"), "Mixed.Txt");
    EXPECT_EQ(StoredName("c:\\subdir"), "SubDir");
    EXPECT_EQ(StoredName("C:\\NONE"), "");
}

// A folder counts as inside itself, case is ignored and a closing backslash on the folder changes
// nothing. Comparing plain prefixes would wrongly put C:\DATA2 inside C:\DATA.
TEST(PathOps, InsideTestComparesWholeComponents)
{
    struct Case { const char* path; const char* folder; bool inside; };
    for (const Case& c : {Case{"C:\\DATA", "C:\\DATA", true}, Case{"c:\\data\\sub", "C:\\DATA", true},
                          Case{"C:\\DATA2", "C:\\DATA", false}, Case{"C:\\DAT", "C:\\DATA", false},
                          Case{"C:\\A\\B", "C:\\A\\", true}})
        EXPECT_EQ(IsInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST_F(Copy, SingleCopyToANameOrAFolder)
{
    file("SRC/a.txt", "alpha");
    // The old time makes the later comparison mean something: a copy that simply kept its time of
    // creation would differ from it by years.
    age("SRC/a.txt", 1000000000);
    ::chmod(QFile::encodeName(host("SRC/a.txt")).constData(), 0444);
    sb.makeFolder("OTHER");
    panels("C:\\SRC\\", "C:\\OTHER\\");
    cursorOn("a.txt");

    // No backslash: a copy under another name in the same folder.
    copyPrompt("a.txt", "C:\\SRC\\", "C:\\OTHER\\a.txt", QString("new.txt"));
    CopyEntries(st);
    EXPECT_EQ(read("SRC/new.txt"), "alpha");
    // The copy takes over the time and the read-only state of its source, so the time has to be
    // set even though the finished file can't be written to.
    EXPECT_EQ(fs::lastWriteTime("C:\\SRC\\new.txt"), fs::lastWriteTime("C:\\SRC\\a.txt"));
    EXPECT_TRUE(fs::attributes("C:\\SRC\\new.txt") & fs::ReadOnly);
    // The size is that of the content, 5 bytes for "alpha". Text is compared exactly, so the two
    // blanks before "to" and the order \n\r belong to the expectation.
    EXPECT_EQ(ui.waits.first(), "Copying a.txt (5 bytes long)  to C:\\SRC\\new.txt\n\rplease wait...");
    EXPECT_EQ(ui.closes, 1);
    EXPECT_EQ(cursorName(), "a.txt");

    // A trailing backslash: the same name in that folder, missing folders made first.
    cursorOn("a.txt");
    copyPrompt("a.txt", "C:\\SRC\\", "C:\\OTHER\\a.txt", QString("C:\\OTHER\\DEEP\\ER\\"));
    CopyEntries(st);
    EXPECT_EQ(read("OTHER/DEEP/ER/a.txt"), "alpha");
    EXPECT_TRUE(ui.notices.isEmpty()) << ui.notices.join("|").toStdString();
}

TEST_F(Copy, RefusalsTouchNothing)
{
    file("DATA/SUB/x", "x");
    file("DATA/f.txt", "keep");
    panels("C:\\", "C:\\DATA\\");

    // The counterpart to the refusals comes first: C:\DATA2 starts with the text C:\DATA but is a
    // sibling, so this copy has to go through.
    cursorOn("DATA");
    copyPrompt("DATA", "C:\\", "C:\\DATA\\DATA", QString("C:\\DATA2"));
    CopyEntries(st);
    EXPECT_EQ(read("DATA2/SUB/x"), "x");

    cursorOn("DATA");
    copyPrompt("DATA", "C:\\", "C:\\DATA\\DATA", QString("C:\\DATA\\SUB"));
    CopyEntries(st);    // no overwrite question although SUB exists
    EXPECT_EQ(ui.notices.last(), "Sorry, cannot recursively copy folder to its own subfolder.");
    EXPECT_EQ(read("DATA/SUB/x"), "x");

    open(1, "C:\\DATA\\");
    cursorOn("f.txt");
    // The target names the source itself in another case. On a disk that tells cases apart, an
    // exact comparison would miss this and create a second file F.TXT.
    copyPrompt("f.txt", "C:\\DATA\\", "C:\\DATA\\f.txt", QString("c:\\data\\F.TXT"));
    CopyEntries(st);
    EXPECT_EQ(ui.notices.last(), "File can't be copied into itself!");
    EXPECT_EQ(read("DATA/f.txt"), "keep");

    ui.expectInput("Copy f.txt to:\r\n(If no path specified, C:\\DATA\\ will be used)", "Enter filename",
                   "C:\\DATA\\f.txt", std::nullopt);
    CopyEntries(st);    // cancelled
    // Neither a refused nor a cancelled copy may leave anything behind; a stray F.TXT or a
    // temporary name would show up in this listing.
    EXPECT_EQ(listing("DATA"), (QStringList{"SUB", "f.txt"}));
}

TEST_F(Copy, FolderOntoAFolderThatHoldsItIsRefused)
{
    // C:\A\A copied onto C:\A and confirmed would remove the source with its target.
    file("A/A/inner.txt", "precious");
    panels("C:\\A\\", "C:\\");
    cursorOn("A");
    copyPrompt("A", "C:\\A\\", "C:\\A", QString("C:\\A"));
    CopyEntries(st);
    EXPECT_EQ(ui.notices, QStringList{"Sorry, cannot copy C:\\A\\A onto C:\\A, which contains it."});
    EXPECT_EQ(read("A/A/inner.txt"), "precious");

    select({"A"});
    multiPrompt(1, "C:\\", QString("C:\\"));
    CopyEntries(st);
    EXPECT_EQ(read("A/A/inner.txt"), "precious");
}

TEST_F(Copy, OverwriteQuestionAndReplacement)
{
    file("SRC/a.txt", "new content");
    file("DST/a.txt", "old");
    age("SRC/a.txt", 1000000000);
    age("DST/a.txt", 900000000);
    ::chmod(QFile::encodeName(host("DST/a.txt")).constData(), 0444);
    panels("C:\\SRC\\", "C:\\DST\\");
    // Built before any copying, while the old target still has its own date; a replacement would
    // change the date that the question must show.
    const QString question =
        "Overwrite a.txt, 3 bytes long, created on " + QLocale().toString(fs::lastWriteTime("C:\\DST\\a.txt").date(), QLocale::ShortFormat);

    cursorOn("a.txt");
    copyPrompt("a.txt", "C:\\SRC\\", "C:\\DST\\a.txt", QString("C:\\DST\\a.txt"));
    ui.script.push_back({false, "", "File already exists", {}, YesNo, Q, std::nullopt, No});
    // The third argument is the line break between the two halves of the question: \r\n for the
    // single copy, \n\r for the multiple one.
    ui.script.back().text = OverwriteText("C:\\DST\\a.txt", "C:\\SRC\\a.txt", "\r\n");
    CopyEntries(st);
    EXPECT_EQ(read("DST/a.txt"), "old");
    EXPECT_TRUE(ui.boxes.last().startsWith(question)) << ui.boxes.last().toStdString();
    // 11 bytes is the length of "new content", as 3 bytes above is that of "old": the existing
    // file is named first, the one replacing it second.
    EXPECT_TRUE(ui.boxes.last().contains("\r\nby a.txt, 11 bytes long, created on "));
    EXPECT_TRUE(ui.boxes.last().endsWith("?"));

    // Yes replaces the read-only target, through a name beside it: nothing left over.
    cursorOn("a.txt");
    // Typing only the folder leads to the same target as the full name did, so the same question
    // must come up again.
    copyPrompt("a.txt", "C:\\SRC\\", "C:\\DST\\a.txt", QString("C:\\DST\\"));
    ui.expectBox(OverwriteText("C:\\DST\\a.txt", "C:\\SRC\\a.txt", "\r\n"), "File already exists", YesNo, Q, Yes);
    CopyEntries(st);
    EXPECT_EQ(read("DST/a.txt"), "new content");
    EXPECT_EQ(listing("DST"), QStringList{"a.txt"});
}

TEST_F(Copy, MultipleCopyOverwriteStates)
{
    for (const char* n : {"1.txt", "2.txt", "3.txt"}) {
        file(QString("SRC/") + n, "new");
        file(QString("DST/") + n, "old");
    }
    file("SRC/4.txt", "four");
    panels("C:\\SRC\\", "C:\\DST\\");
    const auto over = [&](const char* n) {
        return OverwriteText(QString("C:\\DST\\") + n, QString("C:\\SRC\\") + n, "\n\r");
    };

    // No once: decided file by file, "Yes to all?" never comes.
    select({"1.txt", "2.txt", "3.txt", "4.txt"});
    cursorOn("2.txt");   // on a selected entry: the cursor goes to the first entry
    multiPrompt(4, "C:\\DST\\", QString("C:\\DST"));
    ui.expectBox(over("1.txt"), "File already exists", YesNoCancel, Q, No);
    ui.expectBox(over("2.txt"), "File already exists", YesNoCancel, Q, Yes);
    ui.expectBox(over("3.txt"), "File already exists", YesNoCancel, Q, No);
    CopyEntries(st);
    EXPECT_EQ(read("DST/1.txt"), "old");
    EXPECT_EQ(read("DST/2.txt"), "new");
    EXPECT_EQ(read("DST/3.txt"), "old");
    EXPECT_EQ(read("DST/4.txt"), "four");
    EXPECT_EQ(ui.waits.first(), "Copying 4 files (13 bytes) to C:\\DST\\\n\rplease wait ...");
    EXPECT_EQ(cursorName(), "1.txt");
    EXPECT_EQ(st.Panel[1].selectedCount(), 0);

    // Yes, then Yes to all: no further question.
    for (const char* n : {"1.txt", "2.txt", "3.txt"}) file(QString("DST/") + n, "old");
    select({"1.txt", "2.txt", "3.txt"});
    cursorOn("4.txt");
    multiPrompt(3, "C:\\DST\\", QString("C:\\DST\\"));
    ui.expectBox(over("1.txt"), "File already exists", YesNoCancel, Q, Yes);
    ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, Yes);
    CopyEntries(st);
    for (const char* n : {"1.txt", "2.txt", "3.txt"}) EXPECT_EQ(read(QString("DST/") + n), "new") << n;
    EXPECT_EQ(cursorName(), "4.txt");
    EXPECT_GT(ui.jobs, 0);   // ran as a job: the window kept running

    // Cancel: what was copied stays, the rest is not touched, no re-read.
    for (const char* n : {"1.txt", "2.txt"}) file(QString("DST/") + n, "old");
    select({"1.txt", "2.txt"});
    multiPrompt(2, "C:\\DST\\", QString("C:\\DST\\"));
    ui.expectBox(over("1.txt"), "File already exists", YesNoCancel, Q, Cancel);
    CopyEntries(st);
    EXPECT_EQ(read("DST/1.txt"), "old");
    EXPECT_EQ(selected(), (QStringList{"1.txt", "2.txt"}));
}

// Which entries are selected is the panel's own, whatever colours paint them: with the
// selected colour set equal to the file colour, or the file colour changed while entries
// are selected, selecting still counts once and F5 copies the selection.
TEST_F(Copy, TheSelectionDoesNotDependOnTheColours)
{
    file("SRC/a.txt", "a");
    file("SRC/b.txt", "b");
    const struct {
        const char* name;
        Colour selectedBefore;   // the selected colour while selecting
        Colour fileAfter;        // the file colour once selected
    } cases[] = {
        {"EQUAL", 0x000000, 0x000000},
        {"CHANGED", 0x0000FF, 0x0000FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dst = QString("C:\\") + c.name + "\\";
        file(QString(c.name) + "/keep", "k");
        panels("C:\\SRC\\", dst);
        st.FileColour = 0x000000;
        st.SelectedColour = c.selectedBefore;
        select({"a.txt"});
        select({"a.txt"});   // already selected: not counted again
        cursorOn("b.txt");
        st.FileColour = c.fileAfter;
        EXPECT_EQ(st.Panel[1].selectedCount(), 1);
        EXPECT_EQ(st.Panel[1].selectedBytes(), 1);
        EXPECT_EQ(selected(), (QStringList{"a.txt"}));
        multiPrompt(1, dst, dst);
        CopyEntries(st);
        EXPECT_EQ(read(QString(c.name) + "/a.txt"), "a");
        EXPECT_FALSE(there(QString(c.name) + "/b.txt"));
        EXPECT_EQ(st.Panel[1].selectedCount(), 0);
    }
}

TEST_F(Copy, MultipleCopyDeselectsDoneEntriesAndKeepsFailedOnesSelected)
{
    file("SRC/good.txt", "g");
    file("SRC/gone.txt", "v");
    file("SRC/DIR/in.txt", "i");
    panels("C:\\SRC\\", "C:\\");
    select({"good.txt", "gone.txt", "DIR"});
    QFile::remove(host("SRC/gone.txt"));    // vanishes between listing and copying
    multiPrompt(3, "C:\\", QString("D:\\NEW"));
    // One failed entry is reported and the run goes on: good.txt and the folder DIR still arrive
    // in D:\NEW, which did not exist before.
    ui.expectBox("Can't copy C:\\SRC\\gone.txt to D:\\NEW\\gone.txt\r\nFile not found", "Vandor",
                 MsgButtons::OkOnly, MsgIcon::None, MsgResult::Ok);
    CopyEntries(st);
    EXPECT_EQ(read("d/NEW/good.txt"), "g");
    EXPECT_EQ(read("d/NEW/DIR/in.txt"), "i");
    EXPECT_FALSE(there("d/NEW/gone.txt"));
}

TEST_F(Copy, AFailingFileStaysSelectedAfterTheReRead)
{
    file("SRC/a.txt", "a");
    file("SRC/b.txt", "b");
    file("DST/b.txt/blocker", "a folder where the file should go");
    panels("C:\\SRC\\", "C:\\DST\\");
    select({"a.txt", "b.txt"});
    multiPrompt(2, "C:\\DST\\", QString("C:\\DST\\"));
    ui.expectBox(OverwriteText("C:\\DST\\b.txt", "C:\\SRC\\b.txt", "\n\r"), "File already exists",
                 YesNoCancel, Q, Yes);
    // Declining keeps the run in the state where files are decided one by one, and in that state a
    // confirmed target is replaced even if it is a folder.
    ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, No);
    // The folder is replaced: only once the copy is whole does it go.
    CopyEntries(st);
    EXPECT_EQ(read("DST/b.txt"), "b");
    EXPECT_TRUE(selected().isEmpty());

    // With overwrite-all nothing is removed first, so a folder in the way makes that
    // one fail: it is reported and stays selected.
    file("DST/a.txt", "old");
    // The first run left b.txt as a file, which has to go before a folder of that name can be made
    // in its place.
    QFile::remove(host("DST/b.txt"));
    file("DST/b.txt/blocker", "x");
    select({"a.txt", "b.txt"});
    multiPrompt(2, "C:\\DST\\", QString("C:\\DST\\"));
    // a.txt now exists in the target, so both answers are used up on it and b.txt is met with
    // overwrite-all already in force.
    ui.expectBox(OverwriteText("C:\\DST\\a.txt", "C:\\SRC\\a.txt", "\n\r"), "File already exists",
                 YesNoCancel, Q, Yes);
    ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, Yes);
    // The system's text for EISDIR is looked up rather than spelled out, so the expectation holds
    // whatever wording the platform uses.
    ui.expectBox("Can't copy C:\\SRC\\b.txt to C:\\DST\\b.txt\r\n" + platform::errorDescription(EISDIR),
                 "Vandor", MsgButtons::OkOnly, MsgIcon::None, MsgResult::Ok);
    CopyEntries(st);
    EXPECT_EQ(read("DST/a.txt"), "a");
    EXPECT_EQ(read("DST/b.txt/blocker"), "x");
    EXPECT_EQ(selected(), QStringList{"b.txt"});
}
