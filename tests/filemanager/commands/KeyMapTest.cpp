// The keyboard map: the cursor keys' arithmetic on model panels of known size, the panel
// switch, Insert, quick search, the prompt characters, the drive chooser, the menu keys,
// the Ctrl and Alt commands and the recovery from a vanished folder.
#include "KeysFixture.h"
#include "SandboxFiles.h"

#include "platform/Fs.h"

#include <QDir>

namespace {

// Sends key codes to the keyboard map and then checks the shared state st and what the fixture
// recorded in ui: prompt text, info lines, message boxes, pointer moves and window calls. Model
// panels of a chosen size serve where only positions and counts matter; tests about real folders
// create them in the sandbox first and then read them, because a listing does not notice files
// made later. The cursor table calls CursorKey directly, while the other tests mostly go through
// press(), which takes a key code and the modifiers held. The drive tests build on a sandbox with
// at least the drives C and D.
const QString kFirstLine = "\r\n";

// --- the platform's keys --------------------------------------------------------------

TEST(ClassicKeys, QtKeysBecomeTheClassicCodes)
{
    // The classic codes name a key, not the character on it. So - and _ both give 189, and the
    // shifted ! and ) give 49 and 48, the codes of the digits 1 and 0 they share a key with on a
    // US keyboard. What Shift was doing has to travel separately, through ClassicShift.
    const struct {
        int qt;
        // One Qt key can stand for two physical keys: Key_Minus gives 109 on the keypad and 189 on
        // the main block, and Key_Plus gives 107 on the keypad but no code elsewhere.
        bool keypad;
        // 0 means the key has no classic code, as for F13.
        int code;
    } cases[] = {
        {Qt::Key_Backspace, false, 8},  {Qt::Key_Tab, false, 9},      {Qt::Key_Return, false, 13},
        {Qt::Key_Enter, true, 13},      {Qt::Key_Escape, false, 27},  {Qt::Key_Space, false, 32},
        {Qt::Key_PageUp, false, 33},    {Qt::Key_PageDown, false, 34}, {Qt::Key_End, false, 35},
        {Qt::Key_Home, false, 36},      {Qt::Key_Left, false, 37},    {Qt::Key_Up, false, 38},
        {Qt::Key_Right, false, 39},     {Qt::Key_Down, false, 40},    {Qt::Key_Insert, false, 45},
        {Qt::Key_Delete, false, 46},    {Qt::Key_0, false, 48},       {Qt::Key_9, false, 57},
        {Qt::Key_A, false, 65},         {Qt::Key_Z, false, 90},       {Qt::Key_Menu, false, 93},
        {Qt::Key_Asterisk, true, 106},  {Qt::Key_Plus, true, 107},    {Qt::Key_Minus, true, 109},
        {Qt::Key_F1, false, 112},       {Qt::Key_F12, false, 123},    {Qt::Key_Minus, false, 189},
        {Qt::Key_Underscore, false, 189}, {Qt::Key_Period, false, 190}, {Qt::Key_Slash, false, 191},
        {Qt::Key_Question, false, 191}, {Qt::Key_QuoteLeft, false, 192}, {Qt::Key_AsciiTilde, false, 192},
        {Qt::Key_Backslash, false, 220}, {Qt::Key_Exclam, false, 49}, {Qt::Key_ParenRight, false, 48},
        {Qt::Key_7, true, 103},         {Qt::Key_Alt, false, 18},     {Qt::Key_Shift, false, 16},
        {Qt::Key_Plus, false, 0},       {Qt::Key_F13, false, 0},
    };
    // A failure prints the Qt value in hex, because Qt numbers its non-character keys from
    // 0x01000000 and they are hard to recognise in decimal.
    for (const auto& c : cases)
        EXPECT_EQ(ClassicKeyCode(c.qt, c.keypad), c.code) << std::hex << c.qt;
    // Qt adds KeypadModifier to keypad keys. It must drop out here, or a comparison of the result
    // with ModShift would fail for keypad keys.
    EXPECT_EQ(ClassicShift(Qt::ShiftModifier | Qt::KeypadModifier), ModShift);
    EXPECT_EQ(ClassicShift(Qt::ControlModifier | Qt::AltModifier), ModCtrl | ModAlt);
    EXPECT_EQ(ClassicShift(Qt::NoModifier), 0);
}

// --- the cursor keys --------------------------------------------------------------------

// Panels of 4 rows and 3 whole columns: 12 labels, L = 11.
struct CursorCase {
    const char* what;
    // With 4 rows, 30 entries fill 8 columns, so the last page starts at column 5 and the last
    // entry, 29, stands on slot 29 - 5 * 4 = 9. With 100 entries there are 25 columns, the last
    // page starts at column 22 and entry 99 stands on slot 11.
    int entries;
    int key;
    // A position is a pair: the column scrolled to the left edge and the label the cursor is on.
    // The entry is firstColumn * 4 + slot, so column 1 with slot 8 is entry 12.
    std::int64_t firstColumn, slot;       // before
    std::int64_t wantFirst, wantSlot;     // after
    // The expected return value of CursorKey. False goes with a position that stays as it was.
    bool moves;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print the parameter
// in a failure, so it has to stay in the same namespace as CursorCase. Without it the struct would
// be shown as raw bytes.
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.what; }

// KeysTest supplies the panels and the recordings, so only the parameter interface is added here;
// deriving from TestWithParam as well would bring in a second testing::Test base.
class CursorKeys : public KeysTest, public ::testing::WithParamInterface<CursorCase> {};

// The row's start position is written straight into the panel, one key is sent, and the resulting
// position is compared. Scrolling and moving are thus tested apart from the keys that would
// normally lead to that position.
TEST_P(CursorKeys, FollowTheTable)
{
    const CursorCase& c = GetParam();
    model(1, c.entries, 4, 3);
    // The expected positions hold for 12 labels alone, so another layout stops the test here
    // instead of producing misleading mismatches.
    ASSERT_EQ(panel().View.SlotCount, 12);
    panel().FirstColumn = c.firstColumn;
    panel().CursorSlot = c.slot;
    // The frame is put on the same slot as the cursor by hand, because writing CursorSlot directly
    // does not move it. The later check on FrameSlot then shows that the key itself moved the
    // frame.
    panel().View.FrameSlot = c.slot;
    panel().View.CursorBar = true;
    // Lines written while the model was set up would otherwise satisfy the check that the key
    // updated the info line.
    ui.infoHistory[1].clear();
    EXPECT_EQ(CursorKey(st, c.key), c.moves);
    EXPECT_EQ(panel().FirstColumn, c.wantFirst);
    EXPECT_EQ(panel().CursorSlot, c.wantSlot);
    EXPECT_TRUE(panel().View.CursorBar);
    if (c.moves) {
        EXPECT_EQ(panel().View.FrameSlot, c.wantSlot);
        EXPECT_FALSE(ui.infoHistory[1].isEmpty());   // the info line followed
        EXPECT_LE(cursorEntry(), c.entries - 1);
    }
}

// Examples by entry number: Down on 0/11 goes from entry 11 to 12, which is 1/8 after scrolling
// one column. Right on 5/6 would go from 26 to 30, past the end, and stops on 29. PgDn from column
// 20 would reach 23, but the last page starts at 22, so it stops there and keeps slot 2.
const CursorCase kCursorCases[] = {
    {"Down moves one slot", 30, KeyDown, 0, 0, 0, 1, true},
    {"Down on the last label scrolls to the top row of the new last column", 30, KeyDown, 0, 11, 1, 8, true},
    {"Down on the last entry does nothing", 30, KeyDown, 5, 9, 5, 9, false},
    {"Up moves one slot", 30, KeyUp, 0, 5, 0, 4, true},
    {"Up on slot 0 scrolls back to the bottom row", 30, KeyUp, 1, 0, 0, 3, true},
    {"Up on the first entry does nothing", 30, KeyUp, 0, 0, 0, 0, false},
    {"Left on the first entry does nothing", 30, KeyLeft, 0, 0, 0, 0, false},
    {"Left in the first column goes to slot 0", 30, KeyLeft, 0, 2, 0, 0, true},
    {"Left in the first visible column scrolls and keeps the row", 30, KeyLeft, 2, 2, 1, 2, true},
    {"Left in a later column goes one column back", 30, KeyLeft, 0, 9, 0, 5, true},
    {"Right goes one column on", 30, KeyRight, 0, 1, 0, 5, true},
    {"Right in the last column scrolls one column", 30, KeyRight, 0, 9, 1, 9, true},
    {"Right past the last entry stops on it", 30, KeyRight, 5, 6, 5, 9, true},
    {"Right in the last column of the last page goes to the last entry", 30, KeyRight, 5, 8, 5, 9, true},
    {"Right on the last entry does nothing", 30, KeyRight, 5, 9, 5, 9, false},
    {"Home scrolls back to the first entry", 30, KeyHome, 2, 5, 0, 0, true},
    {"Home on the first entry does nothing", 30, KeyHome, 0, 0, 0, 0, false},
    {"End puts the last entry in the last visible column", 30, KeyEnd, 0, 0, 5, 9, true},
    {"End when everything fits", 10, KeyEnd, 0, 0, 0, 9, true},
    {"End on the last entry does nothing", 30, KeyEnd, 5, 9, 5, 9, false},
    {"PgDn scrolls one screen and keeps the slot", 100, KeyPageDown, 0, 2, 3, 2, true},
    {"PgDn near the end shows the last page", 100, KeyPageDown, 20, 2, 22, 2, true},
    {"PgDn on the last page goes to the last entry", 100, KeyPageDown, 22, 2, 22, 11, true},
    {"PgDn on the last entry does nothing", 100, KeyPageDown, 22, 11, 22, 11, false},
    {"PgUp scrolls one screen back", 100, KeyPageUp, 10, 3, 7, 3, true},
    {"PgUp on the first screen shows the first column", 100, KeyPageUp, 2, 3, 0, 3, true},
    {"PgUp in the first column goes to slot 0", 100, KeyPageUp, 0, 3, 0, 0, true},
    {"PgUp on the first entry does nothing", 100, KeyPageUp, 0, 0, 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Table, CursorKeys, ::testing::ValuesIn(kCursorCases),
                         [](const ::testing::TestParamInfo<CursorCase>& i) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the sentences in the what field cannot serve. The number
                             // is the row's index, and a row inserted in the middle renumbers
                             // those after it.
                             return "case" + std::to_string(i.index);
                         });

TEST_F(KeysTest, CursorKeysReachTheMapWithoutModifiersOnly)
{
    model(1, 30, 4, 3);
    EXPECT_TRUE(press(KeyDown));
    EXPECT_EQ(panel().CursorSlot, 1);
    press(KeyDown, ModShift);   // Shift+Down is not in the map
    EXPECT_EQ(panel().CursorSlot, 1);
    press(KeyEnd);
    EXPECT_EQ(cursorEntry(), 29);
}

TEST_F(KeysTest, AnEmptyPanelIgnoresTheCursorKeys)
{
    // An empty panel is not an empty list: it has one entry whose name is a null QString and whose
    // size is -1. The cursor stays on slot 0, and Insert must not select that placeholder.
    panel().Record = PanelRecord{{QString()}, {-1}, -1};
    for (int key : {KeyDown, KeyUp, KeyLeft, KeyRight, KeyHome, KeyEnd, KeyPageDown, KeyPageUp}) {
        EXPECT_FALSE(CursorKey(st, key)) << key;
        EXPECT_EQ(panel().CursorSlot, 0);
    }
    press(KeyInsert);
    EXPECT_EQ(panel().selectedCount(), 0);
}

// --- the panel switch -------------------------------------------------------------------

TEST_F(KeysTest, TabMakesTheOtherPanelActiveWithItsCursorAndFolder)
{
    sb.makeFolder("A");
    sb.makeFolder("B");
    read(1, "C:\\A\\");
    read(2, "C:\\B\\");
    ui.prompts.clear();
    EXPECT_TRUE(press(KeyTab));
    EXPECT_EQ(st.ActivePanel, 2);
    EXPECT_FALSE(panel(1).View.CursorBar);
    EXPECT_FALSE(panel(1).View.FrameVisible);
    EXPECT_TRUE(panel(2).View.CursorBar);
    EXPECT_TRUE(panel(2).View.FrameVisible);
    // The process's current folder follows the active panel, given here without the trailing
    // backslash that PanelPath carries.
    EXPECT_EQ(platform::fs::currentFolder(), "C:\\B");
    ASSERT_FALSE(ui.prompts.empty());
    EXPECT_EQ(ui.prompts.back(), std::make_pair(2, QString()));
    EXPECT_EQ(ui.window.windowFocus, 1);
    // The cursor is on the parent entry, whose line names the folder above. Matching the line
    // break too makes sure the path ends there; without it a longer path such as C:\B would pass
    // as well.
    EXPECT_TRUE(ui.info[2].startsWith("Move to C:\\" + kFirstLine)) << ui.info[2].toStdString();
    press(KeyTab);
    EXPECT_EQ(st.ActivePanel, 1);
}

// The switch itself still happens, but there is no entry to put a cursor on, so the cursor bar
// stays off and the text saying the drive is empty is left standing.
TEST_F(KeysTest, TabIntoAnEmptyPanelChangesNothingElse)
{
    model(1, 10, 4, 3);
    panel(2).Record = PanelRecord{{QString()}, {-1}, -1};
    ui.info[2] = "Drive D: is empty";
    ui.prompts.clear();
    press(KeyTab);
    EXPECT_EQ(st.ActivePanel, 2);
    EXPECT_FALSE(panel(2).View.CursorBar);
    EXPECT_EQ(ui.info[2], "Drive D: is empty");
    EXPECT_TRUE(ui.prompts.empty());
    EXPECT_EQ(ui.window.windowFocus, 0);
}

// --- Insert -----------------------------------------------------------------------------

class Insert : public KeysTest {
protected:
    // The files must exist before the panel is read. Their sizes of 1 and 2 bytes make the totals
    // 1, 2 and 3 distinct, so a wrong file in the selection shows in the byte count. If the
    // assertion fails, GoogleTest skips the test body.
    void SetUp() override
    {
        sb.makeFolder("W");
        sb.makeFolder("W/SUB");
        sb.makeFile("W/A.TXT", "1");
        sb.makeFile("W/B.TXT", "22");
        read(1, "C:\\W\\");
        ASSERT_EQ(panel().Record.Names.size(), 4u);   // .., SUB, A.TXT, B.TXT
    }
};

// The parent entry can't be selected, yet the key counts as handled and moves on, so repeated
// presses run down the list from the top.
TEST_F(Insert, OnTheParentEntryOnlyMovesDown)
{
    EXPECT_TRUE(press(KeyInsert));
    EXPECT_EQ(panel().selectedCount(), 0);
    EXPECT_EQ(cursorCaption(), "SUB");
}

TEST_F(Insert, SelectsAndMovesDownWithInsMovesDown)
{
    cursorTo("A.TXT");
    press(KeyInsert);
    EXPECT_EQ(panel().selectedCount(), 1);
    EXPECT_EQ(panel().selectedBytes(), 1);
    EXPECT_EQ(cursorCaption(), "B.TXT");
    EXPECT_TRUE(panel().isSelected(indexOf("A.TXT")));
    // The line already describes the entry the cursor moved to, B.TXT with 2 bytes, while the
    // total counts A.TXT, the one just selected.
    EXPECT_TRUE(ui.info[1].startsWith("B.TXT   2,    1 byte in 1 selected file\r\n"))
        << ui.info[1].toStdString();
    // On the last entry: toggled, the info line updated, the cursor stays.
    press(KeyInsert);
    EXPECT_EQ(cursorCaption(), "B.TXT");
    EXPECT_EQ(panel().selectedCount(), 2);
    EXPECT_EQ(panel().selectedBytes(), 3);
    EXPECT_TRUE(ui.info[1].startsWith("B.TXT   2,    3 bytes in 2 selected files\r\n"));
    press(KeyInsert);
    EXPECT_EQ(panel().selectedCount(), 1);
    EXPECT_EQ(panel().selectedBytes(), 1);
    EXPECT_FALSE(panel().isSelected(indexOf("B.TXT")));
}

TEST_F(Insert, WithoutInsMovesDownTogglesInPlace)
{
    st.S.InsMovesDown = false;
    cursorTo("A.TXT");
    press(KeyInsert, ModShift | ModCtrl);   // Insert takes any modifiers
    EXPECT_EQ(cursorCaption(), "A.TXT");
    EXPECT_TRUE(ui.info[1].startsWith("A.TXT   1,    1 byte in 1 selected file\r\n"));
    press(KeyInsert);
    EXPECT_EQ(panel().selectedCount(), 0);
    // With nothing selected the total disappears from the line altogether instead of showing zero
    // files.
    EXPECT_TRUE(ui.info[1].startsWith("A.TXT   1\r\n"));
}

// --- quick search -----------------------------------------------------------------------

TEST_F(KeysTest, AltLettersJumpToTheFirstEntryWithThatBeginning)
{
    PanelRecord& r = panel().Record;
    model(1, 1, 4, 3);
    r.Names = {"..", "aa", "Abc", "abd", "b"};
    // Sizes runs parallel to Names, so it has to be given the same length before the panel is
    // drawn.
    r.Sizes.assign(5, -1);
    DrawPanel(st, 1);
    press(KeyAlt, ModAlt);
    // The text grows with each letter and is matched against the beginnings without regard to
    // case: A finds aa, AB finds Abc and ABD finds abd. Backspace shortens it to AB and searches
    // again from the top, which returns to Abc.
    press('A', ModAlt);
    EXPECT_EQ(cursorCaption(), "aa");
    EXPECT_EQ(st.Keys.QuickSearch[1], "A");
    EXPECT_EQ(ui.window.quickText, "A");
    EXPECT_TRUE(ui.window.quickVisible);
    press('B', ModAlt);
    EXPECT_EQ(cursorCaption(), "Abc");
    EXPECT_EQ(st.Keys.QuickSearch[1], "AB");
    press('D', ModAlt);
    EXPECT_EQ(cursorCaption(), "abd");
    press(KeyBack, ModAlt);
    EXPECT_EQ(st.Keys.QuickSearch[1], "AB");
    EXPECT_EQ(cursorCaption(), "Abc");
    // Releasing Alt ends the search: the text is forgotten and the label hidden, but the cursor is
    // not checked to move back.
    PanelKeyUp(st, KeyAlt, 0);
    EXPECT_EQ(st.Keys.QuickSearch[1], "");
    EXPECT_FALSE(ui.window.quickVisible);
    EXPECT_EQ(ui.window.quickText, "");
}

TEST_F(KeysTest, QuickSearchEndsAtOnceWhenTheMatchIsOnSlotZero)
{
    model(1, 1, 4, 3);
    PanelRecord& r = panel().Record;
    r.Names = {"alpha", "beta"};
    r.Sizes.assign(2, -1);
    DrawPanel(st, 1);
    press('A', ModAlt);
    EXPECT_EQ(panel().CursorSlot, 0);
    EXPECT_EQ(st.Keys.QuickSearch[1], "");
    EXPECT_FALSE(ui.window.quickVisible);
    // This B starts a new search because the A was dropped when its match landed on slot 0. Had
    // the text been kept, it would now be AB, which matches neither name.
    press('B', ModAlt);
    EXPECT_EQ(cursorCaption(), "beta");
    EXPECT_EQ(st.Keys.QuickSearch[1], "B");
    press(KeyDown);   // any other key forgets the text
    EXPECT_EQ(st.Keys.QuickSearch[1], "");
}

TEST_F(KeysTest, TheQuickSearchLabelShowsOnlyRightOfTheMenuTitles)
{
    model(1, 30, 4, 3);
    // The label would start at x 240, left of the Help title's end at 222 + 30 = 252, so it stays
    // hidden. The search goes on regardless and its text is still recorded.
    ui.window.altFind = QRect(240, 22, 120, 17);   // overlaps the Help title (222 + 30)
    press('E', ModAlt);
    EXPECT_FALSE(ui.window.quickVisible);
    EXPECT_EQ(ui.window.quickText, "E");
}

// --- the prompt characters ----------------------------------------------------------------

TEST_F(KeysTest, TheFirstCharacterTypedGoesToThePrompt)
{
    model(1, 10, 4, 3);
    const struct {
        int key, shift;
        const char* typed;   // "" : nothing typed
    } cases[] = {
        {'N', 0, "N"},          {'N', ModShift, "N"},   {'7', 0, "7"},
        {'7', ModShift, "7"},   {KeySpace, 0, " "},     {KeySlash, 0, "/"},
        {KeySlash, ModShift, "?"}, {KeyBackslash, 0, "\\"}, {KeyMinus, 0, "-"},
        {KeyMinus, ModShift, "_"}, {KeyPeriod, ModShift, "."}, {KeyPeriod, 0, ""},
        {KeyBackQuote, ModShift, "~"}, {KeyBackQuote, 0, ""}, {'N', ModCtrl | ModShift, ""},
    };
    for (const auto& c : cases) {
        ui.prompt = "x";
        ui.promptFocused = false;
        press(c.key, c.shift);
        const bool typed = *c.typed != 0;
        EXPECT_EQ(ui.prompt, typed ? "x" + QString(c.typed) : "x") << c.key << " " << c.shift;
        EXPECT_EQ(ui.promptFocused, typed) << c.key << " " << c.shift;
    }
}

TEST_F(KeysTest, CtrlKeysOfThePrompt)
{
    model(1, 10, 4, 3);
    press(KeyDown);
    ui.prompt = "copy ";
    // Ctrl+Enter appends the name under the cursor and a space, ready for the next argument.
    // Ctrl+Backspace then takes off one character, here that space.
    press(KeyReturn, ModCtrl);
    EXPECT_EQ(ui.prompt, "copy e1 ");
    EXPECT_FALSE(ui.promptFocused);   // the focus stays where it is
    press(KeyBack, ModCtrl);
    EXPECT_EQ(ui.prompt, "copy e1");
    ui.prompt.clear();
    EXPECT_FALSE(press(KeyBack, ModCtrl));   // an empty prompt: nothing
    press('P', ModCtrl);
    EXPECT_TRUE(ui.promptFocused);
    press(KeySpace, ModCtrl);
    EXPECT_EQ(ui.history, 1);
}

// --- Enter and Backspace ------------------------------------------------------------------

TEST_F(KeysTest, EnterOpensTheCursorFolderAndBackspaceGoesBack)
{
    sb.makeFolder("W/SUB");
    sb.makeFile("W/SUB/IN.TXT");
    read(1, "C:\\W\\");
    press(KeyDown);
    ASSERT_EQ(cursorCaption(), "SUB");
    press(KeyReturn);
    EXPECT_EQ(panel().PanelPath, "C:\\W\\SUB\\");
    EXPECT_EQ(indexOf("IN.TXT"), 1);
    press(KeyBack);
    EXPECT_EQ(panel().PanelPath, "C:\\W\\");
    // Going up puts the cursor back on the folder just left, which is why the next Enter opens SUB
    // again without any cursor key.
    EXPECT_EQ(cursorCaption(), "SUB");
    press(KeyReturn);
    press(KeyPageUp, ModCtrl);
    EXPECT_EQ(panel().PanelPath, "C:\\W\\");
}

TEST_F(KeysTest, EnterStartsThePromptTextAndAFailureOnlyEmptiesThePrompt)
{
    model(1, 10, 4, 3);
    ui.prompt = "no-such-program-anywhere";
    press(KeyReturn);
    EXPECT_EQ(ui.prompt, "");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(panel().Record.Names.size(), 10u);   // the panels were not read again
}

// --- the drive chooser ------------------------------------------------------------------

class Drives : public KeysTest {
protected:
    void SetUp() override
    {
        QDir(sb.dir.path()).mkpath("d/DOCS");
        // Drive D is the folder d beside the sandbox's c folder, so it is filled through the host
        // path and not through the C: helpers.
        WriteHostFile(sb.dir.path() + "/d/DOCS/X.TXT", {});
        sb.makeFolder("W");
        read(1, "C:\\W\\");
        read(2, "C:\\");
        st.DriveLetters = platform::fs::driveLetters();
        // C must be button 1 and D button 2, since the tests use these numbers. Further drives may
        // follow, so the last button is taken from the length of the string.
        ASSERT_TRUE(st.DriveLetters.startsWith("CD")) << st.DriveLetters.toStdString();
        // Indexed by panel number, so element 0 is unused. The values are button numbers counted
        // from 1, and both panels start on C.
        st.MarkedDrive = {0, 1, 1};
    }
};

TEST_F(Drives, AltF1WalksTheButtonsWithTheBubbleAndEnterTakesOne)
{
    const int count = int(st.DriveLetters.size());
    press(KeyF1, ModAlt);
    EXPECT_EQ(st.Keys.DriveChooser, 1);
    EXPECT_TRUE(ui.window.bold.count({1, 1}));
    EXPECT_TRUE(ui.window.bubbleShown);
    EXPECT_EQ(ui.window.bubbleText.left(3), "C: ");
    EXPECT_EQ(ui.window.bubbleType, DriveTypeCode("C"));
    // The button is 18 by 18 pixels at 220, 40. The bubble is anchored at its middle, 9 pixels in,
    // and 2 pixels below its bottom edge; the next button lies 18 pixels further right.
    EXPECT_EQ(ui.window.bubbleAt, QPoint(220 + 9, 40 + 18 + 2));
    EXPECT_EQ(st.Keys.Bar.caption[1], "Help");   // the bar is back on the plain layer

    // The walk wraps round at both ends: Left from button 1 goes to the last, the first Right
    // comes back to 1 and the second reaches D on 2.
    press(KeyLeft);   // from the first button to the last
    EXPECT_EQ(st.MarkedDrive[1], count);
    EXPECT_FALSE(ui.window.bold.count({1, 1}));
    EXPECT_TRUE(ui.window.bold.count({1, count}));
    press(KeyRight);
    press(KeyRight);
    EXPECT_EQ(st.MarkedDrive[1], 2);
    EXPECT_EQ(ui.window.bubbleText.left(3), "D: ");
    EXPECT_EQ(ui.window.bubbleAt.x(), 220 + 18 + 9);

    // Only the chooser's keys do anything meanwhile.
    ui.prompt.clear();
    press(KeyF1 + 4);
    press('Q');
    press(KeyDown);
    EXPECT_EQ(st.Keys.DriveChooser, 1);
    EXPECT_EQ(ui.prompt, "");
    EXPECT_EQ(panel().PanelPath, "C:\\W\\");

    press(KeyReturn);
    EXPECT_EQ(st.Keys.DriveChooser, 0);
    EXPECT_FALSE(ui.window.bubbleShown);
    EXPECT_TRUE(ui.window.bold.empty());
    EXPECT_EQ(panel().PanelPath, "D:\\");
    EXPECT_EQ(panel().PanelDrive, "D");
    EXPECT_EQ(st.MarkedDrive[1], 2);
    // A drive's root has no parent entry, so the first folder has index 0 and not 1.
    EXPECT_EQ(indexOf("DOCS"), 0);
}

// After Esc the mark may differ from the drive the panel shows: here button 2 stays marked while
// panel 2 is still on C.
TEST_F(Drives, EscLeavesTheMarkOnTheLastButtonVisited)
{
    press(KeyF1 + 1, ModAlt);
    EXPECT_EQ(st.Keys.DriveChooser, 2);
    press(KeyRight);
    press(KeyEscape);
    EXPECT_EQ(st.Keys.DriveChooser, 0);
    EXPECT_EQ(st.MarkedDrive[2], 2);
    EXPECT_FALSE(ui.window.bubbleShown);
    EXPECT_EQ(panel(2).PanelPath, "C:\\");   // no drive was taken
}

// In the chooser a letter acts at once, without Enter. A letter with no drive leaves the chooser
// open, so another can be tried.
TEST_F(Drives, ALetterTakesItsDriveAndAnUnknownOneNothing)
{
    press(KeyF1, ModAlt);
    press('Q');
    EXPECT_EQ(st.Keys.DriveChooser, 1);
    press('D');
    EXPECT_EQ(st.Keys.DriveChooser, 0);
    EXPECT_EQ(panel().PanelPath, "D:\\");
}

TEST_F(Drives, TabStillSwitchesPanelsInTheChooser)
{
    press(KeyF1, ModAlt);
    press(KeyTab);
    EXPECT_EQ(st.ActivePanel, 2);
    // The chooser remains that of panel 1 even though panel 2 is now active, so code must not take
    // the chooser's panel from ActivePanel.
    EXPECT_EQ(st.Keys.DriveChooser, 1);
}

TEST_F(Drives, CtrlLeftAndRightPressTheNeighbouringButton)
{
    press(KeyRight, ModCtrl);
    EXPECT_EQ(panel().PanelPath, "D:\\");
    EXPECT_EQ(st.MarkedDrive[1], 2);
    press(KeyLeft, ModCtrl);
    EXPECT_EQ(panel().PanelDrive, "C");
    // The folder last used on C: comes back.
    EXPECT_EQ(panel().PanelPath, "C:\\W\\");
    EXPECT_EQ(st.MarkedDrive[1], 1);
}

// Pressing the button of the drive already shown first goes to the folder the other panel has on
// that drive. Once both panels show C:\W there is nothing new to go to, and the second press leads
// to the root.
TEST_F(Drives, TheOwnDriveGoesToTheOtherPanelsFolderThenToTheRoot)
{
    PressDriveButton(st, 2, 1);   // panel 2 in the root, panel 1 in W
    EXPECT_EQ(panel(2).PanelPath, "C:\\W\\");
    PressDriveButton(st, 2, 1);
    EXPECT_EQ(panel(2).PanelPath, "C:\\");
}

TEST_F(Drives, ADriveThatIsNotReadyIsReportedAndThePanelStays)
{
    // Q is mapped to a folder that does not exist, so the letter gets a button but the drive can't
    // be read. The letters have to be fetched again afterwards, or Q would have no button number.
    platform::fs::setDriveTable(QString("C=%1/c;D=%1/d;Q=%1/gone").arg(sb.dir.path()));
    st.DriveLetters = platform::fs::driveLetters();
    const int q = int(st.DriveLetters.indexOf('Q')) + 1;
    ASSERT_GT(q, 0);
    read(1, "C:\\W\\");
    PressDriveButton(st, 1, q);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0], "Device unavailable");
    EXPECT_EQ(panel().PanelPath, "C:\\W\\");
    EXPECT_EQ(panel().PanelDrive, "C");
    // The mark is on the button of C, the drive still shown, unlike after Esc in the chooser.
    EXPECT_EQ(st.MarkedDrive[1], 1);
    EXPECT_EQ(DriveFreeBytes("Q"), 0);
    EXPECT_EQ(DriveTotalBytes("Q:\\"), 0);
}

