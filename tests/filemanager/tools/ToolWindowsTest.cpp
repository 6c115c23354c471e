// The alarm window, the tip window and the credits window (offscreen), and how the main
// window brings them up: the tip at start-up when asked for, the alarm window from the
// clock and when the alarm rings, the settings dialog without blocking the main window.
#include "FakePrograms.h"
#include "MainWindowFixture.h"
#include "ScriptedPort.h"

#include "settings/Settings.h"
#include "startup/ui/ScreenFit.h"
#include "startup/ui/TitleBar.h"
#include "tools/clock/Clock.h"
#include "tools/credits/Credits.h"
#include "tools/tips/Tips.h"
#include "tools/opening/ToolWindows.h"
#include "tools/credits/ui/About.h"
#include "tools/lists/ui/FastFolders.h"
#include "tools/lists/ui/Opts.h"
#include "tools/clock/ui/SetClock.h"
#include "settings/ui/SettingsDialog.h"
#include "startup/ui/SettingsPeers.h"
#include "tools/tips/ui/Tip.h"

#include "CRegSettings.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace answers;

// Here the windows stand alone on a sandbox state, without a main window. Settings are loaded
// before a test makes its window, and boxes and notices go to the scripted side, where they can be
// compared.
class ToolWindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_tool_window_tests"); }
    ToolWindowsTest()
    {
        // Keeps the run silent; sound requests are still recorded, and the credits test reads
        // them.
        platform::sound::setMuted(true);
        st.Ui = &ui;
        LoadSettings(st);
    }
    Sandbox sb;
    VnState st = sb.state();
    ScriptedUi ui;
};

TEST_F(ToolWindowsTest, TipsStepRoundAndTheBoxIsSavedAtOnce)
{
    ASSERT_EQ(TipTexts().size(), 53);
    EXPECT_TRUE(TipTexts().first().startsWith("    you can select/deselect"));
    EXPECT_EQ(NextTip(53), 1);
    EXPECT_EQ(FirstTip(0.0), 1);
    EXPECT_EQ(FirstTip(0.9999), 53);

    Tip w(st.S, st.TitleBarColour, [this] { SaveSettings(st); });
    EXPECT_EQ(w.windowTitle(), "Tip of the Day");
    EXPECT_TRUE(w.showAtStartup()->isChecked());
    EXPECT_GE(w.currentTip(), 1);
    EXPECT_LE(w.currentTip(), 53);
    w.setCurrentTip(53);
    w.nextButton()->click();
    EXPECT_EQ(w.currentTip(), 1);
    EXPECT_EQ(w.tipText()->text(), TipTexts()[0]);
    w.showAtStartup()->click();
    EXPECT_FALSE(st.S.ShowTipsAtStartUp);
    EXPECT_EQ(StoredSetting("General", "ShowTipsAtStartUp"), "No");
}

