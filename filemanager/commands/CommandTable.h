#pragma once
// The one table of the file manager's commands. Each row has a stable id apart from any
// caption, the function, the keys that run it, its button on the function-key bar (layer
// and slot, with the caption and tooltip painted there) and its item in a drop-down (menu,
// place and caption). The bar's captions and its dispatch, the function-key part of the
// key map and the drop-downs all read the rows, so every caption lives here once. Adding
// a command is one row.

#include "core/MenuTables.h"

#include <QString>

#include <vector>

struct VnState;

enum class CommandId {
    // The File menu and the plain layer.
    View, Open, Copy, Move, NewFolder, Delete, ChangeDirectory, Find, Properties, Print, Exit,
    Help, Refresh, ViewText, MkDir, Filter,
    // Select.
    SelectFiles, DeselectFiles, SelectAll, DeselectAll, InvertSelection,
    // Utilities.
    MediaPlayer, GraphicEditor, TextEditor, Calculator, CdPlayer, SystemFiles, ControlPanel,
    TaskWindow, Explorer, ScreenSaver,
    // Menu, Settings, Help.
    EditMenu, Settings, AlarmOptions, FastFolders, TipOfTheDay, About,
    // The fast-folder menu.
    AddToFastFolders, CustomizeFastFolders,
    // The sort menu and the sort keys.
    SortByName, SortByType, SortBySize, SortByDate, SpecialSort, Reverse,
    // The Shift, Ctrl and Alt layers' own.
    LeftEqualsRight, RightEqualsLeft, NewTextFile, Clone, RenameEntry, Hidden,
    NameLower, NameProper, ExtensionLower, ExtensionUpper,
    LeftDrive, RightDrive, Preview, Swap,
    FastFolderMenu,   // the last: the table's test counts the ids up to it
};

// How a key runs its command: through its button on the bar (the button's sound, focus
// and enabling, as a click), or at once, leaving the bar as it is or going back to the
// plain layer afterwards (unless the command keeps its layer).
enum class KeyRun { Press, Run, RunThenPlain };

// A key with the modifier set held (KeyModifier; kAnyShift: whatever is held).
struct KeyChord {
    int key = 0;
    int shift = 0;
    KeyRun how = KeyRun::Run;
};
inline constexpr int kAnyShift = -1;

struct Command {
    CommandId id;
    // panel: the panel a drop-down was opened for (menus 7 and 8); 0 for the active one.
    void (*run)(VnState& st, int panel);
    // The function-key bar: layer 1 plain, 2 Shift, 3 Ctrl, 4 Alt (0: not on the bar),
    // button 1..12; the function key of a button on the first three layers presses it.
    int layer = 0;
    int button = 0;
    const char* barCaption = nullptr;
    const char* tooltip = nullptr;
    // The drop-down: menu 1..8 (0: in none), the item's place (1-based), its caption and
    // whether a separator line stands above it.
    int menu = 0;
    int item = 0;
    const char* menuCaption = nullptr;
    bool separator = false;
    // Keys of their own, besides the bar's function keys.
    std::vector<KeyChord> keys = {};
    // The function-key bar stays in the layer it shows after this command ("New" goes on
    // in the editor, and after "X-it" there is no bar).
    bool keepsKeyLayer = false;
};

// All rows, in the table's order.
const std::vector<Command>& Commands();
// The row of an id (every id has one).
const Command& CommandOf(CommandId id);
// The row on button n of bar layer L; null for a blank or reserved button.
const Command* CommandOnBar(int layer, int n);
// The row whose own keys hold this key and modifier set; null when none does.
const Command* CommandOfKey(int key, int shift, KeyRun* how = nullptr);
// What a key does by the table: a row's own key runs that row as its KeyChord says; a
// function key on the plain, Shift or Ctrl layer presses its button (command: the row on
// that button, null for a blank one). Neither: button 0 and no command.
struct CommandKey {
    const Command* command = nullptr;
    KeyRun how = KeyRun::Run;
    int button = 0;   // the button pressed, for KeyRun::Press
};
CommandKey CommandKeyOf(int key, int shift);
// The row whose drop-down caption is caption (case ignored); null when there is none.
const Command* CommandOfMenuCaption(const QString& caption);

// Runs a command; errors rise to the caller.
void RunCommand(VnState& st, CommandId id, int panel = 0);

// Presses button n (1..12) of the bar as a click does: runs the command on that button of
// the layer shown, then the bar returns to the plain layer unless the command keeps its
// layer. Returns the caption whose command ran; "" when the button was disabled or blank.
// Errors of the command are shown as a notice.
QString PressKeyButton(VnState& st, int n);
// Shows the layer of a modifier set (ModShift, ModCtrl, ModAlt) on the bar.
void ShowKeyBarLayer(VnState& st, int modifiers);

// Which rule of the menus' dispatcher took a chosen caption.
enum class MenuRule { None, UserEntry, FastFolder, BuiltIn };
// A drop-down's chosen caption for the panel it was opened for (0: none): the user's
// entries first, then the fast folders, then the built-in names. Errors of the command
// are shown as a notice. Afterwards no menu is open.
MenuRule DispatchMenuCaption(VnState& st, const QString& caption, int panel);

// The items of menu n in order as its drop-down shows them: the rows' captions, menu 4
// with the user's entries and menu 7 with the fast folders filled in, the current sort
// marked in menu 8.
std::vector<MenuEntry> BuildMenuEntries(const VnState& st, int n);
// The place of the item of menu n whose row caption is caption; 0 when none.
int MenuItemIndex(int n, const QString& caption);
