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
struct VnState;

inline QColor ToQColor(Colour c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
QFont ToQFont(const PanelFont& f);

// Paints a two-colour gradient in bands onto a target of that size; see GradientBands.
void GradientFill(QPainter& painter, QSize target, const VnState& st, std::int64_t c1,
                  std::int64_t c2, bool horizontal, int left = 0, int top = 0, int width = -1,
                  int height = -1);

// The thumb: a black-to-white gradient with a raised edge and seven grip marks.
QPixmap ScrollThumbPicture();

// The picture behind both panels, as large as the screen; the panels show the part that
// lies behind them. Empty while none is in use or it could not be loaded.
const QImage& BackgroundImage();
// Paints the BackGroundPicture setting (a file, or "DESKTOP" for the wallpaper) into the
// background image; false, and no picture, when it cannot be loaded.
bool PaintBackground(VnState& st, QSize screen);
// The desktop's wallpaper file where the desktop names one, else "".
QString DesktopWallpaperFile();
