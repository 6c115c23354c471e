// The menus as data and the dispatcher of chosen captions: what each drop-down lists, how
// its highlight moves, which rule takes a caption (the user's entries, then the fast
// folders, then the built-in names), and the built-in commands of the menus on a sandbox.
#include "Sandbox.h"
#include "ScriptedPort.h"
#include "../tools/FakePrograms.h"

#include "commands/CommandTable.h"
#include "commands/KeyBar.h"
#include "commands/MenuCommands.h"
#include "core/MenuTables.h"
#include "panels/PanelListing.h"
#include "settings/Settings.h"
#include "tools/lists/FastFolderList.h"
#include "tools/lists/UserMenuList.h"

#include "CRegSettings.h"
#include "platform/Fs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList captions(const std::vector<MenuEntry>& items)
{
    QStringList out;
    for (const MenuEntry& e : items)
        out << (e.separator ? "-" : "") + e.caption;
    return out;
}

class MenusTest : public ::testing::Test {
protected:
    MenusTest()
    {
        st.Ui = &ui;
        st.ManagerMode = true;
        st.S.PlaySound = false;
        ListAllByName(st, false);
        sb.makeFolder("A");
        sb.makeFolder("B");
        read(1, "C:\\A\\");
        read(2, "C:\\B\\");
    }
    void read(int p, const QString& path)
    {
        st.Panel[std::size_t(p)].PanelPath = path;
        st.Panel[std::size_t(p)].PanelDrive = path.left(1);
        ReadPanel(st, p);
    }
    // A program on PATH that logs its arguments.
    QString fake(const QString& name)
    {
        writeFakeProgram(sb.host("BIN/" + name), sb.host(name + ".log"));
        return sb.host(name + ".log");
    }

    Sandbox sb;
    VnState st = sb.state();
    ScriptedUi ui;
};

TEST_F(MenusTest, EachDropDownListsItsItemsWithTheSeparatorsAndTheListsFilledIn)
{
    EXPECT_EQ(captions(BuildMenuEntries(st, 1)),
              QStringList({"View", "Open", "Copy", "Rename", "New folder", "Delete", "Change directory",
                           "Find", "Properties", "Print", "-Exit"}));
    EXPECT_EQ(captions(BuildMenuEntries(st, 5)), QStringList({"Settings", "-Alarm options", "Fast folders"}));
    EXPECT_EQ(captions(BuildMenuEntries(st, 4)), QStringList({"Edit Menu"}));
    EXPECT_EQ(captions(BuildMenuEntries(st, 7)),
              QStringList({"Add to Fast Folders", "Customize Fast Folders"}));

    // The user's entries after "Edit Menu", each cut at its first "@".
    st.UserMenuList[2] = "Notes@Notepad readme.txt";
    st.UserMenuList[3] = "a@b@c";
    st.UserMenuList[5] = "after a gap@x";   // the list ends at the first empty slot
    EXPECT_EQ(captions(BuildMenuEntries(st, 4)), QStringList({"Edit Menu", "-Notes", "a"}));
    st.FastFolderList[0] = "C:\\A\\";
    st.FastFolderList[1] = "C:\\B\\";
    EXPECT_EQ(captions(BuildMenuEntries(st, 7)),
              QStringList({"Add to Fast Folders", "Customize Fast Folders", "-C:\\A\\", "C:\\B\\"}));

    // The sort menu marks the current sort; nothing is marked for an unknown one.
    st.S.Sort.setText("Date");
    const std::vector<MenuEntry> sort = BuildMenuEntries(st, 8);
    EXPECT_EQ(sort[3].caption, "||| Sort by date");
    EXPECT_EQ(sort[3].markWidthChars, 4);
    EXPECT_EQ(sort[5].caption, "Reverse");
    EXPECT_TRUE(sort[5].separator);
    st.S.Sort.setText("Whatever");
    for (const MenuEntry& e : BuildMenuEntries(st, 8))
        EXPECT_EQ(e.markWidthChars, 0);
}

