// Drag and drop on real sandbox folders: the file list a drag carries (lossless for names
// that are not UTF-8), the effect chosen by the modifiers, drops from the other panel and
// from other programs (a QMimeData built here) with their questions answered from a
// script, the refusals, and drops on the "Delete" button.
#include "CopyFixture.h"

#include "fileops/DragDrop.h"
#include "fileops/FileOps.h"
#include "fileops/PathOps.h"

#include "../../shared/ChildRun.h"

#include <QFile>
#include <QMimeData>
#include <sys/stat.h>

namespace fs = platform::fs;

namespace {

using namespace answers;

// Tests the path of a drag from the file list it carries to the files on disk. A list is built
// either by the program itself or as another program would, the modifiers and the drives decide
// between copy and move, and DropFiles then carries it out on the folder shown in the target
// panel. Questions are answered from the script, which must be filled before the drop. Drops on
// the delete button take a separate way with questions of their own.
class Drop : public FileOpsTest {
protected:
    // What another program puts on a drag: a uri-list of these host paths.
    std::unique_ptr<QMimeData> outside(const QStringList& hostPaths)
    {
        // A uri-list has one address per line, closed by \r\n, and lines starting with # are
        // comments. The names are encoded byte by byte with only the slashes left as they are.
        auto data = std::make_unique<QMimeData>();
        QByteArray list = "# dragged by a file browser\r\n";
        for (const QString& h : hostPaths)
            list += "file://" + QFile::encodeName(h).toPercentEncoding("/") + "\r\n";
        data->setData("text/uri-list", list);
        return data;
    }
    // Builds the list with the program's own writer from C: or D: paths, so the tests using it
    // check writing and reading together.
    std::unique_ptr<QMimeData> files(const std::vector<QString>& classic)
    {
        auto data = std::make_unique<QMimeData>();
        SetFileList(data.get(), classic);
        return data;
    }
    // What the source of a drag permits. With both on offer, the modifiers and the drives decide.
    static constexpr int kBoth = DropCopy | DropMove;
};

} // namespace

TEST_F(Drop, FileListKeepsEveryByteOfANameThatIsNotUtf8)
{
    // The bytes e9 and ff do not form valid UTF-8 here, and %, # and ? have a meaning in an
    // address, so either a detour through text or a missing escape would change the name.
    const QByteArray name = "caf\xe9 \xff%#?.txt";
    ASSERT_NO_FATAL_FAILURE(MakeRawFile(sb, name, ""));
    const QByteArray odd = HostC(sb, name);
    const QString classic = fs::classicPath(odd);
    ASSERT_FALSE(classic.isEmpty());
    // The drive root goes along as a second entry, to check that a path without a file name also
    // survives.
    auto data = files({classic, "C:\\"});
    const std::vector<QByteArray> hosts = DroppedHostPaths(data.get());
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0], odd);
    EXPECT_TRUE(data->data("text/uri-list").startsWith("file:///"));
    EXPECT_EQ(DroppedFiles(data.get()).front(), classic);
    // Dropped onto panel 2, the copy has the very same bytes.
    file("T/keep");
    panels("C:\\", "C:\\T\\");
    // Control is needed because source and target are on the same drive, where a plain drop would
    // move the file.
    EXPECT_EQ(DropFiles(st, 2, data.get(), Qt::ControlModifier, kBoth), DropCopy);
    EXPECT_TRUE(RawExists(sb, "T/" + name));
}

TEST_F(Drop, ListsFromOtherProgramsAreRead)
{
    auto data = std::make_unique<QMimeData>();
    // Two of the four addresses are usable: an empty host and localhost mean this machine, while
    // http and another host are passed over. %20 becomes a blank and the closing slash of x/ is
    // dropped.
    data->setData("text/uri-list", "# comment\r\nfile://" + HostC(sb, "a%20b") + "\r\nfile://localhost"
                                       + HostC(sb, "x/")
                                       + "\r\nhttp://example.org/f\r\nfile://elsewhere/etc/f\r\n");
    const std::vector<QString> got = DroppedFiles(data.get());
    EXPECT_EQ(got, (std::vector<QString>{"C:\\a b", "C:\\x"}));
    QMimeData text;
    // Plain text that merely looks like a path is no file list, so the drop ends without an
    // effect.
    text.setText("C:\\a b");
    EXPECT_FALSE(HoldsFileList(&text));
    EXPECT_EQ(DropFiles(st, 1, &text, Qt::NoModifier, kBoth), DropNone);
}

