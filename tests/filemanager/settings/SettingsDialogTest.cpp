// The "Vandor settings" dialog on a sandbox store (offscreen): what it shows of the
// settings, OK writing them, Cancel reading them back, Load Defaults after its question,
// values it refuses before anything is written, its check-box rules and its keys.
#include "MainWindowFixture.h"
#include "ScriptedPort.h"

#include "settings/Settings.h"
#include "settings/SettingsChecks.h"
#include "settings/ui/SettingsDialog.h"
#include "startup/ui/SettingsPeers.h"

#include "CRegSettings.h"
#include "../tools/PictureFixtures.h"
#include "platform/Fs.h"
#include "platform/Sound.h"

#include "../../shared/ChildRun.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <sys/stat.h>

#include <cstdio>

namespace {

using namespace answers;

// The scripted window side, with the colour chooser answered by the test.
struct ChooserUi : ScriptedUi {
    // May be left empty: the override below checks it before calling.
    std::function<ColorDialogAnswer(const ColorDialogRequest&)> colour;
    ColorDialogAnswer runColorDialog(const ColorDialogRequest& r) override
    {
        // With no function set, the default-constructed answer is returned, so a test that does
        // not care about colours needs no setup.
        return colour ? colour(r) : ColorDialogAnswer{};
    }
};

class SettingsDialogTest : public ::testing::Test {
protected:
    // Runs before the first fixture object is made. That order matters because the dialog is a
    // member of the fixture, and a widget can't be constructed before the application object
    // exists.
    static void SetUpTestSuite() { EnsureApplication("vn_settings_dialog_tests"); }
    // The members, the dialog included, are already built when this body runs. The dialog is thus
    // made before the settings are loaded, and what it shows is checked only after a test calls
    // present().
    SettingsDialogTest()
    {
        platform::sound::setMuted(true);
        st.Ui = &ui;
        LoadSettings(st);
        // Saved as well as set, so that a test which calls LoadSettings again, or cancels, still
        // has the setting off.
        st.S.PlaySound = false;
        SaveSettings(st);
        // The lambda reads colourAnswer when the chooser is asked for, not when the fixture is
        // built, so a test can change the answer any time before it presses a colour button.
        ui.colour = [this](const ColorDialogRequest& r) {
            colourAsked = true;
            EXPECT_EQ(r.color, 0u);   // the chooser starts on black
            return colourAnswer;
        };
    }

