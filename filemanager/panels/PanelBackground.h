#pragma once
// What lies behind a panel's entries: the background picture (a file or the desktop's
// wallpaper), a two-colour gradient, or the plain panel colour; and the gradient bands
// that every window's gradient fill paints.

#include "core/PanelRecord.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

struct Settings;

enum class PanelBackgroundKind { Picture, Gradient, Plain };
PanelBackgroundKind BackgroundKind(const Settings& s);
// The picture setting names the desktop's wallpaper.
bool IsDesktopPicture(const QString& setting);

// Where copies of a picture go on a screen: tiled from the top-left corner when it is
// narrower than half the screen or lower than half of it, else once, stretched over it.
std::vector<QRect> BackgroundTiles(QSize picture, QSize screen);

struct GradientBand {
    QRect rect;
    Colour colour;
};
// The bands of a gradient from c1 to c2 (horizontal: left to right) on a target of that
// size. Width or height -1: the rest of the target. A colour -1 is the button face, -2 the
// title-bar colour; the caller resolves them. Nothing for an empty area.
std::vector<GradientBand> GradientBands(Colour c1, Colour c2, bool horizontal, int left,
                                        int top, int width, int height, QSize target);
// Colour -1 and -2 as GradientFill takes them.
Colour ResolveGradientColour(Colour titleBar, std::int64_t colour, Colour buttonFace);
// A panel's gradient: panel 1 from the title-bar colour on the left to the panel colour,
// panel 2 the other way round.
void PanelGradientColours(Colour titleBar, Colour panels, int p, Colour* left, Colour* right);