TEST_F(Drop, ModifiersChooseTheEffect)
{
    file("A/f");
    QDir().mkpath(host("d/B"));
    panels("C:\\A\\", "D:\\B\\");
    auto fromC = files({"C:\\A\\f"});
    // Panel 1 is on the drive of the dragged file, panel 2 on another. Shift insists on a move, so
    // it yields nothing if only a copy is offered; Control with Shift yields nothing while both
    // are offered, but takes a copy offered alone.
    struct Case {
        int panel;
        Qt::KeyboardModifiers mods;
        int offered, effect;
    } cases[] = {
        {1, Qt::NoModifier, kBoth, DropMove},          // same drive
        {2, Qt::NoModifier, kBoth, DropCopy},          // other drive
        {1, Qt::ControlModifier, kBoth, DropCopy},
        {2, Qt::ShiftModifier, kBoth, DropMove},
        {2, Qt::ShiftModifier, DropCopy, DropNone},    // the source does not let it move
        {1, Qt::ControlModifier | Qt::ShiftModifier, kBoth, DropNone},
        {1, Qt::ControlModifier | Qt::ShiftModifier, DropCopy, DropCopy},
        {1, Qt::AltModifier, DropMove, DropMove},
    };
    // This asks only which effect a drop would have. The file stays where it is, so one list
    // serves every row.
    for (const Case& c : cases)
        EXPECT_EQ(DragOverPanel(st, c.panel, fromC.get(), c.mods, c.offered), c.effect)
            << c.panel << " " << int(c.mods) << " " << c.offered;
}

TEST_F(Drop, DragCarriesTheSelectionOrTheEntryAndNothingFromTheParent)
{
    file("A/x");
    file("A/y");
    file("A/z");
    panels("C:\\A\\", "C:\\");
    cursorOn("y");
    EXPECT_EQ(StartEntryDrag(st, 1, st.Panel[1].CursorSlot), std::vector<QString>{"C:\\A\\y"});
    EXPECT_TRUE(StartEntryDrag(st, 1, 0).empty());   // ".."
    select({"x", "z"});
    // With a selection the drag carries x and z, although the cursor was put on y.
    EXPECT_EQ(StartEntryDrag(st, 1, st.Panel[1].CursorSlot),
              (std::vector<QString>{"C:\\A\\x", "C:\\A\\z"}));
    EXPECT_TRUE(CompleteEntryDrag(DropMove));
    EXPECT_FALSE(CompleteEntryDrag(DropCopy));
}

TEST_F(Drop, FromOtherDriveCopiesWithTheOverwriteQuestions)
{
    file("d/SRC/one", "new1");
    file("d/SRC/two", "new2");
    file("d/SRC/three", "new3");
    file("T/one", "old1");
    file("T/two", "old2");
    panels("C:\\T\\", "D:\\SRC\\");
    auto data = outside({host("d/SRC/one"), host("d/SRC/two"), host("d/SRC/three")});
    // The question names the dropped path whole.
    const QString first = OverwriteText("C:\\T\\one", "D:\\SRC\\one", "\n\r", true);
    EXPECT_TRUE(first.startsWith("Overwrite one, ")) << first.toStdString();
    EXPECT_TRUE(first.contains("\n\rby D:\\SRC\\one, 4 bytes long")) << first.toStdString();
    ui.expectBox(first, "File already exists", YesNoCancel, Q, Yes);
    ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, No);
    ui.expectBox(OverwriteText("C:\\T\\two", "D:\\SRC\\two", "\n\r", true), "File already exists", YesNoCancel, Q, No);
    EXPECT_EQ(DropFiles(st, 1, data.get(), Qt::NoModifier, kBoth), DropCopy);
    EXPECT_EQ(read("T/one"), "new1");
    EXPECT_EQ(read("T/two"), "old2");
    EXPECT_EQ(read("T/three"), "new3");
    EXPECT_EQ(read("d/SRC/one"), "new1");   // a copy leaves the source
    EXPECT_EQ(ui.waits.first(), "Copying 3 files to C:\\T\\\n\rplease wait ...");
    EXPECT_EQ(listing("T"), QStringList({"one", "three", "two"}));   // no leftovers
    EXPECT_EQ(names(1), QStringList({"..", "one", "three", "two"}));   // read again
}

