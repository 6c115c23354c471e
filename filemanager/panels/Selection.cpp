/*
 * Maps a panel's slots to entry indexes for selecting, and waits for listed lengths still pending.
 */
#include "Selection.h"

#include "core/PanelRecord.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

std::int64_t EntryOfSlot(const PanelState& ps, std::int64_t rows, std::int64_t slot)
{
    // With 20 rows and FirstColumn 2, slot 3 is entry 43.
    return slot + ps.FirstColumn * rows;
}

void SelectEntry(PanelState& ps, std::int64_t rows, std::int64_t slot)
{
    ps.select(EntryOfSlot(ps, rows, slot));
}

void DeselectEntry(PanelState& ps, std::int64_t rows, std::int64_t slot)
{
    ps.deselect(EntryOfSlot(ps, rows, slot));
}

void ListedLengthsNeeded(PanelState& ps, UiPort& ui)
{
    if (!ps.Record.LengthsPending)
        return;
    // Asked once and kept, so both setBusy calls happen or neither does.
    const bool waiting = !ps.Record.LengthsPending->ready();
    if (waiting)
        ui.setBusy(true);
    ps.collectListedLengths(true);
    if (waiting)
        ui.setBusy(false);
}