// Under a dark desktop scheme (light text on dark faces) the text we draw on our own
// light colours still stands out: the hint on its white area, with and without the
// gradient, and a colour button's caption on a middle grey.
TEST_F(ToolWindowsTest, UnderADarkSchemeOurTextStandsOutFromOurColours)
{
    const QPalette light = QApplication::palette();
    QPalette dark;
    for (auto [role, colour] : {std::pair{QPalette::Window, QColor(0x20, 0x20, 0x20)},
                                {QPalette::Button, QColor(0x30, 0x30, 0x30)},
                                {QPalette::Base, QColor(0x18, 0x18, 0x18)}})
        dark.setColor(role, colour);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, QColor(0xf0, 0xf0, 0xf0));
    QApplication::setPalette(dark);
    const auto luminance = [](QColor c) {
        const auto f = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * f(c.redF()) + 0.7152 * f(c.greenF()) + 0.0722 * f(c.blueF());
    };
    // The best contrast any pixel of the picture has against the one at `at`: text drawn
    // there reaches its full colour in the middle of its strokes.
    const auto bestContrast = [&](const QImage& image, QPoint at) {
        const double b = luminance(image.pixelColor(at));
        double best = 1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const double l = luminance(image.pixelColor(x, y));
                best = std::max(best, (std::max(l, b) + 0.05) / (std::min(l, b) + 0.05));
            }
        return best;
    };
    for (const char* gradient : {"Yes", "No"}) {
        SCOPED_TRACE(gradient);
        st.S.ItemGradientFill.setText(gradient);
        Tip w(st.S, st.TitleBarColour, [this] { SaveSettings(st); });
        w.show();
        QWidget* picture = w.findChild<QWidget*>("Picture1");
        ASSERT_TRUE(picture);
        // The text's own rectangle, against the area just beside it on its first line.
        const QRect r = w.tipText()->geometry();
        ASSERT_GT(r.left(), 2);
        const QImage whole = picture->grab().toImage();
        QImage image = whole.copy(r);
        image.setPixelColor(0, 0, whole.pixelColor(r.left() - 2, r.top() + 4));
        EXPECT_GE(bestContrast(image, QPoint(0, 0)), 4.5);
    }
    SettingsDialog d(st, StandardSettingsPeers(st));
    auto* button = d.findChild<ColourButton*>("Color1");
    ASSERT_TRUE(button);
    button->resize(button->sizeHint());
    for (std::uint32_t grey : {0x808080u, 0x707070u, 0x909090u, 0xFFFFFFu, 0x000000u}) {
        button->setColour(grey);
        const QImage image = button->grab().toImage();
        EXPECT_GE(bestContrast(image, QPoint(image.width() / 2, 2)), 4.5) << std::hex << grey;
    }
    QApplication::setPalette(light);
}

TEST_F(ToolWindowsTest, TheCreditsScrollAndStartAgainAtTheBottom)
{
    ASSERT_EQ(CreditsLines().size(), 28);
    CreditsFrame f = StartCredits(260);
    // A fixed value makes the steps repeatable. The lambda holds r by reference, so changing r
    // later changes what the steps get.
    double r = 0.25;
    const auto random = [&r] { return r; };
    StepCredits(f, 300, 260, random);
    // Each step moves the text up by one.
    EXPECT_EQ(f.offset, 259);
    EXPECT_EQ(f.t, 1);
    EXPECT_EQ(f.red, 214);
    // The burst rises first, then falls.
    const double y1 = f.centreY;
    for (int i = 0; i < 5; ++i)
        StepCredits(f, 300, 260, random);
    // The y axis points down, so a smaller centreY means that the burst has risen.
    EXPECT_LT(f.centreY, y1);
    // Far enough above the window for the text to have passed: the next step starts it from the
    // bottom again, at 259 like the first step.
    f.offset = -601;
    StepCredits(f, 300, 260, random);
    EXPECT_EQ(f.offset, 259);
    // After 51 steps a new burst starts.
    f.t = 51;
    r = 0.75;
    StepCredits(f, 300, 260, random);
    EXPECT_EQ(f.t, 1);
    // The new burst is placed with the changed random value: 0.75 of the width 300 is 225, where
    // 0.25 would give 75.
    EXPECT_EQ(f.centreX, 225);
}

TEST_F(ToolWindowsTest, TheCreditsWindowAnimatesOnlyWhileShown)
{
    About w(st.ui(), st.S);
    EXPECT_EQ(w.version()->text(), "Version 1.00.000");
    EXPECT_EQ(w.eMail()->toolTip(), "Send mail to " + w.eMail()->text());
    EXPECT_FALSE(w.timer()->isActive());
    w.present();
    EXPECT_TRUE(w.timer()->isActive());
    EXPECT_EQ(w.timer()->interval(), 34);
    EXPECT_EQ(platform::sound::recentRequests().value(platform::sound::recentRequests().size() - 1),
              "event:systemstart");
    const double offset = w.credits()->frame().offset;
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.credits()->frame().offset < offset; }, 5000));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.timer()->isActive());
}

