// The grid arithmetic, scrolling, the cursor search, the path label, fonts, gradients and
// background tiles, all without a window.
#include "PanelFixture.h"

#include "panels/PanelBackground.h"
#include "panels/PanelGrid.h"

#include <gtest/gtest.h>

namespace {

class Grid : public ::testing::Test, public PanelFixture {
protected:
    // Panel p with ".." and then "e1".."eN-1", shown with `columns` visible columns of 20.
    void fill(int p, int entries, int columns)
    {
        // Rows, entry width and panel width must be in place before `DrawPanel`, which works out
        // the visible slots from them. A column takes 95, the 90 of the entry plus a gap of 5, so
        // three columns give a width of 290 and 60 slots.
        ModelEntries(st, p, entries);
        st.RowsPerColumn = 20;
        st.EntryWidth = 90;
        ui.geometry[p].setWidth(columns * 95 + 5);
        DrawPanel(st, p);
    }
};

} // namespace

TEST(GridArithmetic, ColumnsThatFit)
{
    // The last two cases pin the threshold: 283 still holds two columns of 90, 284 holds three. A
    // width of 0, or an entry as wide as the panel, still gives one column, never none.
    struct Case {
        int width, entryWidth, columns;
    } cases[] = {{306, 90, 3}, {306, 300, 1}, {300, 300, 1}, {0, 90, 1}, {283, 90, 2}, {284, 90, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(ColumnsFor(c.width, c.entryWidth), c.columns) << c.width << " " << c.entryWidth;
}

TEST_F(Grid, CellsFillColumnByColumn)
{
    st.EntryWidth = 90;
    st.EntryHeight = 13;
    st.RowsPerColumn = 20;
    EXPECT_EQ(SlotRect(st, 0), QRect(1, 0, 90, 13));
    EXPECT_EQ(SlotRect(st, 19), QRect(1, 247, 90, 13));
    // Slot 21 is row 1 of column 1: x is 1 + 95 and y is 1 * 13.
    EXPECT_EQ(SlotRect(st, 21), QRect(96, 13, 90, 13));
    fill(1, 100, 3);
    // Slots count from the first visible column, so slot 5 with two columns scrolled away is entry
    // 2 * 20 + 5 = 45.
    st.Panel[1].FirstColumn = 2;
    EXPECT_EQ(SlotEntry(st, 1, 5), 45);
    EXPECT_EQ(SlotEntry(st, 1, 59), 99);
    st.Panel[1].FirstColumn = 3;
    EXPECT_EQ(SlotEntry(st, 1, 39), 99);
    EXPECT_EQ(SlotEntry(st, 1, 40), -1);   // beyond the last entry
    EXPECT_EQ(SlotAt(st, 1, 96, 14), 21);
    EXPECT_EQ(SlotAt(st, 1, 93, 14), -1);  // the gap between two columns
    EXPECT_EQ(SlotAt(st, 1, 1, 300), -1);  // below the last row
}

TEST_F(Grid, DrawPanelStartsAtTheFirstColumnWithTheCursorOnSlotZero)
{
    fill(2, 10, 1);
    // Set by hand so that drawing panel 1 has a visible frame to take away from the other panel.
    st.Panel[2].View.FrameVisible = true;
    fill(1, 100, 3);
    const PanelView& v = st.Panel[1].View;
    EXPECT_EQ(v.SlotCount, 60);
    EXPECT_EQ(st.Panel[1].CursorSlot, 0);
    EXPECT_TRUE(v.CursorBar);
    EXPECT_TRUE(v.FrameVisible);
    EXPECT_EQ(v.FrameSlot, 0);
    EXPECT_FALSE(st.Panel[2].View.FrameVisible);   // one frame box in the window
    EXPECT_FALSE(st.Panel[2].View.CursorBar);      // not the active panel

    // An empty panel is a record with one nameless entry, not an empty list. The cursor value 7 is
    // a marker that a draw would reset to 0.
    st.Panel[1].Record = PanelRecord{{QString()}, {-1}, -1};
    st.Panel[1].CursorSlot = 7;
    DrawPanel(st, 1);   // an empty panel is never drawn
    EXPECT_EQ(st.Panel[1].CursorSlot, 7);
}

TEST_F(Grid, ThumbShowsOnlyWhenColumnsAreHidden)
{
    // 100 entries in rows of 20 make 5 columns, of which 3 show and 2 stay hidden.
    fill(1, 100, 3);
    const PanelView& v = st.Panel[1].View;
    EXPECT_TRUE(v.ThumbVisible);
    const QRect panel = ui.geometry[1];
    // `QRect::bottom()` is the last row inside the rectangle, hence the + 1 to reach the true
    // lower edge; the thumb starts 3 above it.
    EXPECT_EQ(v.Thumb, QRect(panel.left(), panel.bottom() + 1 - 3, 35, 11));
    st.Panel[1].FirstColumn = 2;   // 2 scrollable columns: the right end
    PlaceScrollThumb(st, st.ui(), 1);
    EXPECT_EQ(v.Thumb.left(), panel.left() + panel.width() - 35);
    st.Panel[1].FirstColumn = 1;
    PlaceScrollThumb(st, st.ui(), 1);
    EXPECT_EQ(v.Thumb.left(), panel.left() + 128);   // (290 - 35) / 2 rounded

    // 60 entries fill exactly the three visible columns, so nothing is left to scroll to.
    fill(1, 60, 3);
    EXPECT_FALSE(st.Panel[1].View.ThumbVisible);
}

TEST_F(Grid, LocateScrollsSoTheEntryColumnIsTheLastVisible)
{
    fill(1, 200, 3);
    // Entry 143 lies in column 7, row 3. With three columns visible, the first becomes 7 - 2 = 5,
    // and the cursor slot is 143 - 5 * 20 = 43.
    st.Panel[1].Record.Names[7 * 20 + 3] = "Target.txt";
    LocateEntryByPrefix(st, "tar", 1);
    EXPECT_EQ(st.Panel[1].FirstColumn, 5);
    EXPECT_EQ(st.Panel[1].CursorSlot, 7 * 20 + 3 - 100);
    EXPECT_EQ(st.Panel[1].View.FrameSlot, st.Panel[1].CursorSlot);
    EXPECT_TRUE(st.Panel[1].View.CursorBar);
    EXPECT_EQ(SlotCaption(st, 1, st.Panel[1].CursorSlot), "Target.txt");

    // Nothing matches: entry 0 of the first page; ".." never matches.
    for (const char* prefix : {"zzz", "."}) {
        LocateEntryByPrefix(st, prefix, 1);
        EXPECT_EQ(st.Panel[1].FirstColumn, 0) << prefix;
        EXPECT_EQ(st.Panel[1].CursorSlot, 0) << prefix;
    }
    // Panel number 0 here moves the cursor of panel 1. Case is ignored and the first match wins:
    // e1 at index 1, before e10 and the rest.
    LocateEntryByPrefix(st, "E1", 0);
    EXPECT_EQ(st.Panel[1].CursorSlot, 1);
}

TEST_F(Grid, LocateOnAnEmptyPanelDoesNothing)
{
    st.Panel[1].Record = PanelRecord{{QString()}, {-1}, -1};
    st.Panel[1].CursorSlot = 3;
    LocateEntryByPrefix(st, "a", 1);
    EXPECT_EQ(st.Panel[1].CursorSlot, 3);
}

TEST_F(Grid, PanelFontSetsRowHeightAndRows)
{
    st.S.Font = "No Such Font";
    st.S.FontSize.setText("10");
    st.S.FontItalic = true;
    ApplyPanelFont(st);
    EXPECT_EQ(st.PanelFontSpec.Name, "No Such Font");
    EXPECT_EQ(st.PanelFontSpec.Size, 10);
    EXPECT_TRUE(st.PanelFontSpec.Italic);
    EXPECT_EQ(st.EntryHeight, 13);
    EXPECT_EQ(st.RowsPerColumn, 264 / 13);

    st.S.FontSize.setText("big");   // no number: the default size
    // Lower than one row of 13, so a plain division would give 0 rows.
    ui.geometry[1].setHeight(5);
    ApplyPanelFont(st);
    EXPECT_EQ(st.PanelFontSpec.Size, 8);
    EXPECT_EQ(st.RowsPerColumn, 1);   // never 0, so slot arithmetic cannot divide by it

    // This is still a finite double but far outside the range of int, so it has to be capped
    // before any conversion to int.
    st.S.FontSize.setText("1e308");   // a size no panel can show: the largest usable one
    ApplyPanelFont(st);
    EXPECT_EQ(st.PanelFontSpec.Size, 72);
}

TEST(PathLabel, AbbreviatesWhatDoesNotFit)
{
    // At 7 per character the full path of 26 needs 182 and the short form of 14 needs 98, which
    // places the label widths 400, 150 and 80 on either side of them.
    const auto width = [](const QString& t) { return int(t.size()) * 7; };
    const QString path = "C:\\WINDOWS\\SYSTEM\\DRIVERS\\";
    struct Case {
        int labelWidth;
        QString shown;
    } cases[] = {
        {400, path},
        {150, "C:\\...\\DRIVERS"},
        {80, ""},   // even the short form is too wide
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathLabelText(path, c.labelWidth, width), c.shown) << c.labelWidth;
    EXPECT_EQ(PathLabelText("C:\\", 5, width), "C:\\");           // three characters stay
    EXPECT_EQ(PathLabelText("C:\\...\\X", 5, width), "C:\\...\\X"); // already short
}

TEST(Gradient, BandsRunFromTheFirstColourToTheSecond)
{
    // Bands start every 2 from 0 to 300, both ends included, which makes 151. Each is one wider
    // than the step, so neighbours overlap. Band 75 is halfway: 127.5 rounds up to 128, or 0x80.
    const auto bands = GradientBands(0x000000, 0xFFFFFF, true, 0, 0, 300, 20, QSize(300, 20));
    ASSERT_EQ(bands.size(), 151u);   // step 300 div 128 = 2
    EXPECT_EQ(bands.front().rect, QRect(0, 0, 3, 21));
    EXPECT_EQ(bands.front().colour, 0x000000u);
    EXPECT_EQ(bands.back().colour, 0xFFFFFFu);
    EXPECT_EQ(bands[75].colour, 0x808080u);

    // An extent of -1 means the rest of the area: 50 - 5 = 45 wide and 60 - 10 = 50 high. Since 50
    // div 128 is 0, the step is raised to 1.
    const auto vertical = GradientBands(0x0000FF, 0xFF0000, false, 5, 10, -1, -1, QSize(50, 60));
    ASSERT_EQ(vertical.size(), 51u);   // height 50, step 1
    EXPECT_EQ(vertical.front().rect, QRect(5, 10, 46, 2));
    EXPECT_EQ(vertical.back().colour, 0xFF0000u);

    // A width of 0 is really empty and, unlike -1, is not extended to the area.
    EXPECT_TRUE(GradientBands(0, 0xFFFFFF, true, 0, 0, 0, 10, QSize()).empty());
}

TEST(Background, SmallPicturesTileLargeOnesStretch)
{
    // Partly covered edges get a tile too: 1024 / 300 and 768 / 200 both round up to 4.
    EXPECT_EQ(BackgroundTiles(QSize(300, 200), QSize(1024, 768)).size(), 4u * 4u);
    EXPECT_EQ(BackgroundTiles(QSize(600, 300), QSize(1024, 768)).size(), 2u * 3u);   // too low
    const auto one = BackgroundTiles(QSize(600, 400), QSize(1024, 768));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], QRect(0, 0, 1024, 768));
    // A default `QSize` is invalid, with both sides -1, and yields no tiles.
    EXPECT_TRUE(BackgroundTiles(QSize(), QSize(1024, 768)).empty());
}

TEST_F(Grid, BackgroundChoice)
{
    st.S.BackGroundPicture = "";
    st.S.GradientFillPanels = true;
    EXPECT_EQ(BackgroundKind(st.S), PanelBackgroundKind::Gradient);
    st.S.GradientFillPanels = false;
    EXPECT_EQ(BackgroundKind(st.S), PanelBackgroundKind::Plain);
    // The leading exclamation mark disables the picture while the setting keeps its path.
    st.S.BackGroundPicture = "!C:\\PIC.BMP";   // switched off
    EXPECT_EQ(BackgroundKind(st.S), PanelBackgroundKind::Plain);
    st.S.BackGroundPicture = "desktop";
    EXPECT_EQ(BackgroundKind(st.S), PanelBackgroundKind::Picture);
    EXPECT_TRUE(IsDesktopPicture(st.S.BackGroundPicture));
}
