/*
 * Turns a panel's size and the font's height into a grid of slots, and maps between points, slots
 * and entries. A slot is a visible cell; an entry is an index into Record.Names, and FirstColumn
 * times the rows is the distance between the two. EntryHeight and RowsPerColumn have to be set
 * before DrawPanel fixes SlotCount, on which the thumb, the hit test and the cursor's scrolling
 * rely.
 */
#include "PanelGrid.h"

#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

int panelOf(const VnState& st, int p) { return p == 0 ? st.ActivePanel : p; }

std::int64_t lastEntry(const PanelsState& st, int p)
{
    return std::int64_t(st.Panel[p].Record.Names.size()) - 1;
}

void refreshInfoLine(VnState& st, int p)
{
    st.ui().refreshInfoLine(p);
}

} // namespace

std::int64_t ColumnsFor(std::int64_t panelWidth, std::int64_t entryWidth)
{
    // Entries 95 wide repeat every 100 pixels, so a panel 399 wide holds (399 + 1) / 100 = 4
    // columns and one of 398 holds 3.
    return std::max<std::int64_t>(1, (panelWidth + 1) / (entryWidth + kColumnGap));
}

std::int64_t Rows(const PanelsState& st) { return std::max<std::int64_t>(1, st.RowsPerColumn); }

QRect SlotRect(const PanelsState& st, std::int64_t slot)
{
    const std::int64_t rows = Rows(st);
    return QRect(int((slot / rows) * (st.EntryWidth + kColumnGap) + 1),
                 int((slot % rows) * st.EntryHeight), int(st.EntryWidth), int(st.EntryHeight));
}

std::int64_t SlotAt(const PanelsState& st, int p, int x, int y)
{
    // The inverse of SlotRect: with entries of 95 by 16 and 5 rows, the point 201, 40 lies in
    // column 2, row 2, which is slot 12, while x 96 falls into the gap. The slot may still lie
    // beyond the last entry; SlotEntry tells.
    if (x < 1 || y < 0 || st.EntryHeight <= 0)
        return -1;
    const std::int64_t col = (x - 1) / (st.EntryWidth + kColumnGap);
    if ((x - 1) % (st.EntryWidth + kColumnGap) >= st.EntryWidth)
        return -1;   // in the gap between two columns
    const std::int64_t row = y / st.EntryHeight;
    if (row >= Rows(st))
        return -1;
    const std::int64_t slot = col * Rows(st) + row;
    return slot < st.Panel[p].View.SlotCount ? slot : -1;
}

// Names[0] is read unchecked, so a record must hold at least one name; a single empty one marks
// the empty panel.
bool IsEmptyPanel(const PanelsState& st, int p) { return st.Panel[p].Record.Names[0].isEmpty(); }

std::int64_t SlotEntry(const PanelsState& st, int p, std::int64_t slot)
{
    if (IsEmptyPanel(st, p) || slot < 0)
        return -1;
    const std::int64_t e = slot + st.Panel[p].FirstColumn * Rows(st);
    return e <= lastEntry(st, p) ? e : -1;
}

QString SlotCaption(const PanelsState& st, int p, std::int64_t slot)
{
    const std::int64_t e = SlotEntry(st, p, slot);
    return e < 0 ? QString() : st.Panel[p].Record.Names[std::size_t(e)];
}

QRect PanelRect(PanelsState& st, UiPort& ui, int p)
{
    const QRect r = ui.panelGeometry(p);
    if (!r.isEmpty())
        st.Panel[p].View.Geometry = r;
    return st.Panel[p].View.Geometry;
}

void DrawPanel(VnState& st, int p)
{
    PanelState& ps = st.Panel[p];
    if (IsEmptyPanel(st, p))
        return;
    PanelView& v = ps.View;
    ps.FirstColumn = 0;
    v.FrameColour = st.FileColour;
    v.CursorBar = false;
    ps.CursorSlot = 0;
    // Must come before PlaceScrollThumb, which compares the number of entries with SlotCount.
    v.SlotCount = ColumnsFor(PanelRect(st, st.ui(), p).width(), st.EntryWidth) * Rows(st);
    if (p == st.ActivePanel)
        v.CursorBar = true;
    refreshInfoLine(st, p);
    PlaceScrollThumb(st, st.ui(), p);
    v.FrameSlot = 0;
    // The frame shows in one panel at a time, so drawing the active panel takes it from the other.
    if (p == st.ActivePanel) {
        if (!v.FrameVisible && st.S.ShowUnderCursor)
            v.FrameVisible = true;
        PanelView& other = st.Panel[OtherPanel(p)].View;
        if (other.FrameVisible) {
            other.FrameVisible = false;
            st.ui().panelChanged(OtherPanel(p));
        }
    }
    if (SlotCaption(st, p, 0).isEmpty())
        v.FrameVisible = false;
    st.ui().panelChanged(p);
}

