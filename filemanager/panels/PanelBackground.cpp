/*
 * Chooses what lies behind a panel's entries and works out its rectangles and colours, without
 * painting anything. The settings decide the kind: tiles serve the picture, and bands between two
 * resolved colours serve the gradient. The functions share no state.
 */
#include "PanelBackground.h"

#include "settings/Settings.h"
#include "core/Helpers.h"
#include "core/Settings.h"

#include <cmath>

PanelBackgroundKind BackgroundKind(const Settings& s)
{
    const QString& pic = s.BackGroundPicture;
    // A text with "!" in it counts as no picture, so the choice falls through to the gradient and
    // then to the plain colour.
    if (!pic.isEmpty() && !pic.contains(QLatin1Char('!')))
        return PanelBackgroundKind::Picture;
    if (s.GradientFillPanels)
        return PanelBackgroundKind::Gradient;
    return PanelBackgroundKind::Plain;
}

bool IsDesktopPicture(const QString& setting)
{
    return UpperCase(setting) == QLatin1String("DESKTOP");
}

std::vector<QRect> BackgroundTiles(QSize picture, QSize screen)
{
    std::vector<QRect> out;
    if (picture.isEmpty() || screen.isEmpty())
        return out;
    if (picture.width() < screen.width() / 2 || picture.height() < screen.height() / 2) {
        // The <= adds a tile for the remainder: 1920 / 500 is 3, so columns 0 to 3 cover 2000
        // pixels. On an exact multiple the extra tile starts at the screen's edge.
        for (int col = 0; col <= screen.width() / picture.width(); ++col)
            for (int row = 0; row <= screen.height() / picture.height(); ++row)
                out.emplace_back(col * picture.width(), row * picture.height(),
                                 picture.width(), picture.height());
    } else {
        out.emplace_back(QPoint(0, 0), screen);
    }
    return out;
}

std::vector<GradientBand> GradientBands(Colour c1, Colour c2, bool horizontal, int left,
                                        int top, int width, int height, QSize target)
{
    std::vector<GradientBand> out;
    if (width == -1)
        width = target.width() - left;
    if (height == -1)
        height = target.height() - top;
    const int length = horizontal ? width : height;
    if (length <= 0 || (horizontal ? height : width) < 0)
        return out;   // the classic fill fails here and ends silently
    const int r = RedOf(c1), g = GreenOf(c1), b = BlueOf(c1);
    const int dr = RedOf(c2) - r, dg = GreenOf(c2) - g, db = BlueOf(c2) - b;
    // Lengths below 256 get one band per pixel; 1000 gets a step of 7 and 143 bands. A band is one
    // pixel longer than the step, so neighbours overlap and leave no gap.
    const int step = std::max(1, length / 128);
    const int start = horizontal ? left : top;
    for (int x = start; x <= start + length; x += step) {
        const double t = double(x - start) / double(length);
        const Colour c = Colour(std::lround(r + dr * t)) + 256u * Colour(std::lround(g + dg * t))
                         + 65536u * Colour(std::lround(b + db * t));
        const QRect rect = horizontal ? QRect(x, top, step + 1, height + 1)
                                      : QRect(left, x, width + 1, step + 1);
        out.push_back({rect, c});
    }
    return out;
}

Colour ResolveGradientColour(Colour titleBar, std::int64_t colour, Colour buttonFace)
{
    if (colour == -1)
        return buttonFace;
    if (colour == -2)
        return titleBar;
    return Colour(colour);
}

void PanelGradientColours(Colour titleBar, Colour panels, int p, Colour* left, Colour* right)
{
    *left = p == 1 ? titleBar : panels;
    *right = p == 1 ? panels : titleBar;
}