    // Declaration order matters here: the state is made from the sandbox and the dialog refers to
    // the state. Destruction runs in reverse, so the dialog goes first and the sandbox last.
    Sandbox sb;
    VnState st = sb.state();
    ChooserUi ui;
    SettingsDialog dlg{st, StandardSettingsPeers(st)};
    bool colourAsked = false;
    ColorDialogAnswer colourAnswer{1, 0, 0};   // black, confirmed
};

TEST(SettingsChecks, ColoursAndSizesTheProgramCanUse)
{
    // Exactly three whole numbers from 0 to 255 pass. Extra spaces around and between them do no
    // harm, as " 1  2 3 " shows, while 256, -1, 1.5 and a missing third number are refused.
    const std::pair<const char*, bool> colours[] = {
        {"0 255 255", true}, {" 1  2 3 ", true}, {"256 0 0", false}, {"1 2", false},
        {"a b c", false},    {"1.5 2 3", false}, {"", false},        {"-1 0 0", false},
    };
    for (const auto& [text, ok] : colours)
        EXPECT_EQ(IsColourText(text), ok) << text;
    // Both ends of the range, 6 and 72, are usable, and so is a fraction within it such as 10.5;
    // 5.5 falls just below the range.
    const std::pair<const char*, bool> sizes[] = {
        {"8", true}, {"6", true}, {"72", true}, {"10.5", true},
        {"5.5", false}, {"100", false}, {"big", false}, {"", false},
    };
    for (const auto& [text, ok] : sizes)
        EXPECT_EQ(IsUsableFontSize(text), ok) << text;
}

TEST_F(SettingsDialogTest, ShowsTheSettingsOnEveryPage)
{
    // These values are put in the state only and never saved, so the checks below prove that
    // present() fills the pages from the state and not from the store.
    st.S.ShowHiddenFiles = true;
    st.S.WindowPosition.setText("Maximized");
    // A contradictory pair: panels are set to a gradient while items are not. The panels box
    // depends on the items box, so it has to come up unticked and disabled although its own
    // setting is true.
    st.S.ItemGradientFill = false;
    st.S.GradientFillPanels = true;
    // The leading "!" marks a picture that is remembered but switched off. The dialog shows the
    // path without the mark, leaves the background box unticked and disables the path field.
    st.S.BackGroundPicture = "!c:\\pics\\sky.bmp";
    st.S.Sort.setText("Size");
    st.S.ReverseSort = true;
    st.S.FontSize.setText("12");
    st.S.Pattern = "*.txt;*.doc";
    st.ClockVisible = false;
    dlg.present();
    EXPECT_EQ(dlg.windowTitle(), "Vandor settings");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.isModal());
    EXPECT_TRUE(dlg.generalBox("ShowHiddenFiles")->isChecked());
    EXPECT_FALSE(dlg.generalBox("ShowClock")->isChecked());
    EXPECT_TRUE(dlg.generalBox("WindowPosition")->isChecked());
    EXPECT_FALSE(dlg.generalBox("ItemGradientFill")->isChecked());
    EXPECT_FALSE(dlg.generalBox("GradientFillPanels")->isChecked());
    EXPECT_FALSE(dlg.generalBox("GradientFillPanels")->isEnabled());
    EXPECT_EQ(dlg.pathText("BackGroundPicture")->text(), "c:\\pics\\sky.bmp");
    EXPECT_FALSE(dlg.pathText("BackGroundPicture")->isEnabled());
    EXPECT_FALSE(dlg.backgroundBox()->isChecked());
    EXPECT_EQ(dlg.pathText("Path")->text(), "C:\\PROG\\");
    // Sort options are numbered from 1; option 3 stands for "Size".
    EXPECT_TRUE(dlg.sortOption(3)->isChecked());
    EXPECT_TRUE(dlg.reverseBox()->isChecked());
    EXPECT_EQ(dlg.sizeList()->currentText(), "12");
    EXPECT_EQ(dlg.fontList()->currentText(), st.S.Font);
    EXPECT_EQ(dlg.patternText()->text(), "*.txt;*.doc");
    // The text is 11 characters long (5 + 1 + 5), so the cursor stands at its end.
    EXPECT_EQ(dlg.patternText()->cursorPosition(), 11);
    EXPECT_EQ(dlg.colourButton(3)->colour(), st.S.Cursor.value());
    // An open settings dialog must not make the state count as busy, in keeping with its not being
    // modal.
    EXPECT_FALSE(st.busy());
}

// A hand-edited value shows as the program reads it, and OK writes it back as it was
// stored unless its box was clicked.
TEST_F(SettingsDialogTest, OddStoredFlagsShowAsTheyAreReadAndStayAsStored)
{
    const struct {
        const char* setting;
        const char* stored;
        bool ticked;
    } cases[] = {
        {"SlideMenu", "yes ", true},          // on unless "No"
        {"PlaySound", "off", true},
        {"ItemGradientFill", "NO", true},
        {"ShowHiddenFiles", "yes ", false},   // on only when "Yes"
        {"ShowSeconds", "1", false},
    };
    // The raw text goes straight into the store, past SaveSettings, because the flags held in the
    // state could not be given spellings such as "yes " this way.
    CRegSettings reg;
    reg.Key = "Software\\Vandor";
    // ShowSeconds is kept under "Alarms", the other four flags under "General".
    const auto section = [](const char* name) { return QString(name) == "ShowSeconds" ? "Alarms" : "General"; };
    for (const auto& c : cases)
        reg.SaveSetting(section(c.setting), c.setting, c.stored);
    LoadSettings(st);
    dlg.present();
    for (const auto& c : cases)
        EXPECT_EQ(dlg.generalBox(c.setting)->isChecked(), c.ticked) << c.setting;
    // "yes " was read as off, so this one click turns the flag on and OK stores a proper "Yes".
    // The other four boxes are not touched, and their odd text must survive the same OK.
    dlg.generalBox("ShowHiddenFiles")->click();
    dlg.ok();
    for (const auto& c : cases)
        EXPECT_EQ(StoredSetting(section(c.setting), c.setting),
                  QString(c.setting) == "ShowHiddenFiles" ? QString("Yes") : QString(c.stored))
            << c.setting;
}

