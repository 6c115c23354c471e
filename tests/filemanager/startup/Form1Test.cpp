// The real main window under the offscreen platform: load, layout, placement and close.
#include "MainWindowFixture.h"

#include "CRegSettings.h"
#include "settings/Settings.h"
#include "startup/ui/Form1.h"

#include "platform/Sound.h"
#include "commands/CommandTable.h"
#include "commands/KeyBar.h"
#include "core/KeyTables.h"
#include "settings/ui/SettingsDialog.h"

#include "../../shared/TextFit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QRegularExpression>
#include <QTest>

namespace {

// Holds only the sandbox. Each test makes its own state and window, because some of them must fill
// the store before the window loads.
class Form1Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_window_tests"); }
    Sandbox sb;
};

TEST_F(Form1Test, OpensCentredCaptionlessWithItsParts)
{
    VnState st = sb.state();
    Form1 form(st);
    // The form is also the window side that the state calls, so it is hooked up before load()
    // runs.
    st.Ui = &form;
    form.load();
    EXPECT_EQ(form.windowTitle(), "Vandor");
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(form.size(), QSize(640, 480));
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_EQ(form.x(), screen.left() + (screen.width() - 640) / 2);

    const MainLayout& l = form.currentLayout();
    ASSERT_TRUE(l.applied);
    // Panel 1 runs from 8 to 318 and panel 2 starts at 322, a gap of 4. With a margin of 8 at each
    // side, the width is (640 - 8 - 4 - 8) / 2 = 310.
    EXPECT_EQ(form.panelWidget(1)->geometry(), QRect(8, l.panel[1].top(), 310, l.panel[1].height()));
    EXPECT_EQ(form.panelWidget(2)->geometry().left(), 322);
    EXPECT_EQ(form.keyButton(1)->text(), "Help");
    EXPECT_EQ(form.keyButton(12)->text(), "Prop.");
    EXPECT_EQ(form.keyButton(8)->toolTip(), "F8 Delete");
    EXPECT_EQ(form.findChild<QLabel*>("Title")->text(), "Vandor");
    EXPECT_EQ(form.findChild<QLabel*>("Menu3")->text(), "Utilities");
    EXPECT_EQ(form.findChild<QLabel*>("PromptPath")->text(), "C:\\>");
    // Whole-number division: a row that would fit only in part is not counted.
    EXPECT_EQ(st.RowsPerColumn, l.panel[1].height() / st.EntryHeight);

    // A bigger window lays everything out again; a too small one keeps the old layout.
    form.resize(1000, 700);
    // The same sum for the wider window: (1000 - 20) / 2 = 490.
    EXPECT_EQ(form.panelWidget(1)->width(), 490);
    const QRect before = form.panelWidget(1)->geometry();
    form.resize(150, 150);
    EXPECT_EQ(form.panelWidget(1)->geometry(), before);
    // Back to the starting size before the picture is taken, as the pixels below are checked at
    // fixed places.
    form.resize(640, 480);

    const QImage shot = form.grab().toImage();
    shot.save(sb.dir.filePath("form1.png"));
    // The title bar's gradient: title-bar colour at the top.
    EXPECT_EQ(shot.pixelColor(200, 0), QColor(0, 255, 255));
    EXPECT_EQ(shot.pixelColor(200, 20), QColor(70, 185, 185));
    form.close();
    // The window was resized but never moved, and it is still stored as the word "Center", not as
    // bounds.
    EXPECT_EQ(StoredSetting("General", "WindowPosition"), "Center");
}

TEST_F(Form1Test, AFreshStoreGetsTheDesktopsGeneralFont)
{
    VnState st = sb.state();
    Form1 form(st);
    st.Ui = &form;
    form.load();
    const QString general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    ASSERT_FALSE(st.InstalledFonts.isEmpty());
    EXPECT_EQ(st.InstalledFonts.first(), PlainFontFamily(general));
    // Qt may add the foundry in brackets to a family name when several foundries supply it. The
    // list must hold plain names, without that addition.
    for (const QString& f : st.InstalledFonts)
        EXPECT_FALSE(f.contains('[')) << f.toStdString();
    // No Arial here: the stored font is the general one, by its plain family name.
    if (FontIndex(st, "Arial") == 0) {
        EXPECT_EQ(StoredSetting("General", "Font"), PlainFontFamily(general));
        EXPECT_FALSE(StoredSetting("General", "Font").contains('['));
    }
    form.close();
}

