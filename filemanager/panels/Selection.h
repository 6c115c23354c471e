#pragma once
// The selection of a panel: kept in the entries' colours, with the count and the bytes
// maintained as entries are selected and deselected. PanelState::SelectedCount and
// SelectedBytes change only through these functions, so they always match the colours.

#include <cstdint>

struct VnState;

// The entry shown in slot s of panel p.
std::int64_t EntryOfSlot(const VnState& st, int p, std::int64_t slot);
bool IsSelected(const VnState& st, int p, std::int64_t entry);

// Select or deselect the entry shown in a slot and repaint the panel; ".." and entries
// already in that state are left alone, so the totals never count an entry twice.
void SelectEntry(VnState& st, int p, std::int64_t slot);
void DeselectEntry(VnState& st, int p, std::int64_t slot);
// The same by entry index, for commands that walk the whole record (they repaint once).
void SelectEntryAt(VnState& st, int p, std::int64_t entry);
void DeselectEntryAt(VnState& st, int p, std::int64_t entry);

// A command is about to select or deselect many entries of panel p: the lengths still being
// read behind its listing are waited for (under the busy pointer), rather than each one
// asked of the file system as selecting a single entry does meanwhile.
void ListedLengthsNeeded(VnState& st, int p);

// The totals start again at nothing: the record is being re-read or replaced, and its
// colours are set by the caller.
void ResetSelectionTotals(VnState& st, int p);
// A selected folder's size was just counted: the bytes join the selection's.
void AddCountedFolderBytes(VnState& st, int p, std::int64_t bytes);
// A selected entry was deleted from the disk; the panel is read again afterwards.
void SelectedEntryDeleted(VnState& st, int p);
