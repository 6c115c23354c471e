// The prompt line on the real main window (offscreen): its keys, the path label's click,
// the recent-commands list and files dropped on it.
#include "MainWindowFixture.h"
#include "../tools/FakePrograms.h"

#include "CRegSettings.h"
#include "commands/Prompt.h"
#include "startup/ui/Form1.h"

#include "platform/Fs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// Sends real mouse, key and drag events to the prompt widgets, then checks what they leave behind:
// widget text, keyboard focus and the KeyPreview flag in the shared state st. The fixture opens
// the window on C:\WORK and keeps pointers to the four widgets, found by object name, for all
// tests. Some tests set up or trigger a step through st.ui() or RecordRunCommand and check the
// effect on the widgets.
class PromptWindow : public MainWindowFixture {
protected:
    // gtest calls this once, before the suite's first fixture is constructed; Qt needs the
    // application object before any widget is created.
    static void SetUpTestSuite() { EnsureApplication("vn_prompt_window_tests"); }
    PromptWindow()
    {
        sb.makeFolder("WORK");
        sb.makeFile("WORK/alpha.txt");
        sb.makeFile("WORK/beta.txt");
        openWindow("C:\\WORK");
        // findChild gives null when no child has both this name and this type, so KeysOfThePrompt
        // asserts all four pointers first.
        prompt = form->findChild<QLineEdit*>("Prompt");
        path = form->findChild<QLabel*>("PromptPath");
        button = form->findChild<QPushButton*>("MRUButton");
        list = form->findChild<QListWidget*>("MRU");
    }
    QWidget* focus() const { return QApplication::focusWidget(); }

    QLineEdit* prompt = nullptr;
    QLabel* path = nullptr;
    QPushButton* button = nullptr;
    QListWidget* list = nullptr;
};

TEST_F(PromptWindow, KeysOfThePrompt)
{
    ASSERT_TRUE(prompt && path && button && list);
    EXPECT_EQ(path->text(), "C:\\WORK\\>");
    EXPECT_TRUE(st.Keys.KeyPreview);

    // A click on the path label gives the prompt the focus; key preview rests meanwhile.
    QTest::mouseClick(path, Qt::LeftButton);
    EXPECT_EQ(focus(), prompt);
    EXPECT_FALSE(st.Keys.KeyPreview);

    QTest::keyClicks(prompt, "copy a.txt b.txt");
    // Only the last word goes. The blank before it stays, leaving 11 characters with the cursor
    // behind them.
    QTest::keyClick(prompt, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(prompt->text(), "copy a.txt ");
    EXPECT_EQ(prompt->cursorPosition(), prompt->text().size());

    // Ctrl+Enter adds the cursor entry (".." here) and a blank.
    QTest::keyClick(prompt, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(prompt->text(), "copy a.txt .. ");

    QTest::keyClick(prompt, Qt::Key_Escape);
    EXPECT_EQ(prompt->text(), "");
    EXPECT_EQ(focus()->objectName(), "TitleBar");
    EXPECT_TRUE(st.Keys.KeyPreview);
}

TEST_F(PromptWindow, EnterRunsTheCommandInThePanelsFolderAndRecordsIt)
{
    prompt->setFocus();
    QTest::keyClicks(prompt, "  touch made-by-prompt ");
    QTest::keyClick(prompt, Qt::Key_Return);
    // The program runs in a process of its own, so its file is waited for rather than tested at
    // once.
    EXPECT_TRUE(waitForFile(sb.host("WORK/made-by-prompt")));
    EXPECT_EQ(prompt->text(), "");
    EXPECT_EQ(focus(), form->panelWidget(1));
    EXPECT_TRUE(st.Keys.KeyPreview);
    // The first command of an empty history takes the letter "a". It is stored without the typed
    // outer blanks and with the ending "\1".
    EXPECT_EQ(CRegSettings().GetSetting("CurrentVersion\\Explorer\\RunMRU", "a", ""),
              "touch made-by-prompt\\1");
}

TEST_F(PromptWindow, RecentCommandsList)
{
    // An empty history opens an empty list with nothing selected.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(button->text(), QString(QChar(0x25B2)));
    EXPECT_EQ(focus(), list);
    EXPECT_FALSE(st.Keys.KeyPreview);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(button->text(), QString(QChar(0x25BC)));
    EXPECT_TRUE(st.Keys.KeyPreview);

    RecordRunCommand("older");
    RecordRunCommand("newer");
    // Opening fills the list afresh, newest first: it was empty above and now has two lines.
    st.ui().toggleRunHistory();   // Ctrl+Space
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), "newer");
    QTest::keyClick(list, Qt::Key_Return);
    // The line is only placed in the prompt. Running it would have emptied the text, as Enter does
    // there.
    EXPECT_EQ(prompt->text(), "newer");
    EXPECT_EQ(focus(), prompt);
    EXPECT_FALSE(list->isVisible());

    // A press on a line takes that line.
    st.ui().setPromptText("", false);
    QTest::mouseClick(button, Qt::LeftButton);
    // An item view gets its mouse events on the viewport, and visualItemRect uses the viewport's
    // coordinates. Row 1 is the older command.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(prompt->text(), "older");
    EXPECT_EQ(prompt->cursorPosition(), 5);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(PromptWindow, DroppingFilesAddsTheFirstPath)
{
    sb.makeFile("WORK/with blank.txt");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(sb.host("WORK/with blank.txt")),
                   QUrl::fromLocalFile(sb.host("WORK/alpha.txt")),
                   QUrl::fromLocalFile(sb.host("WORK/beta.txt"))});
    QMimeData text;
    text.setText("not a file");

    for (QWidget* target : {static_cast<QWidget*>(prompt), static_cast<QWidget*>(path)}) {
        // Reset for each target, or the second drop would add to the first one's result.
        st.ui().setPromptText("notepad", false);
        // A plain QLineEdit accepts dragged text, so this refusal must hold for the prompt as well
        // as the label.
        QDragEnterEvent refused(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &text,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &refused);
        EXPECT_FALSE(refused.isAccepted());

        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &files,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        // The source offers copy and move; answering with copy means it is not told to move its
        // files.
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // A separating blank is added, and the path is quoted because its name contains one.
        EXPECT_EQ(prompt->text(), "notepad \"C:\\WORK\\with blank.txt\"");
        EXPECT_EQ(focus(), prompt);
    }
}

TEST_F(PromptWindow, ALongFolderShowsAsTheDriveAndDots)
{
    QString deep = "WORK";
    for (int i = 0; i < 12; ++i)
        deep += "/a-rather-long-folder-name";
    sb.makeFolder(deep);
    // The path is about 320 characters long. It is set without reading the panel, so showPrompt
    // has to build the label from PanelPath.
    st.Panel[1].PanelPath = "C:\\" + QString(deep).replace('/', '\\') + "\\";
    st.ui().showPrompt(1, "kept");
    EXPECT_EQ(path->text(), "C:\\...\\>");
    EXPECT_EQ(prompt->text(), "kept");
}

} // namespace
