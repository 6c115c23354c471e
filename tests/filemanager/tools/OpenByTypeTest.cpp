// Opening by type on a sandbox: entering and leaving folders, every row of the extension
// table with stand-in programs, the failures, and the shell's print and picture test.
#include "Sandbox.h"
#include "FakePrograms.h"

#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "core/Helpers.h"
#include "ScriptedPort.h"
#include "tools/opening/OpenByType.h"
#include "tools/opening/Shell.h"

#include "platform/Fs.h"
#include "platform/Process.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Stands in for the user interface: each call is written down as text and answered at once, so a
// test can compare whole lists and nothing waits for a user. A list compared with QStringList{...}
// must match exactly, which also catches a message given twice.
struct ScriptUi : QuietUi {
    QStringList boxes, notices, prompts;
    MsgResult messageBox(const QString& text, const QString& title, MsgButtons, MsgIcon, int) override
    {
        // Title and text are joined so that one expected string, such as "Vandor: File not found",
        // checks both.
        boxes << title + ": " + text;
        return MsgResult::Ok;
    }
    void showMessage(const QString& text, bool) override { notices << text; }
    // A prompt with no text for panel 1 is kept as "1:".
    void showPrompt(int p, const QString& text) override { prompts << QString("%1:%2").arg(p).arg(text); }
    QRect panelGeometry(int p) override { return QRect(8, 60, 306, 264); }
    QStringList viewers, players;
    bool openViewer(VnState& st) override { viewers << st.Tools.ToolFilePath; return true; }
    bool openPlayer(VnState& st) override { players << st.Tools.ToolFilePath; return true; }
};

class OpenByTypeTest : public ::testing::Test {
protected:
    // Four rows to a column keeps the columns short, so a few dozen folders are enough to make a
    // panel scroll.
    OpenByTypeTest()
    {
        st.Ui = &ui;
        st.ManagerMode = true;
        ListAllByName(st, false);
        st.S.ShowUnderCursor = true;
        st.RowsPerColumn = 4;
        st.EntryWidth = 90;
    }
    // Sets path and drive together, "C:\WORK\" giving drive "C", and then reads the folder.
    // Callers pass the path with its closing backslash.
    void show(const QString& path, int p = 1)
    {
        st.Panel[p].PanelPath = path;
        st.Panel[p].PanelDrive = path.left(1);
        ReadPanel(st, p);
    }
    // Gives the name under the cursor rather than the slot number, so a check does not depend on
    // how many entries sort before it.
    QString cursorCaption() const
    {
        const PanelState& ps = st.Panel[st.ActivePanel];
        return SlotCaption(st, st.ActivePanel, ps.CursorSlot);
    }

    Sandbox sb;
    // Built from sb, so sb has to stay declared above it: members are initialised in the order of
    // their declaration.
    VnState st = sb.state();
    ScriptUi ui;
};

TEST_F(OpenByTypeTest, EntersAFolderAndGoingUpLeavesTheCursorOnIt)
{
    // Enough folders that the one left lies beyond the first visible columns.
    for (int i = 0; i < 40; ++i)
        sb.makeFolder(QString("F%1").arg(i, 2, 10, QChar('0')));
    sb.makeFolder("SRC2");
    sb.makeFolder("src/inner");
    show("C:\\");

    // False does not mean failure: the folder is entered and the call still returns false. In
    // these tests only names handed to the viewer or the player return true.
    EXPECT_FALSE(OpenByType(st, "src"));
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\src\\");
    // The current folder is moved along with the panel, and is reported without the closing
    // backslash that PanelPath carries.
    EXPECT_EQ(platform::fs::currentFolder(), "C:\\src");
    EXPECT_EQ(ui.prompts, QStringList{"1:"});
    EXPECT_EQ(st.Panel[1].Record.Names, (std::vector<QString>{"..", "inner"}));
    EXPECT_EQ(st.Panel[1].CursorSlot, 0);
    EXPECT_TRUE(st.Panel[1].View.CursorBar);

    EXPECT_FALSE(OpenByType(st, ".."));
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\");
    EXPECT_EQ(cursorCaption(), "src");   // not SRC2, which only begins with it
    // The 40 F folders alone fill ten columns of four rows, while a panel 306 wide holds three
    // whole entries of 90, so src can be in view only if the panel has scrolled.
    EXPECT_GT(st.Panel[1].FirstColumn, 0);
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join('|').toStdString();
}