TEST_F(Form1Test, StoredBoundsAreUsedAndKeptAtClose)
{
    {
        // This state lives only inside the braces. The window below gets a new one, so the bounds
        // can reach it only through the store.
        VnState st = sb.state();
        LoadSettings(st);
        // The numbers are left, top, width and height, at 15 units to the pixel: 1500 / 15 = 100,
        // 9000 / 15 = 600 and 6750 / 15 = 450. At close the move to 200, 150 is stored as 3000 and
        // 2250.
        st.S.WindowPosition.setText("1500 1500 9000 6750");   // on the offscreen 800 x 600 screen
        SaveSettings(st);
    }
    VnState st = sb.state();
    Form1 form(st);
    st.Ui = &form;
    form.load();
    EXPECT_EQ(form.geometry(), QRect(100, 100, 600, 450));
    form.move(200, 150);
    form.close();
    EXPECT_EQ(StoredSetting("General", "WindowPosition"), "3000 2250 9000 6750");
    EXPECT_EQ(StoredSetting("General", "EntryWidth"), "90");
}

TEST_F(Form1Test, AWindowPositionOffTheScreenOpensCentred)
{
    {
        VnState st = sb.state();
        LoadSettings(st);
        // The left edge would lie at -900000 / 15 = -60000 pixels. The stored size, 800 x 600, is
        // dropped along with the position, and the window opens at its usual 640 x 480.
        st.S.WindowPosition.setText("-900000 5 12000 9000");
        SaveSettings(st);
    }
    VnState st = sb.state();
    Form1 form(st);
    st.Ui = &form;
    form.load();
    EXPECT_EQ(form.size(), QSize(640, 480));
    EXPECT_TRUE(form.screen()->availableGeometry().contains(form.geometry()));
    form.close();
}

class Form1Window : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_window_tests"); }
};

TEST_F(Form1Window, ADriveButtonClickSoundsOnce)
{
    // Muting keeps the test silent, but requests for sounds are still recorded, and those are what
    // is counted.
    platform::sound::setMuted(true);
    openWindow("C:\\");
    st.S.PlaySound = true;
    auto* button = form->findChild<QWidget*>("Drive1_1");
    ASSERT_TRUE(button);
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // Cleared before each click, so that the count of one holds for the plain click and for
        // the Shift click separately.
        platform::sound::clearRecentRequests();
        QTest::mouseClick(button, Qt::LeftButton, mods);
        EXPECT_EQ(platform::sound::recentRequests().filter("MenuCommand").size(), 1)
            << platform::sound::recentRequests().join(" ").toStdString();
    }
}

// At any desktop font from 8 to 14 points no caption of the key bar, on any layer, and no
// tab of the settings dialog is cut off.
TEST_F(Form1Window, CaptionsFitAtEveryDesktopFontSize)
{
    // The font belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QFont desktop = QApplication::font();
    for (int pt = 8; pt <= 14; ++pt) {
        SCOPED_TRACE(testing::Message() << pt << " pt");
        QFont f = desktop;
        f.setPointSize(pt);
        // Set before the window is opened, so that the window is laid out with this size from the
        // start.
        QApplication::setFont(f);
        openWindow("C:\\");
        form->show();
        for (const int mods : {0, int(ModShift), int(ModCtrl), int(ModAlt)}) {
            ShowKeyBarLayer(st, mods);
            // Only findings about the key bar matter here, so the list is narrowed to names made
            // of "Key" and a digit.
            const QStringList cut = textfit::Problems(*form).filter(QRegularExpression("^Key\\d"));
            EXPECT_TRUE(cut.isEmpty()) << "layer " << mods << ": " << cut.join("; ").toStdString();
        }
        form->showSettingsDialog();
        ASSERT_TRUE(form->settingsDialog());
        const QWidget* tabs = form->settingsDialog()->findChild<QWidget*>("Tabs");
        ASSERT_TRUE(tabs);
        // The caption stands 4 pixels down in an active tab.
        EXPECT_LE(4 + tabs->fontMetrics().height(), tabs->height());
        // Dialog and window are both closed before the next size, so each round opens them afresh
        // with its own font.
        form->settingsDialog()->cancel();
        form->close();
    }
    QApplication::setFont(desktop);
}

} // namespace
