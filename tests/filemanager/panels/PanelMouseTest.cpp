// The mouse arithmetic of a panel without a window: which cell a point hits, the column
// separator and its limits, the selection rectangle's two passes, the thumb dragged to a
// column, painting the selection with the right button and the quick preview's choice.
#include "PanelFixture.h"

#include "panels/PanelGrid.h"
#include "panels/PanelMouse.h"
#include "panels/QuickPreview.h"
#include "panels/Selection.h"

#include <gtest/gtest.h>

namespace {

class Mouse : public ::testing::Test, public PanelFixture {
protected:
    // Panel p with ".." and "e1".."eN-1"; cells 90 x 13, 20 rows, `columns` visible.
    void fill(int p, int entries, int columns)
    {
        ModelEntries(st, p, entries);
        st.RowsPerColumn = 20;
        st.EntryWidth = 90;
        st.EntryHeight = 13;
        ui.geometry[p].setWidth(columns * 95 + 5);
        DrawPanel(st, p);
    }
    MouseState m;
};

} // namespace

TEST_F(Mouse, HitTestingCells)
{
    fill(1, 50, 3);   // 60 slots, 50 entries
    struct Case {
        int x, y;
        std::int64_t slot;
    } cases[] = {
        {1, 0, 0},      {90, 12, 0},   {1, 13, 1},    {91, 5, -1},   // the gap after column 1
        {95, 5, -1},    {96, 0, 20},   {96, 259, 39}, {96, 260, -1}, // below the last row
        {0, 5, -1},     {191, 0, 40},  {280, 259, 59}, {286, 0, -1}, // beyond the last column
        {5, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotAt(st, 1, c.x, c.y), c.slot) << c.x << "," << c.y;
    // A slot past the last entry is a cell, but shows nothing: the panel's empty part.
    EXPECT_EQ(SlotEntry(st, 1, 55), -1);
    EXPECT_EQ(SlotEntry(st, 1, 49), 49);
}

TEST_F(Mouse, SeparatorZoneAndColumnWidthLimits)
{
    st.EntryWidth = 90;
    for (auto [x, in] : {std::pair{90, false}, {91, true}, {92, true}, {93, false}})
        EXPECT_EQ(InSeparatorZone(st, x), in) << x;

    struct Follow {
        int x, panelWidth;
        bool follows;
    } follows[] = {{60, 306, false}, {61, 306, true}, {299, 306, true}, {300, 306, false},
                   {200, 200, false}, {199, 200, true}};
    for (const Follow& f : follows)
        EXPECT_EQ(SeparatorFollows(f.x, f.panelWidth), f.follows) << f.x << " in " << f.panelWidth;

    struct Release {
        int x, panelWidth;
        std::int64_t width;
    } releases[] = {{40, 306, 60}, {350, 400, 300}, {121, 306, 120}, {61, 306, 60},
                    {301, 400, 300}, {250, 200, 199}, {80, 60, 59}};
    for (const Release& r : releases)
        EXPECT_EQ(EntryWidthFromSeparator(r.x, r.panelWidth), r.width) << r.x << " in " << r.panelWidth;
}

TEST_F(Mouse, RectangleSelectsWhatItCoversAndDeselectsWhatFallsOut)
{
    fill(1, 50, 3);
    // Selected by the keyboard before: e2 (slot 2) and e30 (slot 30, column 2).
    st.Panel[1].select(2);
    st.Panel[1].select(30);
    m.BandPanel = 1;
    m.BandStart = m.BandCorner = QPoint(10, 5);
    // Down to row 4 of the first column: ".." is never selected.
    MoveBand(st, m, QPoint(50, 55));
    EXPECT_EQ(selected(), QStringList({"e1", "e2", "e3", "e4", "e30"}));
    EXPECT_TRUE(st.Panel[1].View.BandVisible);
    EXPECT_EQ(st.Panel[1].View.Band, QRect(QPoint(10, 5), QPoint(50, 55)));
    // Into the second column: rows 0 to 4 there as well.
    MoveBand(st, m, QPoint(120, 55));
    EXPECT_EQ(selected(), QStringList({"e1", "e2", "e3", "e4", "e20", "e21", "e22", "e23", "e24", "e30"}));
    // Shrunk again: what fell out goes, also the keyboard's e2; e30 was never inside.
    MoveBand(st, m, QPoint(50, 20));
    EXPECT_EQ(selected(), QStringList({"e1", "e30"}));
    EXPECT_EQ(st.Panel[1].selectedCount(), 2);
    // Drawn upwards and to the left works the same.
    m.BandStart = m.BandCorner = QPoint(120, 55);
    MoveBand(st, m, QPoint(100, 30));
    EXPECT_EQ(selected(), QStringList({"e1", "e22", "e23", "e24", "e30"}));
    EndBand(st, m);
    EXPECT_EQ(m.BandPanel, 0);
    EXPECT_FALSE(st.Panel[1].View.BandVisible);
    EXPECT_EQ(st.Panel[1].selectedCount(), 5);   // the selection outlives the rectangle
}

TEST_F(Mouse, ThumbDraggedToAColumn)
{
    fill(1, 200, 3);   // 10 columns of 20, 3 visible: 7 scrollable
    const QRect panel = ui.geometry[1];
    const int room = panel.width() - kThumbWidth;   // 290 - 35
    PlaceScrollThumb(st, st.ui(), 1);
    m.ThumbDragging = 1;
    m.ThumbGrabX = 500;
    m.ThumbGrabLeft = panel.left();
    struct Case {
        int dx;
        std::int64_t first;
        int thumbLeft;
    } cases[] = {
        {0, 0, panel.left()},
        {-50, 0, panel.left()},                       // never left of the panel
        {room / 7, 1, panel.left() + room / 7},       // one step
        {room / 2, 3, panel.left() + room / 2},       // 127 / (256 / 7) = 3.47, rounded
        {room - 1, 7, panel.left() + room - 1},
        {room, 7, panel.left() + room},               // the right end: the last page
        {room + 80, 7, panel.left() + room},          // never beyond it
    };
    for (const Case& c : cases) {
        DragThumb(st, m, 1, m.ThumbGrabX + c.dx);
        EXPECT_EQ(st.Panel[1].FirstColumn, c.first) << c.dx;
        EXPECT_EQ(st.Panel[1].View.Thumb.left(), c.thumbLeft) << c.dx;
    }
    // At the right end the last column is the rightmost visible one.
    EXPECT_EQ(SlotCaption(st, 1, 59), "e199");
}

TEST_F(Mouse, ThumbAtTheEndPullsTheCursorOntoTheLastEntry)
{
    fill(1, 185, 3);   // columns 0..9, the last holds 5 entries
    PlaceScrollThumb(st, st.ui(), 1);
    st.Panel[1].CursorSlot = 59;
    m.ThumbDragging = 1;
    m.ThumbGrabLeft = ui.geometry[1].left();
    DragThumb(st, m, 1, 1000);
    EXPECT_EQ(st.Panel[1].FirstColumn, 7);
    EXPECT_EQ(SlotCaption(st, 1, st.Panel[1].CursorSlot), "e184");
}

TEST_F(Mouse, RightButtonPaintsTheStateOfTheEntryItWentDownOn)
{
    fill(1, 20, 3);
    st.Panel[1].select(4);
    // Down on e2 (unselected): selected; passing e3, e4 (selected), e5 selects the others.
    PressEntry(st, m, 1, 2, true);
    for (std::int64_t s : {3, 4, 5})
        PaintSelection(st, m, 1, s);
    EXPECT_EQ(selected(), QStringList({"e2", "e3", "e4", "e5"}));
    EXPECT_EQ(st.Panel[1].CursorSlot, 5);
    // Down on a selected entry deselects it, and passing deselects the selected ones only.
    PressEntry(st, m, 1, 3, true);
    for (std::int64_t s : {4, 6, 5})
        PaintSelection(st, m, 1, s);
    EXPECT_EQ(selected(), QStringList({"e2"}));
    // A quick move down the column paints the labels it jumped over too.
    PressEntry(st, m, 1, 10, true);
    PaintSelection(st, m, 1, 14);
    EXPECT_EQ(selected(), QStringList({"e2", "e10", "e11", "e12", "e13", "e14"}));
    PressEntry(st, m, 1, 14, true);
    PaintSelection(st, m, 1, 10);
    EXPECT_EQ(selected(), QStringList({"e2"}));
    // A small move inside the entry the button went down on paints nothing more (and
    // ends: it used to walk away from the cursor for ever).
    PressEntry(st, m, 1, 7, true);
    PaintSelection(st, m, 1, 7);
    PaintSelection(st, m, 1, 7);
    EXPECT_EQ(selected(), QStringList({"e2", "e7"}));
    PressEntry(st, m, 1, 7, true);
    // A right click on ".." changes nothing.
    PressEntry(st, m, 1, 0, true);
    EXPECT_EQ(selected(), QStringList({"e2"}));
    EXPECT_EQ(st.Panel[1].selectedCount(), 1);
}

TEST_F(Mouse, ClickActivatesThePanelAndMovesTheCursor)
{
    fill(1, 20, 3);
    fill(2, 20, 3);
    st.ActivePanel = 1;
    PressEntry(st, m, 2, 7, false);
    EXPECT_EQ(st.ActivePanel, 2);
    EXPECT_FALSE(st.Panel[1].View.CursorBar);
    EXPECT_TRUE(st.Panel[2].View.CursorBar);
    EXPECT_EQ(st.Panel[2].CursorSlot, 7);
    EXPECT_TRUE(selected(2).isEmpty());   // the left button selects nothing
    ActivatePanel(st, 1);
    EXPECT_EQ(st.ActivePanel, 1);
    EXPECT_FALSE(st.Panel[2].View.CursorBar);
    EXPECT_FALSE(st.Panel[2].View.FrameVisible);
    EXPECT_TRUE(st.Panel[1].View.FrameVisible);
}

TEST_F(Mouse, HoverMovesTheFrameBoxAndTheInfoLine)
{
    fill(1, 20, 3);
    fill(2, 20, 3);
    st.Panel[2].View.FrameVisible = true;
    st.S.ShowInfo = true;
    HoverEntry(st, 1, 6);
    EXPECT_TRUE(st.Panel[1].View.FrameVisible);
    EXPECT_EQ(st.Panel[1].View.FrameSlot, 6);
    EXPECT_FALSE(st.Panel[2].View.FrameVisible);
    HoverEntry(st, 1, 45);   // the empty part: the box stays where it was
    EXPECT_EQ(st.Panel[1].View.FrameSlot, 6);
}

TEST_F(Mouse, QuickPreviewChoosesByNameAndLoadsOnce)
{
    st.S.QuickPicturePreview = true;
    struct Case {
        const char* name;
        bool busy;
        QuickPreview what;
    } cases[] = {
        {"C:\\A.JPG", false, QuickPreview::Show},
        {"c:\\a.jpg", false, QuickPreview::Keep},   // the same file, case ignored
        {"C:\\B.JPEG", false, QuickPreview::Hide},  // only the four-character kinds
        {"C:\\c.bmp", true, QuickPreview::Keep},    // a button or Shift held
        {"C:\\c.bmp", false, QuickPreview::Show},
        {"C:\\d.cur", false, QuickPreview::Show},
        {"C:\\notes.txt", false, QuickPreview::Hide},
    };
    QString shown;
    for (const Case& c : cases)
        EXPECT_EQ(QuickPreviewFor(st.S, shown, c.name, c.busy), c.what) << c.name;
    st.S.QuickPicturePreview = false;
    EXPECT_EQ(QuickPreviewFor(st.S, shown, "C:\\e.gif", false), QuickPreview::Keep);
}
