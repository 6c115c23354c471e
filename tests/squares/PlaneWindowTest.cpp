// The canvas arithmetic: the plane window, zoom limits, pixels, rounding.
#include "squares/PlaneWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The view most tests start from: 20 units wide and 20 * 312 / 320 = 19.5 high.
PlaneWindow StartView()
{
    PlaneWindow w;
    w.SetPlotSize(320, 312);
    w.AdjustWidth(-10, 10);
    return w;
}

TEST(PlaneWindow, EqualUnitsWithYZeroInTheMiddle)
{
    const PlaneWindow w = StartView();
    EXPECT_DOUBLE_EQ(w.Left(), -10);
    EXPECT_DOUBLE_EQ(w.Right(), 10);
    EXPECT_DOUBLE_EQ(w.Top(), 9.75);
    EXPECT_DOUBLE_EQ(w.Bottom(), -9.75);
    // The height is negative because y falls from the top edge to the bottom edge.
    EXPECT_DOUBLE_EQ(w.Height(), -w.Width() * 312 / 320);

    PlaneWindow scrolled = w;
    // 40 units of width give 39 of height. Half of that is 19.5, and the last argument moves the
    // window down by 3.
    scrolled.AdjustWidth(0, 40, 3);
    EXPECT_DOUBLE_EQ(scrolled.Top(), 19.5 - 3);
}

TEST(PlaneWindow, ZoomStopsAtItsLimits)
{
    PlaneWindow in = StartView();
    // The sum of width and height starts at 39.5. Ten steps leave about 6.38, so an eleventh is
    // still taken and ends at about 5.32, below the limit of 6; the next one is refused.
    for (int step = 1; step <= 11; ++step)
        EXPECT_TRUE(in.Zoom(1.2)) << step;
    const double width = in.Width();
    EXPECT_FALSE(in.Zoom(1.2));
    EXPECT_DOUBLE_EQ(in.Width(), width);
    EXPECT_LT(std::fabs(in.Width()) + std::fabs(in.Height()), 6);

    PlaneWindow out = StartView();
    int steps = 0;
    // Eight steps out reach about 170, the ninth about 204. The window may end past 200, but
    // cannot grow from there.
    while (out.Zoom(1 / 1.2))
        ++steps;
    EXPECT_EQ(steps, 9);
    EXPECT_GT(std::fabs(out.Width()) + std::fabs(out.Height()), 200);
    // Zooming in is still possible from there.
    EXPECT_TRUE(out.Zoom(1.2));
}

TEST(PlaneWindow, ZoomKeepsTheMiddleAndScrollMovesTheWindow)
{
    PlaneWindow w = StartView();
    w.Scroll(-3, 2);  // the picture moves 3 left and 2 up
    EXPECT_DOUBLE_EQ(w.Left(), -7);
    EXPECT_DOUBLE_EQ(w.Top(), 7.75);
    const double midX = w.Left() + w.Width() / 2;
    const double midY = w.Top() + w.Height() / 2;
    ASSERT_TRUE(w.Zoom(1.2));
    EXPECT_NEAR(w.Left() + w.Width() / 2, midX, 1e-12);
    EXPECT_NEAR(w.Top() + w.Height() / 2, midY, 1e-12);
    EXPECT_NEAR(w.Width(), 20 / 1.2, 1e-12);

    // A new plot size brings y = 0 back to the middle and keeps the x range.
    w.SetPlotSize(400, 200);
    // The plot is half as high as wide, so the height becomes half the width. The argument 0 drops
    // the earlier scroll by 2.
    w.AdjustHeight(0);
    EXPECT_NEAR(w.Top() + w.Height() / 2, 0, 1e-12);
    EXPECT_NEAR(w.Height(), -w.Width() / 2, 1e-12);
}

TEST(PlaneWindow, PixelsInsideTheBorder)
{
    const PlaneWindow w = StartView();
    double x = w.Left(), y = w.Top();
    w.ToPixels(x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0);
    x = w.Right();
    y = w.Bottom();
    w.ToPixels(x, y);
    // The range spans 316 by 308 pixels, 4 less than the plot size each way; the border takes the
    // rest.
    EXPECT_DOUBLE_EQ(x, 316);
    EXPECT_DOUBLE_EQ(y, 308);
    x = 0;
    y = 0;
    w.ToPixels(x, y);
    EXPECT_DOUBLE_EQ(x, 158);
    EXPECT_DOUBLE_EQ(y, 154);
    // Both conversions overwrite their arguments, so this turns the pixel position just computed
    // back into the origin.
    w.FromPixels(x, y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_DOUBLE_EQ(w.PixelWidth(), 20.0 / 316);

    // A plot shrunk to nothing neither divides by zero nor loses its window.
    PlaneWindow tiny = w;
    tiny.SetPlotSize(0, 0);
    tiny.AdjustHeight(0);
    EXPECT_DOUBLE_EQ(tiny.Top(), 9.75);
    x = 1;
    y = 1;
    tiny.ToPixels(x, y);
    // Which pixels come out is left open; they only have to be finite.
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    const struct {
        double in, out;
    } cases[]{{0.5, 0},  {1.5, 2},   {2.5, 2},   {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
              {2.49, 2}, {2.51, 3},  {-2.51, -3}, {7, 7},   {-0.2, 0},  {1e9 + 0.5, 1e9}};
    // A result of negative zero passes as well, since it compares equal to 0.
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;

    EXPECT_EQ(LatticeCoordinate(-3.5), -4);
    // The range is checked after rounding: .4 rounds down to the largest 32-bit value, while .6
    // would give 2147483648 and has no coordinate.
    EXPECT_EQ(LatticeCoordinate(2147483647.4), 2147483647);
    EXPECT_EQ(LatticeCoordinate(2147483647.6), std::nullopt);
    EXPECT_EQ(LatticeCoordinate(-2147483648.6), std::nullopt);
    EXPECT_EQ(LatticeCoordinate(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

}  // namespace