void RefreshPanelEntries(VnState& st, int p, bool moveThumb)
{
    p = panelOf(st, p);
    if (moveThumb)
        PlaceScrollThumb(st, st.ui(), p);
    refreshInfoLine(st, p);
    st.ui().panelChanged(p);
}

void PlaceScrollThumb(PanelsState& st, UiPort& ui, int p)
{
    PanelView& v = st.Panel[p].View;
    const std::int64_t last = lastEntry(st, p);
    if (last <= v.SlotCount - 1) {
        v.ThumbVisible = false;
        ui.panelChanged(p);
        return;
    }
    const std::int64_t rows = Rows(st);
    const std::int64_t total = (last + 1 + rows - 1) / rows;
    // 205 entries in 20 rows make 11 columns; with 80 slots 4 are visible and 7 can scroll. While
    // SlotCount is a multiple of rows, the check above leaves at least one, which the division
    // below needs.
    const std::int64_t scrollable = total - v.SlotCount / rows;
    const QRect panel = PanelRect(st, ui, p);
    const QRect panel1 = PanelRect(st, ui, 1);
    const double step = double(panel.width() - kThumbWidth) / double(scrollable);
    const int left = panel.left() + int(std::lround(double(st.Panel[p].FirstColumn) * step));
    // Both thumbs take their vertical place from panel 1, so they stay level.
    v.Thumb = QRect(left, panel1.top() + panel1.height() - 3, kThumbWidth, kThumbHeight);
    v.ThumbVisible = true;
    ui.panelChanged(p);
}

void LocateEntryByPrefix(VnState& st, const QString& text, int p)
{
    p = panelOf(st, p);
    PanelState& ps = st.Panel[p];
    if (SlotCaption(st, p, 0).isEmpty())
        return;
    const std::int64_t oldFirst = ps.FirstColumn;
    ps.View.CursorBar = false;
    const std::vector<QString>& names = ps.Record.Names;
    // Stays 0 when nothing matches; an empty text matches the first name that is not "..".
    std::int64_t e = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] != QLatin1String("..")
            && names[i].left(text.size()).compare(text, Qt::CaseInsensitive) == 0) {
            e = std::int64_t(i);
            break;
        }
    PutCursorOnEntry(st, p, e, oldFirst);
}

void PutCursorOnEntry(VnState& st, int p, std::int64_t e, std::int64_t oldFirst)
{
    PanelState& ps = st.Panel[p];
    const std::int64_t rows = Rows(st);
    // The entry's column becomes the last visible one when it lies beyond the first page.
    ps.FirstColumn = std::max<std::int64_t>(0, e / rows - ps.View.SlotCount / rows + 1);
    // With 20 rows and 80 slots, entry 130 sits in column 6, so FirstColumn becomes 3 and the
    // cursor slot 130 - 60 = 70, in the last visible column.
    ps.CursorSlot = e - ps.FirstColumn * rows;
    if (ps.FirstColumn != oldFirst)
        RefreshPanelEntries(st, p, true);
    ps.View.CursorBar = true;
    ps.View.FrameSlot = ps.CursorSlot;
    refreshInfoLine(st, p);
    st.ui().panelChanged(p);
}

void UpdateRowsPerColumn(PanelsState& st, UiPort& ui)
{
    // Both panels share one RowsPerColumn, so panel 1's height counts for both; a partly visible
    // row at the bottom is left out.
    st.RowsPerColumn = std::max<std::int64_t>(
        1, PanelRect(st, ui, 1).height() / std::max<std::int64_t>(1, st.EntryHeight));
}

void ApplyPanelFont(VnState& st)
{
    PanelFont f;
    f.Name = st.S.Font;
    f.Size = st.S.FontSize.value();
    f.Italic = st.S.FontItalic;
    st.PanelFontSpec = f;
    const int h = st.ui().textHeight(f, QStringLiteral("W"));
    // A measurement of 0 keeps the former height. The rows are derived from EntryHeight, so it is
    // set first.
    if (h > 0)
        st.EntryHeight = h;
    UpdateRowsPerColumn(st, st.ui());
    st.ui().panelChanged(1);
    st.ui().panelChanged(2);
}

QString PathLabelText(const QString& path, int labelWidth,
                      const std::function<int(const QString&)>& width)
{
    if (path.isEmpty() || path.contains(QLatin1String("...")))
        return path;
    if (width(path) <= labelWidth - 4 || path.size() <= 3)
        return path;
    QString folder = path;
    // With the final backslash left on, no folder name would follow it. "C:\Data\Work\" is
    // shortened to "C:\...\Work".
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    const QString shortText = path.left(3) + QStringLiteral("...\\") + FileNamePart(folder);
    return width(shortText) > labelWidth ? QString() : shortText;
}