TEST_F(OpenByTypeTest, UpAtADriveRootOnlyTakesTheCursorHome)
{
    for (int i = 0; i < 20; ++i)
        sb.makeFolder(QString("F%1").arg(i, 2, 10, QChar('0')));
    show("C:\\");
    // Cursor and scroll position already at home, then the cursor alone away from it, then both.
    // Twenty folders fill five columns, so a first column of 2 is a real position.
    const struct {
        std::int64_t slot, column;
    } cases[] = {{0, 0}, {3, 0}, {2, 2}};
    for (const auto& c : cases) {
        st.Panel[1].CursorSlot = c.slot;
        st.Panel[1].FirstColumn = c.column;
        EXPECT_FALSE(OpenByType(st, ".."));
        EXPECT_EQ(st.Panel[1].PanelPath, "C:\\");
        EXPECT_EQ(st.Panel[1].CursorSlot, 0);
        EXPECT_EQ(st.Panel[1].FirstColumn, 0);
    }
    // Entering a folder gives the prompt "1:"; here no folder was entered, so none may appear.
    EXPECT_TRUE(ui.prompts.isEmpty());
}

TEST_F(OpenByTypeTest, FailuresAreSaidAndThePanelsReadAgain)
{
    st.WindowsFolder = "C:\\";
    sb.makeFolder("WORK/GONE");
    sb.makeFile("WORK/old.txt");
    sb.makeFile("WORK/setup.exe");   // not executable
    show("C:\\WORK\\");
    // The second panel shows the same folder, so the checks below can tell whether both panels are
    // read again and not just the one opened from.
    show("C:\\WORK\\", 2);
    // Removed only after both panels were read: their lists still name GONE and old.txt, as when
    // another program deletes files behind the panels.
    QDir(sb.host("WORK/GONE")).removeRecursively();
    QFile::remove(sb.host("WORK/old.txt"));

    const std::pair<const char*, const char*> cases[] = {
        {"GONE", "Vandor: File not found"},
        {"old.txt", "Vandor: File not found"},
        {"setup.exe", "Vandor: File not found"},
    };
    for (const auto& [name, box] : cases) {
        ui.boxes.clear();
        EXPECT_FALSE(OpenByType(st, name));
        EXPECT_EQ(ui.boxes, QStringList{box}) << name;
        EXPECT_EQ(st.Panel[1].Record.Names, (std::vector<QString>{"..", "setup.exe"})) << name;
        EXPECT_EQ(st.Panel[2].Record.Names, (std::vector<QString>{"..", "setup.exe"})) << name;
    }

    // The panel's own folder went away: said, and both panels fall back to the root.
    QDir(sb.host("WORK")).removeRecursively();
    ui.boxes.clear();
    EXPECT_FALSE(OpenByType(st, "setup.exe"));
    // An assertion that stops the test, since front() on an empty list is undefined. Only the
    // first message is compared, which leaves room for others after it.
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.front(), "Vandor: File not found");
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\");
    EXPECT_EQ(st.Panel[2].PanelPath, "C:\\");
}

// Every row of the extension table, with stand-ins for the tools.
class OpenFiles : public OpenByTypeTest {
protected:
    OpenFiles()
    {
        sb.makeFolder("WORK");
        writeFakeProgram(sb.host("WINDOWS/Notepad.exe"), log("notepad"));
        writeFakeProgram(sb.host("WINDOWS/Winhelp"), log("winhelp"));
        writeFakeProgram(sb.host("TOOLS/ed"), log("editor"));
        writeFakeProgram(sb.dir.filePath("bin/xdg-open"), log("opener"));
        show("C:\\WORK\\");
    }
    QString log(const QString& tool) const { return sb.dir.filePath(tool + ".log"); }
    // Without this, a log left by the case before could pass for the result of the next one.
    // Removing a log that was never written merely returns false, so the whole list can be gone
    // through each time.
    void clearLogs()
    {
        for (const char* t : {"notepad", "winhelp", "editor", "opener", "program"})
            QFile::remove(log(t));
    }
    PathFirst path{sb.dir.filePath("bin")};
};

