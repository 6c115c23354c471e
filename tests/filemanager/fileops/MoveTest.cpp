// Moving and renaming on real sandbox folders: within a folder, into another folder, to
// another drive, over existing targets, and the refusals.
#include "CopyFixture.h"

#include "fileops/FileOps.h"
#include "fileops/PathOps.h"

#include <sys/stat.h>

namespace fs = platform::fs;

namespace {

using namespace answers;

// Scripts the questions of a move or rename, then checks the outcome on disk. A test creates
// files, opens both panels, puts the cursor on an entry or selects some, queues the expected
// prompts in the order they will come, and calls MoveEntries or RenameEntry. The queue must be
// filled before that call, because the answers are taken from it while the operation runs.
class Move : public FileOpsTest {
protected:
    void movePrompt(const QString& name, const QString& here, const QString& there,
                    std::optional<QString> typed)
    {
        ui.expectInput("Rename " + name + " to:\r\n" + there + name + "\r\n(If no path specified, path "
                           + here + " will be used)",
                       "Rename file", there + name, std::move(typed));
    }
    // One entry drops the plural s, so n = 1 expects "Move 1 file to:". The line break is \n\r
    // here but \r\n in movePrompt.
    void multiPrompt(int n, const QString& def, std::optional<QString> typed)
    {
        ui.expectInput(QString("Move %1 file%2 to: \n\r(Specify destination folder)").arg(n).arg(n == 1 ? "" : "s"),
                       "Move selected files", def, std::move(typed));
    }
    void renamePrompt(const QString& name, std::optional<QString> typed)
    {
        ui.expectInput("Enter new filename for " + name, "Rename file", name, std::move(typed));
    }
};

} // namespace

TEST_F(Move, SingleMoveRenamesOrMovesIntoAFolder)
{
    file("X/a.txt", "a");
    file("X/c.txt", "c");
    panels("C:\\X\\", "C:\\");
    cursorOn("a.txt");
    // A bare name is resolved against the folder of the active panel: the result is C:\X\b.txt,
    // although C:\a.txt was proposed.
    movePrompt("a.txt", "C:\\X\\", "C:\\", QString("b.txt"));
    MoveEntries(st);
    EXPECT_EQ(listing("X"), (QStringList{"b.txt", "c.txt"}));
    EXPECT_EQ(cursorName(), "c.txt");   // on the neighbour, not on b.txt
    EXPECT_EQ(ui.waits.first(), "Moving C:\\X\\a.txt to C:\\X\\b.txt\n\rplease wait...");

    cursorOn("c.txt");
    // The trailing backslash marks the answer as a folder. NEW and DEEP do not exist yet and are
    // made on the way, and c.txt keeps its name inside.
    movePrompt("c.txt", "C:\\X\\", "C:\\", QString("C:\\NEW\\DEEP\\"));
    MoveEntries(st);
    EXPECT_EQ(read("NEW/DEEP/c.txt"), "c");

    // The same file in another spelling: renamed to it, nothing deleted.
    cursorOn("b.txt");
    movePrompt("b.txt", "C:\\X\\", "C:\\", QString("C:\\X\\B.TXT"));
    MoveEntries(st);
    EXPECT_EQ(listing("X"), QStringList{"B.TXT"});
    EXPECT_EQ(read("X/B.TXT"), "a");
}