TEST_F(ToolWindowsTest, TheAlarmWindowEditsTheAlarm)
{
    // A sound path without a mark is switched on, while a leading "~" switches the message off.
    // The window shows the message without that mark.
    st.S.AlarmSound = "C:\\A.WAV";
    st.S.AlarmMsg = "~Get up";
    st.AlarmBellTag = "07:30:00";
    SetClock w(st);
    w.present(false);
    EXPECT_EQ(w.windowTitle(), "Vandor Alarm Clock");
    EXPECT_EQ(w.alarmTime()->text(), "07:30:00");
    EXPECT_FALSE(w.alarmEnabled()->isChecked());
    EXPECT_TRUE(w.playWave()->isChecked());
    EXPECT_TRUE(w.wavPath()->isEnabled());
    EXPECT_FALSE(w.displayMessage()->isChecked());
    EXPECT_FALSE(w.alarmMsg()->isEnabled());
    EXPECT_EQ(w.alarmMsg()->toPlainText(), "Get up");

    w.playWave()->click();
    // Switched off, the sound keeps its path behind a "!", so the next click can bring it back.
    EXPECT_EQ(st.S.AlarmSound, "!C:\\A.WAV");
    EXPECT_FALSE(w.browseForWav()->isEnabled());
    w.playWave()->click();
    EXPECT_EQ(st.S.AlarmSound, "C:\\A.WAV");
    w.displayMessage()->click();
    EXPECT_EQ(st.S.AlarmMsg, "Get up");
    w.alarmEnabled()->click();
    EXPECT_TRUE(st.AlarmBellVisible);

    // A short time counts as grown at once and is shown grown when the typing ends.
    w.alarmTime()->setFocus();
    w.alarmTime()->selectAll();
    QTest::keyClicks(w.alarmTime(), "8");
    // The tag is updated as the key is typed, before the field itself is rewritten.
    EXPECT_EQ(st.AlarmBellTag, "8:00:00");
    // Raised by hand here; in use it follows Return or the loss of focus.
    emit w.alarmTime()->editingFinished();
    EXPECT_EQ(w.alarmTime()->text(), "8:00:00");

    w.accept();
    EXPECT_FALSE(w.isVisible());
    // Only accept() is followed by a look at the store; until then the edits are checked in st.
    EXPECT_EQ(StoredSetting("Alarms", "AlarmTime"), "8:00:00");
    EXPECT_EQ(StoredSetting("Alarms", "AlarmEnabled"), "Yes");
    EXPECT_EQ(StoredSetting("Alarms", "AlarmSound"), "C:\\A.WAV");
}

// Centred on the screen by the whole frame, whatever the owner's place; one size, so
// nothing to maximise.
TEST_F(ToolWindowsTest, SmallWindowsAreCentredByTheirFrame)
{
    QWidget owner;
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const std::vector<std::pair<const char*, std::function<QDialog*()>>> windows = {
        {"tip", [&] { return new Tip(st.S, st.TitleBarColour, [this] { SaveSettings(st); }, &owner); }},
        {"alarm", [&] { return new SetClock(st, &owner); }},
        {"credits", [&] { return new About(st.ui(), st.S, &owner); }},
        {"fast folders", [&] { return new FastFolders(st.ui(), st.FastFolderList, st.S, st.TitleBarColour,
                                         [this] { SaveSettings(st); }, &owner); }},
        {"menu editor", [&] { return new Opts(st.ui(), st.UserMenuList, st.WindowsFolder, st.TitleBarColour,
                                              [this] { SaveSettings(st); }, &owner); }},
    };
    for (const auto& [what, make] : windows) {
        std::unique_ptr<QDialog> w(make());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get())) << what;
        const QPoint centre = w->frameGeometry().center();
        EXPECT_LE((centre - area.center()).manhattanLength(), 2)
            << what << " centred at " << centre.x() << "," << centre.y();
        // A window manager offers only the buttons asked for: no maximise.
        if (!(w->windowFlags() & Qt::FramelessWindowHint)) {
            EXPECT_TRUE(w->windowFlags() & Qt::CustomizeWindowHint) << what;
            EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint) << what;
        }
        w->close();
    }
}

