#pragma once
// New folder, new text file and clone: each asks for one name, makes one entry in the
// active panel's folder, re-reads and puts the cursor on it.

struct VnState;

// New folder: the key form (F7) and the menu form.
void NewFolderKey(VnState& st);
void NewFolderMenu(VnState& st);
void NewTextFile(VnState& st);
void CloneEntry(VnState& st);