// --- menus, Ctrl and Alt ----------------------------------------------------------------

TEST_F(KeysTest, EscAndCtrlLettersMoveThePointerToTheMenuTitles)
{
    model(1, 10, 4, 3);
    press(KeyEscape);
    EXPECT_EQ(st.Keys.MenuHighlight, 11);
    ASSERT_EQ(ui.window.pointer.size(), 1u);
    EXPECT_EQ(ui.window.pointer[0], ui.window.menus[1].center());
    EXPECT_TRUE(ui.notices.isEmpty());   // the title's slide opens the drop-down
    const char letters[] = {'F', 'E', 'U', 'M', 'S', 'H'};
    for (int n = 1; n <= 6; ++n) {
        // The Ctrl layer is shown before the letter is sent, so that finding Help afterwards
        // proves the key restored the plain layer.
        ShowKeyLayer(st.Keys.Bar, ModCtrl);
        press(letters[n - 1], ModCtrl);
        EXPECT_EQ(ui.window.pointer.back(), ui.window.menus[std::size_t(n)].center()) << n;
        EXPECT_EQ(st.Keys.Bar.caption[1], "Help");
    }
    // Without the slide the drop-down opens at once.
    EXPECT_TRUE(ui.menus.empty());
    // With SlideMenu off, moving the pointer to the title is not enough, so the key opens menu 5
    // itself.
    st.S.SlideMenu = false;
    press('S', ModCtrl);
    EXPECT_EQ(ui.menus, (std::vector<std::pair<int, int>>{{5, 0}}));
}

