#pragma once
// Pictures as the classic loader saw them: BMP (with its RLE form), JPG, GIF, ICO and CUR
// through Qt's image readers, WMF through libwmf and EMF through libemf2svg, both drawn
// with Qt SVG. Every decode is bounded, so a damaged or huge file gives a message, never
// a crash or an exhausted memory.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace platform::picture {

// Bytes one decoded picture may take; larger pictures are decoded scaled down where the
// format allows it, and refused otherwise.
inline constexpr qint64 kAllocationLimit = 256ll * 1024 * 1024;

struct Decoded {
    QImage image;          // null on failure
    bool bitmap = false;   // a plain bitmap (BMP or RLE): no need to clear behind it
    QSize natural;         // the picture's own size, when it could be read
    QString error;         // why image is null, as a description to show
};

// Decodes the file at hostPath. maxWidth > 0 scales the result down to at most that
// width keeping its proportions (a thumbnail), cheaply where the format allows.
Decoded load(const QByteArray& hostPath, int maxWidth = 0);
// Writes image as a BMP file; false with a description in error when that fails.
bool saveBitmap(const QImage& image, const QByteArray& hostPath, QString* error);

} // namespace platform::picture
