#include "KeyMap.h"
#include "Prompt.h"

#include "CommandTable.h"
#include "DriveKeys.h"
#include "MenuCommands.h"
#include "core/KeyTables.h"
#include "core/KeyWindow.h"
#include "fileops/FileOps.h"
#include "panels/InfoLine.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/PanelMouse.h"
#include "panels/Selection.h"
#include "core/Helpers.h"
#include "fileops/PathOps.h"
#include "core/VnState.h"
#include "core/UiPort.h"
#include "tools/opening/OpenByType.h"

#include "platform/Fs.h"
#include "platform/Process.h"

#include <algorithm>
#include <exception>

namespace fs = platform::fs;

// --- the platform's keys as classic codes -------------------------------------------------

namespace {

// One row of a translation table. Several Qt keys may share one classic code, as Return and Enter
// do, but a Qt key should appear once per table because the first match wins.
struct QtKeyCode {
    int qt;
    int code;
};

// Keys whose classic code is not their Qt code's own: the main keyboard's punctuation
// (shifted or not, US layout), the editing and cursor keys, F1..F12.
const QtKeyCode kQtKeys[] = {
    {Qt::Key_Backspace, KeyBack},     {Qt::Key_Tab, KeyTab},          {Qt::Key_Backtab, KeyTab},
    {Qt::Key_Return, KeyReturn},      {Qt::Key_Enter, KeyReturn},     {Qt::Key_Shift, KeyShift},
    {Qt::Key_Control, KeyControl},    {Qt::Key_Alt, KeyAlt},          {Qt::Key_Escape, KeyEscape},
    {Qt::Key_Space, KeySpace},        {Qt::Key_PageUp, KeyPageUp},    {Qt::Key_PageDown, KeyPageDown},
    {Qt::Key_End, KeyEnd},            {Qt::Key_Home, KeyHome},        {Qt::Key_Left, KeyLeft},
    {Qt::Key_Up, KeyUp},              {Qt::Key_Right, KeyRight},      {Qt::Key_Down, KeyDown},
    {Qt::Key_Insert, KeyInsert},      {Qt::Key_Delete, KeyDelete},    {Qt::Key_Menu, KeyApps},
    {Qt::Key_Minus, KeyMinus},        {Qt::Key_Underscore, KeyMinus}, {Qt::Key_Period, KeyPeriod},
    {Qt::Key_Greater, KeyPeriod},     {Qt::Key_Slash, KeySlash},      {Qt::Key_Question, KeySlash},
    {Qt::Key_QuoteLeft, KeyBackQuote}, {Qt::Key_AsciiTilde, KeyBackQuote},
    {Qt::Key_Backslash, KeyBackslash}, {Qt::Key_Bar, KeyBackslash},
    // Shift and a digit of the main keyboard.
    {Qt::Key_ParenRight, Key0},       {Qt::Key_Exclam, Key0 + 1},     {Qt::Key_At, Key0 + 2},
    {Qt::Key_NumberSign, Key0 + 3},   {Qt::Key_Dollar, Key0 + 4},     {Qt::Key_Percent, Key0 + 5},
    {Qt::Key_AsciiCircum, Key0 + 6},  {Qt::Key_Ampersand, Key0 + 7},  {Qt::Key_Asterisk, Key0 + 8},
    {Qt::Key_ParenLeft, Key0 + 9},
};

// The numeric keypad.
const QtKeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, KeyMultiply}, {Qt::Key_Plus, KeyAdd},      {Qt::Key_Minus, KeySubtract},
    {Qt::Key_Period, KeyDecimal},    {Qt::Key_Comma, KeyDecimal}, {Qt::Key_Slash, KeyDivide},
    {Qt::Key_Enter, KeyReturn},      {Qt::Key_Return, KeyReturn},
};

} // namespace

int ClassicKeyCode(int qtKey, bool keypad)
{
    // The keypad is tested first because Qt uses the same key value for both places: the asterisk
    // is KeyMultiply on the keypad but Key0 + 8 on the main keyboard. A keypad 5 gives 96 + 5 =
    // 101. A keypad key found in neither test, such as an arrow, goes on to the general tables.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return KeyNumPad0 + (qtKey - Qt::Key_0);
        for (const QtKeyCode& k : kKeypadKeys)
            if (k.qt == qtKey)
                return k.code;
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;   // the same codes as the characters
    // F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return KeyF1 + (qtKey - Qt::Key_F1);
    for (const QtKeyCode& k : kQtKeys)
        if (k.qt == qtKey)
            return k.code;
    return 0;
}

