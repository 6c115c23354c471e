#pragma once
// The selection as the panels' slots see it: the entry a slot shows, and selecting it.
// Which entries are selected, and the count and bytes that follow, are the panel's own
// (PanelState); these only add the slot arithmetic and the wait for the listed lengths.

#include <cstdint>

class PanelState;
class UiPort;

// The entry shown in slot s of a panel whose columns hold rows entries.
std::int64_t EntryOfSlot(const PanelState& ps, std::int64_t rows, std::int64_t slot);

// Select or deselect the entry shown in a slot; the panel announces the change.
void SelectEntry(PanelState& ps, std::int64_t rows, std::int64_t slot);
void DeselectEntry(PanelState& ps, std::int64_t rows, std::int64_t slot);

// A command is about to select or deselect many entries of a panel: the lengths still
// being read behind its listing are waited for (under the busy pointer), rather than each
// one asked of the file system as selecting a single entry does meanwhile.
void ListedLengthsNeeded(PanelState& ps, UiPort& ui);
