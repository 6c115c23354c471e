// The main window's layout arithmetic for a given client size.
#include "startup/Layout.h"

#include <gtest/gtest.h>

namespace {

// Builds the input for one client size. menuTop, menuHeight and keyHeight keep the defaults of
// LayoutMetrics, so the tests read them from the struct instead of repeating numbers.
LayoutMetrics metrics(int w, int h, int drives = 3)
{
    LayoutMetrics m;
    m.clientWidth = w;
    m.clientHeight = h;
    m.entryWidth = 90;
    m.entryHeight = 13;
    m.textHeight = 13;
    m.threeLinesHeight = 39;
    m.driveButtonSide = 18;
    m.driveCount = drives;
    return m;
}

// The edge just past the rectangle. QRect::right() gives left + width - 1, which would make
// touching rectangles differ by one pixel.
int right(const QRect& r) { return r.left() + r.width(); }

TEST(Layout, PanelsShareTheWidth)
{
    const MainLayout l = LayoutMainWindow(metrics(640, 480));
    ASSERT_TRUE(l.applied);
    EXPECT_EQ(l.panel[1].left(), 8);
    EXPECT_EQ(l.panel[1].width(), 310);
    EXPECT_EQ(l.panel[2].left(), 322);
    EXPECT_EQ(l.panel[2].width(), 310);
    // Odd widths: panel 2 takes the extra pixel.
    const MainLayout odd = LayoutMainWindow(metrics(641, 480));
    // 641 - 20 = 621 pixels to share: the halving rounds down to 310 for panel 1 and leaves 311
    // for panel 2.
    EXPECT_EQ(odd.panel[1].width(), 310);
    EXPECT_EQ(odd.panel[2].width(), 311);
}

TEST(Layout, PanelsHoldWholeRows)
{
    const LayoutMetrics m = metrics(640, 480);
    const MainLayout l = LayoutMainWindow(m);
    EXPECT_EQ(l.panel[1].top(), m.menuTop + m.menuHeight + 6 + m.driveButtonSide);
    // A panel is a whole number of rows plus 4 pixels. The 4 is less than a row, so the division
    // in the next check drops it.
    EXPECT_EQ((l.panel[1].height() - 4) % m.entryHeight, 0);
    EXPECT_EQ(l.rowsPerColumn, l.panel[1].height() / m.entryHeight);
    const int available = 480 - (21 + m.menuHeight + 18 + 7) - (12 + m.keyHeight + 17) - 6 - 39;
    // The height left over is rounded down to whole rows before the 4 is added: 300 available
    // pixels would give 23 rows and a height of 13 * 23 + 4 = 303.
    EXPECT_EQ(l.panel[1].height(), 13 * (available / 13) + 4);
    EXPECT_EQ(l.panel[2].height(), l.panel[1].height());
}

TEST(Layout, TooSmallKeepsThePreviousLayout)
{
    EXPECT_FALSE(LayoutMainWindow(metrics(213, 480)).applied);   // < 2 * 90 + 34
    EXPECT_TRUE(LayoutMainWindow(metrics(214, 480)).applied);
    // The width is far above its minimum here, so only the height decides: 180 is the smallest
    // accepted.
    EXPECT_FALSE(LayoutMainWindow(metrics(640, 179)).applied);
    EXPECT_TRUE(LayoutMainWindow(metrics(640, 180)).applied);
}

TEST(Layout, DriveRowsEndAtThePanelAndThePathLabelBeforeThem)
{
    const MainLayout l = LayoutMainWindow(metrics(640, 480, 3));
    for (int p : {1, 2}) {
        const auto& b = l.driveButtons[p];
        // ASSERT ends the test before b[2] is read from a shorter list.
        ASSERT_EQ(b.size(), 3u);
        EXPECT_EQ(right(b[2]), right(l.panel[p]));
        // For panel 1 the row starts at 318 - 3 * 18 = 264, which leaves the path label the 256
        // pixels from 8 to 264.
        EXPECT_EQ(b[0].left(), right(l.panel[p]) - 3 * 18);
        EXPECT_EQ(b[0].top(), l.panel[p].top() - 18 - 1);
        EXPECT_EQ(l.panelDir[p].left(), l.panel[p].left());
        EXPECT_EQ(right(l.panelDir[p]), b[0].left());
        EXPECT_EQ(l.panelInfo[p].top(), l.panel[p].top() + l.panel[p].height() + 4);
        EXPECT_EQ(l.panelInfo[p].top() + l.panelInfo[p].height(), l.promptPath.top() - 4);
    }
    // A row wider than its panel leaves the path label the panel's width.
    LayoutMetrics m = metrics(260, 480, 12);
    const MainLayout crowded = LayoutMainWindow(m);
    // Each panel is (260 - 20) / 2 = 120 wide while twelve buttons need 216, so ending the label
    // at the first button would give it a negative width.
    EXPECT_EQ(crowded.panelDir[1].width(), crowded.panel[1].width());
}

TEST(Layout, KeysAndPromptAlongTheBottom)
{
    const LayoutMetrics m = metrics(640, 480);
    const MainLayout l = LayoutMainWindow(m);
    const int span = right(l.panel[2]) - l.panel[1].left();
    EXPECT_EQ(l.key[1].left(), 8);
    EXPECT_EQ(l.key[1].top(), 480 - m.keyHeight - 4);
    for (int k = 2; k <= 11; ++k) {
        EXPECT_EQ(l.key[k].left(), right(l.key[k - 1]));
        EXPECT_EQ(l.key[k].width(), span / 12);
    }
    // The span is 632 - 8 = 624, so a key is 52 wide. Key 12 is checked by its end, which must
    // meet panel 2 even when the span does not divide by 12.
    EXPECT_EQ(right(l.key[12]), right(l.panel[2]));
    EXPECT_EQ(l.promptPath.top(), l.key[1].top() - 8 - 13);
    EXPECT_EQ(l.promptPath.width(), span);
    EXPECT_EQ(l.mru.top() + l.mru.height(), l.promptPath.top() - 4);
    // Title-bar buttons from the right: close, maximise 1 pixel left, minimise, refresh.
    EXPECT_EQ(l.butXit.left(), 640 - 16 - 2);
    // At this width the buttons start at 622, 605, 589 and 573.
    EXPECT_EQ(l.butMax.left(), l.butXit.left() - 1 - 16);
    EXPECT_EQ(l.butMin.left(), l.butMax.left() - 16);
    EXPECT_EQ(l.butFresh.left(), l.butMin.left() - 16);
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(l.menu[i].left(), right(l.menu[i - 1]) + 8);
}

TEST(Layout, GapDrag)
{
    const LayoutMetrics m = metrics(640, 480);
    const MainLayout start = LayoutMainWindow(m);
    // x is the mouse position. Panel 2 keeps its right end at 632, so for x = 300 panel 1 is 298 -
    // 8 = 290 wide and panel 2 is 632 - 302 = 330. At the far left panel 1 keeps 96 pixels and
    // ends at 104, so panel 2 starts at 108.
    struct Case { int x; int w1; int left2; int w2; };
    const Case cases[] = {
        {300, 290, 302, 330},        // free range: panel 1 ends 2 before x, panel 2 starts 2 after
        {0, 96, 108, 524},           // far left: one column (EntryWidth + 6)
        {105, 310, 322, 310},        // between the limits: unchanged
        {639, 524, 536, 96},         // far right: panel 2 one column, ending where it did
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // DragGap changes the layout in place, so each case starts from a fresh copy.
        MainLayout l = start;
        DragGap(m, l, c.x);
        EXPECT_EQ(l.panel[1].width(), c.w1);
        EXPECT_EQ(l.panel[2].left(), c.left2);
        EXPECT_EQ(l.panel[2].width(), c.w2);
        EXPECT_EQ(right(l.driveButtons[2].back()), right(l.panel[2]));
        EXPECT_EQ(l.panelInfo[1].width(), l.panel[1].width());
    }
    // The gap covers x from 318 to 321, and only beside the panels: the same x above their top
    // does not count.
    EXPECT_TRUE(InPanelGap(start, 319, start.panel[1].top() + 5));
    EXPECT_FALSE(InPanelGap(start, 317, start.panel[1].top() + 5));
    EXPECT_FALSE(InPanelGap(start, 319, start.panel[1].top() - 1));
}

TEST(Layout, PromptLine)
{
    const MainLayout l = LayoutMainWindow(metrics(640, 480));
    PromptLayout pl = LayoutPrompt(l, 13, 60, 13);
    EXPECT_TRUE(pl.promptVisible);
    EXPECT_EQ(pl.prompt.left(), 8 + 60 + 2);
    EXPECT_EQ(pl.prompt.top(), l.promptPath.top() + 2);
    // 624 - 60 - 13 - 4 = 547 pixels for the text box, between the path text and the button.
    EXPECT_EQ(pl.prompt.width(), l.promptPath.width() - 60 - 13 - 4);
    EXPECT_EQ(right(pl.mruButton), right(l.promptPath) - 2);
    // 604 pixels of path leave 624 - 604 - 13 - 4 = 3 for the box: still positive, yet too narrow
    // to show.
    pl = LayoutPrompt(l, 13, l.promptPath.width() - 20, 13);   // no room left for the text box
    EXPECT_FALSE(pl.promptVisible);
}

} // namespace