TEST_F(ToolWindowsTest, AWrongTimeKeepsTheAlarmWindowOpen)
{
    SetClock w(st);
    w.present(false);
    w.alarmTime()->setText("abc");
    // While the text is not a time, the alarm holds a usable one rather than the typed text.
    EXPECT_EQ(st.AlarmBellTag, "12:00:00");
    // Escape does not simply drop the input: the wrong time is reported, the window stays, and a
    // valid time is put back in the field and the tag.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ui.notices, QStringList{"You entered wrong time!"});
    EXPECT_TRUE(ParseClockTime(w.alarmTime()->text()));
    EXPECT_EQ(st.AlarmBellTag, w.alarmTime()->text());
    // Now that the field holds a valid time again, the window may close.
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ToolWindowsTest, ARefusedSystemTimeIsReported)
{
    const QString bin = sb.dir.filePath("bin");
    // A fake program answers in place of the system's time service with this refusal, whose text
    // the box below must repeat.
    writeTimeService(bin, sb.dir.filePath("args"), "Failed to set time: Access denied", 1);
    PathFirst path(bin);

    SetClock w(st);
    w.present(false);
    // Text that is no time is caught in the window itself: no box is scripted for this click.
    w.currentTimeInput()->setText("not a time");
    w.setTimeButton()->click();
    EXPECT_TRUE(ParseClockTime(w.currentTimeInput()->text()));   // the current time put back
    // Month, day, year: a date in proper form, so this request goes on to the service and is
    // refused there.
    w.currentDateInput()->setText("12-24-2026");
    ui.expectBox("The system date was not set.\nFailed to set time: Access denied", "Vandor Alarm Clock",
                 OkOnly, MsgIcon::Exclamation, Ok);
    w.setDateButton()->click();
    EXPECT_TRUE(ui.script.empty());
}

class MainWindowToolsTest : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_tool_window_tests"); }
    MainWindowToolsTest() { platform::sound::setMuted(true); }
    void openWith(const char* tips)
    {
        // A first start writes the defaults; then the test's own value.
        st.Ui = &ui;
        LoadSettings(st);
        st.S.ShowTipsAtStartUp.setText(tips);
        SaveSettings(st);
        openWindow("C:\\");
    }
    ScriptedUi ui;
};

// The main window and a dialog larger than the screen, or placed off it, are shown on it
// (the offscreen screen plays a small one, as at a large scale factor).
TEST_F(MainWindowToolsTest, WindowsFitTheScreenTheyOpenOn)
{
    ScreenFit fit;
    qApp->installEventFilter(&fit);
    st.Ui = &ui;
    LoadSettings(st);
    st.S.ShowTipsAtStartUp = false;
    st.S.WindowPosition.setText("-1920 -1440 30000 24000");   // twips: 2000 x 1600 pixels, off the top left
    SaveSettings(st);
    openWindow("C:\\");
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(form->geometry())) << form->geometry().x() << "," << form->geometry().y()
                                                   << " " << form->width() << "x" << form->height();
    QDialog big(form.get());
    big.resize(screen.width() + 400, screen.height() + 300);
    big.show();
    EXPECT_TRUE(screen.contains(big.geometry()));
    big.hide();
    // Laid out for more room than the screen has: its contents scroll, and its last row
    // can be brought onto the screen.
    QDialog tall(form.get());
    auto* rows = new QVBoxLayout(&tall);
    for (int i = 0; i < 40; ++i) rows->addWidget(new QCheckBox(QStringLiteral("Row %1").arg(i)));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    rows->addWidget(ok);
    rows->setSizeConstraint(QLayout::SetFixedSize);
    ASSERT_GT(tall.sizeHint().height(), screen.height());
    tall.show();
    EXPECT_TRUE(screen.contains(tall.frameGeometry())) << tall.width() << "x" << tall.height();
    auto* scroll = tall.findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    scroll->ensureWidgetVisible(ok);
    const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    EXPECT_TRUE(screen.contains(okOnScreen));
    EXPECT_TRUE(scroll->viewport()->rect().contains(QRect(ok->mapTo(scroll->viewport(), QPoint(0, 0)), ok->size())));
    tall.hide();
    QDialog off;
    off.setGeometry(screen.right() - 20, screen.bottom() - 20, 200, 100);
    off.show();
    EXPECT_TRUE(screen.contains(off.geometry()));
    qApp->removeEventFilter(&fit);
}