// A drop runs the commands' loops: case twins arrive as two, and a case variant that was
// there before is asked about (and replaced) by its own name.
TEST_F(Drop, CaseTwinsArriveWhole)
{
    for (const bool copy : {true, false}) {
        for (const bool variantThere : {false, true}) {
            SCOPED_TRACE(std::string(copy ? "copy" : "move") + (variantThere ? ", a.Txt there" : ""));
            caseTwinsScene(variantThere);
            auto data = files({"C:\\SRC\\A.TXT", "C:\\SRC\\a.txt"});
            if (variantThere) {
                if (copy)
                    ui.expectBox(OverwriteText("D:\\T\\a.Txt", "C:\\SRC\\A.TXT", "\n\r", true),
                                 "File already exists", YesNoCancel, Q, Yes);
                else
                    ui.expectBox("Overwrite existing D:\\T\\a.Txt?", "File already exists", YesNoCancel, Q, Yes);
                ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, No);
            }
            EXPECT_EQ(DropFiles(st, 2, data.get(), copy ? Qt::ControlModifier : Qt::ShiftModifier, kBoth),
                      copy ? DropCopy : DropMove);
            EXPECT_EQ(read("d/T/a.txt"), "lower");
            if (variantThere) {
                EXPECT_EQ(read("d/T/a.Txt"), "UPPER");   // replaced under its own name
                EXPECT_EQ(listing("d/T"), (QStringList{"a.Txt", "a.txt", "keep"}));
            } else {
                EXPECT_EQ(read("d/T/A.TXT"), "UPPER");
                EXPECT_EQ(listing("d/T"), (QStringList{"A.TXT", "a.txt", "keep"}));
            }
            EXPECT_EQ(QFileInfo::exists(host("SRC/A.TXT")), copy);
            EXPECT_TRUE(ui.script.empty());
            ui.script.clear();
        }
    }
}

TEST_F(Drop, CancelEndsTheDropAndKeepsWhatWasDone)
{
    file("S/a", "A");
    file("S/b", "B");
    file("S/c", "C");
    file("T/b", "old");
    panels("C:\\T\\", "C:\\S\\");
    auto data = files({"C:\\S\\a", "C:\\S\\b", "C:\\S\\c"});
    ui.expectBox(OverwriteText("C:\\T\\b", "C:\\S\\b", "\n\r", true), "File already exists", YesNoCancel, Q, Cancel);
    DropFiles(st, 1, data.get(), Qt::ControlModifier, kBoth);
    EXPECT_EQ(read("T/a"), "A");
    EXPECT_EQ(read("T/b"), "old");
    EXPECT_FALSE(there("T/c"));
    EXPECT_GE(ui.closes, 1);
}

TEST_F(Drop, SameDriveMovesAndAskedOverwriteKeepsNothingTwice)
{
    file("S/a", "A");
    file("S/b", "B");
    file("T/b", "old");
    panels("C:\\T\\", "C:\\S\\");
    auto data = files({"C:\\S\\a", "C:\\S\\b"});
    // A move asks with the target's path alone, without the sizes and dates that a copy shows.
    ui.expectBox("Overwrite existing C:\\T\\b?", "File already exists", YesNoCancel, Q, Yes);
    ui.expectBox("Overwrite all existing files?", "Yes to all?", YesNo, Q, No);
    EXPECT_EQ(DropFiles(st, 1, data.get(), Qt::NoModifier, kBoth), DropMove);
    EXPECT_EQ(read("T/a"), "A");
    EXPECT_EQ(read("T/b"), "B");
    EXPECT_FALSE(there("S/a"));
    // b must be gone from the source even though its target had to be replaced first; otherwise
    // the file would exist twice.
    EXPECT_FALSE(there("S/b"));
    EXPECT_EQ(ui.waits.first(), "Moving 2 files to C:\\T\\\n\rplease wait...");
}