TEST_F(MenusTest, TheHighlightMovesByArrowsWrappingAndByFirstLetters)
{
    const std::vector<MenuEntry> file = BuildMenuEntries(st, 1);
    const int n = int(file.size());
    const struct {
        const char* key;
        int from, to;
    } cases[] = {
        {"up", 1, n}, {"up", 5, 4}, {"down", n, 1}, {"down", 3, 4},
        // Letters: the next one after the highlight, else the first before it.
        {"C", 1, 3}, {"C", 3, 7}, {"C", 7, 3}, {"p", 1, 9}, {"P", 9, 10}, {"P", 10, 9},
        // The only item with that letter is the highlighted one: nothing.
        {"D", 6, 0}, {"X", 1, 0}, {"E", 11, 0}, {"E", 1, 11},
    };
    for (const auto& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        int got = 0;
        if (key == "up")
            got = MenuItemAbove(n, c.from);
        else if (key == "down")
            got = MenuItemBelow(file, c.from);
        else
            got = MenuItemByLetter(file, c.from, key.at(0));
        EXPECT_EQ(got, c.to) << c.key << " from " << c.from;
    }
    EXPECT_EQ(MenuLeftOf(1), 6);
    EXPECT_EQ(MenuRightOf(6), 1);
    EXPECT_EQ(MenuItemIndex(1, "Exit"), 11);
}

TEST_F(MenusTest, TheDispatcherTriesTheUserEntriesThenTheFastFoldersThenTheBuiltInNames)
{
    const QString copyLog = fake("usercopy");
    PathFirst path(sb.host("BIN"));
    sb.makeFile("A/f.txt");
    read(1, "C:\\A\\");
    st.Panel[1].CursorSlot = 1;   // f.txt
    const struct {
        QStringList user;       // slots 2.. of the user menu
        QStringList fast;       // fast folders 0..
        const char* caption;
        MenuRule rule;
    } cases[] = {
        // A user entry named like a built-in command runs the user's command.
        {{"Copy@usercopy one"}, {}, "Copy", MenuRule::UserEntry},
        {{"copy@usercopy one"}, {}, "COPY", MenuRule::UserEntry},
        // A user entry named like a fast folder wins over the folder.
        {{"C:\\B\\@usercopy two"}, {"C:\\B\\"}, "C:\\B\\", MenuRule::UserEntry},
        // Entries after the first empty slot are not looked at.
        {{"", "Copy@usercopy three"}, {}, "Copy", MenuRule::BuiltIn},
        {{}, {"C:\\B\\"}, "c:\\b\\", MenuRule::FastFolder},
        {{}, {"", "C:\\B\\"}, "C:\\B\\", MenuRule::None},
        {{}, {}, "Sort by name", MenuRule::BuiltIn},
        // The marked sort item is the current sort: it matches nothing.
        {{}, {}, "||| Sort by date", MenuRule::None},
        {{}, {}, "", MenuRule::None},
    };
    for (const auto& c : cases) {
        st.UserMenuList.fill(QString());
        st.FastFolderList.fill(QString());
        for (int i = 0; i < c.user.size(); ++i)
            st.UserMenuList[std::size_t(i + 2)] = c.user[i];
        for (int i = 0; i < c.fast.size(); ++i)
            st.FastFolderList[std::size_t(i)] = c.fast[i];
        st.Keys.Menus.OpenMenu = 8;
        QFile::remove(copyLog);
        // The built-in Copy asks for its target; answered with a cancel.
        if (QString(c.caption) == "Copy" && c.rule == MenuRule::BuiltIn)
            ui.expectInput("Copy f.txt to:\r\n(If no path specified, C:\\A\\ will be used)",
                           "Enter filename", "C:\\B\\f.txt", std::nullopt);
        EXPECT_EQ(DispatchMenuCaption(st, c.caption, 1), c.rule) << c.caption;
        EXPECT_EQ(st.Keys.Menus.OpenMenu, 0);
        EXPECT_TRUE(ui.script.empty()) << c.caption;
        ui.script.clear();
        if (c.rule == MenuRule::UserEntry) {
            EXPECT_FALSE(waitForLog(copyLog).isEmpty()) << c.caption;
        }
    }
    EXPECT_EQ(st.S.Sort.text(), "Name");
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\B\\");   // the fast folder, for panel 1
}