// A screen reader hears each key button by its caption and its key, and each window by
// its title.
TEST_F(MainWindowToolsTest, KeyButtonsAndWindowsAreNamed)
{
    openWith("Yes");
    for (int n = 1; n <= 12; ++n) {
        QAccessibleInterface* key = QAccessible::queryAccessibleInterface(form->keyButton(n));
        ASSERT_TRUE(key);
        EXPECT_EQ(key->text(QAccessible::Name), form->keyButton(n)->text().remove('&')) << n;
        EXPECT_FALSE(key->text(QAccessible::Name).isEmpty()) << n;
        EXPECT_EQ(key->text(QAccessible::Description), QString("F%1").arg(n));
    }
    ASSERT_TRUE(form->tipWindow());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->tipWindow())->text(QAccessible::Name),
              "Tip of the Day");
}

TEST_F(MainWindowToolsTest, TheTipComesAtStartUpOnlyWhenAskedFor)
{
    openWith("Yes");
    ASSERT_TRUE(form->tipWindow());
    EXPECT_TRUE(form->tipWindow()->isVisible());
    form->tipWindow()->okButton()->click();
    EXPECT_FALSE(form->tipWindow()->isVisible());
    // The Help menu's command brings it back.
    OpenTipWindow(st.ui());
    EXPECT_TRUE(form->tipWindow()->isVisible());
}

TEST_F(MainWindowToolsTest, NoTipWhenSwitchedOff)
{
    openWith("No");
    // The tip window is not even created, rather than created and hidden.
    EXPECT_FALSE(form->tipWindow());
}

TEST_F(MainWindowToolsTest, TheSettingsDialogLeavesTheMainWindowUsable)
{
    openWith("No");
    OpenSettingsDialog(st.ui());
    SettingsDialog* d = form->settingsDialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form->isEnabled());
    // A change acts on the main window at once.
    d->generalBox("ShowRefresh")->click();
    EXPECT_FALSE(form->titleBar()->butFresh()->isVisible());
    d->generalBox("ShowClock")->click();
    EXPECT_FALSE(form->titleBar()->clock()->isVisible());
    // Saving the window position takes the main window's bounds in twips.
    d->generalBox("WindowPosition")->click();
    const QRect g = form->geometry();
    EXPECT_EQ(st.S.WindowPosition.text(), QString("%1 %2 %3 %4").arg(g.x() * 15).arg(g.y() * 15)
                                       .arg(g.width() * 15).arg(g.height() * 15));
    d->generalBox("WindowPosition")->click();
    EXPECT_EQ(st.S.WindowPosition.text(), "Center");
    d->cancel();
    EXPECT_TRUE(form->titleBar()->butFresh()->isVisible());
    EXPECT_TRUE(form->titleBar()->clock()->isVisible());
}

