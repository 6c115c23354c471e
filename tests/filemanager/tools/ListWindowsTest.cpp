// The two list editors on a sandbox store (offscreen): the "Fast Folders list" window and
// the "Menu editor", their buttons' states, their edits of the lists, and the store they
// leave behind when they close.
#include "MainWindowFixture.h"
#include "ScriptedPort.h"

#include "tools/lists/ui/FastFolders.h"
#include "tools/lists/ui/GlyphButton.h"
#include "tools/lists/ui/Opts.h"
#include "settings/Settings.h"

#include "CRegSettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The windows edit the lists in st directly, so a test sees each edit there at once. The store is
// written through the callback handed to the window, which saves the whole state; the tests read
// it after Escape has closed the window. Folder browsing is answered from the script in ui.
class ListWindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_list_window_tests"); }
    ListWindowsTest()
    {
        st.Ui = &ui;
        st.S.PlaySound = false;
        st.S.ItemGradientFill = true;
    }
    static QStringList texts(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    Sandbox sb;
    VnState st = sb.state();
    ScriptedUi ui;
};

TEST_F(ListWindowsTest, FastFoldersListAddsRemovesAndMovesThenSaves)
{
    st.FastFolderList[0] = "C:\\A\\";
    st.FastFolderList[1] = "C:\\B\\";
    st.FastFolderList[2] = "C:\\C\\";
    FastFolders w(st.ui(), st.FastFolderList, st.S, st.TitleBarColour, [this] { SaveSettings(st); });
    EXPECT_EQ(w.windowTitle(), "Fast Folders list");
    EXPECT_EQ(texts(w.list()), QStringList({"C:\\A\\", "C:\\B\\", "C:\\C\\"}));
    EXPECT_EQ(w.list()->currentRow(), 0);
    EXPECT_FALSE(w.moveUpButton()->isEnabled());
    EXPECT_TRUE(w.moveDownButton()->isEnabled());
    EXPECT_EQ(w.okButton()->toolTip(), "OK. I'm done. Let me out.");
    EXPECT_EQ(w.addButton()->glyph(), GlyphButton::Tick);
    // The list reaches from Add's top to OK's bottom.
    EXPECT_EQ(w.list()->geometry().top(), w.addButton()->geometry().top());
    EXPECT_EQ(w.list()->geometry().bottom(), w.okButton()->geometry().bottom());

    // Add: through the browser; an exact duplicate is not added, another case is.
    ui.folderAnswers = {"C:\\B", "c:\\b", ""};
    // Each call takes the next scripted answer. "C:\B" gains its final backslash and is then a
    // duplicate, "c:\b" differs in case and is added, and the empty answer adds nothing.
    w.addFolder();
    w.addFolder();
    w.addFolder();
    // The browser was opened all three times, also for the answers that added nothing.
    EXPECT_EQ(ui.browseTitles, QStringList(3, "Locate new Fast Folder:"));
    EXPECT_EQ(texts(w.list()), QStringList({"C:\\A\\", "C:\\B\\", "C:\\C\\", "c:\\b\\"}));
    EXPECT_EQ(w.list()->currentRow(), 3);
    EXPECT_FALSE(w.moveDownButton()->isEnabled());

    // Move the new entry up, then remove the last: the new last is selected.
    QTest::mouseClick(w.moveUpButton(), Qt::LeftButton);
    // The entry has changed places with "C:\C\", which is now last in row 3, and the selection has
    // moved along with it.
    EXPECT_EQ(st.FastFolderList[2], "c:\\b\\");
    EXPECT_EQ(w.list()->currentRow(), 2);
    // Selects "C:\C\", the last row. With no successor left, the selection falls back to row 2.
    w.list()->setCurrentRow(3);
    QTest::mouseClick(w.removeButton(), Qt::LeftButton);
    EXPECT_EQ(texts(w.list()), QStringList({"C:\\A\\", "C:\\B\\", "c:\\b\\"}));
    EXPECT_EQ(w.list()->currentRow(), 2);

    // A double click replaces the entry's folder.
    ui.folderAnswers = {"C:\\D"};
    // Acts on the selected row, which is still row 2 after the removal.
    w.replaceFolder();
    EXPECT_EQ(st.FastFolderList[2], "C:\\D\\");

    // Escape keeps the edits: closing the window this way saves them too.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(StoredSetting("Fast Folders", "Count"), "3");
    EXPECT_EQ(StoredSetting("Fast Folders", "Folder2"), "C:\\D\\");
    // Stored folders are numbered from 0, so a count of 3 ends at Folder2 and nothing may be left
    // under Folder3.
    EXPECT_EQ(StoredSetting("Fast Folders", "Folder3"), "<missing>");
}

TEST_F(ListWindowsTest, FastFoldersButtonsAtTheEnds)
{
    // 21 folders fill the list, which disables Add.
    for (int i = 0; i < 21; ++i)
        st.FastFolderList[std::size_t(i)] = QString("C:\\F%1\\").arg(i);
    {
        // The block ends this window's life before the list it works on is emptied and filled anew
        // for the next one.
        FastFolders full(st.ui(), st.FastFolderList, st.S, st.TitleBarColour, [this] { SaveSettings(st); });
        EXPECT_FALSE(full.addButton()->isEnabled());
        full.reject();
    }
    st.FastFolderList.fill(QString());
    st.FastFolderList[0] = "C:\\ONLY\\";
    FastFolders w(st.ui(), st.FastFolderList, st.S, st.TitleBarColour, [this] { SaveSettings(st); });
    // Removing the only entry leaves no row selected, so there is nothing to remove or move; Add
    // has to stay available.
    w.removeFolder();
    EXPECT_EQ(w.list()->count(), 0);
    EXPECT_FALSE(w.removeButton()->isEnabled());
    EXPECT_FALSE(w.moveUpButton()->isEnabled());
    EXPECT_FALSE(w.moveDownButton()->isEnabled());
    EXPECT_TRUE(w.addButton()->isEnabled());
}

