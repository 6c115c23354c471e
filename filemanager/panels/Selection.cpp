/*
 * Marks entries as selected by changing their colour in the record, and adjusts the panel's count
 * and byte total in the same step. Slot calls are turned into entry indexes, pass through the
 * by-index functions and then report the panel as changed. File lengths may still be arriving from
 * a background read, so they are merged into the record once ready, and single ones are looked up
 * on disk until then.
 */
#include "Selection.h"

#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

namespace {
// What selecting an entry adds to SelectedBytes: its listed length (folders list as 0)
// plus its counted size.
std::int64_t entryBytes(const VnState& st, int p, std::int64_t e)
{
    const PanelState& ps = st.Panel[p];
    const PanelRecord& r = ps.Record;
    std::int64_t bytes = 0;
    // Folders come first in the record, up to LastFolderIndex; Lengths can be shorter than Names
    // while the rest is still being read.
    if (e > r.LastFolderIndex) {
        const std::int64_t len = std::size_t(e) < r.Lengths.size()
                                     ? r.Lengths[std::size_t(e)]
                                     : platform::fs::fileLength(ps.PanelPath + r.Names[std::size_t(e)]);
        if (len > 0)
            bytes += len;
    }
    // A size of -1 stands for "not counted" and must not be added as a number.
    if (r.Sizes[std::size_t(e)] != -1)
        bytes += r.Sizes[std::size_t(e)];
    return bytes;
}

// The lengths read behind the listing, once they are all there. Until then a selected
// file's length is asked of the file system, so that selecting one file never waits for a
// large folder's lengths.
void collectLengths(VnState& st, int p)
{
    PanelRecord& r = st.Panel[p].Record;
    if (!r.LengthsPending || !r.LengthsPending->ready())
        return;
    const std::vector<std::int64_t>& later = r.LengthsPending->lengths();
    // Joined only if both parts together give one length per name, say 4 listed and 6 later for 10
    // names; otherwise the indexes would not match.
    if (r.Lengths.size() + later.size() == r.Names.size())
        r.Lengths.insert(r.Lengths.end(), later.begin(), later.end());
    r.LengthsPending.reset();
}

} // namespace

void ListedLengthsNeeded(VnState& st, int p)
{
    PanelRecord& r = st.Panel[p].Record;
    if (!r.LengthsPending)
        return;
    const bool waiting = !r.LengthsPending->ready();
    if (waiting)
        st.ui().setBusy(true);
    // Called for its wait alone, so that collectLengths then finds the lengths ready.
    r.LengthsPending->lengths();
    collectLengths(st, p);
    if (waiting)
        st.ui().setBusy(false);
}

namespace {

bool selectable(const VnState& st, int p, std::int64_t e)
{
    const PanelRecord& r = st.Panel[p].Record;
    return e >= 0 && std::size_t(e) < r.Names.size() && !r.Names[std::size_t(e)].isEmpty() &&
           r.Names[std::size_t(e)] != QLatin1String("..");
}
} // namespace

std::int64_t EntryOfSlot(const VnState& st, int p, std::int64_t slot)
{
    // With FirstColumn 2 and 20 rows per column, slot 5 is entry 45.
    return slot + st.Panel[p].FirstColumn * st.RowsPerColumn;
}

bool IsSelected(const VnState& st, int p, std::int64_t entry)
{
    const PanelRecord& r = st.Panel[p].Record;
    return entry >= 0 && std::size_t(entry) < r.Colours.size() &&
           r.Colours[std::size_t(entry)] != st.FileColour;
}

void SelectEntryAt(VnState& st, int p, std::int64_t e)
{
    // The test must come before the colour changes, since the colour is the only mark of
    // selection.
    if (!selectable(st, p, e) || IsSelected(st, p, e))
        return;
    collectLengths(st, p);
    PanelState& ps = st.Panel[p];
    ps.Record.Colours[std::size_t(e)] = st.SelectedColour;
    ps.SelectedBytes += entryBytes(st, p, e);
    ps.SelectedCount += 1;
}

void DeselectEntryAt(VnState& st, int p, std::int64_t e)
{
    if (!selectable(st, p, e) || !IsSelected(st, p, e))
        return;
    collectLengths(st, p);
    PanelState& ps = st.Panel[p];
    ps.Record.Colours[std::size_t(e)] = st.FileColour;
    ps.SelectedBytes -= entryBytes(st, p, e);
    // A length asked of the disk can have grown since selection: 100 bytes added and 150 taken off
    // would leave -50.
    if (ps.SelectedBytes < 0)
        ps.SelectedBytes = 0;
    ps.SelectedCount -= 1;
}

void ResetSelectionTotals(VnState& st, int p)
{
    st.Panel[p].SelectedCount = 0;
    st.Panel[p].SelectedBytes = 0;
}

void AddCountedFolderBytes(VnState& st, int p, std::int64_t bytes)
{
    st.Panel[p].SelectedBytes += bytes;
}

void SelectedEntryDeleted(VnState& st, int p)
{
    // Only the count drops here; bytes and colour stay as they are until the panel is read again.
    st.Panel[p].SelectedCount -= 1;
}

void SelectEntry(VnState& st, int p, std::int64_t slot)
{
    SelectEntryAt(st, p, EntryOfSlot(st, p, slot));
    st.ui().panelChanged(p);   // the label takes the selected colour
}

void DeselectEntry(VnState& st, int p, std::int64_t slot)
{
    DeselectEntryAt(st, p, EntryOfSlot(st, p, slot));
    st.ui().panelChanged(p);
}