TEST_F(MenusTest, AUserCommandStartsWithoutAShellAndSaysWhatWentWrong)
{
    const QString log = fake("echoargs");
    PathFirst path(sb.host("BIN"));
    RunUserCommand(st.ui(), st.WindowsFolder, R"(echoargs "two words" $HOME;rm -rf x `id` *)");
    EXPECT_EQ(waitForLog(log), QStringList({"two words", "$HOME;rm", "-rf", "x", "`id`", "*"}));

    const struct {
        const char* line;
        const char* notice;
    } failures[] = {
        {"", "No file assigned."},
        {"   ", "No file assigned."},
        {"no-such-program --x", "Can't find no-such-program --x."},
    };
    for (const auto& f : failures) {
        ui.notices.clear();
        RunUserCommand(st.ui(), st.WindowsFolder, f.line);
        EXPECT_EQ(ui.notices, QStringList{f.notice}) << f.line;
    }
    // Found but not runnable: said as such, not as missing.
    sb.makeFile("BIN/plain", "not a program");
    ui.notices.clear();
    RunUserCommand(st.ui(), st.WindowsFolder, "C:\\BIN\\plain");
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices[0].startsWith("Can't ")) << ui.notices[0].toStdString();
}

TEST_F(MenusTest, FastFoldersFromTheMenu)
{
    // Added once, whatever the case; the store holds the list.
    read(1, "C:\\A\\");
    AddToFastFolders(st, 1);
    st.Panel[1].PanelPath = "c:\\a\\";
    AddToFastFolders(st, 1);
    EXPECT_EQ(FastFolderCount(st.FastFolderList), 1);
    CRegSettings reg;
    reg.Key = "Software\\Vandor";
    EXPECT_EQ(reg.GetSetting("Fast Folders", "Count", ""), "1");
    EXPECT_EQ(reg.GetSetting("Fast Folders", "Folder0", ""), "C:\\A\\");

    // Going there: the panel it was opened for, and the prompt follows.
    ui.prompts.clear();
    DispatchMenuCaption(st, "C:\\A\\", 2);
    EXPECT_EQ(st.Panel[2].PanelPath, "C:\\A\\");
    EXPECT_EQ(ui.prompts, std::vector<int>{st.ActivePanel});

    // A vanished folder: the panel stays, the entry goes, and both are said.
    sb.makeFolder("GONE");
    st.FastFolderList[1] = "C:\\GONE\\";
    QDir(sb.host("GONE")).removeRecursively();
    read(2, "C:\\B\\");
    GoToFastFolder(st, 1, 2);
    EXPECT_EQ(st.Panel[2].PanelPath, "C:\\B\\");
    EXPECT_EQ(FastFolderCount(st.FastFolderList), 1);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices[0].startsWith("Can't change directory\r\nC:\\GONE\\")) << ui.notices[0].toStdString();

    // A full list says so and changes nothing.
    for (int i = 0; i < kFastFolderSlots; ++i)
        st.FastFolderList[std::size_t(i)] = QString("C:\\F%1\\").arg(i);
    ui.notices.clear();
    AddToFastFolders(st, 1);
    EXPECT_EQ(ui.notices, QStringList{"Fast folder list is full\r\n(all 21 possible items are defined)"});
    EXPECT_EQ(st.FastFolderList[20], "C:\\F20\\");
}

