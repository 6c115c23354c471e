#pragma once
// The selection of a panel: kept in the entries' colours, with the count and the bytes
// maintained as entries are selected and deselected.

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