TEST_F(KeysTest, WindowKeys)
{
    model(1, 10, 4, 3);
    press(KeyUp, ModCtrl);
    press(KeyDown, ModCtrl);
    EXPECT_EQ(ui.window.maximized, 1);
    EXPECT_EQ(ui.window.minimized, 1);
    press(KeyF1 + 3, ModAlt);
    EXPECT_EQ(ui.window.closed, 1);
    EXPECT_EQ(st.Keys.Bar.caption[1], "Left");   // Alt+F4 leaves the Alt layer shown
}

TEST_F(KeysTest, CtrlBackslashGoesToTheRootAndCtrlTabSwaps)
{
    sb.makeFolder("A/B");
    sb.makeFolder("X");
    read(1, "C:\\A\\B\\");
    read(2, "C:\\X\\");
    press(KeyBackslash, ModCtrl);
    EXPECT_EQ(panel(1).PanelPath, "C:\\");
    EXPECT_EQ(ui.prompts.back(), std::make_pair(1, QString()));
    // Ctrl+Backslash left panel 1 in the root, so it is put back into a deeper folder to make the
    // swap visible in both paths.
    read(1, "C:\\A\\B\\");
    press(KeyTab, ModCtrl);
    EXPECT_EQ(panel(1).PanelPath, "C:\\X\\");
    EXPECT_EQ(panel(2).PanelPath, "C:\\A\\B\\");
    press(KeyF1 + 4, ModAlt);
    EXPECT_EQ(panel(1).PanelPath, "C:\\A\\B\\");
    EXPECT_EQ(panel(2).PanelPath, "C:\\X\\");
    EXPECT_EQ(st.Keys.Bar.caption[1], "Help");
}