TEST_F(SettingsDialogTest, OkWritesTheChangesAndClosesTheDialog)
{
    dlg.present();
    EXPECT_FALSE(dlg.trashBox()->isChecked());   // deleting for good, as ever, until asked
    dlg.trashBox()->click();
    EXPECT_TRUE(st.S.DeleteToTrash);
    dlg.generalBox("ShowHiddenFiles")->click();
    // Colour button 6 edits the file name colour. The fixture's answer is a confirmed black, hence
    // "0 0 0" in the setting and 0 in the colour derived from it.
    dlg.colourButton(6)->clicked();
    EXPECT_TRUE(colourAsked);
    EXPECT_EQ(st.S.Filename.text(), "0 0 0");
    EXPECT_EQ(st.FileColour, 0u);   // applied at once
    dlg.patternText()->setText("*.txt");
    // Option 1 is "Name".
    dlg.sortOption(1)->click();
    dlg.pathText("TextEditor")->setText("C:\\TOOLS\\ED");
    dlg.ok();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(StoredSetting("General", "ShowHiddenFiles"), "Yes");
    EXPECT_EQ(StoredSetting("Colors", "Filename"), "0 0 0");
    EXPECT_EQ(StoredSetting("General", "Pattern"), "*.txt");
    EXPECT_EQ(StoredSetting("General", "Sort"), "Name");
    EXPECT_EQ(StoredSetting("Paths", "TextEditor"), "C:\\TOOLS\\ED");
    EXPECT_EQ(StoredSetting("General", "DeleteToTrash"), "Yes");
}

TEST_F(SettingsDialogTest, CancelReadsTheStoreBack)
{
    dlg.present();
    dlg.generalBox("ShowRefresh")->click();
    EXPECT_FALSE(st.S.ShowRefresh);   // in effect at once
    dlg.generalBox("ShowClock")->click();
    EXPECT_FALSE(st.ClockVisible);
    dlg.colourButton(3)->clicked();
    EXPECT_EQ(st.S.Cursor.text(), "0 0 0");
    // This value does not belong to the dialog. It is changed in the state without being saved, so
    // a Cancel that read back the whole store would lose it; the check for 150 below guards
    // against that.
    st.EntryWidth = 150;   // dragged on the main window meanwhile
    dlg.cancel();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(st.S.ShowRefresh);
    EXPECT_TRUE(st.ClockVisible);
    // "0 255 0" is what the fixture's constructor saved. The colour derived from the text has to
    // be worked out again too, or the screen would keep the black that was dropped.
    EXPECT_EQ(st.S.Cursor.text(), "0 255 0");
    EXPECT_EQ(st.CursorColour, ColourFromSetting("0 255 0"));
    EXPECT_EQ(StoredSetting("General", "ShowRefresh"), "Yes");
    EXPECT_EQ(st.EntryWidth, 150);
    // Opened again, it shows the store's values.
    dlg.present();
    EXPECT_TRUE(dlg.generalBox("ShowRefresh")->isChecked());
}

