/*
 * Turns mouse actions into changes of a panel's state: moving the column separator, drawing a
 * selection band, dragging the thumb, and pressing, painting over or hovering entries. MouseState
 * carries a gesture from one call to the next: PressEntry sets the RightPanel and RightEntry that
 * PaintSelection reads, and MoveBand stores the corner it compares with next time. Pointer
 * positions arrive as slots, while the selection is kept by entry, so slots are converted before
 * it is asked or changed.
 */
#include "PanelMouse.h"

#include "InfoLine.h"
#include "PanelGrid.h"
#include "Selection.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

#include <algorithm>
#include <cmath>

namespace fs = platform::fs;

namespace {

// The panel's folder becomes the current one; a vanished folder is found out later.
void followPanel(const VnState& st, int p)
{
    try {
        FollowPanel(st, p);
    } catch (const platform::Error&) {
    }
}

std::int64_t lastEntry(const VnState& st, int p)
{
    return std::int64_t(st.Panel[std::size_t(p)].Record.Names.size()) - 1;
}

void toggle(VnState& st, int p, std::int64_t slot)
{
    if (st.Panel[p].isSelected(EntryOfSlot(st.Panel[p], st.RowsPerColumn, slot)))
        DeselectEntry(st.Panel[p], st.RowsPerColumn, slot);
    else
        SelectEntry(st.Panel[p], st.RowsPerColumn, slot);
}

} // namespace

bool InSeparatorZone(const VnState& st, int x)
{
    // Cells of the first column span x 1 to EntryWidth, so with 95 the zone is x 96 and 97, the
    // first two pixels of the gap.
    return st.EntryWidth < x && x <= st.EntryWidth + 2;
}

bool SeparatorFollows(int x, int panelWidth)
{
    return 60 < x && x < 300 && x < panelWidth;
}

std::int64_t EntryWidthFromSeparator(int x, int panelWidth)
{
    // One is taken off because the first cell starts at x 1. The panel's width has the last word:
    // in a panel 50 wide the result is 49, below the clamp's 60.
    std::int64_t w = std::clamp<std::int64_t>(x - 1, 60, 300);
    if (w >= panelWidth)
        w = panelWidth - 1;
    return w;
}

void MoveBand(VnState& st, MouseState& m, QPoint now)
{
    const int p = m.BandPanel;
    if (p != 1 && p != 2)
        return;
    const QRect o = QRect(m.BandStart, m.BandCorner).normalized();
    const QRect n = QRect(m.BandStart, now).normalized();
    const int ew = int(st.EntryWidth), eh = int(st.EntryHeight);
    // QRect's right() is one less than left + width; the passes use the spanned corners.
    const auto left = [](const QRect& r) { return r.left(); };
    const auto top = [](const QRect& r) { return r.top(); };
    const auto right = [](const QRect& r) { return r.left() + r.width() - 1; };
    const auto bottom = [](const QRect& r) { return r.top() + r.height() - 1; };
    // A cell counts as soon as it overlaps the band: with entries 95 wide and a left edge of 150,
    // the cell at 101 passes (101 > 55) and the one at 1 does not.
    const auto insideNew = [&](const QRect& cell) {
        return cell.left() > left(n) - ew && cell.top() > top(n) - eh && cell.left() < right(n)
               && cell.top() < bottom(n);
    };
    const std::int64_t count = st.Panel[std::size_t(p)].View.SlotCount;
    // Deselect what has fallen out of the rectangle.
    for (std::int64_t s = 0; s < count && SlotEntry(st, p, s) >= 0; ++s) {
        const QRect cell = SlotRect(st, s);
        if (!st.Panel[p].isSelected(EntryOfSlot(st.Panel[p], st.RowsPerColumn, s)))
            continue;
        // The old bounds are inclusive while the new ones are strict, so what the previous move
        // selected is found here. Selected entries outside the old band are left alone, which
        // keeps earlier selections elsewhere.
        const bool inOld = cell.left() >= left(o) - ew && cell.top() >= top(o) - eh
                           && cell.left() <= right(o) && cell.top() <= bottom(o);
        if (inOld && !insideNew(cell))
            st.Panel[p].deselect(EntryOfSlot(st.Panel[p], st.RowsPerColumn, s));
    }
    // Select what lies inside it.
    const std::int64_t from = SlotCaption(st, p, 0) == QLatin1String("..") ? 1 : 0;
    for (std::int64_t s = from; s < count && SlotEntry(st, p, s) >= 0; ++s) {
        if (!st.Panel[p].isSelected(EntryOfSlot(st.Panel[p], st.RowsPerColumn, s)) && insideNew(SlotRect(st, s)))
            st.Panel[p].select(EntryOfSlot(st.Panel[p], st.RowsPerColumn, s));
    }
    PanelView& v = st.Panel[std::size_t(p)].View;
    v.BandVisible = true;
    v.Band = n;
    // The next move takes this corner for its old band; with a stale one, entries the band has
    // left could stay selected.
    m.BandCorner = now;
    st.ui().panelChanged(p);
    UpdateInfoLine(st, p);
}

