// The prompt's logic: splitting commands, Ctrl+Backspace, the Run history and running
// typed commands in a sandbox folder, never through a shell.
#include "Sandbox.h"
#include "../tools/FakePrograms.h"

#include "CRegSettings.h"
#include "commands/Prompt.h"
#include "ScriptedPort.h"

#include <gtest/gtest.h>

namespace {

const QString kRunMru = "CurrentVersion\\Explorer\\RunMRU";

QString mru(const QString& name)
{
    return CRegSettings().GetSetting(kRunMru, name, "<missing>");
}

struct NoticeUi : QuietUi {
    QStringList notices;
    void showMessage(const QString& text, bool) override { notices << text; }
};

TEST(SplitCommand, SplitsAtTheFirstBlankOrAfterAQuotedProgram)
{
    const struct {
        const char* text;
        const char* program;
        const char* parameters;
    } cases[] = {
        {"notepad", "notepad", ""},
        {"notepad readme.txt", "notepad", "readme.txt"},
        {"copy a.txt b.txt", "copy", "a.txt b.txt"},
        {"", "", ""},
        {"\"C:\\Program Files\\ed.exe\" a.txt b.txt", "C:\\Program Files\\ed.exe", "a.txt b.txt"},
        {"\"C:\\ed.exe\"", "C:\\ed.exe", ""},
        {"\"C:\\ed.exe\" ", "C:\\ed.exe", ""},
        {"\"unclosed quote", "", ""},
        // A quoted argument stays an argument: it is never taken for the program.
        {"notepad \"my file.txt\"", "notepad", "\"my file.txt\""},
        {"touch $(id);rm x", "touch", "$(id);rm x"},
    };
    for (const auto& c : cases) {
        const SplitResult r = SplitCommand(c.text);
        EXPECT_EQ(r.program, c.program) << c.text;
        EXPECT_EQ(r.parameters, c.parameters) << c.text;
    }
}

TEST(PromptText, CtrlBackspaceDropsTheLastWord)
{
    const std::pair<const char*, const char*> cases[] = {
        {"copy a.txt b.txt", "copy a.txt "},
        {"copy a.txt b.txt   ", "copy a.txt "},
        {"copy a.txt ", "copy "},
        {"word", ""},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [text, after] : cases)
        EXPECT_EQ(DropLastWord(text), after) << text;
    EXPECT_EQ(CommandWord("my file.txt"), "\"my file.txt\"");
    EXPECT_EQ(CommandWord("a.txt"), "a.txt");
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
}

class RunHistory : public ::testing::Test {
protected:
    Sandbox sb;
};

TEST_F(RunHistory, TakesTheNextLetterThenReplacesTheOldestOfTwentySix)
{
    EXPECT_TRUE(LoadRunHistory().isEmpty());
    RecordRunCommand("notepad readme.txt");
    EXPECT_EQ(mru("MRUList"), "a");
    EXPECT_EQ(mru("a"), "notepad readme.txt\\1");
    EXPECT_EQ(LoadRunHistory(), QStringList{"notepad readme.txt"});

    for (int i = 1; i < 26; ++i)
        RecordRunCommand(QString("cmd %1").arg(i));
    EXPECT_EQ(mru("MRUList"), "zyxwvutsrqponmlkjihgfedcba");
    EXPECT_EQ(mru("z"), "cmd 25\\1");

    // The oldest ("a") is overwritten and its letter moves to the front.
    RecordRunCommand("newest");
    EXPECT_EQ(mru("MRUList"), "azyxwvutsrqponmlkjihgfedcb");
    EXPECT_EQ(mru("a"), "newest\\1");
    const QStringList h = LoadRunHistory();
    ASSERT_EQ(h.size(), 26);
    EXPECT_EQ(h.front(), "newest");
    EXPECT_EQ(h.back(), "cmd 1");

    // Equal commands are kept apart.
    RecordRunCommand("newest");
    EXPECT_EQ(mru("MRUList"), "bazyxwvutsrqponmlkjihgfedc");
    EXPECT_EQ(LoadRunHistory().mid(0, 2), (QStringList{"newest", "newest"}));
}

TEST_F(RunHistory, AListWrittenElsewhereNeverMakesTwoCommandsShareALetter)
{
    CRegSettings r;
    // "c" is taken although the list is only two letters long; "!" and the repeated "a"
    // are no letters of the list.
    r.SaveSetting(kRunMru, "MRUList", "ca!a");
    r.SaveSetting(kRunMru, "c", "third\\1");
    r.SaveSetting(kRunMru, "a", "first\\1");
    RecordRunCommand("second");
    EXPECT_EQ(mru("MRUList"), "bca");
    EXPECT_EQ(LoadRunHistory(), (QStringList{"second", "third", "first"}));

    // Empty values are left out; a value without the ending keeps all its text.
    r.SaveSetting(kRunMru, "MRUList", "dbx");
    r.SaveSetting(kRunMru, "d", "no ending");
    r.SaveSetting(kRunMru, "x", "");
    EXPECT_EQ(LoadRunHistory(), (QStringList{"no ending", "second"}));
}

// Typed commands start in the active panel's folder, whatever the process's current
// folder is; their words reach the program exactly as typed.
class RunCommand : public ::testing::Test {
protected:
    RunCommand()
    {
        sb.makeFolder("WORK");
        st.Ui = &ui;
        st.ManagerMode = true;
        st.Panel[1].PanelPath = "C:\\WORK\\";
        st.Panel[1].PanelDrive = "C";
        st.S.Pattern = "*.*";
        st.S.Sort.setText("Name");
    }
    bool made(const QString& name) { return waitForFile(sb.host("WORK/" + name)); }

