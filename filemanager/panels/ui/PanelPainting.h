#pragma once
// Drawing helpers the panels share with other windows: colours, the panel font, the
// gradient fill, the scroll-thumb picture and the background picture behind the panels.

#include "core/PanelRecord.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include <cstdint>

class QPainter;
struct Settings;

inline QColor ToQColor(Colour c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
QFont ToQFont(const PanelFont& f);

// Black or white, whichever stands out more against the background (by relative
// luminance): the colour of text the settings do not colour, drawn on a colour of ours,
// so that a dark desktop scheme's light text never lands on a light face.
QColor ContrastingText(const QColor& background);
// The colour halfway between two: what a gradient shows in its middle.
QColor Midway(const QColor& a, const QColor& b);

// Paints a two-colour gradient in bands onto a target of that size; see GradientBands
// (titleBar: what colour -2 stands for).
void GradientFill(QPainter& painter, QSize target, Colour titleBar, std::int64_t c1,
                  std::int64_t c2, bool horizontal, int left = 0, int top = 0, int width = -1,
                  int height = -1);

// The thumb: a black-to-white gradient with a raised edge and seven grip marks.
QPixmap ScrollThumbPicture();

// The picture behind both panels, as large as the screen; the panels show the part that
// lies behind them. Empty while none is in use or it could not be loaded.
const QImage& BackgroundImage();
// Paints the BackGroundPicture setting (a file, or "DESKTOP" for the wallpaper) into the
// background image; false, and no picture, when it cannot be loaded.
bool PaintBackground(const Settings& s, QSize screen);
// The desktop's wallpaper file where the desktop names one, else "".
QString DesktopWallpaperFile();