TEST_F(Drop, ShiftMovesAFolderAcrossDrivesOnlyOnceItIsCopied)
{
    file("DIR/in/deep", "D");
    QDir().mkpath(host("d/T"));
    panels("D:\\T\\", "C:\\");
    auto data = files({"C:\\DIR"});
    EXPECT_EQ(DropFiles(st, 1, data.get(), Qt::ShiftModifier, kBoth), DropMove);
    // The file two folders down shows that the whole tree came over before DIR was removed.
    EXPECT_EQ(read("d/T/DIR/in/deep"), "D");
    EXPECT_FALSE(there("DIR"));
}

TEST_F(Drop, RefusalsOfAFolderIntoItselfAndOfAFileOntoItself)
{
    file("A/B/f");
    file("A/g");
    // Each row is one drop on panel 1. A folder dropped on the panel that shows that very folder
    // counts as going into itself. For a file in its own folder, copying is refused with a notice,
    // while moving has nothing to do and stays silent.
    struct Case {
        const char* panelPath;
        const char* dropped;
        Qt::KeyboardModifiers mods;
        const char* notice;   // "" none
    } cases[] = {
        {"C:\\A\\B\\", "C:\\A", Qt::ControlModifier, "Sorry, cannot recursively copy folder to its own subfolder."},
        {"C:\\A\\B\\", "C:\\A", Qt::NoModifier, "Sorry, cannot recursively move folder to its own subfolder."},
        {"C:\\A\\", "C:\\A", Qt::NoModifier, "Sorry, cannot recursively move folder to its own subfolder."},
        {"C:\\A\\", "C:\\A", Qt::ControlModifier, "Sorry, cannot recursively copy folder to its own subfolder."},
        {"C:\\A\\", "C:\\A\\g", Qt::ControlModifier, "File can't be copied into itself!"},
        {"C:\\A\\", "C:\\A\\g", Qt::NoModifier, ""},   // a move into its own folder: nothing
    };
    for (const Case& c : cases) {
        // Notices pile up over the loop, so they are cleared for each row to be compared with its
        // own text alone.
        ui.notices.clear();
        panels(c.panelPath, "C:\\");
        auto data = files({c.dropped});
        DropFiles(st, 1, data.get(), c.mods, kBoth);
        // An empty text in the table has a zero as its first character and so stands for an empty
        // list, not for a list holding one empty notice.
        EXPECT_EQ(ui.notices, c.notice[0] ? QStringList({c.notice}) : QStringList()) << c.panelPath << " " << c.dropped;
        EXPECT_EQ(listing("A"), QStringList({"B", "g"}));
        EXPECT_EQ(listing("A/B"), QStringList({"f"}));
    }
}

TEST_F(Drop, DeleteButtonTakesFileListsOnlyAsDelete)
{
    auto data = files({"C:\\x"});
    st.Keys.Bar.layer = 1;   // the plain layer shows
    EXPECT_TRUE(KeyButtonTakesDrop(st, 8, data.get()));
    EXPECT_FALSE(KeyButtonTakesDrop(st, 7, data.get()));
    QMimeData text;
    text.setText("C:\\x");
    EXPECT_FALSE(KeyButtonTakesDrop(st, 8, &text));
    st.Keys.Bar.layer = 2;   // another layer shows
    EXPECT_FALSE(KeyButtonTakesDrop(st, 8, data.get()));
}

