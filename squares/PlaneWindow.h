#pragma once
// PlaneWindow: the piece of the plane a canvas shows and its mapping onto the plot's
// pixels. W and H are the plot's outer size; the picture inside its 2-pixel border is
// (W - 4) x (H - 4) pixels. The height is negative because y grows upwards. Plain
// numbers only, so the canvas arithmetic is testable without a window.

#include <cstdint>
#include <optional>

class PlaneWindow {
public:
    static constexpr double kBorder = 2;  // sunken frame around the picture

    void SetPlotSize(double w, double h);
    double W() const { return w_; }
    double H() const { return h_; }

    double Left() const { return left_; }
    double Width() const { return width_; }
    double Top() const { return top_; }
    double Height() const { return height_; }
    double Right() const { return left_ + width_; }
    double Bottom() const { return top_ + height_; }
    void SetWindow(double left, double width, double top, double height);

    // x from xmin to xmax, then AdjustHeight(yScroll).
    void AdjustWidth(double xmin, double xmax, double yScroll = 0);
    // Equal units across and up; y = 0 in the middle when yScroll is 0.
    void AdjustHeight(double yScroll);
    void Scroll(double dx, double dy);
    // Shrinks (Coeff > 1) or widens the view about its middle; false when refused at
    // the zoom limits.
    bool Zoom(double Coeff);

    // Plane to picture pixels and back (pixel 0 is the first inside the border).
    void ToPixels(double& x, double& y) const;
    void FromPixels(double& x, double& y) const;
    // Plane units per picture pixel across.
    double PixelWidth() const;

private:
    double innerW() const;
    double innerH() const;

    double w_ = 0, h_ = 0;
    double left_ = 0, width_ = 1, top_ = 0, height_ = -1;
};

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double v);
// The lattice coordinate for a plane coordinate; empty off the 32-bit lattice.
std::optional<std::int32_t> LatticeCoordinate(double v);
