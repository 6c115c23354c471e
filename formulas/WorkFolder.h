#pragma once
// Where the window keeps its lists and results: the program's own folder, as it always
// has, unless the user may not write there (an installed program); then the user's data
// folder for Formulon, $XDG_DATA_HOME/formulon (~/.local/share/formulon by default).

#include <QString>

namespace formulon {

// The folder to use, created when it is the data folder and does not exist yet.
QString WorkFolder(const QString& programFolder);

// $XDG_DATA_HOME/formulon, or ~/.local/share/formulon when that is unset or not absolute.
QString DataFolder();

} // namespace formulon