TEST_F(SettingsDialogTest, LoadDefaultsAsksFirst)
{
    // Values that differ from the defaults are stored first, so that a "No" which leaves them and
    // a "Yes" which replaces them can be told apart.
    st.S.Cursor.setText("1 2 3");
    st.FastFolderList[0] = "C:\\PROG\\";
    SaveSettings(st);
    dlg.present();
    const QString question = "Are you sure you want to load Vandor default settings?\n\rCurrent settings will be terminated.";
    // The expected box and its answer are queued before the call that raises it. The first round
    // answers No and the stored colour must stay; the second answers Yes.
    ui.expectBox(question, "Load default settings?", YesNo, Q, No);
    dlg.loadDefaults();
    EXPECT_EQ(StoredSetting("Colors", "Cursor"), "1 2 3");
    ui.expectBox(question, "Load default settings?", YesNo, Q, Yes);
    dlg.loadDefaults();
    // An empty script proves that both queued questions were really asked.
    EXPECT_TRUE(ui.script.empty());
    EXPECT_EQ(StoredSetting("Colors", "Cursor"), "0 255 0");
    // The fast folder saved above is gone as well: defaults replace the folder list, not only
    // colours and flags.
    EXPECT_EQ(StoredSetting("Fast Folders", "Count"), "0");
    EXPECT_EQ(dlg.colourButton(3)->colour(), ColourFromSetting("0 255 0"));
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(SettingsDialogTest, UnusableValuesAreRefusedBeforeAnythingIsWritten)
{
    sb.makeFolder("pics");
    sb.makeFile("pics/not-a-picture.bmp", "text");
    // One row per refusal: a label for failure messages, the change that spoils one value, and the
    // exact text and title of the box expected at OK.
    const struct {
        const char* what;
        std::function<void()> change;
        const char *text, *title;
    } cases[] = {
        {"size", [&] { dlg.sizeList()->setCurrentText("100"); },
         "The font size \"100\" can't be used. Please choose a size from 6 to 72.", "Vandor settings"},
        {"colour", [&] { st.S.Panels.setText("white"); },
         "Panels color \"white\" is not three numbers from 0 to 255.", "Vandor settings"},
        {"picture", [&] {
             // The box is ticked first, since the picture is switched off at the start and a path
             // that is not in use would not put the check to the test.
             dlg.backgroundBox()->click();
             dlg.pathText("BackGroundPicture")->setText("C:\\pics\\missing.bmp");
         },
         "Can't find the background picture C:\\pics\\missing.bmp.", "Vandor settings"},
        {"no picture", [&] {
             dlg.backgroundBox()->click();
             dlg.pathText("BackGroundPicture")->setText("C:\\pics\\not-a-picture.bmp");
         },
         "The background picture C:\\pics\\not-a-picture.bmp is not a picture Vandor can show.",
         "Vandor settings"},
        {"path", [&] { dlg.pathText("Path")->setText("C:\\NOWHERE\\"); },
         "Vandor path is not set.\n\rPlease enter program path.", "No path specified"},
    };
    for (const auto& c : cases) {
        LoadSettings(st);
        dlg.present();
        // A perfectly valid change made beside the bad one. If OK wrote settings one by one until
        // it met the bad value, this flag would reach the store; the check for "No" below shows
        // that nothing did.
        dlg.generalBox("ShowHiddenFiles")->click();
        c.change();
        ui.expectBox(c.text, c.title, OkOnly, MsgIcon::Exclamation, Ok);
        dlg.ok();
        EXPECT_TRUE(ui.script.empty()) << c.what;
        EXPECT_TRUE(dlg.isVisible()) << c.what;
        EXPECT_EQ(StoredSetting("General", "ShowHiddenFiles"), "No") << c.what;
        // Drops the changes of this round and closes the dialog, so the next row starts from the
        // stored settings.
        dlg.cancel();
    }

    // A picture whose name is not UTF-8 is read by its own bytes, and taken.
    const QByteArray host = QFile::encodeName(sb.host("pics")) + "/sky\xff.bmp";
    FILE* f = std::fopen(host.constData(), "wb");
    ASSERT_TRUE(f);
    const QByteArray picture = fixtures::bmp(4, 4);
    std::fwrite(picture.constData(), 1, std::size_t(picture.size()), f);
    std::fclose(f);
    LoadSettings(st);
    dlg.present();
    dlg.backgroundBox()->click();
    // The field holds text, so the name is typed in its display form, from which OK has to find
    // the file with the original bytes.
    dlg.pathText("BackGroundPicture")->setText("C:\\pics\\" + platform::fs::displayName("sky\xff.bmp"));
    // Forgets the boxes of the refused rows above, so that the list can only hold what this OK
    // raises.
    ui.boxes.clear();
    dlg.ok();
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join(" | ").toStdString();
    EXPECT_FALSE(dlg.isVisible());
}

// A background picture that cannot be shown at OK is emptied and unticked, and the dialog
// stays open; a FIFO named as the picture is looked at without waiting for a writer (in
// a child with a deadline, so that a wait fails the test).
TEST_F(SettingsDialogTest, APictureThatCannotBeShownIsEmptiedAndUnticked)
{
    sb.makeFolder("pics");
    sb.makeFile("pics/not-a-picture.bmp", "text");
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(sb.host("pics/pipe.bmp")).constData(), 0600), 0);
    for (const char* pic : {"C:\\pics\\not-a-picture.bmp", "C:\\pics\\pipe.bmp"}) {
        SCOPED_TRACE(pic);
        const childrun::Outcome out = childrun::run([&] {
            dlg.present();
            dlg.backgroundBox()->click();
            dlg.pathText("BackGroundPicture")->setText(pic);
            ui.expectBox(QString("The background picture ") + pic + " is not a picture Vandor can show.",
                         "Vandor settings", OkOnly, MsgIcon::Exclamation, Ok);
            dlg.ok();
            EXPECT_TRUE(ui.script.empty());
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(st.S.BackGroundPicture, "");
            EXPECT_FALSE(dlg.backgroundBox()->isChecked());
            EXPECT_EQ(dlg.pathText("BackGroundPicture")->text(), "");
            EXPECT_FALSE(dlg.pathText("BackGroundPicture")->isEnabled());
            // Failed expectations inside the child are not counted by the parent's test run, so
            // they are passed on as exit code 1 and checked below.
            return ::testing::Test::HasFailure() ? 1 : 0;
        });
        // Tested before the exit code, which means something only for a child that ended by
        // itself.
        ASSERT_TRUE(out.finished) << "the check waited on the FIFO";
        EXPECT_EQ(out.code, 0);
    }
}