// The drive letter typed in lower case is the same drive: the folder is renamed in place
// (the same inode), not copied and deleted.
TEST_F(Move, AFolderTypedOnTheSameDriveInLowerCaseIsRenamed)
{
    file("X/F/inner.txt", "i");
    panels("C:\\X\\", "C:\\");
    struct stat before {}, after {};
    // Both stat calls are asserted because the structs start zeroed: two failures would otherwise
    // compare inode 0 with inode 0 and pass.
    ASSERT_EQ(::stat(QFile::encodeName(host("X/F")).constData(), &before), 0);
    cursorOn("F");
    movePrompt("F", "C:\\X\\", "C:\\", QString("c:\\G"));
    MoveEntries(st);
    ASSERT_EQ(::stat(QFile::encodeName(host("G")).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(read("G/inner.txt"), "i");
    EXPECT_FALSE(QFileInfo::exists(host("X/F")));
}

TEST_F(Move, SingleMoveOverAnExistingTarget)
{
    file("X/a.txt", "new");
    file("Y/a.txt", "old");
    panels("C:\\X\\", "C:\\Y\\");
    // No has to come first: it leaves source and target in place for the second round, whereas Yes
    // uses up the source.
    for (MsgResult answer : {No, Yes}) {
        cursorOn("a.txt");
        movePrompt("a.txt", "C:\\X\\", "C:\\Y\\", QString("C:\\Y\\a.txt"));
        ui.expectBox("Overwrite existing C:\\Y\\a.txt?", "File already exists", YesNo, Q, answer);
        const int closes = ui.closes;
        MoveEntries(st);
        EXPECT_EQ(ui.closes, closes + 1);   // no notice stays up
        EXPECT_EQ(read("Y/a.txt"), answer == Yes ? "new" : "old");
        EXPECT_EQ(there("X/a.txt"), answer == No);
    }
    EXPECT_EQ(listing("Y"), QStringList{"a.txt"});
}

TEST_F(Move, FolderToAnotherDriveIsCopiedThenDeleted)
{
    file("X/DIR/in.txt", "in");
    file("d/DIR/old.txt", "old");   // merged into, no question
    panels("C:\\X\\", "D:\\");
    cursorOn("DIR");
    // The answer is an existing folder, so the target becomes D:\DIR. In sandbox paths the prefix
    // d/ is drive D:.
    movePrompt("DIR", "C:\\X\\", "D:\\", QString("D:\\"));
    MoveEntries(st);
    EXPECT_EQ(read("d/DIR/in.txt"), "in");
    EXPECT_EQ(read("d/DIR/old.txt"), "old");
    EXPECT_FALSE(there("X/DIR"));
}

TEST_F(Move, RefusalsTouchNothing)
{
    file("A/A/inner.txt", "precious");
    file("A/keep", "k");
    panels("C:\\A\\", "C:\\");
    cursorOn("A");
    // The target C:\A\A\SUB lies inside the folder being moved, C:\A\A.
    movePrompt("A", "C:\\A\\", "C:\\", QString("C:\\A\\A\\SUB"));
    MoveEntries(st);
    EXPECT_EQ(ui.notices.last(), "Sorry, cannot recursively move folder to its own subfolder.");

    cursorOn("A");
    movePrompt("A", "C:\\A\\", "C:\\", QString("C:\\A"));
    MoveEntries(st);
    EXPECT_EQ(ui.notices.last(), "Sorry, cannot move C:\\A\\A onto C:\\A, which contains it.");

    select({"A"});
    multiPrompt(1, "C:\\", QString("C:\\"));
    MoveEntries(st);
    EXPECT_EQ(ui.notices.last(), "Sorry, cannot move C:\\A\\A onto C:\\A, which contains it.");

    // Into its own folder typed in another case: nothing at all.
    open(1, "C:\\A\\");
    select({"keep"});
    multiPrompt(1, "C:\\", QString("c:\\a"));
    // An unchanged count of wait notices shows that the move ended before any work was announced.
    const auto waits = ui.waits.size();
    MoveEntries(st);
    EXPECT_EQ(ui.waits.size(), waits);
    EXPECT_EQ(read("A/A/inner.txt"), "precious");
    EXPECT_EQ(read("A/keep"), "k");
}

TEST_F(Move, MultipleMoveOverwriteStates)
{
    for (const char* n : {"1", "2", "3"}) {
        file(QString("X/") + n, "new");
        file(QString("Y/") + n, "old");
    }
    file("X/DIR/in", "in");
    file("Y/DIR/gone", "replaced");
    panels("C:\\X\\", "C:\\Y\\");
    select({"1", "2", "3", "DIR"});
    multiPrompt(4, "C:\\Y\\", QString("C:\\Y"));
    // The folder is asked about before the files, although it was selected last. Its Yes brings up
    // the "all" question, and the No there keeps the later questions coming.
    ui.expectBox("Overwrite existing C:\\Y\\DIR?", "File already exists", MsgButtons::YesNoCancel, Q, Yes);
    ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, No);
    // A No skips this file and is not followed by the "all" question. File 1 therefore stays in X
    // and the next question is about file 2.
    ui.expectBox("Overwrite existing C:\\Y\\1?", "File already exists", MsgButtons::YesNoCancel, Q, No);
    ui.expectBox("Overwrite existing C:\\Y\\2?", "File already exists", MsgButtons::YesNoCancel, Q, Yes);
    // This Yes covers the rest of the pass, so file 3 is overwritten with no question in the
    // script.
    ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, Yes);
    MoveEntries(st);
    EXPECT_EQ(read("Y/1"), "old");
    EXPECT_EQ(read("Y/2"), "new");
    EXPECT_EQ(read("Y/3"), "new");
    EXPECT_EQ(read("Y/DIR/in"), "in");
    EXPECT_EQ(read("Y/DIR/gone"), "replaced");   // merged into: nothing of the target is lost
    EXPECT_EQ(listing("X"), QStringList{"1"});
    EXPECT_EQ(ui.waits.first(), "Moving 4 files to C:\\Y\\\n\rplease wait...");
}

TEST_F(Move, RenameInItsFolder)
{
    file("X/a.txt", "a");
    file("X/ro.txt", "old");
    ::chmod(QFile::encodeName(host("X/ro.txt")).constData(), 0444);
    panels("C:\\X\\", "C:\\X\\");
    cursorOn("a.txt");
    renamePrompt("a.txt", QString("A.TXT"));    // letter case only: no question
    RenameEntry(st);
    EXPECT_EQ(listing("X"), (QStringList{"A.TXT", "ro.txt"}));
    EXPECT_EQ(cursorName(), "A.TXT");

    cursorOn("A.TXT");
    renamePrompt("A.TXT", QString("SUB\\b.txt"));    // a backslash: nothing
    RenameEntry(st);

    cursorOn("A.TXT");
    renamePrompt("A.TXT", QString("ro.txt"));
    // LengthAndDate runs here, before the rename, so it describes the old ro.txt that the question
    // is about. The read-only question follows as a second, separate consent.
    ui.expectBox("Overwrite C:\\X\\ro.txt" + LengthAndDate("C:\\X\\ro.txt") + "?", "File already exists",
                 YesNo, Q, Yes);
    ui.expectBox("ro.txt is read-only. Proceed anyway?", "Read-only file", YesNo, Q, Yes);
    RenameEntry(st);
    EXPECT_EQ(listing("X"), QStringList{"ro.txt"});
    EXPECT_EQ(read("X/ro.txt"), "a");
    EXPECT_EQ(names(2), names(1));   // the other panel shows the same folder and was re-read
}