int ClassicShift(Qt::KeyboardModifiers m)
{
    // The bits add up, so Shift with Ctrl gives 3. The steps of the map compare with single
    // values, and a combination therefore matches none of them. Other Qt modifiers are dropped.
    return (m & Qt::ShiftModifier ? ModShift : 0) | (m & Qt::ControlModifier ? ModCtrl : 0)
           | (m & Qt::AltModifier ? ModAlt : 0);
}

// --- the map --------------------------------------------------------------------------

namespace {

constexpr int kNone = 0;
const QString kParent = QStringLiteral("..");

// The reference stays bound to the panel that was active at the call; after a panel switch it has
// to be fetched again.
PanelState& activeState(VnState& st) { return st.Panel[std::size_t(st.ActivePanel)]; }

std::int64_t lastEntry(const VnState& st, int p)
{
    // An empty panel gives -1, which is why the size is made signed before the subtraction.
    return std::int64_t(st.Panel[std::size_t(p)].Record.Names.size()) - 1;
}

// The index of the panel's last entry label.
std::int64_t lastLabel(const VnState& st, int p)
{
    return st.Panel[std::size_t(p)].View.SlotCount - 1;
}

// The whole columns the panel shows.
std::int64_t wholeColumns(VnState& st, int p)
{
    return std::max<std::int64_t>(1, PanelRect(st, st.ui(), p).width() / (st.EntryWidth + kColumnGap));
}

bool isLetter(int key) { return key >= KeyA && key <= KeyZ; }
bool isDigit(int key) { return key >= Key0 && key <= Key9; }

// Cursor bar off (unmark), back on with the frame box and the info line (mark).
void unmark(VnState& st)
{
    // Changes the state only. The repaint comes from showCursor, so each unmark has to be followed
    // by mark or showCursor.
    activeState(st).View.CursorBar = false;
}

void showCursor(VnState& st)
{
    // Leaves the info line alone, so that the page keys, which refresh it themselves on every
    // path, do not do so twice.
    PanelState& ps = activeState(st);
    ps.View.CursorBar = true;
    ps.View.FrameSlot = ps.CursorSlot;
    st.ui().panelChanged(st.ActivePanel);
}

void mark(VnState& st)
{
    showCursor(st);
    UpdateInfoLine(st, st.ActivePanel);
}

// The entries are shown again for the new FirstColumn; the repaint follows when the key
// handler returns.
void scroll(VnState& st)
{
    RefreshPanelEntries(st, st.ActivePanel, true);
}

bool down(VnState& st)
{
    const int p = st.ActivePanel;
    PanelState& ps = activeState(st);
    const std::int64_t R = Rows(st), L = lastLabel(st, p);
    if (EntryOfSlot(st.Panel[p], st.RowsPerColumn, ps.CursorSlot) >= lastEntry(st, p))
        return false;
    unmark(st);
    if (ps.CursorSlot == L) {
        ps.CursorSlot = std::max<std::int64_t>(0, L - R + 1);
        ps.FirstColumn += 1;
        scroll(st);
    } else {
        ps.CursorSlot += 1;
    }
    mark(st);
    return true;
}

bool up(VnState& st)
{
    const int p = st.ActivePanel;
    PanelState& ps = activeState(st);
    if (EntryOfSlot(st.Panel[p], st.RowsPerColumn, ps.CursorSlot) < 1)
        return false;
    unmark(st);
    if (ps.CursorSlot > 0) {
        ps.CursorSlot -= 1;
    } else {
        ps.CursorSlot = Rows(st) - 1;
        ps.FirstColumn -= 1;
        scroll(st);
    }
    mark(st);
    return true;
}

bool left(VnState& st)
{
    PanelState& ps = activeState(st);
    const std::int64_t R = Rows(st);
    // In the leftmost column there are three cases: columns hidden to the left scroll in, a cursor
    // below the top goes to slot 0, and at slot 0 nothing moves.
    if (ps.CursorSlot < R) {
        if (ps.FirstColumn >= 1) {
            ps.FirstColumn -= 1;   // the cursor keeps its row
            scroll(st);
        } else if (ps.CursorSlot == 0) {
            return false;
        } else {
            unmark(st);
            ps.CursorSlot = 0;
        }
    } else {
        unmark(st);
        ps.CursorSlot = std::max<std::int64_t>(0, ps.CursorSlot - R);
    }
    mark(st);
    return true;
}

bool right(VnState& st)
{
    const int p = st.ActivePanel;
    PanelState& ps = activeState(st);
    const std::int64_t R = Rows(st), L = lastLabel(st, p), last = lastEntry(st, p);
    if (EntryOfSlot(st.Panel[p], st.RowsPerColumn, ps.CursorSlot) >= last)
        return false;
    unmark(st);
    if (ps.CursorSlot <= L - R) {
        ps.CursorSlot += R;
    } else if (last - ps.FirstColumn * R > L) {
        ps.FirstColumn += 1;
        ps.CursorSlot = std::min(ps.CursorSlot, last - ps.FirstColumn * R);
        scroll(st);
    } else {
        ps.CursorSlot = last - ps.FirstColumn * R;
    }
    ps.CursorSlot = std::min(ps.CursorSlot, last - ps.FirstColumn * R);
    mark(st);
    return true;
}

bool home(VnState& st)
{
    PanelState& ps = activeState(st);
    if (ps.CursorSlot == 0 && ps.FirstColumn == 0)
        return false;
    unmark(st);
    // Reading the entries again is needed only when the view was scrolled; otherwise moving the
    // cursor is enough.
    if (ps.FirstColumn != 0) {
        ps.FirstColumn = 0;
        scroll(st);
    }
    ps.CursorSlot = 0;
    mark(st);
    return true;
}

// The first column that puts the last entry in the last whole column shown.
std::int64_t lastPageColumn(VnState& st, int p)
{
    // With last entry 95, 10 rows and 4 whole columns this gives 9 - 4 + 1 = 6, so columns 6 to 9
    // are shown. A list that fits gives a negative value, raised to 0.
    return std::max<std::int64_t>(0, lastEntry(st, p) / Rows(st) - wholeColumns(st, p) + 1);
}

bool end(VnState& st)
{
    const int p = st.ActivePanel;
    PanelState& ps = activeState(st);
    const std::int64_t R = Rows(st), L = lastLabel(st, p), last = lastEntry(st, p);
    if (ps.CursorSlot == last - ps.FirstColumn * R)
        return false;
    unmark(st);
    // last - FirstColumn * R is the slot the last entry would have. Above L it is out of view, so
    // the view moves first: with last entry 95 the new FirstColumn is 6 and the slot 95 - 60 = 35.
    if (last - ps.FirstColumn * R > L) {
        ps.FirstColumn = lastPageColumn(st, p);
        ps.CursorSlot = last - ps.FirstColumn * R;
        scroll(st);
    } else {
        ps.CursorSlot = last - ps.FirstColumn * R;
    }
    mark(st);
    return true;
}

bool pageDown(VnState& st)
{
    const int p = st.ActivePanel;
    PanelState& ps = activeState(st);
    const std::int64_t R = Rows(st), L = lastLabel(st, p), last = lastEntry(st, p);
    if (ps.CursorSlot == last - ps.FirstColumn * R)
        return false;
    // The distance of 2 * L ensures that after a full screen's move every slot up to L still holds
    // an entry, so the cursor can stay in its slot. With last entry 95 the first press gives
    // FirstColumn 4, as 95 > 78. The second finds 55, goes to the last page at column 6 and limits
    // the slot to 35. A third puts the cursor on the last entry.
    if (last - ps.FirstColumn * R > 2 * L) {
        ps.FirstColumn += (L + 1) / R;   // one screen of columns; the cursor keeps its slot
        scroll(st);
    } else {
        unmark(st);
        if (last - ps.FirstColumn * R > L) {
            ps.FirstColumn = lastPageColumn(st, p);
            ps.CursorSlot = std::min(ps.CursorSlot, last - ps.FirstColumn * R);
            scroll(st);
        } else {
            ps.CursorSlot = last - ps.FirstColumn * R;
        }
        showCursor(st);
    }
    UpdateInfoLine(st, p);
    return true;
}

bool pageUp(VnState& st)
{
    const int p = st.ActivePanel;
    PanelState& ps = activeState(st);
    const std::int64_t R = Rows(st), L = lastLabel(st, p);
    if (ps.CursorSlot == 0 && ps.FirstColumn == 0)
        return false;
    // More than a screen of entries lies to the left, so FirstColumn is at least (L + 1) / R and
    // cannot become negative. From 5 the view goes to 1; the next press shows column 0 with the
    // cursor in its slot, and one more takes the cursor to slot 0.
    if (ps.FirstColumn * R > L) {
        ps.FirstColumn -= (L + 1) / R;
        scroll(st);
    } else {
        unmark(st);
        if (ps.FirstColumn != 0) {
            ps.FirstColumn = 0;
            scroll(st);
        } else {
            ps.CursorSlot = 0;
        }
        showCursor(st);
    }
    UpdateInfoLine(st, p);
    return true;
}

// Insert: the cursor entry's selection flips; ".." only moves the cursor down.
void selectionToggle(VnState& st)
{
    const int p = st.ActivePanel;
    PanelState& ps = activeState(st);
    const QString caption = CursorCaption(st, st.ActivePanel);
    if (caption.isEmpty())
        return;
    if (caption == kParent) {
        down(st);
        return;
    }
    const std::int64_t e = EntryOfSlot(st.Panel[p], st.RowsPerColumn, ps.CursorSlot);
    if (st.Panel[p].isSelected(e))
        DeselectEntry(st.Panel[p], st.RowsPerColumn, ps.CursorSlot);
    else
        SelectEntry(st.Panel[p], st.RowsPerColumn, ps.CursorSlot);
    if (st.S.InsMovesDown && e < lastEntry(st, p))
        down(st);
    else
        UpdateInfoLine(st, p);
}

// Alt with a letter, a digit, the period, Space or Backspace.
bool quickSearchKey(int key)
{
    return isLetter(key) || isDigit(key) || key == KeyPeriod || key == KeySpace || key == KeyBack;
}

void quickSearch(VnState& st, int key)
{
    const int p = st.ActivePanel;
    QString& text = st.Keys.QuickSearch[std::size_t(p)];
    if (key == KeyBack)
        text.chop(1);
    else if (key == KeyPeriod)
        text += QLatin1Char('.');
    else
        text += QChar(key);   // letters upper case, digits, the blank
    LocateEntryByPrefix(st, text, p);
    KeyWindow& w = keyWindow(st.ui());
    const QRect label = w.quickSearchRect(), menu6 = w.menuTitleRect(6);
    w.showQuickSearch(text, label.left() > menu6.left() + menu6.width());
    if (st.Panel[std::size_t(p)].CursorSlot == 0) {
        text.clear();
        w.showQuickSearch(text, false);
    }
}

// The character a key types into the prompt, "" for none.
QString promptCharacter(int key, int shift)
{
    // Ctrl and Alt never type, so their keys pass on to the later steps. An empty result means the
    // same for a key that has no character here.
    if (shift != kNone && shift != ModShift)
        return {};
    // The codes of letters are those of the capitals, so A types "A" with and without Shift.
    if (isLetter(key) || isDigit(key))
        return QString(QChar(key));
    if (shift == kNone) {
        switch (key) {
        case KeySpace: return QStringLiteral(" ");
        case KeySlash: return QStringLiteral("/");
        case KeyBackslash: return QStringLiteral("\\");
        case KeyMinus: return QStringLiteral("-");
        default: return {};
        }
    }
    switch (key) {
    case KeySlash: return QStringLiteral("?");
    case KeyMinus: return QStringLiteral("_");
    case KeyPeriod: return QStringLiteral(".");
    case KeyBackQuote: return QStringLiteral("~");
    default: return {};
    }
}

// Esc (the File menu, "Exit" highlighted) and Ctrl+F, E, U, M, S, H: the pointer goes to
// the menu's title, whose slide opens it; with SlideMenu off it opens at once.
void menuKey(VnState& st, int n)
{
    KeyWindow& w = keyWindow(st.ui());
    const QRect title = w.menuTitleRect(n);
    if (!title.isEmpty())
        w.movePointer(title.center());
    if (!st.S.SlideMenu)
        st.ui().showMenu(n, 0);
}

int menuOfLetter(int key)
{
    // The character constants work as keys because the classic codes of letters equal their
    // capitals. 0 means no menu and lets ctrlKey go on to its other keys.
    switch (key) {
    case 'F': return 1;
    case 'E': return 2;
    case 'U': return 3;
    case 'M': return 4;
    case 'S': return 5;
    case 'H': return 6;
    default: return 0;
    }
}

// Step 12: Ctrl and one of its keys that run no command of the table; false for a key that
// is not among them.
bool ctrlKey(VnState& st, int key)
{
    const int p = st.ActivePanel;
    if (const int n = menuOfLetter(key)) {
        menuKey(st, n);
        return true;
    }
    switch (key) {
    case 'P':
        st.ui().setPromptText(st.ui().promptText(), true);
        return true;
    case KeySpace:
        st.ui().toggleRunHistory();
        return true;
    case KeyBack: {
        QString text = st.ui().promptText();
        if (text.isEmpty())
            return false;
        text.chop(1);
        st.ui().setPromptText(text, false);
        return true;
    }
    case KeyLeft:
        StepDrive(st, -1);
        return true;
    case KeyRight:
        StepDrive(st, +1);
        return true;
    case KeyUp:
        keyWindow(st.ui()).toggleMaximizeMainWindow();
        return true;
    case KeyDown:
        keyWindow(st.ui()).minimizeMainWindow();
        return true;
    case KeyBackslash: {
        PanelState& ps = activeState(st);
        ps.PanelPath = ps.PanelPath.left(3);
        ReadPanel(st, p);
        st.ui().showPrompt(p, QString());
        return true;
    }
    default:
        return false;
    }
}

// Steps 9, 10, 13 and the commands' other keys: a key of a row of the command table runs
// its command; a function key on the plain, Shift or Ctrl layer presses its button (plain
// F1 is the help, which button 1's plain caption opens). False for any other key.
bool commandKey(VnState& st, int key, int shift)
{
    const CommandKey k = CommandKeyOf(key, shift);
    if (k.how == KeyRun::Press && k.button > 0) {
        PressKeyButton(st, k.button);   // the press restores the bar itself
        return true;
    }
    if (!k.command)
        return false;
    k.command->run(st, 0);
    if (k.how == KeyRun::RunThenPlain && !k.command->keepsKeyLayer)
        ShowKeyBarLayer(st, kNone);
    return true;
}

// Steps 6 to 20 for a key that is neither Tab nor a drive chooser key.
bool mapKey(VnState& st, int key, int shift)
{
    const int p = st.ActivePanel;
    // 6: quick search while Alt is held.
    if (shift == ModAlt && quickSearchKey(key)) {
        quickSearch(st, key);
        return true;
    }
    // 7: any other key ends it.
    st.Keys.QuickSearch[std::size_t(p)].clear();
    keyWindow(st.ui()).showQuickSearch(QString(), false);
    // 8: the first character typed goes to the prompt, which takes the focus.
    if (const QString c = promptCharacter(key, shift); !c.isEmpty()) {
        st.ui().setPromptText(st.ui().promptText() + c, true);
        return true;
    }
    // 9, 10, 13: the command table's keys and the function keys.
    if (commandKey(st, key, shift))
        return true;
    // 11
    if (shift == kNone && key == KeyEscape) {
        st.Keys.MenuHighlight = MenuItemIndex(1, QStringLiteral("Exit"));
        menuKey(st, 1);
        return true;
    }
    // Deleting to the Trash leaves Shift+Delete to delete for good, after the same question.
    if (shift == ModShift && key == KeyDelete && st.S.DeleteToTrash) {
        if (HasCommandTarget(st))
            DeleteEntries(st, true);
        return true;
    }
    // 12
    if (shift == ModCtrl && ctrlKey(st, key)) {
        ShowKeyBarLayer(st, kNone);
        return true;
    }
    // 14: the parent folder.
    if ((shift == kNone && key == KeyBack) || (shift == ModCtrl && key == KeyPageUp)) {
        OpenByType(st, kParent);
        return true;
    }
    // 16
    if (shift == kNone && (key == KeyPageDown || key == KeyPageUp)) {
        CursorKey(st, key);
        return true;
    }
    // 17: the cursor caption joins the prompt text; the focus stays.
    if (shift == ModCtrl && key == KeyReturn) {
        st.ui().setPromptText(st.ui().promptText() + CursorCaption(st, st.ActivePanel) + QLatin1Char(' '), false);
        return true;
    }
    // 18
    if (key == KeyInsert) {
        selectionToggle(st);
        return true;
    }
    // 19
    if (shift == kNone && (key == KeyDown || key == KeyUp || key == KeyLeft || key == KeyRight
                           || key == KeyHome || key == KeyEnd)) {
        CursorKey(st, key);
        return true;
    }
    // 20: Enter starts the prompt's text, else opens the cursor entry.
    if (key == KeyReturn && shift != ModCtrl && shift != ModAlt) {
        const QString text = st.ui().promptText();
        if (!text.isEmpty()) {
            // Found the way the prompt finds programs (Windows folder, documents); a start
            // that fails only empties the prompt.
            const SplitResult cmd = SplitCommand(TrimBlanks(text));
            StartCommand(st, cmd.program, cmd.parameters);
            st.ui().showPrompt(p, QString());
        } else if (const QString caption = CursorCaption(st, st.ActivePanel); !caption.isEmpty()) {
            OpenByType(st, caption);
        }
        return true;
    }
    return false;
}

// The errors a drive or a folder gives: said in a message box, after which both panels
// show the root of the Windows drive.
bool isDeviceOrPathError(const platform::Error& e)
{
    using C = platform::Error::Category;
    switch (e.category()) {
    case C::DeviceIo:
    case C::Unavailable:
    case C::Busy:
    case C::NotEmpty:
    case C::PathNotFound:
        return true;
    default:
        return false;
    }
}

void recover(VnState& st, const platform::Error& e)
{
    // Other errors pass without a message here, and the panels keep their folders.
    if (isDeviceOrPathError(e)) {
        st.ui().messageBox(e.description(), QStringLiteral("Vandor"), MsgButtons::OkOnly,
                           MsgIcon::None);
        BothPanelsToWindowsRoot(st);
    }
}

} // namespace

