#pragma once
// Pictures as the classic loader saw them: BMP (with its RLE form), JPG, GIF, ICO and CUR
// through Qt's image readers, WMF through libwmf and EMF through libemf2svg, both drawn
// with Qt SVG. Pictures are told by their content, not their name. Every decode is
// bounded before it starts, in the decoder's own memory as well as in the picture it
// makes: the declared size is read first, metafiles and SVG have a bound on their records
// and elements and compressed SVG on its expanded size, so a damaged, huge or hostile
// file gives a message, never a crash or an exhausted memory. Only regular files are
// opened: a FIFO or a device never blocks the caller.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace platform::picture {

// Bytes one decoded picture may take; larger pictures are decoded scaled down where the
// format allows it, and refused otherwise.
inline constexpr qint64 kAllocationLimit = 256ll * 1024 * 1024;
// Bytes a decoder may hold beside the picture (a progressive JPEG keeps every DCT
// coefficient of the whole picture until its last scan).
inline constexpr qint64 kDecoderLimit = 256ll * 1024 * 1024;
// Records of a metafile and elements of an SVG drawing: beyond them drawing takes
// seconds and its document hundreds of megabytes.
inline constexpr qint64 kElementLimit = 100000;
// Bytes of SVG text, expanded from a compressed file or made from a metafile.
inline constexpr qint64 kSvgTextLimit = 32ll * 1024 * 1024;

struct Decoded {
    QImage image;          // null on failure
    bool bitmap = false;   // a plain bitmap (BMP or RLE): no need to clear behind it
    QSize natural;         // the picture's own size, when it could be read
    QString error;         // why image is null, as a description to show
    bool notRegular = false; // a FIFO, device, socket or folder: nothing was read
};

// Decodes the file at hostPath. maxWidth > 0 scales the result down to at most that
// width keeping its proportions (a thumbnail), cheaply where the format allows. A drawing
// (metafile or SVG) is given up after a few seconds, or as soon as stopped() says so.
Decoded load(const QByteArray& hostPath, int maxWidth = 0, const std::function<bool()>& stopped = {});
// Writes image as a BMP file; false with a description in error when that fails.
bool saveBitmap(const QImage& image, const QByteArray& hostPath, QString* error);

} // namespace platform::picture