TEST_F(MenusTest, FastFolderEditsAndTheirButtons)
{
    st.FastFolderList[0] = "c:\\work\\";
    // The window's test is exact: another case is another entry.
    EXPECT_EQ(AddFastFolder(st.FastFolderList, "C:\\WORK"), 1);
    EXPECT_EQ(AddFastFolder(st.FastFolderList, "C:\\WORK\\"), -1);
    EXPECT_EQ(AddFastFolder(st.FastFolderList, "C:\\OTHER"), 2);
    FastFolderButtons b = FastFolderButtonStates(st.FastFolderList, 2);
    EXPECT_TRUE(b.add && b.remove && b.moveUp);
    EXPECT_FALSE(b.moveDown);
    SwapFastFolders(st.FastFolderList, 2, 1);
    EXPECT_EQ(st.FastFolderList[1], "C:\\OTHER\\");
    RemoveFastFolder(st.FastFolderList, 0);
    EXPECT_EQ(FastFolderCount(st.FastFolderList), 2);
    EXPECT_EQ(st.FastFolderList[0], "C:\\OTHER\\");
    RemoveFastFolder(st.FastFolderList, 0);
    RemoveFastFolder(st.FastFolderList, 0);
    b = FastFolderButtonStates(st.FastFolderList, -1);
    EXPECT_FALSE(b.remove || b.moveUp || b.moveDown);
    EXPECT_TRUE(b.add);
    for (int i = 0; i < kFastFolderSlots; ++i)
        st.FastFolderList[std::size_t(i)] = QString("C:\\F%1\\").arg(i);
    EXPECT_FALSE(FastFolderButtonStates(st.FastFolderList, 0).add);
    EXPECT_EQ(AddFastFolder(st.FastFolderList, "C:\\MORE"), -1);
}

TEST_F(MenusTest, UserMenuEdits)
{
    for (int i = 0; i < kMaxUserCommands; ++i)
        EXPECT_EQ(AddUserCommand(st.UserMenuList), i);
    EXPECT_EQ(AddUserCommand(st.UserMenuList), -1);
    EXPECT_EQ(st.UserMenuList[19], "Menu item #18@");
    EXPECT_TRUE(st.UserMenuList[20].isEmpty());
    RemoveUserCommand(st.UserMenuList, 0);
    EXPECT_EQ(UserCommandCount(st.UserMenuList), 17);
    EXPECT_EQ(st.UserMenuList[2], "Menu item #2@");
    SetUserCommand(st.UserMenuList, 0, "Edit", "Notepad a.txt");
    SwapUserCommands(st.UserMenuList, 0, 1);
    EXPECT_EQ(st.UserMenuList[3], "Edit@Notepad a.txt");
    EXPECT_EQ(UserCommandName("a@b@c"), "a");
    EXPECT_EQ(UserCommandLine("a@b@c"), "b@c");
    EXPECT_EQ(ProperCase("mSPAINT big pictures"), "Mspaint Big Pictures");
}

TEST_F(MenusTest, ChangeDirectoryThroughTheFolderBrowser)
{
    sb.makeFolder("A/SUB");
    ui.folderAnswers = {"", "C:\\A", "SUB", "C:\\NOWHERE"};
    GoToFolder(st);   // cancelled
    ASSERT_EQ(ui.browseTitles.size(), 1);
    EXPECT_TRUE(ui.browseTitles[0].startsWith("Please, locate folder to go to.\r\nCurrent folder is "));
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\A\\");
    GoToFolder(st);   // the current folder again
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\A\\");
    ui.prompts.clear();
    GoToFolder(st);   // relative to the panel
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\A\\SUB\\");
    EXPECT_EQ(ui.prompts, std::vector<int>{1}) << "the prompt shows the new folder";
    GoToFolder(st);
    EXPECT_EQ(ui.notices, QStringList{"Can't find C:\\NOWHERE"});
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\A\\SUB\\");
}

