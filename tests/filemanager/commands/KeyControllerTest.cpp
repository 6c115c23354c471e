// The keyboard on the real main window (offscreen): keys reach the map before the panel
// does, modifiers relabel the function-key bar, the buttons' clicks reach the dispatcher,
// the first character typed jumps into the prompt, and the drive bubble stands in.
#include "tools/drives/ui/DriveBubble.h"
#include "MainWindowFixture.h"

#include "commands/KeyMap.h"
#include "startup/ui/Form1.h"

#include "platform/Fs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Sends real Qt key events and clicks to the main window and compares the widgets with the
// program's state. The constructor makes the files first and opens the window on them second. From
// then on key() goes to whichever widget has the focus, so a test that moves the focus into the
// prompt also changes where its next keys arrive. A modifier is held with keyPress and let go with
// keyRelease when the bar is to be looked at in between.
class KeyWindowTest : public MainWindowFixture {
protected:
    // Qt needs its application object before the first widget, and one serves the whole suite.
    static void SetUpTestSuite() { EnsureApplication("vn_key_window_tests"); }
    KeyWindowTest()
    {
        sb.makeFolder("WORK/SUB");
        sb.makeFile("WORK/alpha.txt", "12345");
        sb.makeFile("WORK/beta.txt");
        openWindow("C:\\WORK");
        // Widgets are found by object name; the pointer is null if the name changes.
        prompt = form->findChild<QLineEdit*>("Prompt");
        info = form->findChild<QLabel*>("PanelInfo1");
    }
    QWidget* target() const
    {
        QWidget* f = QApplication::focusWidget();
        // Without a focused widget the key goes to the window itself.
        return f ? f : form.get();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(target(), k, m);
    }
    QString caption(int n) const { return form->keyButton(n)->text(); }

    QLineEdit* prompt = nullptr;
    QLabel* info = nullptr;
};

TEST_F(KeyWindowTest, ArrowKeysMoveTheCursorAndTheInfoLineFollows)
{
    ASSERT_EQ(st.Panel[1].PanelPath, "C:\\WORK\\");
    EXPECT_TRUE(info->text().startsWith("Move to C:\\\r\n")) << info->text().toStdString();
    key(Qt::Key_Down);
    EXPECT_EQ(st.Panel[1].CursorSlot, 1);
    EXPECT_TRUE(info->text().startsWith("SUB   ")) << info->text().toStdString();
    key(Qt::Key_End);
    EXPECT_EQ(st.Panel[1].CursorSlot, 3);
    key(Qt::Key_Insert);
    EXPECT_EQ(st.Panel[1].selectedCount(), 1);
    key(Qt::Key_Up);
    key(Qt::Key_Insert);
    EXPECT_TRUE(info->text().contains(",    6 bytes in 2 selected files"))
        << info->text().toStdString();
}

TEST_F(KeyWindowTest, ModifiersRelabelTheBar)
{
    EXPECT_EQ(caption(1), "Help");
    QTest::keyPress(target(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(caption(1), "Settings");
    EXPECT_EQ(caption(7), "Hidden");
    EXPECT_EQ(form->keyButton(7)->toolTip(), "Shift+F7 Show hidden files");
    QTest::keyRelease(target(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(caption(1), "Help");
    QTest::keyPress(target(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(caption(1), "FNLower");
    EXPECT_FALSE(form->keyButton(3)->isEnabled());
    EXPECT_TRUE(form->keyButton(4)->isEnabled());
    QTest::keyRelease(target(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(caption(1), "Help");
    EXPECT_TRUE(form->keyButton(3)->isEnabled());
}

// A question opened while Ctrl is down takes its release; back in the main window the
// bar shows what is held now.
TEST_F(KeyWindowTest, TheBarLeavesALayerWhoseReleaseABoxTook)
{
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyPress(target(), Qt::Key_Control, Qt::ControlModifier);
    ASSERT_EQ(caption(1), "FNLower");
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::keyRelease(&box, Qt::Key_Control, Qt::NoModifier);
    box.hide();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(caption(1), "Help");
}

TEST_F(KeyWindowTest, ShiftF7AndTheButtonClickToggleHiddenFiles)
{
    const bool before = st.S.ShowHiddenFiles;
    key(Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_NE(st.S.ShowHiddenFiles, before);
    EXPECT_EQ(caption(7), "MkDir");
    QTest::keyPress(target(), Qt::Key_Shift, Qt::ShiftModifier);
    form->keyButton(7)->click();
    QTest::keyRelease(target(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(st.S.ShowHiddenFiles, before);
}

TEST_F(KeyWindowTest, TheFirstLetterJumpsIntoThePrompt)
{
    key(Qt::Key_N);
    // The panel turns the key into a capital letter; the o that follows is typed by the prompt
    // itself and stays small.
    EXPECT_EQ(prompt->text(), "N");
    EXPECT_EQ(QApplication::focusWidget(), prompt);
    // The prompt takes the next characters itself.
    key(Qt::Key_O);
    EXPECT_EQ(prompt->text(), "No");
}

TEST_F(KeyWindowTest, TabSwitchesPanelsAndEnterOpensAFolder)
{
    key(Qt::Key_Tab);
    EXPECT_EQ(st.ActivePanel, 2);
    key(Qt::Key_Tab);
    EXPECT_EQ(st.ActivePanel, 1);
    // Shift+Tab is no panel switch, and the focus stays out of the prompt.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(st.ActivePanel, 1);
    EXPECT_NE(QApplication::focusWidget(), prompt);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\WORK\\SUB\\");
    // Backspace goes up only because the focus is still outside the prompt; inside it would edit
    // the text.
    key(Qt::Key_Backspace);
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\WORK\\");
}

TEST_F(KeyWindowTest, AltF1ShowsTheDriveBubbleAndEscHidesIt)
{
    key(Qt::Key_F1, Qt::AltModifier);
    EXPECT_EQ(st.Keys.DriveChooser, 1);
    auto* bubble = form->findChild<DriveBubble*>("DriveBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_TRUE(bubble->text().startsWith("C: "));
    // The sandbox's drives are local folders: the fixed disk's picture.
    EXPECT_EQ(bubble->driveType(), 3);
    QWidget* button = form->findChild<QWidget*>("Drive1_1");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->font().bold());
    // Its right edge at the button's middle, its top 2 pixels below the button.
    EXPECT_EQ(bubble->x() + bubble->width(), button->x() + button->width() / 2);
    EXPECT_EQ(bubble->y(), button->y() + button->height() + 2);
    key(Qt::Key_Escape);
    EXPECT_EQ(st.Keys.DriveChooser, 0);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(button->font().bold());
}

} // namespace