TEST_F(OpenFiles, EachTypeGoesToItsProgramWithTheNameAsOneArgument)
{
    // Programs of the folder: they log that they ran.
    for (const char* name : {"setup.Exe", "autoexec.bat", "tool.com"})
        writeFakeProgram(sb.host(QString("WORK/") + name), log("program"));
    const struct {
        const char* name;
        const char* tool;    // whose log shows the file
        bool editor;         // UseTextEditor
    } cases[] = {
        {"readme", "opener", false},          // no dot: its own extension
        {"name.", "opener", false},           // empty extension
        {"paper.pdf", "opener", false},
        {"notes.txt", "notepad", false},
        {"notes.txt", "editor", true},
        {"#", "notepad", false},
        {"!!!", "notepad", false},
        {"intro.1st", "notepad", false},
        {"read.ME", "notepad", false},
        {"-rf.txt", "notepad", false},        // never taken for an option
        {"a b; $(x) `y`.txt", "notepad", false},
        {"line\nbreak.txt", "notepad", false},
        {"help.hlp", "winhelp", false},
        {"AUTOEXEC.BAT", "notepad", false},   // only the upper-case name is edited
        {"setup.Exe", "program", false},
        {"autoexec.bat", "program", false},
        {"tool.com", "program", false},
    };
    for (const auto& c : cases) {
        const QString dir = QString("WORK/") + (QString(c.name) == "AUTOEXEC.BAT" ? "UP/" : "");
        if (!QFileInfo::exists(sb.host(dir + c.name))) {
            sb.makeFolder(dir);
            sb.makeFile(dir + c.name);
        }
        platform::fs::setCurrentFolder("C:\\" + QString(dir).replace('/', '\\'));
        // The panel is pointed at the folder without being read again, so its list does not hold
        // the new files; opening has to work from the name it is given.
        st.Panel[1].PanelPath = AddBackslash(platform::fs::currentFolder());
        st.S.UseTextEditor = c.editor;
        // Set in every case, so that UseTextEditor alone decides between the editor and Notepad
        // for notes.txt.
        st.S.TextEditor = "C:\\TOOLS\\ed";
        clearLogs();
        EXPECT_FALSE(OpenByType(st, c.name)) << c.name;
        // The tool runs as a process of its own and may not have written yet when OpenByType
        // returns, hence the wait.
        const QStringList args = waitForLog(log(c.tool));
        if (QString(c.tool) == "program")
            EXPECT_EQ(args.join('|'), "") << c.name;   // started, no arguments
        else
            EXPECT_EQ(args, QStringList{sb.host(dir + c.name)}) << c.name;
    }
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join('|').toStdString();
}

// A text editor set to something that is there but runs nothing (a FIFO, a device, a
// folder) is said to be no program, not "File not found"; nothing is opened or waited on.
TEST_F(OpenFiles, ATextEditorThatIsNoProgramIsSaidToBeNone)
{
    sb.makeFile("WORK/notes.txt");
    // Mode 0700 sets the execute bit, so the permissions alone would let the FIFO pass for a
    // program.
    ASSERT_EQ(::mkfifo(QFile::encodeName(sb.host("TOOLS/pipe")).constData(), 0700), 0);
    st.S.UseTextEditor = true;
    for (const char* editor : {"C:\\TOOLS\\pipe", "C:\\TOOLS", "/dev/null"}) {
        SCOPED_TRACE(editor);
        st.S.TextEditor = editor;
        ui.boxes.clear();
        EXPECT_FALSE(OpenByType(st, "notes.txt"));
        EXPECT_EQ(ui.boxes, QStringList{QString("Vandor: ") + editor + " is not a program"});
    }
}

