// The function-key bar: the command table's rows it is made of, the layers a press leaves
// behind, the disabled buttons, and the commands of the bar itself: Hidden, the sort keys,
// 1=2 and 2=1, Preview, View and Refresh.
#include "KeysFixture.h"
#include "../tools/FakePrograms.h"

#include "CRegSettings.h"
#include "commands/MenuCommands.h"
#include "panels/Selection.h"

#include <QDir>

namespace {

// The rows of the command table: one per id, no two on one button, one menu place, one
// menu caption or one key, each on a real button and a real menu place.
TEST(CommandRows, EachIdSlotPlaceCaptionAndKeyBelongsToOneRow)
{
    const std::vector<Command>& rows = Commands();
    std::set<int> ids;
    std::set<std::pair<int, int>> buttons, places, chords;
    std::set<QString> menuCaptions;
    for (const Command& c : rows) {
        SCOPED_TRACE(testing::Message() << "row " << int(c.id));
        EXPECT_TRUE(ids.insert(int(c.id)).second) << "the id has two rows";
        EXPECT_EQ(&CommandOf(c.id), &c);
        EXPECT_NE(c.run, nullptr);
        EXPECT_TRUE(c.layer > 0 || c.menu > 0) << "neither on the bar nor in a menu";
        if (c.layer > 0) {
            EXPECT_TRUE(c.layer <= 4 && c.button >= 1 && c.button <= 12);
            EXPECT_TRUE(c.barCaption && *c.barCaption && c.tooltip && *c.tooltip);
            EXPECT_TRUE(buttons.insert({c.layer, c.button}).second) << "the button has two rows";
        }
        if (c.menu > 0) {
            EXPECT_TRUE(c.menu <= 8 && c.item >= 1 && c.menuCaption && *c.menuCaption);
            EXPECT_TRUE(places.insert({c.menu, c.item}).second) << "the menu place has two rows";
            EXPECT_TRUE(menuCaptions.insert(QString::fromLatin1(c.menuCaption).toUpper()).second)
                << c.menuCaption;
        }
        for (const KeyChord& k : c.keys) {
            EXPECT_TRUE(chords.insert({k.key, k.shift}).second) << "key " << k.key << " has two rows";
            if (k.how == KeyRun::Press) {
                EXPECT_GT(c.button, 0) << "a press needs a button";
            }
        }
    }
    // Every id has its row.
    EXPECT_EQ(ids.size(), std::size_t(int(CommandId::FastFolderMenu) + 1));
}

// The bar's captions, the function keys and the menus all say what the rows say, on all
// four layers: what a button shows is its row's caption, its function key (or the row's
// own key on the Alt layer) runs that row, and each menu lists its rows in place order.
TEST(CommandRows, TheBarTheFunctionKeysAndTheMenusAgreeWithTheRows)
{
    const int mods[5] = {0, 0, ModShift, ModCtrl, ModAlt};
    for (int L = 1; L <= 4; ++L) {
        KeyBar bar;
        ShowKeyLayer(bar, mods[L]);
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(testing::Message() << "layer " << L << " F" << n);
            const Command* row = CommandOnBar(L, n);
            EXPECT_EQ(bar.enabled[std::size_t(n)], row != nullptr);
            if (row) {
                EXPECT_EQ(bar.caption[std::size_t(n)], QString::fromLatin1(row->barCaption));
            }
            const CommandKey k = CommandKeyOf(KeyF1 + n - 1, mods[L]);
            if (L < 4) {
                // The key presses its button, whatever stands there.
                EXPECT_EQ(k.how, KeyRun::Press);
                EXPECT_EQ(k.button, n);
                EXPECT_EQ(k.command, row);
            } else {
                // Alt: the rows say their own keys; a press presses this very button.
                EXPECT_EQ(k.command, row);
                if (k.how == KeyRun::Press) {
                    EXPECT_EQ(k.button, n);
                }
            }
        }
    }
    // Alt+F6 is the reserved button: no key of the map.
    EXPECT_EQ(CommandKeyOf(KeyF1 + 5, ModAlt).command, nullptr);
    EXPECT_EQ(CommandKeyOf(KeyF1 + 5, ModAlt).button, 0);
    // A combination of modifiers presses nothing.
    EXPECT_EQ(CommandKeyOf(KeyF1 + 4, ModShift | ModCtrl).button, 0);