TEST_F(KeysTest, CtrlRReadsBothPanelsAgain)
{
    sb.makeFolder("A");
    read(1, "C:\\A\\");
    read(2, "C:\\A\\");
    sb.makeFile("A/NEW.TXT");
    press('R', ModCtrl);
    EXPECT_GE(indexOf("NEW.TXT", 1), 0);
    EXPECT_GE(indexOf("NEW.TXT", 2), 0);
    EXPECT_EQ(ui.window.repaints, 1);
}

TEST_F(KeysTest, PropertiesByTheAppsKeyAndAltEnterButNotOnTheParent)
{
    model(1, 10, 4, 3);
    press(KeyApps);
    EXPECT_EQ(ui.propertiesWindows, 0);
    press(KeyDown);
    // The Apps key works whatever modifiers are held, while Enter needs Alt here; together they
    // give the count of 2.
    press(KeyApps, ModShift | ModCtrl);
    press(KeyReturn, ModAlt);
    EXPECT_EQ(ui.propertiesWindows, 2);
    // An empty panel has its drive to show.
    panel(1).Record.Names = {QString()};
    panel(1).Record.Sizes = {-1};
    panel(1).CursorSlot = 0;
    press(KeyF1 + 11);
    EXPECT_EQ(ui.propertiesWindows, 3);
}

