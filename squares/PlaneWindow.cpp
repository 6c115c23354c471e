/*
 * Keeps a rectangle of the plane and converts between it and picture pixels by linear scaling,
 * overwriting the coordinates passed in. The plot size must be set before the height is adjusted,
 * because the height is derived from the plot's proportions and the current width.
 */
#include "squares/PlaneWindow.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kZoomInLimit = 6;     // |width| + |height| below which zooming in stops
constexpr double kZoomOutLimit = 200;  // ... above which zooming out stops
}

void PlaneWindow::SetPlotSize(double w, double h)
{
    w_ = w;
    h_ = h;
}

void PlaneWindow::SetWindow(double left, double width, double top, double height)
{
    left_ = left;
    width_ = width;
    top_ = top;
    height_ = height;
}

void PlaneWindow::AdjustWidth(double xmin, double xmax, double yScroll)
{
    left_ = xmin;
    width_ = xmax - xmin;
    AdjustHeight(yScroll);
}

void PlaneWindow::AdjustHeight(double yScroll)
{
    // A plot without width (a window shrunk to nothing) keeps its old height.
    if (w_ <= 0)
        return;
    // A 200 x 100 plot showing 20 units across gets top 5 and height -10, so it runs from 5 down
    // to -5.
    top_ = h_ * width_ / (2 * w_) - yScroll;
    height_ = -width_ * h_ / w_;
}

void PlaneWindow::Scroll(double dx, double dy)
{
    left_ -= dx;
    top_ -= dy;
}

bool PlaneWindow::Zoom(double Coeff)
{
    // The size is tested before the step, so one accepted step may end beyond a limit.
    const double s = std::fabs(width_) + std::fabs(height_);
    if (Coeff > 1 && s < kZoomInLimit)
        return false;
    if (Coeff < 1 && s > kZoomOutLimit)
        return false;
    const double newWidth = width_ / Coeff;
    const double newHeight = height_ / Coeff;
    // Half the change goes to each side: left 0 and width 12 with Coeff 1.2 become 1 and 10,
    // middle still 6.
    left_ += (width_ - newWidth) / 2;
    top_ += (height_ - newHeight) / 2;
    width_ = newWidth;
    height_ = newHeight;
    return true;
}

double PlaneWindow::innerW() const
{
    // At least 1, so that FromPixels and PixelWidth never divide by zero on a tiny plot.
    return w_ - 2 * kBorder > 1 ? w_ - 2 * kBorder : 1;
}

double PlaneWindow::innerH() const
{
    return h_ - 2 * kBorder > 1 ? h_ - 2 * kBorder : 1;
}

void PlaneWindow::ToPixels(double& x, double& y) const
{
    x = (x - left_) * innerW() / width_;
    y = (y - top_) * innerH() / height_;
}

void PlaneWindow::FromPixels(double& x, double& y) const
{
    x = left_ + x * width_ / innerW();
    y = top_ + y * height_ / innerH();
}

double PlaneWindow::PixelWidth() const
{
    return width_ / innerW();
}

double RoundHalfEven(double v)
{
    const double f = std::floor(v);
    const double rest = v - f;
    if (rest > 0.5)
        return f + 1;
    if (rest < 0.5)
        return f;
    // Exactly halfway: an even floor stays, an odd one goes up, so -1.5 (floor -2) gives -2.
    return std::fmod(f, 2) == 0 ? f : f + 1;
}

std::optional<std::int32_t> LatticeCoordinate(double v)
{
    const double r = RoundHalfEven(v);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(r >= std::numeric_limits<std::int32_t>::min() &&
          r <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}