bool CursorKey(VnState& st, int key)
{
    // The movement functions count on at least one entry and one slot; without this test their
    // slot arithmetic could go negative.
    if (IsEmptyPanel(st, st.ActivePanel) || lastLabel(st, st.ActivePanel) < 0)
        return false;
    switch (key) {
    case KeyDown: return down(st);
    case KeyUp: return up(st);
    case KeyLeft: return left(st);
    case KeyRight: return right(st);
    case KeyHome: return home(st);
    case KeyEnd: return end(st);
    case KeyPageDown: return pageDown(st);
    case KeyPageUp: return pageUp(st);
    default: return false;
    }
}

bool PanelKeyDown(VnState& st, int key, int shift)
{
    // 1: nothing while the hourglass is shown.
    if (st.ui().pointerBusy())
        return true;
    bool handled = true;
    try {
        // 2
        st.Keys.KeyPreview = true;
        FollowPanel(st, st.ActivePanel);
        // 3
        if (key == KeyTab && shift == kNone) {
            SwitchPanel(st);
            return true;
        }
        // 4: the drive chooser takes every key.
        if (st.Keys.DriveChooser == 1 || st.Keys.DriveChooser == 2) {
            const int p = st.Keys.DriveChooser;
            if (const int n = DriveChooserKey(DriveChooserOf(st), key))
                PressDriveButton(st, p, n);
            return true;
        }
        // 5: the bar shows the layer of the modifiers now held.
        ShowKeyBarLayer(st, shift);
        handled = mapKey(st, key, shift);
    } catch (const platform::Error& e) {
        recover(st, e);
        st.ui().showPrompt(st.ActivePanel, QString());
    } catch (const std::exception&) {
        st.ui().showPrompt(st.ActivePanel, QString());
    }
    return handled;
}

void PanelKeyUp(VnState& st, int key, int shift)
{
    ShowKeyBarLayer(st, shift);
    if (key == KeyAlt) {
        st.Keys.QuickSearch[1].clear();
        st.Keys.QuickSearch[2].clear();
        keyWindow(st.ui()).showQuickSearch(QString(), false);
    }
}

void SwitchPanel(VnState& st)
{
    const int p = OtherPanel(st.ActivePanel);
    ActivatePanel(st, p, true);
    if (!IsEmptyPanel(st, p))
        keyWindow(st.ui()).focusMainWindow();
}

void SwapPanels(VnState& st)
{
    // Only the paths change places. The listings are then read anew from the folders, in contrast
    // to MirrorPanel, which copies them.
    std::swap(st.Panel[1].PanelPath, st.Panel[2].PanelPath);
    ReadBothPanels(st);   // marks the drive buttons too
    // The prompt's path follows the active panel's new folder; its text stays.
    st.ui().showPrompt(st.ActivePanel, st.ui().promptText());
}