    VnState st;
    for (int m = 1; m <= 8; ++m) {
        std::map<int, const Command*> byPlace;
        for (const Command& c : Commands())
            if (c.menu == m)
                byPlace[c.item] = &c;
        const std::vector<MenuEntry> items = BuildMenuEntries(st, m);
        int i = 0;
        for (const auto& [place, row] : byPlace) {
            SCOPED_TRACE(testing::Message() << "menu " << m << " item " << place);
            ASSERT_LT(i, int(items.size()));
            EXPECT_EQ(place, i + 1) << "a gap in the menu";
            QString caption = items[std::size_t(i)].caption;
            caption.remove(0, items[std::size_t(i)].markWidthChars);
            EXPECT_EQ(caption, QString::fromLatin1(row->menuCaption));
            EXPECT_EQ(items[std::size_t(i)].separator, row->separator);
            EXPECT_EQ(CommandOfMenuCaption(caption), row);
            EXPECT_EQ(MenuItemIndex(m, caption), place);
            ++i;
        }
        EXPECT_EQ(i, int(items.size())) << "menu " << m << " lists more than its rows";
    }
}

TEST_F(KeysTest, APressRestoresThePlainLayer)
{
    sb.makeFolder("A");
    read(1, "C:\\A\\");
    read(2, "C:\\A\\");
    ShowKeyBarLayer(st, ModShift);
    EXPECT_EQ(PressKeyButton(st, 9), "Name");
    EXPECT_EQ(st.Keys.Bar.caption[1], "Help");
    EXPECT_EQ(st.Keys.Bar.tooltip[9], "F9 Change directory");
    EXPECT_TRUE(st.Keys.Bar.enabled[9]);
    EXPECT_EQ(ui.window.panelFocus, std::vector<int>{1});
}

TEST_F(KeysTest, ADisabledButtonRunsNothingButTheBarIsRestored)
{
    model(1, 10, 4, 3);
    press(KeyControl, ModCtrl);
    EXPECT_EQ(PressKeyButton(st, 3), "");
    EXPECT_EQ(st.Keys.Bar.caption[1], "Help");
    ShowKeyBarLayer(st, ModCtrl);
    press(KeyF1 + 2, ModCtrl);   // Ctrl+F3
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(st.Keys.Bar.caption[1], "Help");
}

TEST_F(KeysTest, NewAndXitLeaveTheirLayerShown)
{
    model(1, 10, 4, 3);
    ShowKeyBarLayer(st, ModAlt);
    EXPECT_EQ(PressKeyButton(st, 4), "X-it");
    EXPECT_EQ(ui.window.closed, 1);
    EXPECT_EQ(st.Keys.Bar.caption[1], "Left");
    ShowKeyBarLayer(st, ModShift);
    PressKeyButton(st, 4);   // "New": asked for a name, cancelled
    EXPECT_EQ(st.Keys.Bar.caption[1], "Settings");
}

TEST_F(KeysTest, HiddenTogglesTheSettingAndReadsBothPanels)
{
    sb.makeFolder("A");
    sb.makeFile("A/.secret");
    sb.makeFile("A/open.txt");
    read(1, "C:\\A\\");
    read(2, "C:\\A\\");
    ASSERT_EQ(indexOf(".secret", 1), -1);
    ShowKeyBarLayer(st, ModShift);
    EXPECT_EQ(PressKeyButton(st, 7), "Hidden");
    EXPECT_TRUE(st.S.ShowHiddenFiles);
    EXPECT_EQ(StoredSetting("General", "ShowHiddenFiles"), "Yes");
    EXPECT_GE(indexOf(".secret", 1), 0);
    EXPECT_GE(indexOf(".secret", 2), 0);
    press(KeyF1 + 6, ModShift);   // Shift+F7
    EXPECT_FALSE(st.S.ShowHiddenFiles);
    EXPECT_EQ(StoredSetting("General", "ShowHiddenFiles"), "No");
    EXPECT_EQ(indexOf(".secret", 1), -1);
    EXPECT_EQ(indexOf(".secret", 2), -1);
}

TEST_F(KeysTest, TheSortKeysStoreTheOrderAndReadBothPanels)
{
    sb.makeFolder("A");
    sb.makeFile("A/b.txt", "12345");
    sb.makeFile("A/a.zip", "1");
    read(1, "C:\\A\\");
    read(2, "C:\\A\\");
    const struct {
        int button;
        const char* sort;
    } cases[] = {{8, "Special"}, {9, "Name"}, {10, "Extension"}, {11, "Size"}, {12, "Date"}};
    for (const auto& c : cases) {
        press(KeyF1 + c.button - 1, ModShift);
        EXPECT_EQ(st.S.Sort.text(), c.sort);
        EXPECT_EQ(StoredSetting("General", "Sort"), c.sort);
    }
    press(KeyF1 + 9, ModShift);   // by extension: TXT before ZIP
    EXPECT_EQ(indexOf("b.txt", 1), 1);
    EXPECT_EQ(indexOf("a.zip", 2), 2);
}