TEST_F(KeysTest, TheBusyPointerIgnoresEveryKey)
{
    model(1, 10, 4, 3);
    // While the hourglass shows, keys are dropped and not kept for later: neither the cursor, the
    // active panel nor the prompt changes.
    ui.hourglass = true;
    press(KeyDown);
    press(KeyTab);
    press('N');
    EXPECT_EQ(panel().CursorSlot, 0);
    EXPECT_EQ(st.ActivePanel, 1);
    EXPECT_EQ(ui.prompt, "");
}

TEST_F(KeysTest, ModifiersRelabelTheBarAndTheReleaseRestoresIt)
{
    model(1, 10, 4, 3);
    press(KeyShift, ModShift);
    EXPECT_EQ(st.Keys.Bar.caption[1], "Settings");
    EXPECT_EQ(st.Keys.Bar.caption[2], "1=2");
    PanelKeyUp(st, KeyShift, 0);
    EXPECT_EQ(st.Keys.Bar.caption[1], "Help");
    EXPECT_EQ(st.Keys.Bar.caption[2], "Refresh");
    press(KeyControl, ModCtrl);
    EXPECT_EQ(st.Keys.Bar.caption[1], "FNLower");
    EXPECT_FALSE(st.Keys.Bar.enabled[3]);
    press(KeyAlt, ModCtrl | ModAlt);   // a combination shows the plain layer
    EXPECT_EQ(st.Keys.Bar.caption[1], "Help");
    // The modifiers passed with a release are those still held. Letting go of Ctrl while Alt stays
    // down therefore goes from the plain layer of the combination to the Alt layer, not straight
    // back to Help.
    PanelKeyUp(st, KeyControl, ModAlt);
    EXPECT_EQ(st.Keys.Bar.caption[1], "Left");
    EXPECT_GT(ui.window.barChanges, 0);
}

// --- failures -----------------------------------------------------------------------------

TEST_F(KeysTest, AVanishedFolderIsReportedAndBothPanelsGoToTheWindowsDrive)
{
    sb.makeFolder("GONE");
    sb.makeFolder("X");
    read(1, "C:\\GONE\\");
    read(2, "C:\\X\\");
    // Panel 2 is made active so that Tab has to enter panel 1, whose folder is deleted behind its
    // listing. The failure shows only when the switch tries to go into that folder.
    st.ActivePanel = 2;
    QDir(sb.host("GONE")).removeRecursively();
    ui.prompt = "typed";
    press(KeyTab);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Path not found");
    EXPECT_EQ(ui.boxes[0].title, "Vandor");
    EXPECT_EQ(panel(1).PanelPath, "C:\\");
    // Panel 2 is moved as well although its own folder still exists, and the text typed into the
    // prompt is lost.
    EXPECT_EQ(panel(2).PanelPath, "C:\\");
    EXPECT_GE(indexOf("X", 1), 0);   // read again
    EXPECT_GE(indexOf("X", 2), 0);
    EXPECT_EQ(ui.prompt, "");
}

} // namespace