TEST_F(Drop, DroppedOnDeleteAreKilledAfterOneQuestion)
{
    file("K/a");
    file("K/ro");
    file("K/sub/inner");
    file("K/stay");
    fs::setAttributes("C:\\K\\ro", fs::ReadOnly);
    // The panel path spells SUB in capitals while the folder is sub, so the check that moves this
    // panel away must ignore case.
    panels("C:\\K\\", "C:\\K\\SUB\\");
    // The question names no folder, unlike that for a selection in a panel. No must leave the
    // three files and the folder's content alone.
    ui.expectBox("Sure to kill 3 files?", "Confirm", YesNo, Q, No);
    DeleteDroppedFiles(st, {"C:\\K\\a", "C:\\K\\ro", "C:\\K\\sub"});
    EXPECT_EQ(listing("K"), QStringList({"a", "ro", "stay", "sub"}));

    ui.expectBox("Sure to kill 3 files?", "Confirm", YesNo, Q, Yes);
    ui.expectBox("C:\\K\\ro is read-only. Do you still wish to kill it?", "Read-only file", YesNoCancel, Q, Yes);
    // ro is the only protected entry, so declining has no further effect here; the offer still has
    // to be answered.
    ui.expectBox("Delete all read-only files?", "Yes to all?", YesNo, Q, No);
    DeleteDroppedFiles(st, {"C:\\K\\a", "C:\\K\\ro", "C:\\K\\sub"});
    EXPECT_EQ(listing("K"), QStringList({"stay"}));
    EXPECT_TRUE(ui.waits.last().startsWith("Deleting 3 files\r\nplease wait..."));
    // The other panel showed the deleted sub-folder: it is at its drive's root now.
    EXPECT_EQ(st.Panel[2].PanelPath, "C:\\");
    EXPECT_EQ(names(1), QStringList({"..", "stay"}));

    // Files dropped from the other panel's folder: that panel shows them gone.
    file("L/x");
    file("L/y");
    panels("C:\\K\\", "C:\\L\\");
    ui.expectBox("Sure to kill 1 file?", "Confirm", YesNo, Q, Yes);
    DeleteDroppedFiles(st, {"C:\\L\\x"});
    // The file came from the folder of the inactive panel, so reading only the active one again
    // would leave x on show in panel 2.
    EXPECT_EQ(names(2), QStringList({"..", "y"}));
}

// A line whose path, once decoded, holds a NUL or is not absolute names no file: the
// system would cut the name at the NUL and act on another one. Such lines are left out
// like any unusable line, on a panel and on "Delete".
TEST_F(Drop, UrisThatNameNoLocalFileAreLeftOut)
{
    file("SRC/precious.txt", "keep");
    file("SRC/b.txt", "keep");
    file("SRC/go", "goes");
    QDir().mkpath(host("T"));
    panels("C:\\T\\", "C:\\SRC\\");
    const QByteArray precious = "file://" + QFile::encodeName(host("SRC/precious.txt")).toPercentEncoding("/");
    const QByteArray b = "file://" + QFile::encodeName(host("SRC/b.txt")).toPercentEncoding("/");
    const QByteArray withoutSlash = QFile::encodeName(host("SRC/b.txt")).mid(1).toPercentEncoding("/");
    const QByteArray lines[] = {
        precious + "%00.junk",
        precious + "%00",
        b + "%00.evil",
        "file:%2F" + withoutSlash,   // decodes to an absolute path, but was not one
        "file:" + withoutSlash,      // relative
        "file://localhost" + withoutSlash,
    };
    for (const QByteArray& line : lines) {
        SCOPED_TRACE(line.toStdString());
        QMimeData data;
        data.setData("text/uri-list", line + "\r\n");
        EXPECT_TRUE(DroppedFiles(&data).empty());
        EXPECT_FALSE(HoldsFileList(&data));
        st.Keys.Bar.layer = 1;
        EXPECT_FALSE(KeyButtonTakesDrop(st, 8, &data));
        for (const auto mods : {Qt::ControlModifier, Qt::ShiftModifier, Qt::NoModifier})
            EXPECT_EQ(DropFiles(st, 1, &data, mods, kBoth), DropNone);
        DeleteDroppedFiles(st, DroppedFiles(&data));   // nothing to ask about
    }
    // Among usable lines, only they count: "Delete" kills the one named, nothing else.
    QMimeData mixed;
    mixed.setData("text/uri-list", precious + "%00.junk\r\nfile://"
                                       + QFile::encodeName(host("SRC/go")).toPercentEncoding("/") + "\r\n");
    EXPECT_EQ(DroppedFiles(&mixed), std::vector<QString>{"C:\\SRC\\go"});
    ui.expectBox("Sure to kill 1 file?", "Confirm", YesNo, Q, Yes);
    DeleteDroppedFiles(st, DroppedFiles(&mixed));
    EXPECT_FALSE(there("SRC/go"));
    EXPECT_EQ(read("SRC/precious.txt"), "keep");
    EXPECT_EQ(read("SRC/b.txt"), "keep");
    EXPECT_EQ(listing("T"), QStringList());
}