TEST_F(OpenFiles, PicturesAndSoundsGoToOurOwnTools)
{
    for (const char* name : {"pic.JPG", "icon.cur", "song.wav", "Track01.cda"})
        sb.makeFile(QString("WORK/") + name);
    for (const char* name : {"pic.JPG", "icon.cur", "song.wav", "Track01.cda"}) {
        EXPECT_TRUE(OpenByType(st, name)) << name;
        // The tool is given the bare name, without the panel's folder.
        EXPECT_EQ(st.Tools.ToolFilePath, name);
    }
    EXPECT_EQ(ui.viewers, QStringList({"pic.JPG", "icon.cur"}));
    EXPECT_EQ(ui.players, QStringList({"song.wav", "Track01.cda"}));
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(OpenFiles, OpenerModeStartsAndSaysNothing)
{
    // Outside manager mode the same kinds of failure that give a message box above must pass in
    // silence.
    st.ManagerMode = false;
    sb.makeFile("WORK/notes.txt");
    sb.makeFolder("WORK/SUB");
    sb.makeFile("WORK/setup.exe");   // not executable
    st.S.UseTextEditor = false;
    EXPECT_FALSE(OpenByType(st, "notes.txt"));
    EXPECT_EQ(waitForLog(log("notepad")), QStringList{sb.host("WORK/notes.txt")});
    EXPECT_FALSE(OpenByType(st, "SUB"));
    EXPECT_FALSE(OpenByType(st, "setup.exe"));
    EXPECT_FALSE(OpenByType(st, "missing.txt"));
    // SUB exists, yet opening it has not changed the current folder.
    EXPECT_EQ(platform::fs::currentFolder(), "C:\\WORK");
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(OpenFiles, ShellOpenAndShellPrint)
{
    writeFakeProgram(sb.dir.filePath("bin/lp"), log("printer"));
    sb.makeFile("WORK/-n letter.txt");
    ShellPrint(st.ui(), "C:\\WORK\\-n letter.txt");
    // The name starts with a dash and holds a blank: "--" ends the options, and the path after it
    // arrives as one argument.
    EXPECT_EQ(waitForLog(log("printer")), (QStringList{"--", sb.host("WORK/-n letter.txt")}));
    EXPECT_TRUE(ui.boxes.isEmpty());
    ShellPrint(st.ui(), "C:\\WORK\\missing.txt");
    EXPECT_EQ(ui.boxes, QStringList{"Vandor: Sorry, error #53: File not found"});

    EXPECT_TRUE(ShellOpen("C:\\WORK\\-n letter.txt"));
    EXPECT_EQ(waitForLog(log("opener")), QStringList{sb.host("WORK/-n letter.txt")});
    EXPECT_FALSE(ShellOpen("C:\\WORK\\missing.txt"));
}

// The desktop's opener finding no program for a file (xdg-open's 3, "no method available",
// or 4, its desktop's opener failed): a message says so, later, from the event loop. An
// opener that opened it says nothing.
TEST_F(OpenFiles, NoProgramForTheFileIsSaid)
{
    // QCoreApplication keeps references to argc and argv, so they are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    sb.makeFile("WORK/data.qqq");
    // Replaces the logging opener with a script that only ends with the given code. The file is
    // closed before use, because Linux refuses to run a file still open for writing.
    const auto opener = [&](int code) {
        QFile f(sb.dir.filePath("bin/xdg-open"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\nexit " + QByteArray::number(code) + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // Needed for the silent cases too: without waiting for the pending reports, an empty notice
    // list would only show that it was looked at too early.
    const auto settle = [] {
        QElapsedTimer t;
        t.start();
        // Each wait lasts at most 50 ms, so the 20 second limit is checked even when no event
        // arrives.
        while (platform::process::openReportsPending() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_FALSE(platform::process::openReportsPending());
    };
    const QString said = "No program is set to open C:\\WORK\\data.qqq.";
    // Exit code 1 is also a failure of the opener, but unlike 3 and 4 it gives no message.
    const struct {
        int code;
        bool byType;  // through opening by type (F3, F4, the opener), else the shell's open (F1)
        QStringList notices;
    } cases[] = {
        {3, false, {said}}, {4, true, {said}}, {0, false, {}}, {0, true, {}}, {1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ui.notices.clear();
        opener(c.code);
        if (c.byType)
            EXPECT_FALSE(OpenByType(st, "data.qqq"));
        else
            EXPECT_TRUE(ShellOpen(st.ui(), "C:\\WORK\\data.qqq"));
        settle();
        EXPECT_EQ(ui.notices, c.notices);
    }
}

TEST(IsPictureName, LooksAtTheLastThreeCharactersOnly)
{
    // "ABMP" counts because its last three characters are BMP, with no dot needed, while "a.jpeg"
    // ends in "peg" and does not. Names shorter than three characters, the empty one included, are
    // no pictures.
    const std::pair<const char*, bool> cases[] = {
        {"ab", false}, {"x.jpg", true}, {"X.JpG", true}, {"a.jpeg", false},
        {"ABMP", true}, {"gif", true}, {"a.wmf", true}, {"a.emf", true}, {"a.rle", true},
        {"a.ico", true}, {"a.CUR", true}, {"a.png", false}, {"", false},
    };
    for (const auto& [name, picture] : cases)
        EXPECT_EQ(IsPictureName(name), picture) << name;
}

} // namespace