TEST_F(KeysTest, CopyMoveAndDeleteNeedASelectionOrAnEntryOtherThanTheParent)
{
    sb.makeFolder("A");
    sb.makeFile("A/x.txt");
    read(1, "C:\\A\\");
    read(2, "C:\\A\\");
    ASSERT_EQ(cursorCaption(), "..");
    EXPECT_FALSE(HasCommandTarget(st));
    PressKeyButton(st, 5);
    PressKeyButton(st, 6);
    press(KeyDelete);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.notices.isEmpty());
    st.Panel[1].select(1);
    EXPECT_TRUE(HasCommandTarget(st));
    st.Panel[1].deselect(1);
    press(KeyDown);
    EXPECT_TRUE(HasCommandTarget(st));
    // Plain Delete is F8: the question comes, answered No.
    press(KeyDelete);
    EXPECT_EQ(ui.boxes.size(), 1u);
    press(KeyF1 + 7);
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(sb.host("A/x.txt")));
    press(KeyDelete, ModShift);   // Shift+Delete is not mapped
    EXPECT_EQ(ui.boxes.size(), 2u);
    // Deleting to the Trash: F8 asks about the Trash, Shift+Delete the delete for good.
    st.S.DeleteToTrash = true;
    press(KeyF1 + 7);
    press(KeyDelete, ModShift);
    ASSERT_EQ(ui.boxes.size(), 4u);
    EXPECT_EQ(ui.boxes[2].text, "Do you wish to move C:\\A\\x.txt to the Trash?");
    EXPECT_EQ(ui.boxes[3].text, "Do you wish to delete C:\\A\\x.txt?");
    EXPECT_TRUE(QFileInfo::exists(sb.host("A/x.txt")));
}

TEST_F(KeysTest, MirrorPanelCopiesTheListingWithoutSelectionOrReading)
{
    sb.makeFolder("A");
    sb.makeFolder("B");
    for (const char* f : {"A/1.txt", "A/2.txt", "A/3.txt", "B/only.txt"})
        sb.makeFile(f);
    read(1, "C:\\B\\");
    read(2, "C:\\A\\");
    st.Panel[2].select(2);
    panel(2).Record.Sizes[0] = 77;
    ShowKeyBarLayer(st, ModShift);
    EXPECT_EQ(PressKeyButton(st, 2), "1=2");   // panel 1 becomes panel 2
    EXPECT_EQ(panel(1).PanelPath, "C:\\A\\");
    EXPECT_EQ(panel(1).Record.Names, panel(2).Record.Names);
    EXPECT_EQ(panel(1).Record.Sizes[0], 77);
    EXPECT_EQ(panel(1).selectedCount(), 0);
    EXPECT_EQ(panel(1).selectedBytes(), 0);
    for (std::size_t e = 0; e < panel(1).Record.Names.size(); ++e)
        EXPECT_FALSE(panel(1).isSelected(std::int64_t(e)));
    EXPECT_EQ(panel(2).selectedCount(), 1);   // the source keeps its selection
    EXPECT_EQ(ui.dir[1], "C:\\A\\");
    EXPECT_TRUE(ui.info[1].startsWith("Move to C:\\   77\r\n")) << ui.info[1].toStdString();
    EXPECT_EQ(ui.window.windowFocus, 1);
    // The copied listing is used as it is, even for a file made since.
    sb.makeFile("A/0.txt");
    press(KeyDown);
    EXPECT_EQ(cursorCaption(), "1.txt");
    press(KeyF1 + 2, ModShift);   // 2=1
    EXPECT_EQ(panel(2).selectedCount(), 0);
    EXPECT_EQ(indexOf("0.txt", 2), -1);
}

TEST_F(KeysTest, PreviewTogglesTheQuickPreviewAndSaysSo)
{
    model(1, 10, 4, 3);
    st.S.QuickPicturePreview = false;
    press(KeyF1 + 2, ModAlt);
    EXPECT_TRUE(st.S.QuickPicturePreview);
    EXPECT_EQ(StoredSetting("General", "QuickPicturePreview"), "Yes");
    press(KeyF1 + 2, ModAlt);
    EXPECT_FALSE(st.S.QuickPicturePreview);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Quick picture preview is on.");
    EXPECT_EQ(ui.boxes[1].text, "Quick picture preview is off.");
    EXPECT_EQ(ui.boxes[1].title, "Vandor");
    EXPECT_EQ(ui.boxes[1].buttons, MsgButtons::OkOnly);
    EXPECT_EQ(st.Keys.Bar.caption[1], "Help");
}

