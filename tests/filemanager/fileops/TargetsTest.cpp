// Which target a copy or move meets: names that differ only in letter case, targets
// spelt otherwise on disk, links in a target's place, and folders typed in mixed case.
#include "CopyFixture.h"

#include "fileops/FileOps.h"
#include "fileops/PathOps.h"

#include <sys/stat.h>
#include <sys/xattr.h>

namespace fs = platform::fs;

namespace {

using namespace answers;

class Targets : public FileOpsTest {
protected:
    void multiPrompt(bool copy, int n, const QString& def, const QString& typed)
    {
        if (copy)
            ui.expectInput(QString("Copy %1 files to:").arg(n), "Copy multiple files", def, typed);
        else
            ui.expectInput(QString("Move %1 files to: \n\r(Specify destination folder)").arg(n),
                           "Move selected files", def, typed);
    }
    // The overwrite question of a multiple copy or move, and "Yes to all?" answered No.
    void overwriteAsked(bool copy, const QString& target, const QString& source)
    {
        if (copy)
            ui.expectBox(OverwriteText(target, source, "\n\r"), "File already exists", YesNoCancel, Q, Yes);
        else
            ui.expectBox("Overwrite existing " + target + "?", "File already exists", YesNoCancel, Q, Yes);
        ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, No);
    }
    static mode_t mode(const QString& hostPath)
    {
        struct stat st;
        return ::stat(QFile::encodeName(hostPath).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    static bool isLink(const QString& hostPath) { return QFileInfo(hostPath).isSymLink(); }
};

} // namespace

// A.TXT and a.txt are two files: together they arrive as two, whatever else the
// destination held. A case variant that was there before is asked about by its own name.
TEST_F(Targets, CaseTwinsArriveWhole)
{
    for (const bool copy : {true, false}) {
        for (const bool variantThere : {false, true}) {
            SCOPED_TRACE(std::string(copy ? "copy" : "move") + (variantThere ? ", a.Txt there" : ""));
            caseTwinsScene(variantThere);
            select({"A.TXT", "a.txt"});
            const QString first = names()[1], second = names()[2];
            multiPrompt(copy, 2, "D:\\T\\", "D:\\T\\");
            if (variantThere) overwriteAsked(copy, "D:\\T\\a.Txt", "C:\\SRC\\" + first);
            copy ? CopyEntries(st) : MoveEntries(st);
            const QByteArray firstContent = first == "A.TXT" ? "UPPER" : "lower";
            const QByteArray secondContent = first == "A.TXT" ? "lower" : "UPPER";
            EXPECT_EQ(read("d/T/" + second), secondContent);
            if (variantThere) {
                EXPECT_EQ(read("d/T/a.Txt"), firstContent);   // replaced under its own name
                QStringList want{second, "a.Txt", "keep"};
                want.sort();
                EXPECT_EQ(listing("d/T"), want);
            } else {
                EXPECT_EQ(read("d/T/" + first), firstContent);
                EXPECT_EQ(listing("d/T"), (QStringList{"A.TXT", "a.txt", "keep"}));
            }
            EXPECT_TRUE(selected().isEmpty());
            EXPECT_TRUE(ui.script.empty());   // every question the pass expected was asked
            ui.script.clear();
        }
    }
}

// Where the typed name is missing but one other spelling exists, the question and the
// replacement are about that file, named as the disk spells it.
TEST_F(Targets, QuestionsNameTheTargetAsTheDiskSpellsIt)
{
    file("SRC/readme.txt", "new");
    file("DST/ReadMe.TXT", "old");
    panels("C:\\SRC\\", "C:\\DST\\");
    cursorOn("readme.txt");
    ui.expectInput("Copy readme.txt to:\r\n(If no path specified, C:\\SRC\\ will be used)", "Enter filename",
                   "C:\\DST\\readme.txt", QString("C:\\DST\\"));
    ui.expectBox(OverwriteText("C:\\DST\\ReadMe.TXT", "C:\\SRC\\readme.txt", "\r\n"), "File already exists",
                 YesNo, Q, Yes);
    CopyEntries(st);
    EXPECT_EQ(listing("DST"), QStringList{"ReadMe.TXT"});
    EXPECT_EQ(read("DST/ReadMe.TXT"), "new");

    file("DST/ReadMe.TXT", "old");
    cursorOn("readme.txt");
    ui.expectInput("Rename readme.txt to:\r\nC:\\DST\\readme.txt\r\n(If no path specified, path C:\\SRC\\ will be used)",
                   "Rename file", "C:\\DST\\readme.txt", QString("C:\\DST\\README.txt"));
    ui.expectBox("Overwrite existing C:\\DST\\ReadMe.TXT?", "File already exists", YesNo, Q, Yes);
    MoveEntries(st);
    EXPECT_EQ(listing("DST"), QStringList{"ReadMe.TXT"});
    EXPECT_EQ(read("DST/ReadMe.TXT"), "new");
    EXPECT_FALSE(there("SRC/readme.txt"));

    file("DST/a.txt", "a");
    ::chmod(QFile::encodeName(host("DST/ReadMe.TXT")).constData(), 0444);
    panels("C:\\DST\\", "C:\\");
    cursorOn("a.txt");
    ui.expectInput("Enter new filename for a.txt", "Rename file", "a.txt", QString("readme.txt"));
    ui.expectBox("Overwrite C:\\DST\\ReadMe.TXT" + LengthAndDate("C:\\DST\\ReadMe.TXT") + "?",
                 "File already exists", YesNo, Q, Yes);
    ui.expectBox("ReadMe.TXT is read-only. Proceed anyway?", "Read-only file", YesNo, Q, Yes);
    RenameEntry(st);
    EXPECT_EQ(listing("DST"), QStringList{"ReadMe.TXT"});
    EXPECT_EQ(read("DST/ReadMe.TXT"), "a");
}

// Deleting or replacing a link acts on the link: the read-only file it points to, outside
// the panels, keeps its mode, its DOS attributes and its content; a link to a folder moved
// to another drive leaves that folder's files where they are.
TEST_F(Targets, LinksAreNeverFollowed)
{
    const QString out = sb.dir.path() + "/outside";
    ASSERT_TRUE(QDir().mkpath(out + "/dir"));
    ASSERT_TRUE(WriteHostFile(out + "/ro.txt", "outside"));
    ASSERT_TRUE(WriteHostFile(out + "/dir/keep.txt", "kept"));
    const QByteArray ro = QFile::encodeName(out + "/ro.txt");
    const bool xattrs = ::setxattr(ro.constData(), "user.DOSATTRIB", "0x21", 4, 0) == 0;
    ::chmod(ro.constData(), 0444);
    const auto dosAttrib = [&] {
        char buf[64];
        const ssize_t n = ::getxattr(ro.constData(), "user.DOSATTRIB", buf, sizeof buf);
        return n < 0 ? QByteArray() : QByteArray(buf, n);
    };
    sb.makeFolder("L");
    for (const char* n : {"del1", "del2", "sel1", "over", "moved"})
        ASSERT_TRUE(QFile::link(out + "/ro.txt", host(QString("L/") + n)));
    ASSERT_TRUE(QFile::link(out + "/dir", host("L/dirlink")));
    file("SRC/over", "copied over the link");
    file("SRC/moved", "moved over the link");
    const QString readOnly = " is read-only. Do you still wish to kill it?";

    // The entry under the cursor, then a selection.
    panels("C:\\L\\", "C:\\SRC\\");
    cursorOn("del1");
    ui.expectBox("Do you wish to delete C:\\L\\del1?", "Confirm delete", YesNo, Q, Yes);
    ui.expectBox("C:\\L\\del1" + readOnly, "Read-only file", YesNo, MsgIcon::None, Yes);
    DeleteEntries(st);
    select({"del2", "sel1"});
    ui.expectBox("Sure to kill 2 files in C:\\L\\?", "Confirm", YesNo, Q, Yes);
    ui.expectBox("C:\\L\\del2" + readOnly, "Read-only file", YesNoCancel, Q, Yes);
    ui.expectBox("Delete all read-only files?", "Yes to all?", YesNo, Q, Yes);
    DeleteEntries(st);
    EXPECT_EQ(listing("L"), (QStringList{"dirlink", "moved", "over"}));

    // Copied over, and moved over.
    panels("C:\\SRC\\", "C:\\L\\");
    cursorOn("over");
    ui.expectInput("Copy over to:\r\n(If no path specified, C:\\SRC\\ will be used)", "Enter filename",
                   "C:\\L\\over", QString("C:\\L\\over"));
    ui.expectBox(OverwriteText("C:\\L\\over", "C:\\SRC\\over", "\r\n"), "File already exists", YesNo, Q, Yes);
    CopyEntries(st);
    select({"moved"});
    ui.expectInput("Move 1 file to: \n\r(Specify destination folder)", "Move selected files", "C:\\L\\",
                   QString("C:\\L\\"));
    overwriteAsked(false, "C:\\L\\moved", "C:\\SRC\\moved");
    MoveEntries(st);
    EXPECT_EQ(read("L/over"), "copied over the link");
    EXPECT_EQ(read("L/moved"), "moved over the link");
    EXPECT_FALSE(isLink(host("L/over")) || isLink(host("L/moved")));

    // A link to a folder, moved to another drive: it arrives as a link.
    panels("C:\\L\\", "D:\\");
    select({"dirlink"});
    ui.expectInput("Move 1 file to: \n\r(Specify destination folder)", "Move selected files", "D:\\",
                   QString("D:\\"));
    MoveEntries(st);
    EXPECT_TRUE(isLink(host("d/dirlink")));
    EXPECT_FALSE(there("L/dirlink"));
    EXPECT_EQ(ReadHostFile(out + "/dir/keep.txt"), "kept");

    EXPECT_EQ(mode(out + "/ro.txt"), mode_t(0444));
    EXPECT_EQ(ReadHostFile(out + "/ro.txt"), "outside");
    if (xattrs) {
        EXPECT_EQ(dosAttrib(), "0x21");
    }
    ::chmod(ro.constData(), 0644);
}

// What a copy or move makes along a typed path is spelt as typed; folders already there
// keep their spelling on disk.
TEST_F(Targets, TypedFoldersKeepTheirLetterCase)
{
    sb.makeFolder("Work");
    file("SRC/a.txt", "a");
    file("SRC/b.txt", "b");
    file("SRC/c.txt", "c");
    file("SRC/d.txt", "d");
    panels("C:\\SRC\\", "C:\\");

    cursorOn("a.txt");
    ui.expectInput("Copy a.txt to:\r\n(If no path specified, C:\\SRC\\ will be used)", "Enter filename",
                   "C:\\a.txt", QString("C:\\work\\Fresh\\Deep\\"));
    CopyEntries(st);
    cursorOn("b.txt");
    ui.expectInput("Rename b.txt to:\r\nC:\\b.txt\r\n(If no path specified, path C:\\SRC\\ will be used)",
                   "Rename file", "C:\\b.txt", QString("C:\\WORK\\Moved\\Here\\b.txt"));
    MoveEntries(st);
    select({"c.txt"});
    ui.expectInput("Copy 1 file to:", "Copy multiple files", "C:\\", QString("C:\\work\\Many\\Copies"));
    CopyEntries(st);
    select({"d.txt"});
    ui.expectInput("Move 1 file to: \n\r(Specify destination folder)", "Move selected files", "C:\\",
                   QString("c:\\work\\Many\\Moves"));
    MoveEntries(st);

    EXPECT_EQ(read("Work/Fresh/Deep/a.txt"), "a");
    EXPECT_EQ(read("Work/Moved/Here/b.txt"), "b");
    EXPECT_EQ(read("Work/Many/Copies/c.txt"), "c");
    EXPECT_EQ(read("Work/Many/Moves/d.txt"), "d");
    EXPECT_EQ(listing("Work"), (QStringList{"Fresh", "Many", "Moved"}));
    EXPECT_EQ(listing("Work/Many"), (QStringList{"Copies", "Moves"}));
    EXPECT_FALSE(there("WORK"));
    EXPECT_TRUE(ui.notices.isEmpty()) << ui.notices.join("|").toStdString();
}
