#pragma once
// The one table of the file manager's commands, keyed by command name: the upper-cased
// caption the menus' dispatcher compares. The function-key bar names the command of each
// of its buttons, the key map names the commands of its keys, and the drop-downs dispatch
// their captions here after the user's entries and the fast folders. Adding a command is
// one row.

#include <QString>

#include <vector>

struct VnState;

struct Command {
    const char* name;
    // panel: the panel a drop-down was opened for (menus 7 and 8); 0 for the active one.
    void (*run)(VnState& st, int panel);
    // The function-key bar stays in the layer it shows after this command ("New" goes on
    // in the editor, and after "X-it" there is no bar).
    bool keepsKeyLayer = false;
};

// The row of a command name (case ignored); null when there is none.
const Command* FindCommand(const QString& name);
// Runs a command by name; false when no row has that name. Errors rise to the caller.
bool RunCommand(VnState& st, const QString& name, int panel = 0);

// Which rule of the menus' dispatcher took a chosen caption.
enum class MenuRule { None, UserEntry, FastFolder, BuiltIn };
// A drop-down's chosen caption for the panel it was opened for (0: none): the user's
// entries first, then the fast folders, then the built-in names. Errors of the command
// are shown as a notice. Afterwards no menu is open.
MenuRule DispatchMenuCaption(VnState& st, const QString& caption, int panel);
