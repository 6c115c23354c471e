/*
 * Keeps the commands in one table and serves it to the key bar, the keyboard and the menus, so
 * that a row alone says what runs, which button and menu place show it and which keys start it. A
 * button is found by layer and number, a key by its chord, a menu item by its caption; the row
 * found has a run function that takes the state and a panel number. The lookups scan the rows from
 * the top and stop at the first match, so row order decides between two that fit. Commands started
 * from the bar or a menu have their standard exceptions shown as a message, while RunCommand lets
 * them through.
 */
#include "CommandTable.h"

#include "DriveKeys.h"
#include "KeyBar.h"
#include "KeyMap.h"
#include "MenuCommands.h"
#include "core/KeyTables.h"
#include "core/KeyWindow.h"
#include "fileops/FileOps.h"
#include "panels/InfoLine.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "settings/Settings.h"
#include "core/Helpers.h"
#include "fileops/PathOps.h"
#include "fileops/create/NameCase.h"
#include "fileops/create/NewEntries.h"
#include "fileops/select/Masks.h"
#include "core/VnState.h"
#include "core/UiPort.h"
#include "tools/lists/FastFolderList.h"
#include "tools/find/FoundList.h"
#include "tools/opening/OpenByType.h"
#include "tools/properties/Properties.h"
#include "tools/opening/Shell.h"
#include "tools/opening/ToolWindows.h"
#include "tools/lists/UserMenuList.h"

#include "platform/Fs.h"

#include <exception>

namespace fs = platform::fs;

