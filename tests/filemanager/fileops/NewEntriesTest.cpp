// New folder (key and menu forms), new text file and clone on real sandbox folders, with
// every question answered from a script and a fake text editor that records its arguments.
#include "ScriptedUi.h"

#include "fileops/create/NewEntries.h"
#include "panels/Selection.h"
#include "platform/Fs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace {

// Fixture with panel 1 on C:\W, panel 2 on the drive root and a script in place of Notepad. The
// ask helpers queue an answer and have to be called before the command that asks.
class NewEntries : public OpsFixture {
protected:
    void SetUp() override
    {
        sb.makeFolder("W");
        sb.makeFile("W/old.txt", "keep me");
        sb.makeFolder("WINDOWS");
        fakeEditor("WINDOWS/Notepad.exe");
        open(2, "C:\\");
        open(1, "C:\\W\\");
    }
    // A program that writes its arguments, each ended by NUL, to <its name>.args.
    void fakeEditor(const QByteArray& rel)
    {
        // The script writes to a .part file and then renames it, so the record appears under its
        // final name only when complete. editorArgs waits for that name and can't read half a
        // list. NUL as the end mark keeps arguments with blanks or line breaks whole.
        const QByteArray record = HostC(sb, rel) + ".args";
        MakeRawFile(sb, rel,
                    "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record + ".part' && mv '" + record
                        + ".part' '" + record + "'\n");
        ::chmod(HostC(sb, rel).constData(), 0755);
    }
    // The arguments the fake editor got; empty when it has not run within a generous while.
    QList<QByteArray> editorArgs(const QByteArray& rel = "WINDOWS/Notepad.exe")
    {
        const QByteArray record = rel + ".args";
        // The editor is a process of its own and may write its record after NewTextFile has
        // returned, hence the wait of up to 10 seconds in steps of 10 ms.
        QDeadlineTimer deadline(10000);
        while (!RawExists(sb, record) && !deadline.hasExpired())
            QThread::msleep(10);
        // Each argument ends in NUL, so splitting leaves an empty piece after the last one: two
        // arguments give three pieces, and the third is removed.
        QList<QByteArray> args = RawRead(sb, record).split('\0');
        args.removeLast();
        return args;
    }
    // The folder is given without a closing backslash, which the proposed name adds itself. The
    // questions for a new file and a clone do show that backslash.
    void askFolder(const QString& answer, const QString& in = "C:\\W")
    {
        ui.expectInput("Enter name of folder to create in " + in, "Create directory",
                       in + "\\Newdir", answer);
    }
    // No value means the question was cancelled, while an empty string is an answer with nothing
    // typed.
    void askFile(const std::optional<QString>& answer)
    {
        ui.expectInput("Enter new file name to create in C:\\W\\", "Create new file", "", answer);
    }
    void askClone(const QString& proposal, const std::optional<QString>& answer)
    {
        ui.expectInput("Enter name for a file copy in C:\\W\\", "Clone file", proposal, answer);
    }
    bool isDir(const QString& rel) const { return QFileInfo(sb.host(rel)).isDir(); }
};

// --- new folder ---------------------------------------------------------------------------

