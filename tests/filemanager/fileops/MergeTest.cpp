// A folder moved or copied onto a folder of the same name: both trees survive, except the
// very files the user agreed to replace. Every command that can meet such a target is run
// on real folders with scripted answers.
#include "CopyFixture.h"

#include "fileops/FileOps.h"
#include "fileops/PathOps.h"


namespace fs = platform::fs;

namespace {

using namespace answers;

// Source and target each hold something the other lacks, both at the top of q and inside sub. Only
// clash.txt is on both sides, and its text, "new" or "old", tells which one survived.
class Merge : public FileOpsTest {
protected:
    void SetUp() override
    {
        file("src/q/s.txt", "new s");
        file("src/q/clash.txt", "new");
        file("src/q/sub/more", "more");
        file("src/keep", "k");
    }
    // Builds the folder that is already in the way. The root is a path for the fixture's helpers:
    // "dstf" lies on C:, "d/dstf" on D:.
    void target(const QString& root)
    {
        file(root + "/q/t.txt", "t");
        file(root + "/q/clash.txt", "old");
        file(root + "/q/sub/deep", "deep");
    }
};

// One command with its scripted answers. The flags do not steer the command; they tell the shared
// checks what to expect, so replaceClash has to agree with the answers that run scripts.
struct Case {
    const char* name;
    bool move;
    bool otherDrive;
    bool replaceClash;   // the user's answer to the one clash inside
    // Runs the command, with the questions it must ask; dst is "C:\dstf\" or "D:\dstf\".
    std::function<void(const QString& dst)> run;
};

} // namespace