    Sandbox sb;
    VnState st = sb.state();
    NoticeUi ui;
};

TEST_F(RunCommand, StartsProgramsFromPathWithTheWordsAsArguments)
{
    const struct {
        const char* command;
        const char* file;   // what the command makes in C:\WORK
    } cases[] = {
        {"touch made-by-prompt", "made-by-prompt"},
        {"Touch upper-case-name", "upper-case-name"},       // PATH ignores case
        {"touch $(id);echo", "$(id);echo"},                 // no shell: literal text
        {"touch \"two words\"", "two words"},
        {"  touch trimmed  ", "trimmed"},
    };
    for (const auto& c : cases) {
        const int code = RunPromptCommand(st, TrimBlanks(c.command));
        EXPECT_GT(code, 32) << c.command;
        EXPECT_TRUE(made(c.file)) << c.command;
    }
    EXPECT_TRUE(ui.notices.isEmpty()) << ui.notices.join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(sb.host("WORK/echo")));
    EXPECT_EQ(LoadRunHistory().front(), "touch trimmed");
    EXPECT_EQ(LoadRunHistory().size(), 5);
}

TEST_F(RunCommand, SaysWhatWentWrongAndRecordsTheCommandAnyway)
{
    sb.makeFile("WORK/garbage", "\x7f" "ELF not really");
    QFile::setPermissions(sb.host("WORK/garbage"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::pair<const char*, const char*> cases[] = {
        {"no-such-program-anywhere --help", "Cannot find the file"},
        {"C:\\NO\\SUCH\\FOLDER\\prog", "Can't find the path"},
        {".\\garbage", "Sorry, execution error"},
        {"", "Cannot find the file"},
    };
    for (const auto& [command, notice] : cases) {
        ui.notices.clear();
        const int code = RunPromptCommand(st, command);
        EXPECT_LE(code, 32) << command;
        EXPECT_EQ(ui.notices, QStringList{notice}) << command;
    }
    // Every command but the empty one is in the history.
    EXPECT_EQ(LoadRunHistory(), (QStringList{".\\garbage", "C:\\NO\\SUCH\\FOLDER\\prog",
                                             "no-such-program-anywhere --help"}));
}

TEST_F(RunCommand, ADocumentGoesToTheDesktopsOpener)
{
    const QString log = sb.dir.filePath("opened.log");
    writeFakeProgram(sb.dir.filePath("bin/xdg-open"), log);
    PathFirst path(sb.dir.filePath("bin"));
    sb.makeFile("WORK/Read Me.txt");
    EXPECT_GT(RunPromptCommand(st, "\"read me.txt\""), 32);
    EXPECT_EQ(waitForLog(log), QStringList{sb.host("WORK/Read Me.txt")});
    EXPECT_TRUE(ui.notices.isEmpty());
}

// A bare name is a program on PATH, never one of the browsed folder that shares its name;
// a program of the folder runs when named with a folder part.
TEST_F(RunCommand, ProgramsOfTheFolderRunOnlyWhenNamedWithTheirFolder)
{
    const QString impostor = sb.dir.filePath("impostor.log");
    writeFakeProgram(sb.host("WORK/touch"), impostor);
    writeFakeProgram(sb.host("WORK/only-here"), impostor);
    const QString opened = sb.dir.filePath("opened.log");
    writeFakeProgram(sb.dir.filePath("bin/xdg-open"), opened);
    PathFirst path(sb.dir.filePath("bin"));

    EXPECT_GT(RunPromptCommand(st, "touch by-the-system"), 32);
    EXPECT_TRUE(made("by-the-system"));
    // Typed bare, a file that only this folder holds is a document for the opener.
    EXPECT_GT(RunPromptCommand(st, "only-here"), 32);
    EXPECT_EQ(waitForLog(opened), QStringList{sb.host("WORK/only-here")});
    EXPECT_FALSE(QFileInfo::exists(impostor));

    for (const char* command : {".\\touch named", "C:\\WORK\\touch named"}) {
        QFile::remove(impostor);
        EXPECT_GT(RunPromptCommand(st, command), 32) << command;
        EXPECT_EQ(waitForLog(impostor), QStringList{"named"}) << command;
    }
    EXPECT_FALSE(QFileInfo::exists(sb.host("WORK/named")));
    EXPECT_TRUE(ui.notices.isEmpty()) << ui.notices.join('|').toStdString();
}

TEST_F(RunCommand, NothingRunsWhenThePanelsFolderIsGone)
{
    st.WindowsFolder = "C:\\";
    st.Panel[1].PanelPath = "C:\\GONE\\";
    EXPECT_EQ(RunPromptCommand(st, "touch should-not-exist"), 3);
    EXPECT_EQ(ui.notices, QStringList{"Can't find the path"});
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\");   // read again, at the root
    EXPECT_FALSE(QFileInfo::exists(sb.host("should-not-exist")));
    EXPECT_FALSE(QFileInfo::exists(sb.host("GONE/should-not-exist")));
}

} // namespace