TEST_F(ListWindowsTest, MenuEditorEditsTheUserMenuAndSavesIt)
{
    // Commands start at index 2 and are kept as "name@command", so row r of the list is entry r +
    // 2: row 0 is entry 2, row 1 is entry 3.
    st.UserMenuList[2] = "notepad@Notepad";
    st.UserMenuList[3] = "calc@calc.exe";
    st.UserMenuList[4] = "mspaint@Pbrush.exe";
    Opts w(st.ui(), st.UserMenuList, st.WindowsFolder, st.TitleBarColour, [this] { SaveSettings(st); });
    EXPECT_EQ(w.windowTitle(), "Menu editor");
    EXPECT_EQ(texts(w.list()), QStringList({"notepad", "calc", "mspaint"}));
    EXPECT_EQ(w.nameEdit()->text(), "notepad");
    EXPECT_EQ(w.commandEdit()->text(), "Notepad");
    EXPECT_FALSE(w.moveUpButton()->isEnabled());

    // Removing the selected middle command selects its successor, shown in proper case.
    w.list()->setCurrentRow(1);
    EXPECT_EQ(w.commandEdit()->text(), "calc.exe");
    QTest::mouseClick(w.removeButton(), Qt::LeftButton);
    EXPECT_EQ(texts(w.list()), QStringList({"notepad", "mspaint"}));
    EXPECT_EQ(w.list()->currentRow(), 1);
    // The proper case appears in the edit field only: the list and the stored entry still say
    // "mspaint".
    EXPECT_EQ(w.nameEdit()->text(), "Mspaint");
    // Later entries move up to close the gap: "mspaint" goes from 4 to 3, and 4 is emptied.
    EXPECT_EQ(st.UserMenuList[3], "mspaint@Pbrush.exe");
    EXPECT_TRUE(st.UserMenuList[4].isEmpty());

    // Typing edits the selected command and its list entry.
    w.nameEdit()->setText("Paint");
    // setText() emits the same change signal as typing, so each call rewrites its half of the
    // entry around the "@".
    w.commandEdit()->setText("Pbrush.exe \"my picture.bmp\"");
    EXPECT_EQ(st.UserMenuList[3], "Paint@Pbrush.exe \"my picture.bmp\"");
    EXPECT_EQ(w.list()->item(1)->text(), "Paint");

    // Up moves it to the top.
    QTest::mouseClick(w.moveUpButton(), Qt::LeftButton);
    EXPECT_EQ(st.UserMenuList[2], "Paint@Pbrush.exe \"my picture.bmp\"");
    EXPECT_EQ(w.list()->currentRow(), 0);
    EXPECT_FALSE(w.moveUpButton()->isEnabled());

    // Up to 18 commands; the 18th disables Add and a removal enables it again.
    while (w.addButton()->isEnabled())
        QTest::mouseClick(w.addButton(), Qt::LeftButton);
    // Two commands were left, so the loop has added 16.
    EXPECT_EQ(w.list()->count(), 18);
    // A new command is named after its position, counted from 1: row 17 is "#18".
    EXPECT_EQ(w.list()->item(17)->text(), "Menu item #18");
    EXPECT_TRUE(w.commandEdit()->text().isEmpty());
    // The Delete key in the list removes the selected command, here the one added last.
    QTest::keyClick(w.list(), Qt::Key_Delete);
    EXPECT_EQ(w.list()->count(), 17);
    EXPECT_TRUE(w.addButton()->isEnabled());

    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(StoredSetting("User Menu", "Count"), "17");
    // The stored name uses the entry's index and not its row, so the top command is Option2.
    EXPECT_EQ(StoredSetting("User Menu", "Option2"), "Paint@Pbrush.exe \"my picture.bmp\"");
}

TEST_F(ListWindowsTest, MenuEditorWithoutCommandsDisablesItsFields)
{
    st.UserMenuList[2] = "only@x";
    Opts w(st.ui(), st.UserMenuList, st.WindowsFolder, st.TitleBarColour, [this] { SaveSettings(st); });
    // With the last command gone, the fields and the list itself are disabled, since they would
    // have no entry to edit.
    QTest::mouseClick(w.removeButton(), Qt::LeftButton);
    EXPECT_EQ(w.list()->count(), 0);
    EXPECT_FALSE(w.nameEdit()->isEnabled());
    EXPECT_FALSE(w.commandEdit()->isEnabled());
    EXPECT_FALSE(w.browseButton()->isEnabled());
    EXPECT_FALSE(w.list()->isEnabled());
    EXPECT_FALSE(w.removeButton()->isEnabled());
    QTest::mouseClick(w.addButton(), Qt::LeftButton);
    EXPECT_TRUE(w.nameEdit()->isEnabled());
    EXPECT_EQ(w.nameEdit()->text(), "Menu item #1");
    // The "@" is written even when the command is empty, so the entry can still be split into its
    // two parts.
    EXPECT_EQ(st.UserMenuList[2], "Menu item #1@");
}

} // namespace