TEST_F(Merge, BothTreesSurvive)
{
    // The question a move asks about the clash. dst already ends in a backslash, so "q" is joined
    // on directly. The copy cases use OverwriteText, as their question is worded differently.
    const auto clashMove = [&](const QString& dst, MsgResult a) {
        ui.expectBox("Overwrite existing " + dst + "q\\clash.txt?", "File already exists", YesNoCancel, Q, a);
    };
    const Case cases[] = {
        {"multiple move, yes to all (the reported loss)", true, false, true,
         [&](const QString& dst) {
             select({"q"});
             ui.expectInput("Move 1 file to: \n\r(Specify destination folder)", "Move selected files", dst, dst);
             ui.expectBox("Overwrite existing " + dst + "q?", "File already exists", YesNoCancel, Q, Yes);
             // Yes to all, given at the folder, covers the files inside it too. No question about
             // clash.txt is scripted, yet it is replaced.
             ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, Yes);
             MoveEntries(st);
         }},
        {"multiple move, no to the clash", true, false, false,
         [&](const QString& dst) {
             select({"q"});
             ui.expectInput("Move 1 file to: \n\r(Specify destination folder)", "Move selected files", dst, dst);
             ui.expectBox("Overwrite existing " + dst + "q?", "File already exists", YesNoCancel, Q, Yes);
             ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, No);
             // With "all" refused, agreeing to the folder does not agree to its files: the clash
             // is asked about by itself and the No holds for it.
             clashMove(dst, No);
             MoveEntries(st);
             EXPECT_EQ(selected(), QStringList{"q"});   // not all of it went
         }},
        {"multiple move to another drive", true, true, true,
         [&](const QString& dst) {
             select({"q"});
             ui.expectInput("Move 1 file to: \n\r(Specify destination folder)", "Move selected files", dst, dst);
             // Towards another drive q itself is not asked about; the first question is the file
             // that clashes.
             clashMove(dst, Yes);
             ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, No);
             MoveEntries(st);
         }},
        {"single move", true, false, true,
         [&](const QString& dst) {
             cursorOn("q");
             ui.expectInput("Rename q to:\r\n" + dst + "q\r\n(If no path specified, path C:\\src\\ will be used)",
                            "Rename file", dst + "q", dst);
             // The question for the single entry offers only Yes and No. The clash inside offers
             // Cancel as well, and a Yes there leads to the question about all files.
             ui.expectBox("Overwrite existing " + dst + "q?", "File already exists", YesNo, Q, Yes);
             clashMove(dst, Yes);
             ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, Yes);
             MoveEntries(st);
         }},
        {"single move to another drive, no to the clash", true, true, false,
         [&](const QString& dst) {
             cursorOn("q");
             ui.expectInput("Rename q to:\r\n" + dst + "q\r\n(If no path specified, path C:\\src\\ will be used)",
                            "Rename file", dst + "q", dst);
             // A No is not followed by the question about all files, so this is the only box.
             clashMove(dst, No);
             MoveEntries(st);
         }},
        {"single copy", false, false, false,
         [&](const QString& dst) {
             cursorOn("q");
             ui.expectInput("Copy q to:\r\n(If no path specified, C:\\src\\ will be used)", "Enter filename",
                            dst + "q", dst);
             // A single copy breaks its text with "\r\n" and does not ask about all files after
             // this Yes; the multiple copy below uses "\n\r" and does ask.
             ui.expectBox(OverwriteText(dst + "q", "C:\\src\\q", "\r\n"), "File already exists", YesNo, Q, Yes);
             ui.expectBox(OverwriteText(dst + "q\\clash.txt", "C:\\src\\q\\clash.txt", "\r\n"),
                          "File already exists", YesNoCancel, Q, No);
             CopyEntries(st);
         }},
        {"multiple copy to another drive", false, true, true,
         [&](const QString& dst) {
             select({"q", "keep"});
             ui.expectInput("Copy 2 files to:", "Copy multiple files", dst, dst);
             ui.expectBox(OverwriteText(dst + "q", "C:\\src\\q", "\n\r"), "File already exists", YesNoCancel, Q, Yes);
             ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, No);
             // The first No to "all" does not settle the matter: after the next Yes the question
             // comes again, so it is scripted twice. The file keep has no namesake in the target
             // and raises none.
             ui.expectBox(OverwriteText(dst + "q\\clash.txt", "C:\\src\\q\\clash.txt", "\n\r"),
                          "File already exists", YesNoCancel, Q, Yes);
             ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, No);
             CopyEntries(st);
             EXPECT_EQ(read("d/dstf/keep"), "k");
             EXPECT_TRUE(selected().isEmpty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same folder in two spellings: root for the helpers that work on the host's files,
        // dst for the panels and the commands. They must change together.
        const QString root = c.otherDrive ? "d/dstf" : "dstf";
        const QString dst = c.otherDrive ? "D:\\dstf\\" : "C:\\dstf\\";
        target(root);
        panels("C:\\src\\", dst);
        c.run(dst);
        // An answer left over means that an expected question was never asked. The script is then
        // cleared, so that one failing case does not feed its answers to the next.
        EXPECT_TRUE(ui.script.empty());
        ui.script.clear();
        // Nothing the target held is lost but the file the user agreed to replace.
        EXPECT_EQ(read(root + "/q/t.txt"), "t");
        EXPECT_EQ(read(root + "/q/sub/deep"), "deep");
        EXPECT_EQ(read(root + "/q/s.txt"), "new s");
        EXPECT_EQ(read(root + "/q/sub/more"), "more");
        EXPECT_EQ(read(root + "/q/clash.txt"), c.replaceClash ? "new" : "old");
        // The exact listing also shows that nothing extra, such as a second copy of the clash, was
        // left beside the merged files.
        EXPECT_EQ(listing(root + "/q"), (QStringList{"clash.txt", "s.txt", "sub", "t.txt"}));
        EXPECT_EQ(listing(root + "/q/sub"), (QStringList{"deep", "more"}));
        if (!c.move) {
            EXPECT_EQ(listing("src/q"), (QStringList{"clash.txt", "s.txt", "sub"}));
        } else if (c.replaceClash) {
            // Once everything has gone, the source folder must go too and not stay behind empty.
            EXPECT_FALSE(there("src/q"));
        } else {
            // What did not go stays where it was.
            EXPECT_EQ(listing("src/q"), QStringList{"clash.txt"});
            EXPECT_EQ(read("src/q/clash.txt"), "new");
        }
        // Back to the start for the next case.
        QDir(host(root)).removeRecursively();
        // Removed whole before it is rebuilt, since a copy leaves it full and a refused move
        // leaves part of it. The target is built anew at the top of the loop, and src/keep is only
        // ever copied.
        QDir(host("src/q")).removeRecursively();
        file("src/q/s.txt", "new s");
        file("src/q/clash.txt", "new");
        file("src/q/sub/more", "more");
    }
}

TEST_F(Merge, RenameOntoASiblingFolderAndCancel)
{
    file("src/r/t.txt", "t");
    file("src/r/clash.txt", "old");
    panels("C:\\src\\", "C:\\");
    cursorOn("q");
    ui.expectInput("Enter new filename for q", "Rename file", "q", QString("r"));
    // LengthAndDate is worked out here, while r is still as it was; after the merge has put files
    // into r its answer could differ.
    ui.expectBox("Overwrite C:\\src\\r" + LengthAndDate("C:\\src\\r") + "?", "File already exists", YesNo, Q, Yes);
    ui.expectBox("Overwrite existing C:\\src\\r\\clash.txt?", "File already exists", YesNoCancel, Q, Cancel);
    RenameEntry(st);
    EXPECT_TRUE(ui.script.empty());
    // Cancel stops at that file: each file is in one of the two trees, none lost.
    EXPECT_EQ(read("src/r/t.txt"), "t");
    EXPECT_EQ(read("src/r/clash.txt"), "old");
    EXPECT_EQ(read("src/q/clash.txt"), "new");
    // The order in which the entries are taken decides what had moved before the Cancel, so sub
    // may be in either tree; only its loss would be wrong.
    QStringList all = listing("src/q") + listing("src/r");
    EXPECT_TRUE(all.contains("sub"));
    // For the same reason s.txt is read from whichever tree holds it, and its content must be
    // whole there.
    EXPECT_EQ(read(there("src/q/s.txt") ? "src/q/s.txt" : "src/r/s.txt"), "new s");
}