TEST_F(SettingsDialogTest, GradientBoxesAndTheBackgroundSwitch)
{
    st.S.BackGroundPicture = "!c:\\pics\\sky.bmp";
    dlg.present();
    QCheckBox* objects = dlg.generalBox("ItemGradientFill");
    QCheckBox* panels = dlg.generalBox("GradientFillPanels");
    // The rest of the test needs the panels box ticked at the start, otherwise seeing it unticked
    // later would prove nothing.
    ASSERT_TRUE(panels->isChecked());
    objects->click();
    EXPECT_FALSE(panels->isEnabled());
    EXPECT_FALSE(panels->isChecked());
    EXPECT_FALSE(st.S.GradientFillPanels);
    // Ticking the items box again only enables the panels box. Its tick was cleared together with
    // the setting and does not come back.
    objects->click();
    EXPECT_TRUE(panels->isEnabled());
    EXPECT_FALSE(panels->isChecked());

    dlg.backgroundBox()->click();
    EXPECT_EQ(st.S.BackGroundPicture, "c:\\pics\\sky.bmp");
    EXPECT_TRUE(dlg.pathText("BackGroundPicture")->isEnabled());
    // Switching off puts the "!" back in front of the path instead of dropping it, so the picture
    // can be switched on again.
    dlg.backgroundBox()->click();
    EXPECT_EQ(st.S.BackGroundPicture, "!c:\\pics\\sky.bmp");
    dlg.backgroundBox()->click();
    // Emptying the path counts as switching the background off: the box loses its tick and the
    // browse button is disabled.
    dlg.pathText("BackGroundPicture")->clear();
    EXPECT_FALSE(dlg.backgroundBox()->isChecked());
    EXPECT_FALSE(dlg.browseButton("BackGroundPicture")->isEnabled());
}

TEST_F(SettingsDialogTest, AColourChooserCancelledChangesNothing)
{
    dlg.present();
    colourAnswer = {0, 0, 0};   // cancelled
    const QString before = st.S.TitleBar.text();
    dlg.colourButton(1)->clicked();
    EXPECT_TRUE(colourAsked);
    EXPECT_EQ(st.S.TitleBar.text(), before);
    EXPECT_EQ(dlg.colourButton(1)->colour(), ColourFromSetting(before));
}

TEST_F(SettingsDialogTest, AccessKeysPagesAndEscape)
{
    dlg.present();
    // Keyboard focus needs an active window, and offscreen nobody clicks on the dialog to make it
    // one.
    QApplication::setActiveWindow(&dlg);
    const bool box = st.S.ShowUnderCursor;
    // The letter alone, without Alt, works the box on the first page.
    QTest::keyClick(&dlg, Qt::Key_B);
    EXPECT_NE(st.S.ShowUnderCursor, box);
    QTest::keyClick(&dlg, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dlg.currentPage(), 1);
    dlg.changePage(3);
    EXPECT_EQ(dlg.currentPage(), 3);
    // Focus is put on option 5 so that the digit key has to move the choice to option 3, "Size".
    dlg.sortOption(5)->setFocus();
    QTest::keyClick(&dlg, Qt::Key_3);
    EXPECT_EQ(st.S.Sort.text(), "Size");
    // Pages are numbered 0 to 3, so going forward from page 3 wraps round to page 0.
    QTest::keyClick(&dlg, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dlg.currentPage(), 0);
    // Escape confirms like OK.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(StoredSetting("General", "Sort"), "Size");
    EXPECT_EQ(StoredSetting("General", "ShowUnderCursor"), st.S.ShowUnderCursor.text());
}

TEST_F(SettingsDialogTest, TheProgramPathIsChosenWhereVnLies)
{
    dlg.present();
    // One answer for each press of the browse button. The first folder holds no vn and is refused
    // with a box, leaving the cleared field empty; the second is taken and gets its closing
    // backslash.
    ui.folderAnswers = {"C:\\", "C:\\PROG"};
    ui.expectBox("Can't find vn in C:\\", "Vandor", OkOnly, MsgIcon::None, Ok);
    dlg.pathText("Path")->clear();
    dlg.browseButton("Path")->click();
    EXPECT_EQ(dlg.pathText("Path")->text(), "");
    dlg.browseButton("Path")->click();
    EXPECT_EQ(dlg.pathText("Path")->text(), "C:\\PROG\\");
    EXPECT_EQ(ui.browseTitles, QStringList({"Locate Vandor path:", "Locate Vandor path:"}));
    // The chosen path is in the state at once, without OK.
    EXPECT_EQ(st.S.Path, "C:\\PROG\\");
}

} // namespace
