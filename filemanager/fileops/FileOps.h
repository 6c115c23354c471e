#pragma once
// The file operations as commands on the active panel: on its selection when there is
// one, otherwise on the entry under the cursor; the other panel's folder is the default
// destination. Each asks its questions through st.ui(), re-reads the panels it changed
// and puts the cursor back.

#include <QString>
#include <vector>

struct VnState;

void CopyEntries(VnState& st);
void MoveEntries(VnState& st);
void RenameEntry(VnState& st);
// With DeleteToTrash on the entries go to the Trash, unless forGood (Shift+Delete).
void DeleteEntries(VnState& st, bool forGood = false);
// Files and folders dropped on the "Delete" button, as classic paths.
void DeleteDroppedFiles(VnState& st, const std::vector<QString>& files);

// New folder, new file and clone: fileops/create/NewEntries.h, letter case: NameCase.h
// there; the selection by mask and the display filter: fileops/select/Masks.h.