// The viewer holds the main window disabled while it shows a picture: the modeless
// settings dialog and the alarm window leave that as it is when they close.
TEST_F(MainWindowToolsTest, ClosingTheSettingsOrTheAlarmWindowLeavesADisabledMainWindowSo)
{
    openWith("No");
    form->setEnabled(false);
    OpenSettingsDialog(st.ui());
    ASSERT_TRUE(form->settingsDialog());
    form->settingsDialog()->cancel();
    EXPECT_FALSE(form->isEnabled());
    form->showAlarmWindow(false);
    ASSERT_TRUE(form->alarmWindow());
    form->alarmWindow()->reject();
    EXPECT_FALSE(form->isEnabled());
}

TEST_F(MainWindowToolsTest, TheClockOpensTheAlarmWindowAndTogglesTheBell)
{
    openWith("No");
    QLabel* clock = form->titleBar()->clock();
    EXPECT_EQ(clock->toolTip(), QLocale::system().toString(QDate::currentDate(), "dddd, d MMMM yyyy"));
    // A double click switches the alarm on and the next one off; the bell shows the state and
    // names the time.
    QTest::mouseDClick(clock, Qt::LeftButton);
    EXPECT_TRUE(st.AlarmBellVisible);
    EXPECT_TRUE(form->titleBar()->alarmBell()->isVisible());
    EXPECT_EQ(form->titleBar()->alarmBell()->toolTip(), "Alarm is set for " + st.AlarmBellTag);
    QTest::mouseDClick(clock, Qt::LeftButton);
    EXPECT_FALSE(st.AlarmBellVisible);
    QTest::mousePress(clock, Qt::RightButton);
    ASSERT_TRUE(form->alarmWindow());
    EXPECT_TRUE(form->alarmWindow()->isVisible());
    // Opened by hand, the window does not stay above the others; only the ringing alarm asks for
    // that.
    EXPECT_FALSE(form->alarmWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MainWindowToolsTest, TheAlarmBringsUpItsWindowAtItsSecond)
{
    openWith("No");
    // The "~" switches the message off, so the alarm brings up its window without a message.
    st.S.AlarmMsg = "~quiet";
    st.AlarmBellVisible = true;
    // Two seconds ahead leaves the clock time to meet that second while the test waits, and the
    // limit of 5 seconds covers it.
    st.AlarmBellTag = TimeText24(QTime::currentTime().addSecs(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->alarmWindow() && form->alarmWindow()->isVisible(); }, 5000));
    EXPECT_TRUE(form->alarmWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
    // The window must not appear before the time set.
    EXPECT_GE(QTime::currentTime(), QTime::fromString(st.AlarmBellTag, "HH:mm:ss"));
}

// Its message comes up over the on-top alarm window, and the clock ticks on under it.
TEST_F(MainWindowToolsTest, TheAlarmMessageIsOnTopAndTheClockGoesOn)
{
    openWith("No");
    st.S.AlarmMsg = "Wake up";
    st.AlarmBellVisible = true;
    st.AlarmBellTag = TimeText24(QTime::currentTime().addSecs(2));
    bool asked = false, onTop = false, ticked = false;
    QString text;
    QWidget* owner = nullptr;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        asked = true;
        onTop = bool(box->windowFlags() & Qt::WindowStaysOnTopHint);
        owner = box->parentWidget();
        for (const QLabel* l : box->findChildren<QLabel*>())
            text += l->text();
        QLabel* clock = form->titleBar()->clock();
        const QString before = clock->text();
        ticked = QTest::qWaitFor([&] { return clock->text() != before; }, 3000);
        box->reject();
    });
    poll.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked; }, 8000));
    EXPECT_EQ(text, "Wake up");
    EXPECT_TRUE(onTop);
    // Kept above the alarm window by the window manager too.
    EXPECT_EQ(owner, static_cast<QWidget*>(form->alarmWindow()));
    EXPECT_TRUE(ticked) << "the clock stood still while the message was up";
}

} // namespace
