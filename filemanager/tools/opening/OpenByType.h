#pragma once
// Opening an entry by its type: a folder is entered (".." goes up and leaves the cursor on
// the folder just left), a program is started, pictures and sounds go to our own viewer
// and player, text files to the text editor, everything else to the desktop's opener.
// Names are never split or quoted into a command line: each goes as one argument.

#include <QString>

struct VnState;

// Opens a file or folder of the current folder (or a full classic path) by its type.
// Errors are handled inside: in the file manager a message box, then both panels are read
// again; in opener mode nothing is said. Returns true when a window of ours now keeps the
// process alive.
bool OpenByType(VnState& st, const QString& name);

// The extension as opening by type sees it: the text after the last "." upper-cased, the
// whole name upper-cased when it has no ".", "" for a name ending in ".".
QString OpenExtension(const QString& name);