void EndBand(VnState& st, MouseState& m)
{
    if (m.BandPanel == 1 || m.BandPanel == 2) {
        st.Panel[std::size_t(m.BandPanel)].View.BandVisible = false;
        st.ui().panelChanged(m.BandPanel);
    }
    m.BandPanel = 0;
}

bool DragThumb(VnState& st, MouseState& m, int p, int windowX)
{
    PanelState& ps = st.Panel[std::size_t(p)];
    PanelView& v = ps.View;
    const QRect panel = PanelRect(st, st.ui(), p);
    const int room = panel.width() - kThumbWidth;
    // Measured from where the thumb was grabbed: a left edge of 120, grabbed at x 250 and now at
    // 260, gives 130, kept within the panel.
    const int newLeft = std::clamp(m.ThumbGrabLeft + windowX - m.ThumbGrabX, panel.left(),
                                   panel.left() + std::max(0, room));
    v.Thumb.moveLeft(newLeft);
    st.ui().panelChanged(p);
    const std::int64_t rows = Rows(st);
    const std::int64_t last = lastEntry(st, p);
    const std::int64_t visibleColumns = std::max<std::int64_t>(1, v.SlotCount / rows);
    const std::int64_t total = (last + 1 + rows - 1) / rows;
    const std::int64_t scrollable = total - visibleColumns;
    if (scrollable <= 0 || room <= 0)
        return false;
    const std::int64_t lastPage = std::max<std::int64_t>(0, last / rows - visibleColumns + 1);
    const int h = newLeft - panel.left();
    // The reverse of PlaceScrollThumb: with room 350 and 7 scrollable columns, h 150 gives 150 /
    // (351 / 7), about 2.99, so column 3. At the right edge the last page is taken without
    // rounding.
    std::int64_t first = h >= room ? lastPage
                                   : std::int64_t(std::lround(double(h) / (double(room + 1) / double(scrollable))));
    first = std::clamp<std::int64_t>(first, 0, lastPage);
    if (first == ps.FirstColumn)
        return false;
    ps.FirstColumn = first;
    // Never fewer entries than the visible slots hold, once there are enough.
    if (last - ps.FirstColumn * rows <= v.SlotCount - 1 - rows)
        ps.FirstColumn = lastPage;
    // The cursor keeps its slot while the entries scroll, and on the last page that slot may hold
    // none: with 205 entries in 20 rows, slot 70 at FirstColumn 7 would be entry 210, so the
    // cursor moves to slot 64, entry 204.
    if (ps.CursorSlot + ps.FirstColumn * rows > last) {
        ps.CursorSlot = last - ps.FirstColumn * rows;
        v.FrameSlot = ps.CursorSlot;
    }
    // False leaves the thumb under the pointer instead of snapping it to the column's position.
    RefreshPanelEntries(st, p, false);
    return true;
}

void FollowPanel(const VnState& st, int p)
{
    const PanelState& ps = st.Panel[std::size_t(p)];
    if (ps.PanelDrive.isEmpty())
        return;
    // The drive goes first; the current folder is then read again, since the drive change may
    // already have led to the right one.
    if (fs::currentFolder().left(1).toUpper() != ps.PanelDrive)
        fs::setCurrentDrive(ps.PanelDrive[0]);
    if (UpperCase(AddBackslash(fs::currentFolder())) != UpperCase(ps.PanelPath))
        fs::setCurrentFolder(ps.PanelPath);
}