TEST_F(NewEntries, DefaultNameMakesNewdirAndPutsTheCursorOnIt)
{
    open(2, "C:\\W\\");
    askFolder("C:\\W\\Newdir");
    NewFolderKey(st);
    EXPECT_TRUE(isDir("W/Newdir"));
    EXPECT_EQ(cursorName(), "Newdir");
    EXPECT_TRUE(names(2).contains("Newdir"));   // the other panel shows the same folder
    EXPECT_EQ(ui.prompts, std::vector<int>{1});
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(NewEntries, PromptAtADriveRootHasNoBackslash)
{
    open(1, "C:\\");
    // The question shows "C:" while the proposal still has exactly one backslash after the drive.
    // It is written out because askFolder takes a plain string and can't pass on a cancel.
    ui.expectInput("Enter name of folder to create in C:", "Create directory", "C:\\Newdir",
                   std::nullopt);
    NewFolderKey(st);
    EXPECT_FALSE(isDir("Newdir"));
}

TEST_F(NewEntries, KeyFormMakesNestedFoldersMenuFormOnlyTheLast)
{
    // The answer is relative to the panel's folder, and the key form creates the missing parents a
    // and b on the way.
    askFolder("a\\b\\c");
    NewFolderKey(st);
    EXPECT_TRUE(isDir("W/a/b/c"));

    // The menu form doesn't create parents. As x doesn't exist it reports an error, and it must
    // not leave x behind either.
    askFolder("x\\y");
    NewFolderMenu(st);
    EXPECT_FALSE(isDir("W/x"));
    EXPECT_EQ(ui.notices, QStringList{"Can't create x\\y: Path not found"});

    // This one works in the menu form because a was made by the first command of this test.
    askFolder("a\\b2");
    NewFolderMenu(st);
    EXPECT_TRUE(isDir("W/a/b2"));

    askFolder("old.txt\\sub");   // a file stands where a folder would have to be
    NewFolderKey(st);
    EXPECT_EQ(ui.notices.last(), "Can't create old.txt\\sub");
    EXPECT_EQ(RawRead(sb, "W/old.txt"), "keep me");
}

TEST_F(NewEntries, OtherPanelIsReReadOnlyWhenItShowsTheSameFolderExceptByMenu)
{
    // The selection serves as a marker: reading a panel again clears it, so a count still at 1
    // proves that the list was left alone.
    st.Panel[2].select(1);
    askFolder("one");
    NewFolderKey(st);
    EXPECT_EQ(st.Panel[2].selectedCount(), 1);   // C:\ was not re-read
    askFolder("two");
    NewFolderMenu(st);
    EXPECT_EQ(st.Panel[2].selectedCount(), 0);   // the menu form re-reads both
    EXPECT_EQ(platform::fs::currentFolder(), "C:\\W");
}

TEST_F(NewEntries, ExistingNameIsRefusedInBothForms)
{
    // The folder is made after SetUp has opened the panel, so the refusal can't rest on the list
    // read then. NEWDIR collides with Newdir although the spelling differs, and the notice repeats
    // the name as typed.
    sb.makeFolder("W/Newdir");
    askFolder("NEWDIR");
    NewFolderKey(st);
    askFolder("old.txt");
    NewFolderMenu(st);
    EXPECT_EQ(ui.notices, (QStringList{"NEWDIR already exists", "old.txt already exists"}));
    EXPECT_EQ(RawRead(sb, "W/old.txt"), "keep me");
}

TEST_F(NewEntries, CancelOrEmptyAnswerMakesNothing)
{
    askFolder("");
    NewFolderKey(st);
    ui.expectInput("Enter name of folder to create in C:\\W", "Create directory",
                   "C:\\W\\Newdir", std::nullopt);
    NewFolderMenu(st);
    // Only folders inside W are listed, and the fixture makes none there, so the list has to be
    // empty.
    EXPECT_EQ(QDir(sb.host("W")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(NewEntries, AnswerOnAnotherDriveMakesTheFolderThere)
{
    // An answer with a drive isn't joined to the panel's folder. Drive D: is the folder d in the
    // sandbox.
    askFolder("D:\\made");
    NewFolderKey(st);
    EXPECT_TRUE(QFileInfo(sb.dir.path() + "/d/made").isDir());
}

// A name in the two forms that the tests compare: text in the panels and bytes on disk.
struct Hostile {
    QString typed;        // as the user types it (escaped bytes as the panels show them)
    QByteArray host;      // the name on disk
};
// A byte the panels can't show as it is appears as the character U+F000 plus its value: a line
// break 0x0A as U+F00A, a backslash 0x5C as U+F05C, and 0xFF as U+F0FF. The first two rows would
// act as a command or an option if they reached a shell unquoted.
const Hostile kHostile[] = {
    {"$(touch x)", "$(touch x)"},
    {"-rf", "-rf"},
    {QString("two") + QChar(0xF00A) + "lines", "two\nlines"},
    {QString("back") + QChar(0xF05C) + "slash", "back\\slash"},
    {QString("bad") + QChar(0xF0FF), "bad\xff"},
};

TEST_F(NewEntries, HostileFolderNamesKeepEveryByteAndRunNothing)
{
    for (const Hostile& h : kHostile) {
        askFolder(h.typed);
        NewFolderKey(st);
        EXPECT_TRUE(RawExists(sb, "W/" + h.host)) << h.host.toStdString();
        // The cursor's name has to equal what was typed, so the way from text to bytes and back
        // loses nothing.
        EXPECT_EQ(cursorName(), h.typed);
    }
    // The name "$(touch x)" would leave a file x in the working folder if a shell had run it, so
    // both likely places are checked.
    EXPECT_FALSE(RawExists(sb, "W/x"));
    EXPECT_FALSE(RawExists(sb, "x"));
}

// --- new text file ----------------------------------------------------------------------

TEST_F(NewEntries, NewFileIsEmptyAndOpensInNotepadAsOneArgument)
{
    askFile("notes.txt");
    NewTextFile(st);
    EXPECT_EQ(RawRead(sb, "W/notes.txt"), "");
    EXPECT_EQ(editorArgs(), QList<QByteArray>{HostC(sb, "W/notes.txt")});
    EXPECT_EQ(cursorName(), "notes.txt");
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(NewEntries, OwnTextEditorKeepsItsArgumentsAndTakesTheFileLast)
{
    sb.makeFolder("MY TOOLS");
    fakeEditor("MY TOOLS/ed");
    st.S.UseTextEditor = true;
    // The quotes enclose only the program, whose path has a blank. The option after them stays a
    // separate argument and comes before the file.
    st.S.TextEditor = "\"C:\\MY TOOLS\\ed\" --new-window";
    askFile("-n.txt");
    NewTextFile(st);
    EXPECT_EQ(editorArgs("MY TOOLS/ed"),
              (QList<QByteArray>{"--new-window", HostC(sb, "W/-n.txt")}));

    // A path with blanks and no quotes still names the program.
    QFile::remove(sb.host("MY TOOLS/ed.args"));
    // Splitting at the first blank would look for a program "C:\MY". The old record was removed
    // above because editorArgs returns as soon as one exists and would report the first run.
    st.S.TextEditor = "C:\\MY TOOLS\\ed";
    askFile("b.txt");
    NewTextFile(st);
    EXPECT_EQ(editorArgs("MY TOOLS/ed"), QList<QByteArray>{HostC(sb, "W/b.txt")});
}

TEST_F(NewEntries, ExistingFileIsNeitherTruncatedNorOpened)
{
    // OLD.TXT counts as the existing old.txt although the spelling differs. Creating the file
    // would have emptied it, so its contents are checked as well.
    askFile("OLD.TXT");
    NewTextFile(st);
    EXPECT_EQ(ui.notices, QStringList{"OLD.TXT already exists"});
    EXPECT_EQ(RawRead(sb, "W/old.txt"), "keep me");
    askFile(std::nullopt);
    NewTextFile(st);
}

TEST_F(NewEntries, MissingEditorStillLeavesTheFileAndSaysSo)
{
    st.S.UseTextEditor = true;
    st.S.TextEditor = "C:\\NOWHERE\\editor";
    askFile("n.txt");
    NewTextFile(st);
    // The file is created before the editor is started, and a failed start doesn't undo it; the
    // cursor still moves to the new entry.
    EXPECT_TRUE(RawExists(sb, "W/n.txt"));
    EXPECT_EQ(cursorName(), "n.txt");
    EXPECT_EQ(ui.notices, QStringList{"Can't start the text editor: File not found"});
}

TEST_F(NewEntries, FileInAMissingFolderIsRefused)
{
    // Unlike the key form for folders, creating a file doesn't make missing parent folders.
    askFile("nofolder\\x.txt");
    NewTextFile(st);
    EXPECT_EQ(ui.notices, QStringList{"Can't create nofolder\\x.txt: Path not found"});
    EXPECT_FALSE(RawExists(sb, "W/nofolder"));
}

TEST_F(NewEntries, HostileFileNamesKeepEveryByteAndRunNothing)
{
    for (const Hostile& h : kHostile) {
        // Without this, editorArgs would find the record of the previous name and return its
        // argument.
        QFile::remove(sb.host("WINDOWS/Notepad.exe.args"));
        askFile(h.typed);
        NewTextFile(st);
        EXPECT_TRUE(RawExists(sb, "W/" + h.host)) << h.host.toStdString();
        EXPECT_EQ(editorArgs(), QList<QByteArray>{HostC(sb, "W/" + h.host)});
    }
    EXPECT_FALSE(RawExists(sb, "W/x"));
    EXPECT_FALSE(RawExists(sb, "x"));
}

// --- clone ---------------------------------------------------------------------------------

TEST_F(NewEntries, CloneProposesTheNameWithATwoAndCopiesTheFile)
{
    sb.makeFile("W/report.final.doc", "report");
    sb.makeFile("W/README", "read");
    // The two files were added after SetUp had opened the panel, so it is opened again before the
    // cursor can be put on them.
    open(1, "C:\\W\\");
    cursorOn("report.final.doc");
    askClone("report2.final.doc", "report2.final.doc");
    CloneEntry(st);
    EXPECT_EQ(RawRead(sb, "W/report2.final.doc"), "report");
    EXPECT_EQ(cursorName(), "report.final.doc");   // back on the entry cloned

    cursorOn("README");
    askClone("README2", "README2");
    CloneEntry(st);
    EXPECT_EQ(RawRead(sb, "W/README2"), "read");
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(NewEntries, CloneOfAFolderCopiesEverythingInIt)
{
    sb.makeFolder("W/Src/sub");
    sb.makeFile("W/Src/sub/deep.txt", "deep");
    sb.makeFile("W/Src/top.txt", "top");
    open(1, "C:\\W\\");
    cursorOn("Src");
    askClone("Src2", "Src2");
    CloneEntry(st);
    EXPECT_EQ(RawRead(sb, "W/Src2/sub/deep.txt"), "deep");
    EXPECT_EQ(RawRead(sb, "W/Src2/top.txt"), "top");
    EXPECT_EQ(RawRead(sb, "W/Src/top.txt"), "top");

    // Onto a folder that exists: refused, neither merged nor replaced.
    sb.makeFolder("W/Src3");
    // Both folders hold a top.txt with different contents, and only Src has sub. Replacing would
    // change the text "theirs", and merging would bring sub into Src3, so the two checks below
    // cover both.
    sb.makeFile("W/Src3/top.txt", "theirs");
    cursorOn("Src");
    askClone("Src2", "Src3");
    CloneEntry(st);
    EXPECT_EQ(ui.notices, QStringList{"Src3 already exists"});
    EXPECT_EQ(RawRead(sb, "W/Src3/top.txt"), "theirs");
    EXPECT_FALSE(QFileInfo::exists(sb.dir.path() + "/c/W/Src3/sub"));
}

TEST_F(NewEntries, CloneStaysInThePanelsFolderAndNeverOverwrites)
{
    cursorOn("old.txt");
    // Only the last part of the answer is used: the copy becomes copy.txt in C:\W, and D:\X is
    // never made.
    askClone("old2.txt", "D:\\X\\copy.txt");
    CloneEntry(st);
    EXPECT_EQ(RawRead(sb, "W/copy.txt"), "keep me");
    EXPECT_FALSE(QFileInfo::exists(sb.dir.path() + "/d/X"));

    // The copy gets other contents, so that overwriting it from old.txt would show. COPY.TXT has
    // to be recognised as the same name in spite of its spelling.
    sb.makeFile("W/copy.txt", "other");
    cursorOn("old.txt");
    askClone("old2.txt", "D:\\X\\COPY.TXT");
    CloneEntry(st);
    EXPECT_EQ(ui.notices, QStringList{"COPY.TXT already exists"});
    EXPECT_EQ(RawRead(sb, "W/copy.txt"), "other");
}

TEST_F(NewEntries, CloneAsksNothingOnTheParentEntryAndCancelMakesNothing)
{
    cursorOn("..");
    // No answer has been queued, so the command has to return on ".." before it asks anything.
    CloneEntry(st);
    cursorOn("old.txt");
    askClone("old2.txt", "");
    CloneEntry(st);
    EXPECT_FALSE(RawExists(sb, "W/old2.txt"));
}

TEST_F(NewEntries, HostileNamesCloneByteForByte)
{
    MakeRawFile(sb, "W/bad\xff\nname.txt", "1");
    MakeRawFile(sb, "W/-rf", "2");
    MakeRawFile(sb, "W/$(touch x)", "3");
    MakeRawFile(sb, "W/back\\slash.txt", "4");
    open(1, "C:\\W\\");
    // The pairs follow the rule for proposals: the "2" goes before the first ".", or at the end
    // for "-rf" and "$(touch x)".
    const struct { QByteArray from, to; } cases[] = {
        {"bad\xff\nname.txt", "bad\xff\nname2.txt"},
        {"-rf", "-rf2"},
        {"$(touch x)", "$(touch x)2"},
        {"back\\slash.txt", "back\\slash2.txt"},
    };
    for (const auto& c : cases) {
        // In the shown form the backslash inside a name is U+F05C, so it isn't taken for a folder
        // separator when the answer is cut down to its last part.
        const QString shown = platform::fs::displayName(c.from);
        const QString proposal = platform::fs::displayName(c.to);
        cursorOn(shown);
        askClone(proposal, proposal);
        CloneEntry(st);
        // Each source file has its own content, so comparing copy and source also shows that the
        // right entry was cloned.
        EXPECT_EQ(RawRead(sb, "W/" + c.to), RawRead(sb, "W/" + c.from)) << c.to.toStdString();
    }
    EXPECT_FALSE(RawExists(sb, "W/x"));
}

} // namespace