namespace {

// Busy for the length of a dialog.
struct BusyFlag {
    explicit BusyFlag(VnState& st) : busy(st) {}
    MainWindowState::BusyScope busy;
};

void settings(VnState& st, int)
{
    // Needs its name: the busy state is tied to this object's lifetime, and an unnamed temporary
    // would be gone before the dialog opens. The object also goes away when the dialog throws.
    BusyFlag busy(st);
    OpenSettingsDialog(st.ui());
}

void help(VnState& st, int)
{
    if (st.HelpFile.isEmpty()) {
        st.ui().showMessage(QStringLiteral("Can't find ") + st.ProgramPath + QStringLiteral("vn.html"),
                            false);
        return;
    }
    ShellOpen(st.ui(), st.HelpFile);
}

void refresh(VnState& st, int)
{
    ReadBothPanels(st);
    keyWindow(st.ui()).repaintMainWindow();
}

void preview(VnState& st, int)
{
    // Toggled and saved before the message box opens, so the text names the new state: starting
    // from off, the box says "on".
    st.S.QuickPicturePreview = !st.S.QuickPicturePreview;
    SaveSettings(st);
    // The quick preview window hides itself when the setting is off at its next show.
    st.ui().messageBox(st.S.QuickPicturePreview ? QStringLiteral("Quick picture preview is on.")
                                                       : QStringLiteral("Quick picture preview is off."),
                       QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
}

void openEntry(VnState& st, int)
{
    // Path and caption are joined without a separator, so PanelPath has to bring its own at the
    // end. With an empty caption the panel's path alone is opened.
    ShellOpen(st.ui(), st.Panel[std::size_t(st.ActivePanel)].PanelPath + CursorCaption(st, st.ActivePanel));
}

void hidden(VnState& st, int)
{
    st.S.ShowHiddenFiles = !st.S.ShowHiddenFiles;
    SaveSettings(st);
    // The setting lies in the shared settings and not in a panel, so both panels are read again,
    // the inactive one too.
    ReadBothPanels(st);
}

// The fast-folder drop-down at the active panel's path label.
void fastFolderMenu(VnState& st, int)
{
    KeyWindow& w = keyWindow(st.ui());
    const QRect dir = w.panelDirRect(st.ActivePanel);
    // The pointer goes 2 pixels in from the label's left edge and to half its height before the
    // menu opens: a label at (100, 40) that is 20 high gives (102, 50). An empty rectangle leaves
    // the pointer where it is.
    if (!dir.isEmpty())
        w.movePointer(QPoint(dir.left() + 2, dir.top() + dir.height() / 2));
    // Has to precede showMenu, because menu 7 lists the entries of FastFolderList and a later
    // pruning would miss the menu being shown.
    PruneFastFolders(st);
    st.ui().showMenu(7, st.ActivePanel);
}

void properties(VnState& st, int)
{
    // An empty panel shows its drive alone; only ".." has no properties.
    if (CursorCaption(st, st.ActivePanel) != QLatin1String(".."))
        OpenPropertiesWindow(st);
}

// Copy, Move and Delete act on a selection, or on a cursor entry other than "..".
void copy(VnState& st, int)
{
    if (HasCommandTarget(st))
        CopyEntries(st);
}

void move(VnState& st, int)
{
    if (HasCommandTarget(st))
        MoveEntries(st);
}

void remove(VnState& st, int)
{
    if (HasCommandTarget(st))
        DeleteEntries(st);
}

// The menu's "View": a folder's size in the info line, a file opened by its type.
void menuView(VnState& st, int)
{
    const int a = st.ActivePanel;
    const QString caption = CursorCaption(st, st.ActivePanel);
    if (caption.isEmpty())
        return;
    // ".." is kept from the folder branch by name and goes to OpenByType like a file, so the info
    // line is updated only for a folder listed by its own name.
    if (caption != QLatin1String("..") && fs::isFolder(st.Panel[std::size_t(a)].PanelPath + caption))
        UpdateInfoLine(st, a, -1, true);
    else
        OpenByType(st, caption);
}

void sortBy(VnState& st, SortBy v)
{
    SortPanelsBy(st, v);
}

void reverse(VnState& st, int)
{
    st.S.ReverseSort = !st.S.ReverseSort;
    SaveSettings(st);
    ReadBothPanels(st);
}

void about(VnState& st, int)
{
    st.ui().setBusy(true);
    OpenAboutWindow(st.ui());
    st.ui().setBusy(false);
}

void exitProgram(VnState& st, int)
{
    keyWindow(st.ui()).closeMainWindow();
}

void fastFoldersWindow(VnState& st, int)
{
    st.ui().showFastFoldersWindow();
}

// Fits a function that takes only the state to the two-argument form of run; the panel number is
// dropped. The lambda captures nothing, so it needs no storage. The macro is undefined right after
// the table.
#define PANEL_LESS(f) [](VnState& st, int) { f(st); }

using C = CommandId;
// These numbers must agree with what KeyLayerFor returns, since CommandKeyOf passes that result to
// CommandOnBar, which compares it with a row's layer.
constexpr int kPlain = 1, kShiftLayer = 2, kCtrlLayer = 3, kAltLayer = 4;

// Items of a menu must count from 1 without a gap, because BuildMenuEntries stops at the first
// empty place; their rows may stand anywhere, as item 6 of menu 2 (Filter) does. Menu captions
// must differ across all menus, since a chosen caption is looked up without its menu number.
// Function keys that are plain or held with Shift or Ctrl need no keys entry, as CommandKeyOf
// derives them from layer and button; those with Alt do need one.
const std::vector<Command> kCommands = {
    // The File menu and the plain layer.
    {.id = C::View, .run = menuView, .menu = 1, .item = 1, .menuCaption = "View"},
    {.id = C::Open, .run = openEntry, .layer = kPlain, .button = 4, .barCaption = "Open",
     .tooltip = "F4 Open file", .menu = 1, .item = 2, .menuCaption = "Open"},
    {.id = C::Copy, .run = copy, .layer = kPlain, .button = 5, .barCaption = "Copy", .tooltip = "F5 Copy",
     .menu = 1, .item = 3, .menuCaption = "Copy"},
    {.id = C::Move, .run = move, .layer = kPlain, .button = 6, .barCaption = "Move",
     .tooltip = "F6 Rename or move a file", .menu = 1, .item = 4, .menuCaption = "Rename"},
    {.id = C::NewFolder, .run = PANEL_LESS(NewFolderMenu), .menu = 1, .item = 5, .menuCaption = "New folder"},
    {.id = C::Delete, .run = remove, .layer = kPlain, .button = 8, .barCaption = "Delete", .tooltip = "F8 Delete",
     .menu = 1, .item = 6, .menuCaption = "Delete", .keys = {{KeyDelete, 0, KeyRun::Press}}},
    {.id = C::ChangeDirectory, .run = PANEL_LESS(GoToFolder), .layer = kPlain, .button = 9,
     .barCaption = "ChDir", .tooltip = "F9 Change directory", .menu = 1, .item = 7,
     .menuCaption = "Change directory"},
    {.id = C::Find, .run = PANEL_LESS(OpenFindWindow), .layer = kPlain, .button = 11, .barCaption = "Find",
     .tooltip = "F11 Find file", .menu = 1, .item = 8, .menuCaption = "Find"},
    {.id = C::Properties, .run = properties, .layer = kPlain, .button = 12, .barCaption = "Prop.",
     .tooltip = "F12 Properties", .menu = 1, .item = 9, .menuCaption = "Properties",
     .keys = {{KeyApps, kAnyShift}, {KeyReturn, ModAlt}}},
    {.id = C::Print, .run = PANEL_LESS(PrintEntry), .menu = 1, .item = 10, .menuCaption = "Print"},
    {.id = C::Exit, .run = exitProgram, .layer = kAltLayer, .button = 4, .barCaption = "X-it",
     .tooltip = "Alt+F4 Exit Vandor", .menu = 1, .item = 11, .menuCaption = "Exit", .separator = true,
     .keys = {{KeyF1 + 3, ModAlt, KeyRun::RunThenPlain}}, .keepsKeyLayer = true},
    {.id = C::Help, .run = help, .layer = kPlain, .button = 1, .barCaption = "Help",
     .tooltip = "F1 Vandor help", .menu = 6, .item = 1, .menuCaption = "Help"},
    {.id = C::Refresh, .run = refresh, .layer = kPlain, .button = 2, .barCaption = "Refresh",
     .tooltip = "F2 Update view", .keys = {{'R', ModCtrl, KeyRun::RunThenPlain}}},
    {.id = C::ViewText, .run = PANEL_LESS(ViewCommand), .layer = kPlain, .button = 3, .barCaption = "View",
     .tooltip = "F3 View file by VN viewer"},
    {.id = C::MkDir, .run = PANEL_LESS(NewFolderKey), .layer = kPlain, .button = 7, .barCaption = "MkDir",
     .tooltip = "F7 Make New Directory"},
    {.id = C::Filter, .run = PANEL_LESS(ChooseFilter), .layer = kPlain, .button = 10, .barCaption = "Filter",
     .tooltip = "F10 Choose files to show", .menu = 2, .item = 6, .menuCaption = "Filter", .separator = true},
    // Select.
    {.id = C::SelectFiles, .run = PANEL_LESS(SelectByMask), .menu = 2, .item = 1, .menuCaption = "Select files",
     .keys = {{KeyAdd, 0}}},
    {.id = C::DeselectFiles, .run = PANEL_LESS(DeselectByMask), .menu = 2, .item = 2,
     .menuCaption = "Deselect files", .keys = {{KeySubtract, 0}}},
    {.id = C::SelectAll, .run = PANEL_LESS(SelectAll), .menu = 2, .item = 3, .menuCaption = "Select all",
     .keys = {{KeyAdd, ModCtrl}, {'A', ModCtrl}}},
    {.id = C::DeselectAll, .run = PANEL_LESS(DeselectAll), .menu = 2, .item = 4, .menuCaption = "Deselect all",
     .keys = {{KeySubtract, ModCtrl}}},
    {.id = C::InvertSelection, .run = PANEL_LESS(InvertSelection), .menu = 2, .item = 5,
     .menuCaption = "Invert selection", .keys = {{KeyMultiply, 0}}},
    // Utilities.
    {.id = C::MediaPlayer, .run = [](VnState& st, int) { StartSettingProgram(st, st.S.MediaPlayer); },
     .menu = 3, .item = 1, .menuCaption = "Media player"},
    {.id = C::GraphicEditor, .run = [](VnState& st, int) { StartSettingProgram(st, st.S.GraphicEditor); },
     .menu = 3, .item = 2, .menuCaption = "Graphic editor"},
    {.id = C::TextEditor, .run = [](VnState& st, int) { StartSettingProgram(st, st.S.TextEditor); },
     .menu = 3, .item = 3, .menuCaption = "Text editor"},
    {.id = C::Calculator, .run = [](VnState& st, int) { StartWindowsTool(st, QStringLiteral("calc.exe")); },
     .menu = 3, .item = 4, .menuCaption = "Calculator"},
    {.id = C::CdPlayer, .run = [](VnState& st, int) { StartWindowsTool(st, QStringLiteral("cdplayer.exe")); },
     .menu = 3, .item = 5, .menuCaption = "CD Player"},
    {.id = C::SystemFiles, .run = PANEL_LESS(StartSystemFiles), .menu = 3, .item = 6,
     .menuCaption = "System files"},
    {.id = C::ControlPanel, .run = [](VnState& st, int) { StartWindowsTool(st, QStringLiteral("control.exe")); },
     .menu = 3, .item = 7, .menuCaption = "Control panel"},
    {.id = C::TaskWindow, .run = [](VnState& st, int) { StartWindowsTool(st, QStringLiteral("taskman.exe")); },
     .menu = 3, .item = 8, .menuCaption = "Task window"},
    {.id = C::Explorer, .run = [](VnState& st, int) { StartWindowsTool(st, QStringLiteral("explorer.exe")); },
     .menu = 3, .item = 9, .menuCaption = "Explorer"},
    {.id = C::ScreenSaver, .run = PANEL_LESS(StartScreenSaver), .menu = 3, .item = 10,
     .menuCaption = "Screen saver"},
    // Menu, Settings, Help.
    {.id = C::EditMenu, .run = [](VnState& st, int) { st.ui().showMenuEditor(); }, .menu = 4, .item = 1,
     .menuCaption = "Edit Menu"},
    {.id = C::Settings, .run = settings, .layer = kShiftLayer, .button = 1, .barCaption = "Settings",
     .tooltip = "Shift+F1 Vandor settings", .menu = 5, .item = 1, .menuCaption = "Settings"},
    {.id = C::AlarmOptions, .run = [](VnState& st, int) { OpenAlarmWindow(st.ui()); }, .menu = 5, .item = 2,
     .menuCaption = "Alarm options", .separator = true},
    {.id = C::FastFolders, .run = fastFoldersWindow, .menu = 5, .item = 3, .menuCaption = "Fast folders"},
    {.id = C::TipOfTheDay, .run = [](VnState& st, int) { OpenTipWindow(st.ui()); }, .menu = 6, .item = 2,
     .menuCaption = "Tip of the day"},
    {.id = C::About, .run = about, .menu = 6, .item = 3, .menuCaption = "About", .separator = true},
    // The fast-folder menu; the folders follow its own items.
    {.id = C::AddToFastFolders, .run = AddToFastFolders, .menu = 7, .item = 1,
     .menuCaption = "Add to Fast Folders"},
    {.id = C::CustomizeFastFolders, .run = fastFoldersWindow, .menu = 7, .item = 2,
     .menuCaption = "Customize Fast Folders"},
    // The sort menu and the sort keys.
    {.id = C::SortByName, .run = [](VnState& st, int) { sortBy(st, SortBy::Name); }, .layer = kShiftLayer,
     .button = 9, .barCaption = "Name", .tooltip = "Shift+F9 Group files by name alphabetically", .menu = 8,
     .item = 1, .menuCaption = "Sort by name"},
    {.id = C::SortByType, .run = [](VnState& st, int) { sortBy(st, SortBy::Extension); }, .layer = kShiftLayer,
     .button = 10, .barCaption = "Type", .tooltip = "Shift+F10 Group files by extension", .menu = 8,
     .item = 2, .menuCaption = "Sort by type"},
    {.id = C::SortBySize, .run = [](VnState& st, int) { sortBy(st, SortBy::Size); }, .layer = kShiftLayer,
     .button = 11, .barCaption = "Size", .tooltip = "Shift+F11 Group files by size", .menu = 8, .item = 3,
     .menuCaption = "Sort by size"},
    {.id = C::SortByDate, .run = [](VnState& st, int) { sortBy(st, SortBy::Date); }, .layer = kShiftLayer,
     .button = 12, .barCaption = "Date", .tooltip = "Shift+F12 Group files by date/time", .menu = 8,
     .item = 4, .menuCaption = "Sort by date"},
    {.id = C::SpecialSort, .run = [](VnState& st, int) { sortBy(st, SortBy::Special); }, .layer = kShiftLayer,
     .button = 8, .barCaption = "Special", .tooltip = "Shift+F8 Group files by type (executable first)",
     .menu = 8, .item = 5, .menuCaption = "Special sort"},
    {.id = C::Reverse, .run = reverse, .menu = 8, .item = 6, .menuCaption = "Reverse", .separator = true},
    // The Shift, Ctrl and Alt layers' own.
    {.id = C::LeftEqualsRight, .run = [](VnState& st, int) { MirrorPanel(st, 2); }, .layer = kShiftLayer,
     .button = 2, .barCaption = "1=2", .tooltip = "Shift+F2 Make first panel equal to second"},
    {.id = C::RightEqualsLeft, .run = [](VnState& st, int) { MirrorPanel(st, 1); }, .layer = kShiftLayer,
     .button = 3, .barCaption = "2=1", .tooltip = "Shift+F3 Make second panel equal to first"},
    {.id = C::NewTextFile, .run = PANEL_LESS(NewTextFile), .layer = kShiftLayer, .button = 4,
     .barCaption = "New", .tooltip = "Shift+F4 New text file", .keepsKeyLayer = true},
    {.id = C::Clone, .run = PANEL_LESS(CloneEntry), .layer = kShiftLayer, .button = 5, .barCaption = "Clone",
     .tooltip = "Shift+F5 Create a copy of file"},
    {.id = C::RenameEntry, .run = PANEL_LESS(RenameEntry), .layer = kShiftLayer, .button = 6,
     .barCaption = "Rename", .tooltip = "Shift+F6 Rename file"},
    {.id = C::Hidden, .run = hidden, .layer = kShiftLayer, .button = 7, .barCaption = "Hidden",
     .tooltip = "Shift+F7 Show hidden files"},
    {.id = C::NameLower, .run = [](VnState& st, int) { ChangeNameCase(st, 1); }, .layer = kCtrlLayer,
     .button = 1, .barCaption = "FNLower", .tooltip = "Ctrl+F1 Make file name lowercase"},
    {.id = C::NameProper, .run = [](VnState& st, int) { ChangeNameCase(st, 2); }, .layer = kCtrlLayer,
     .button = 2, .barCaption = "FNProper", .tooltip = "Ctrl+F2 Make file name propercase"},
    {.id = C::ExtensionLower, .run = [](VnState& st, int) { ChangeNameCase(st, 4); }, .layer = kCtrlLayer,
     .button = 4, .barCaption = "FELower", .tooltip = "Ctrl+F4 Make file extension lowercase"},
    {.id = C::ExtensionUpper, .run = [](VnState& st, int) { ChangeNameCase(st, 5); }, .layer = kCtrlLayer,
     .button = 5, .barCaption = "FEUpper", .tooltip = "Ctrl+F5 Make file extension uppercase"},
    {.id = C::LeftDrive, .run = [](VnState& st, int) { StartDriveChooser(DriveChooserOf(st), 1); }, .layer = kAltLayer,
     .button = 1, .barCaption = "Left", .tooltip = "Alt+F1 Left panel disk",
     .keys = {{KeyF1, ModAlt, KeyRun::RunThenPlain}}},
    {.id = C::RightDrive, .run = [](VnState& st, int) { StartDriveChooser(DriveChooserOf(st), 2); }, .layer = kAltLayer,
     .button = 2, .barCaption = "Right", .tooltip = "Alt+F2 Right panel disk",
     .keys = {{KeyF1 + 1, ModAlt, KeyRun::RunThenPlain}}},
    {.id = C::Preview, .run = preview, .layer = kAltLayer, .button = 3, .barCaption = "Preview",
     .tooltip = "Alt+F3 Toggle quick preview", .keys = {{KeyF1 + 2, ModAlt, KeyRun::Press}}},
    {.id = C::Swap, .run = PANEL_LESS(SwapPanels), .layer = kAltLayer, .button = 5, .barCaption = "Swap",
     .tooltip = "Alt+F5 Exchange panel contents",
     .keys = {{KeyF1 + 4, ModAlt, KeyRun::RunThenPlain}, {KeyTab, ModCtrl, KeyRun::RunThenPlain}}},
    {.id = C::FastFolderMenu, .run = fastFolderMenu, .layer = kAltLayer, .button = 8, .barCaption = "F.Folders",
     .tooltip = "Alt+F8 Show fast folder list", .keys = {{KeyF1 + 7, ModAlt, KeyRun::Press}}},
};

#undef PANEL_LESS

// The sort menu's item that the current sort marks.
int sortItem(SortBy sort)
{
    // The order must follow the items of menu 8 in the table: Size stands third here and is item 3
    // there. The loop's bound of 5 has to grow with this list. A sort that is not listed gives 0,
    // which marks nothing.
    static const SortBy sorts[] = {SortBy::Name, SortBy::Extension, SortBy::Size, SortBy::Date, SortBy::Special};
    for (int i = 0; i < 5; ++i)
        if (sort == sorts[i])
            return i + 1;
    return 0;
}

// Menu n's captions by place (1-based, index 0 unused), a separator as a trailing blank,
// as the drop-down reads them; the lists fill menus 4 and 7 after their own items.
std::vector<QString> menuCaptions(const VnState& st, int n)
{
    // Places 1 to 24 can be used. The fast folders reach furthest, up to place 23, so the last
    // place stays empty. The size check on c.item keeps a table row from writing past the end.
    std::vector<QString> items(25);
    for (const Command& c : kCommands)
        if (c.menu == n && c.item > 0 && std::size_t(c.item) < items.size())
            items[std::size_t(c.item)] = QString::fromLatin1(c.menuCaption)
                                         + (c.separator ? QStringLiteral(" ") : QString());
    if (n == 4) {
        for (int i = 2; i <= 20; ++i) {
            const QString& entry = st.UserMenuList[std::size_t(i)];
            const int at = entry.indexOf(QLatin1Char('@'));
            items[std::size_t(i)] = at < 0 ? entry : entry.left(at);
        }
        // Only the first user entry gets the blank, which sets the user's block off from "Edit
        // Menu". Without the check an empty list would turn into a lone blank, which
        // BuildMenuEntries would take for an item.
        if (!items[2].isEmpty())
            items[2] += QLatin1Char(' ');
    } else if (n == 7) {
        // Two items of the table come first, so folder i lands at place i + 3: folder 0 at 3,
        // folder 20 at 23.
        for (int i = 0; i <= 20; ++i)
            items[std::size_t(i + 3)] = st.FastFolderList[std::size_t(i)];
        if (!items[3].isEmpty())
            items[3] += QLatin1Char(' ');
    }
    return items;
}

} // namespace

// The vector is filled while the program's globals are initialised, so a global in another source
// file must not read it from its own initialiser. It is const and never resized, so references and
// pointers to its rows stay valid while the program runs.
const std::vector<Command>& Commands()
{
    return kCommands;
}

const Command& CommandOf(CommandId id)
{
    for (const Command& c : kCommands)
        if (c.id == id)
            return c;
    std::terminate();   // every id has its row; the table's test holds it
}

// Layer 2 with button 9 gives SortByName. A place without a row gives null, for example button 3
// of the Ctrl layer, so callers must check the result.
const Command* CommandOnBar(int layer, int n)
{
    for (const Command& c : kCommands)
        if (c.layer == layer && c.button == n)
            return &c;
    return nullptr;
}

// Compares each chord of each row; kAnyShift in a chord accepts every shift state, so the KeyApps
// key opens Properties whatever is held with it. The pointer how may be null, and it is written
// only on a match: CommandKeyOf relies on that to keep its default when no chord fits.
const Command* CommandOfKey(int key, int shift, KeyRun* how)
{
    for (const Command& c : kCommands)
        for (const KeyChord& k : c.keys)
            if (k.key == key && (k.shift == shift || k.shift == kAnyShift)) {
                if (how)
                    *how = k.how;
                return &c;
            }
    return nullptr;
}

CommandKey CommandKeyOf(int key, int shift)
{
    // Chords are tried before the function keys, so a row's own keys entry wins over the button
    // that the same key would press. Ctrl+R is found here as Refresh; plain F5 has no chord and
    // falls through to button 5, Copy.
    CommandKey out;
    if (const Command* c = CommandOfKey(key, shift, &out.how)) {
        out.command = c;
        // Only a chord of the Press kind also reports its button. KeyDelete therefore gives button
        // 8, just as F8 does, while Ctrl+R leaves the button at its default.
        if (out.how == KeyRun::Press)
            out.button = c->button;
        return out;
    }
    // Only no modifier, Shift alone or Ctrl alone passes. Alt+F6, which has no chord in the table,
    // and Ctrl+Shift+F1 come back without a command.
    if (key >= KeyF1 && key <= KeyF12 && (shift == 0 || shift == ModShift || shift == ModCtrl)) {
        out.button = key - KeyF1 + 1;
        out.how = KeyRun::Press;
        // The command can be null although the button is set: Ctrl+F3 gives button 3 and no
        // command. PressKeyButton copes with such a button.
        out.command = CommandOnBar(KeyLayerFor(shift), out.button);
    }
    return out;
}

const Command* CommandOfMenuCaption(const QString& caption)
{
    // Case is ignored because DispatchMenuCaption passes the caption in upper case, so "COPY"
    // finds "Copy". Rows that stand in no menu may have no caption, hence the null check before
    // the text is read.
    for (const Command& c : kCommands)
        if (c.menuCaption && caption.compare(QLatin1String(c.menuCaption), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void RunCommand(VnState& st, CommandId id, int panel)
{
    CommandOf(id).run(st, panel);
}

void ShowKeyBarLayer(VnState& st, int modifiers)
{
    // Not a recursion: the three arguments pick the overload that works on the bar and the window.
    ShowKeyBarLayer(st.Keys.Bar, keyWindow(st.ui()), modifiers);
}

QString PressKeyButton(VnState& st, int n)
{
    // Buttons count from 1, like the F keys; the check comes before n is used as an index into the
    // bar's lists.
    if (n < 1 || n > 12)
        return {};
    // Stays empty unless the command runs to its end, so a disabled button, a place without a
    // command and a command that throws all return an empty text.
    QString ran;
    bool restore = true;
    KeyBar& bar = st.Keys.Bar;
    // A disabled button plays no sound and runs nothing, but the bar still goes back to the plain
    // layer below.
    if (bar.enabled[std::size_t(n)]) {
        PlayEventSound(st.S, QStringLiteral("MenuCommand"));
        // The panel gets the focus before the command runs, so a command that moves the focus
        // itself has the last word.
        keyWindow(st.ui()).focusPanel(st.ActivePanel);
        const Command* command = CommandOnBar(bar.layer, n);
        if (!command) {
            ShowKeyBarLayer(st, 0);
            return {};
        }
        // Copied before the run, because bar refers to the live state and the command may change
        // what the bar shows.
        const QString caption = bar.caption[std::size_t(n)];
        // Read before the command starts, so a command that keeps the layer (Exit and NewTextFile)
        // keeps it even when it throws.
        restore = !command->keepsKeyLayer;
        try {
            // The bar passes 0 as the panel. Among the table's run functions only AddToFastFolders
            // is handed the number without its being dropped or left unnamed, and that command has
            // no button.
            command->run(st, 0);
            ran = caption;
        } catch (const std::exception& e) {
            st.ui().showMessage(QString::fromUtf8(e.what()), false);
        }
    }
    if (restore)
        ShowKeyBarLayer(st, 0);
    return ran;
}

MenuRule DispatchMenuCaption(VnState& st, const QString& caption, int panel)
{
    // Both sides are compared in upper case. The user's entries are tried first, then the fast
    // folders, then the table, so a user entry called "Copy" hides the built-in Copy.
    const QString chosen = UpperCase(caption);
    // Reset before anything runs, so a command that opens another menu does not have its number
    // wiped afterwards.
    st.Keys.Menus.OpenMenu = 0;
    try {
        // Ends at the first empty slot, as the menu itself does, so an entry behind a gap is
        // neither shown nor found. An empty caption matches no user entry.
        for (int i = 2; i <= 20 && !st.UserMenuList[std::size_t(i)].isEmpty(); ++i) {
            const QString& entry = st.UserMenuList[std::size_t(i)];
            if (!chosen.isEmpty() && chosen == UpperCase(UserCommandName(entry))) {
                RunUserCommand(st.ui(), st.WindowsFolder, UserCommandLine(entry));
                return MenuRule::UserEntry;
            }
        }
        // Folders are matched by their whole stored text, which is also their menu caption. Of two
        // equal entries the first slot is taken.
        for (int i = 0; i < kFastFolderSlots && !st.FastFolderList[std::size_t(i)].isEmpty(); ++i)
            if (UpperCase(st.FastFolderList[std::size_t(i)]) == chosen) {
                GoToFastFolder(st, i, panel);
                return MenuRule::FastFolder;
            }
        if (const Command* c = CommandOfMenuCaption(chosen)) {
            c->run(st, panel);
            return MenuRule::BuiltIn;
        }
    } catch (const std::exception& e) {
        st.ui().showMessage(QString::fromUtf8(e.what()), false);
        // Whichever of the three stages threw, the caption counts as handled; None is left for a
        // caption that nothing matched.
        return MenuRule::BuiltIn;
    }
    return MenuRule::None;
}

std::vector<MenuEntry> BuildMenuEntries(const VnState& st, int n)
{
    const std::vector<QString> items = menuCaptions(st, n);
    std::vector<MenuEntry> out;
    // Place 0 is skipped and the first empty place ends the menu, so entry k of the result is item
    // k + 1.
    for (std::size_t i = 1; i < items.size() && !items[i].isEmpty(); ++i) {
        MenuEntry e;
        e.caption = items[i];
        // A trailing blank is the separator sign left by menuCaptions: "Exit " becomes the caption
        // "Exit" with separator set. The blank must go, since the caption is later compared with
        // the table's text.
        if (e.caption.endsWith(QLatin1Char(' '))) {
            e.separator = true;
            e.caption.chop(1);
        }
        out.push_back(e);
    }
    if (n == 8)
        if (const int marked = sortItem(st.S.Sort); marked > 0 && std::size_t(marked) <= out.size()) {
            // Items count from 1 and the result from 0: Size is item 3, so out[2] gets the mark.
            // The mark becomes part of the caption, and markWidthChars tells how many characters
            // to cut before the caption can match a table row again.
            out[std::size_t(marked - 1)].caption.prepend(kSortMark);
            out[std::size_t(marked - 1)].markWidthChars = int(kSortMark.size());
        }
    return out;
}

// Looks at the table alone and compares exactly, with case, unlike CommandOfMenuCaption. User
// entries and fast folders therefore give 0, which cannot be mistaken for a place because items
// start at 1.
int MenuItemIndex(int n, const QString& caption)
{
    for (const Command& c : kCommands)
        if (c.menu == n && caption == QLatin1String(c.menuCaption))
            return c.item;
    return 0;
}