TEST_F(KeysTest, ViewShowsAFoldersSizeAndStartsNotepadOnAFile)
{
    sb.makeFolder("A/SUB/DEEP");
    sb.makeFile("A/SUB/one", QByteArray(1000, 'x'));
    sb.makeFile("A/SUB/DEEP/two", QByteArray(234, 'x'));
    sb.makeFile("A/SUB/DEEP/.hid", QByteArray(1, 'x'));
    sb.makeFile("A/my file.txt");
    read(1, "C:\\A\\");
    cursorTo("SUB");
    EXPECT_EQ(PressKeyButton(st, 3), "View");
    // 1000 + 234 + 1 = 1,235 bytes, the hidden file two folders down included.
    EXPECT_TRUE(ui.info[1].startsWith("SUB   1,235\r\n")) << ui.info[1].toStdString();
    EXPECT_TRUE(ui.infoHistory[1].contains("Counting size of SUB"));

    const QString log = sb.host("notepad.log");
    writeFakeProgram(sb.host("WINDOWS/Notepad.exe"), log);
    cursorTo("my file.txt");
    PressKeyButton(st, 3);
    // The program runs in its own process, so the log is waited for. One list item shows that the
    // blank in the name did not split the argument.
    EXPECT_EQ(waitForLog(log), QStringList{"my file.txt"});
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(KeysTest, ViewWithASelectionCountsTheSelectedFolders)
{
    sb.makeFolder("A/F1");
    sb.makeFolder("A/F2");
    sb.makeFile("A/F1/x", QByteArray(10, 'x'));
    sb.makeFile("A/F2/y", QByteArray(5, 'x'));
    read(1, "C:\\A\\");
    st.Panel[1].select(indexOf("F1"));
    st.Panel[1].select(indexOf("F2"));
    EXPECT_EQ(panel().selectedBytes(), 0);
    cursorTo("F2");
    PressKeyButton(st, 3);
    EXPECT_EQ(panel().selectedBytes(), 15);
    EXPECT_TRUE(ui.info[1].startsWith("F2   5,    15 bytes in 2 selected files\r\n"))
        << ui.info[1].toStdString();
    // Deselecting a counted folder takes its size away again.
    st.Panel[1].deselect(indexOf("F1"));
    EXPECT_EQ(panel().selectedBytes(), 5);
}

TEST_F(KeysTest, ViewOnAFileWithAMissingEditorSaysSo)
{
    sb.makeFolder("A");
    sb.makeFile("A/t.txt");
    read(1, "C:\\A\\");
    st.S.UseTextEditor = true;
    st.S.TextEditor = "C:\\NOWHERE\\ed.exe";
    cursorTo("t.txt");
    EXPECT_EQ(PressKeyButton(st, 3), "");
    EXPECT_EQ(ui.notices, QStringList{"File not found"});
}

TEST_F(KeysTest, ToolKeysOpenTheirWindows)
{
    model(1, 10, 4, 3);
    press(KeyDown);
    // F11 and F12 open their windows.
    ui.notices.clear();
    press(KeyF1 + 10);
    press(KeyF1 + 11);
    EXPECT_EQ(ui.findWindows, 1);
    EXPECT_EQ(ui.propertiesWindows, 1);
    EXPECT_TRUE(ui.notices.isEmpty());
    // Shift+F1 opens the settings dialog, and the bar is not left busy.
    press(KeyF1, ModShift);
    EXPECT_EQ(ui.settingsDialogs, 1);
    EXPECT_FALSE(st.busy());
    // The fast folders' drop-down opens at the path label.
    ui.menus.clear();
    press(KeyF1 + 7, ModAlt);
    EXPECT_EQ(ui.window.pointer.back(), QPoint(8 + 2, 42 + 8));
    EXPECT_EQ(ui.menus, (std::vector<std::pair<int, int>>{{7, 1}}));
}

TEST_F(KeysTest, RefreshAndSwapFromTheBar)
{
    sb.makeFolder("A");
    sb.makeFolder("B");
    read(1, "C:\\A\\");
    read(2, "C:\\B\\");
    // Made after both reads, so only a fresh read of the panel can list it.
    sb.makeFile("A/new");
    EXPECT_EQ(PressKeyButton(st, 2), "Refresh");
    EXPECT_GE(indexOf("new"), 0);
    EXPECT_EQ(ui.window.repaints, 1);
    ShowKeyBarLayer(st, ModAlt);
    EXPECT_EQ(PressKeyButton(st, 5), "Swap");
    EXPECT_EQ(panel(1).PanelPath, "C:\\B\\");
    EXPECT_EQ(panel(2).PanelPath, "C:\\A\\");
}

} // namespace