void ActivatePanel(VnState& st, int p, bool reportGone)
{
    if (p == st.ActivePanel)
        return;
    const int old = st.ActivePanel;
    st.Panel[std::size_t(old)].View.CursorBar = false;
    st.ui().panelChanged(old);
    st.ActivePanel = p;
    // An empty panel does become the active one, but the folder, cursor and frame steps are
    // skipped.
    if (IsEmptyPanel(st, p))
        return;
    if (reportGone)
        FollowPanel(st, p);
    else
        followPanel(st, p);
    PanelState& ps = st.Panel[std::size_t(p)];
    PanelView& v = ps.View;
    v.CursorBar = !SlotCaption(st, p, ps.CursorSlot).isEmpty();
    v.FrameSlot = ps.CursorSlot;
    v.FrameVisible = st.S.ShowUnderCursor && !SlotCaption(st, p, 0).isEmpty();
    st.Panel[std::size_t(old)].View.FrameVisible = false;
    st.ui().panelChanged(old);
    st.ui().panelChanged(p);
    UpdateInfoLine(st, p);
    st.ui().showPrompt(p, QString());
}

void PressEntry(VnState& st, MouseState& m, int p, std::int64_t slot, bool right)
{
    if (p != st.ActivePanel) {
        st.Panel[std::size_t(st.ActivePanel)].View.CursorBar = false;
        st.Panel[std::size_t(st.ActivePanel)].View.FrameVisible = false;
        st.ui().panelChanged(st.ActivePanel);
        st.ActivePanel = p;
        st.ui().showPrompt(p, QString());
    }
    PanelState& ps = st.Panel[std::size_t(p)];
    ps.CursorSlot = slot;
    ps.View.CursorBar = true;
    ps.View.FrameSlot = slot;
    followPanel(st, p);
    if (right && SlotCaption(st, p, slot) != QLatin1String(".."))
        toggle(st, p, slot);
    m.RightPanel = right ? p : 0;
    // Taken after the toggle and kept as an entry: painting copies the state this entry has now. A
    // left press stores -1, so no painting follows it.
    m.RightEntry = right ? EntryOfSlot(st.Panel[p], st.RowsPerColumn, slot) : -1;
    st.ui().panelChanged(p);
    UpdateInfoLine(st, p);
}

namespace {

void paintOne(VnState& st, MouseState& m, int p, std::int64_t slot)
{
    PanelState& ps = st.Panel[std::size_t(p)];
    const PanelRecord& r = ps.Record;
    // A negative RightEntry turns into a huge unsigned number and fails this check too, like one
    // beyond the end of the list.
    if (std::size_t(m.RightEntry) >= r.Names.size() || SlotEntry(st, p, slot) < 0)
        return;
    const std::int64_t e = EntryOfSlot(ps, st.RowsPerColumn, slot);
    // Entries already in the pressed entry's state are left alone, so crossing one twice does not
    // flip it back.
    if (ps.isSelected(e) == ps.isSelected(m.RightEntry))
        return;
    toggle(st, p, slot);
}

} // namespace

void PaintSelection(VnState& st, MouseState& m, int p, std::int64_t slot)
{
    if (p != m.RightPanel || m.RightEntry < 0 || SlotEntry(st, p, slot) < 0)
        return;
    PanelState& ps = st.Panel[std::size_t(p)];
    const std::int64_t from = ps.CursorSlot;
    if (slot != ps.CursorSlot) {
        ps.CursorSlot = slot;
        ps.View.FrameSlot = slot;
        st.ui().panelChanged(p);
    }
    // A quick move skips labels: those between the last one and this one in the same
    // column were passed over as well. A move inside the cursor's own label passes none.
    const std::int64_t rows = Rows(st);
    // With 20 rows, a move from slot 3 to 7 paints 4, 5 and 6 here and 7 below; one from 18 to 22
    // changes the column, so just 22 is painted.
    if (from >= 0 && from != slot && from / rows == slot / rows) {
        const std::int64_t step = slot > from ? 1 : -1;
        for (std::int64_t s = from + step; s != slot; s += step)
            paintOne(st, m, p, s);
    }
    paintOne(st, m, p, slot);
    UpdateInfoLine(st, p);
}

void HoverEntry(VnState& st, int p, std::int64_t slot)
{
    followPanel(st, p);
    PanelView& other = st.Panel[std::size_t(OtherPanel(p))].View;
    if (other.FrameVisible) {
        other.FrameVisible = false;
        st.ui().panelChanged(OtherPanel(p));
    }
    PanelView& v = st.Panel[std::size_t(p)].View;
    if (!v.FrameVisible && st.S.ShowUnderCursor)
        v.FrameVisible = true;
    // Over a slot without an entry the frame stays on its former slot and the info line is left as
    // it is.
    if (IsEmptyPanel(st, p) || SlotEntry(st, p, slot) < 0) {
        st.ui().panelChanged(p);
        return;
    }
    v.FrameSlot = slot;
    st.ui().panelChanged(p);
    if (st.S.ShowInfo)
        UpdateInfoLine(st, p, slot);
}