TEST_F(MenusTest, PrintAsksAndRefusesFolders)
{
    sb.makeFolder("A/SUB");
    sb.makeFile("A/doc.txt");
    read(1, "C:\\A\\");
    st.Panel[1].CursorSlot = 1;   // "..", SUB, doc.txt
    PrintEntry(st);
    EXPECT_EQ(ui.notices, QStringList{"Sorry, cannot print a directory."});
    st.Panel[1].CursorSlot = 2;
    ui.expectBox("Do you really want to print C:\\A\\doc.txt?", "Print file", answers::YesNo,
                 MsgIcon::None, answers::No);
    PrintEntry(st);
    EXPECT_TRUE(ui.script.empty());
}

TEST_F(MenusTest, WindowsToolsAndTheScreenSaverSayWhatIsMissing)
{
    st.WindowsFolder = "C:\\WINDOWS\\";
    sb.makeFolder("WINDOWS");
    RunCommand(st, CommandId::Calculator);
    RunCommand(st, CommandId::ScreenSaver);
    sb.makeFile("WINDOWS/system.ini", "[boot]\r\nSCRNSAVE.EXE=C:\\WINDOWS\\gone.scr\r\n");
    RunCommand(st, CommandId::ScreenSaver);
    EXPECT_EQ(ui.notices, QStringList({"Cannot find calc.exe", "Cannot find system.ini",
                                       "Cannot find file C:\\WINDOWS\\gone.scr"}));

    // A launcher that finds no desktop tool ends at once: that is said, not hidden.
    sb.makeFile("WINDOWS/calc.exe", "#!/bin/sh\necho 'no calculator' >&2\nexit 127\n");
    QFile::setPermissions(sb.host("WINDOWS/calc.exe"), QFile::ReadOwner | QFile::ExeOwner);
    ui.notices.clear();
    RunCommand(st, CommandId::Calculator);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_TRUE(ui.notices[0].startsWith("Cannot start calc.exe: no program for it is installed"))
        << ui.notices[0].toStdString();

    // The screen saver gets "/S".
    const QString log = sb.host("saver.log");
    writeFakeProgram(sb.host("WINDOWS/s.scr"), log);
    sb.makeFile("WINDOWS/system.ini", "[boot]\r\nscrnsave.exe=C:\\WINDOWS\\s.scr\r\n");
    ui.notices.clear();
    RunCommand(st, CommandId::ScreenSaver);
    EXPECT_EQ(waitForLog(log), QStringList{"/S"});
    EXPECT_TRUE(ui.notices.isEmpty());

    // The shipped system.ini finds the shipped saver under this sandbox's drive table.
    const QString shipped = qEnvironmentVariable("VANDOR_BIN") + "/windows/system.ini";
    QFile ini(shipped);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << shipped.toStdString();
    sb.makeFile("WINDOWS/system.ini", ini.readAll());
    const QString shippedLog = sb.host("shipped.log");
    writeFakeProgram(sb.host("WINDOWS/scrnsave.scr"), shippedLog);
    RunCommand(st, CommandId::ScreenSaver);
    EXPECT_EQ(waitForLog(shippedLog), QStringList{"/S"});
    EXPECT_TRUE(ui.notices.isEmpty()) << ui.notices.join(" | ").toStdString();
}

TEST_F(MenusTest, MenuCommandsOpenTheirWindowsAndEveryItemHasACommand)
{
    RunCommand(st, CommandId::EditMenu);
    RunCommand(st, CommandId::CustomizeFastFolders);
    RunCommand(st, CommandId::FastFolders);
    EXPECT_EQ(ui.menuEditors, 1);
    EXPECT_EQ(ui.fastFolderWindows, 2);
    for (int n = 1; n <= 8; ++n)
        for (const MenuEntry& e : BuildMenuEntries(st, n))
            if (!(n == 8 && e.markWidthChars > 0)) {
                EXPECT_NE(CommandOfMenuCaption(e.caption), nullptr) << n << " " << e.caption.toStdString();
            }
}

} // namespace
