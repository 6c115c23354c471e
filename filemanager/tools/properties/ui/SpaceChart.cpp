/*
 * Turns used and free space into one angle, a1, and paints a pie in two passes: the flat top as
 * nested, shrinking slices, then the rim under it as vertical lines. Both passes split at a1, so
 * the colours on the top and on the side meet at the same edge. Painting goes straight into the
 * caller's image, and nothing is cleared first.
 */
#include "SpaceChart.h"

#include "panels/ui/PanelPainting.h"
#include "settings/Settings.h"
#include "core/Settings.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSmallest = 2 * kPi / 1000;

int channel(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

// c + t * (s - c) per component.
QColor blend(const QColor& c, const QColor& s, double t)
{
    return QColor(channel(c.red() + t * (s.red() - c.red())),
                  channel(c.green() + t * (s.green() - c.green())),
                  channel(c.blue() + t * (s.blue() - c.blue())));
}

// The absolute value keeps components from going negative: 200 becomes 160, while 10 becomes 30
// and so gets lighter.
QColor darker40(const QColor& c)
{
    return QColor(std::abs(c.red() - 40), std::abs(c.green() - 40), std::abs(c.blue() - 40));
}

} // namespace

void DrawSpaceChart(QImage& surface, const Settings& settings, int x1, int y1, int x2, int y2,
                    double used, double free, std::int64_t usedColour, std::int64_t freeColour)
{
    if (x2 == -1)
        x2 = surface.width();
    if (y2 == -1)
        y2 = surface.height();
    const QColor cu = ToQColor(usedColour == -1 ? settings.UsedSpace.value() : Colour(usedColour));
    const QColor cf = ToQColor(freeColour == -1 ? settings.FreeSpace.value() : Colour(freeColour));
    const int rx = (x2 - x1) / 2;
    const int ry = (y2 - 20 - y1) / 2;
    // rx is a divisor below, so zero must not get past here; an area less than 22 pixels high
    // leaves no ellipse either.
    if (rx <= 0 || ry <= 0)
        return;
    const double cx = x1 + rx, cy = y1 + ry;
    const double sum = used + free;
    // Used 75 and free 25 give 1.5 pi. With both at zero the angle is 0 and the whole ellipse is
    // painted as free.
    double a1 = sum > 0 ? used * 2 * kPi / sum : 0;
    const bool shading = settings.ItemGradientFill;
    const QColor shade = QApplication::palette().color(QPalette::Button);

    QPainter p(&surface);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);

    // A slice below a thousandth of the turn is left out; the other takes the whole ellipse.
    struct Slice {
        double from, to;
        QColor colour;
    };
    std::vector<Slice> slices;
    if (a1 < kSmallest)
        slices.push_back({0, 2 * kPi, cf}), a1 = 0;
    else if (2 * kPi - a1 < kSmallest)
        slices.push_back({0, 2 * kPi, cu}), a1 = 2 * kPi;
    else
        slices = {{0, a1, cu}, {a1, 2 * kPi, cf}};

    for (const Slice& s : slices) {
        // Qt counts pie angles in sixteenths of a degree, so a quarter turn is 1440.
        const int start = int(std::lround(s.from * 180 / kPi * 16));
        const int span = int(std::lround((s.to - s.from) * 180 / kPi * 16));
        for (int k = 0; k <= rx; k += 2) {
            const int dy = k * ry / rx;
            const QRect box(QPoint(x1 + k, y1 + dy), QPoint(x2 - k, y2 - 20 - dy));
            if (box.width() <= 0 || box.height() <= 0)
                break;
            p.setBrush(shading ? blend(s.colour, shade, double(k) / rx) : s.colour);
            if (span >= 360 * 16)
                p.drawEllipse(box);
            else
                p.drawPie(box, start, span);
        }
    }

    // The side: the lower half of the rim, 16 pixels deep.
    auto side = [&](double from, double to, const QColor& c) {
        for (double a = from; a < to; a += 1.0 / rx) {
            const double x = cx + rx * std::cos(a);
            const double y = cy - ry * std::sin(a);
            p.setPen(shading ? blend(c, shade, std::sin(a - kPi)) : darker40(c));
            p.drawLine(QPointF(x, y - 1), QPointF(x, y + 15));
        }
    };
    // Beyond pi the sine is negative, which puts the rim on the visible lower half. With a1 at 1.5
    // pi, used takes its left half and free its right.
    if (a1 > kPi)
        side(kPi, a1, cu);
    if (2 * kPi - a1 > 0.001)
        side(std::max(kPi, a1), 2 * kPi, cf);
}