// The first failure ends a drop: one box, which says how many files were left.
TEST_F(Drop, FirstFailureEndsTheDropInOneBox)
{
    QDir().mkpath(host("M"));
    QDir().mkpath(host("T"));
    file("M/last", "L");
    panels("C:\\T\\", "C:\\M\\");
    ui.lenientReports = true;
    struct Case {
        Qt::KeyboardModifiers mods;
        int missing;
        const char* box;
    } cases[] = {
        {Qt::ControlModifier, 10000,
         "Can't copy C:\\M\\f0 to C:\\T\\f0\r\nFile not found\r\n\r\n"
         "The drop ended there: 10000 files were not copied."},
        {Qt::ShiftModifier, 1,
         "Can't move C:\\M\\f0 to C:\\T\\f0\r\nFile not found\r\n\r\n"
         "The drop ended there: 1 file was not moved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ui.boxes.clear();
        QStringList hosts;
        for (int i = 0; i < c.missing; ++i)
            hosts << host("M/f" + QString::number(i));
        hosts << host("M/last");
        auto data = outside(hosts);
        DropFiles(st, 1, data.get(), c.mods, kBoth);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes.front(), c.box);
        EXPECT_EQ(read("M/last"), "L");   // not reached
        EXPECT_FALSE(there("T/last"));
    }
}

// On "Delete" too: the first file that cannot go ends the drop, and the notice says how
// many were left; the files after it stay.
TEST_F(Drop, FirstFailureEndsADropOnDelete)
{
    file("K/a");
    file("K/z");
    ui.expectBox("Sure to kill 4 files?", "Confirm", YesNo, Q, Yes);
    DeleteDroppedFiles(st, {"C:\\K\\a", "C:\\K\\gone1", "C:\\K\\gone2", "C:\\K\\z"});
    EXPECT_EQ(ui.notices, QStringList{"Sorry, can't kill C:\\K\\gone1\r\nFile not found\r\n\r\n"
                                      "The drop ended there: 2 files were not deleted."});
    EXPECT_EQ(listing("K"), QStringList{"z"});
}

// A FIFO dropped is made as a FIFO in the panel's folder, never opened: the drop ends
// at once (in a child with a deadline, so that a wait fails the test).
TEST_F(Drop, AFifoDroppedIsMadeNotRead)
{
    QDir().mkpath(host("S"));
    QDir().mkpath(host("T"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(host("S/pipe")).constData(), 0640), 0);
    panels("C:\\T\\", "C:\\S\\");
    const childrun::Outcome out = childrun::run([&] {
        auto data = files({"C:\\S\\pipe"});
        DropFiles(st, 1, data.get(), Qt::ControlModifier, kBoth);
        struct stat sb;
        return ::lstat(QFile::encodeName(host("T/pipe")).constData(), &sb) == 0 && S_ISFIFO(sb.st_mode)
                       && (sb.st_mode & 0777) == 0640 && ui.boxes.isEmpty()
                   ? 0 : 1;
    });
    ASSERT_TRUE(out.finished) << "the drop waited on the FIFO";
    EXPECT_EQ(out.code, 0);
}
