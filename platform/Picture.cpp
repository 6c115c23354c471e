/*
 * Turns a picture file into a QImage of bounded size, and writes an image back as BMP. load opens
 * the path, accepts only regular files and picks a decoder from the first bytes, not from the
 * name. Metafiles are read whole, turned into SVG text by loadWmf or loadEmf and painted by
 * fromSvg; other content goes to loadRaster. Both routes take their target size from boundedSize,
 * and failures come back as a null image with a text in Decoded::error. The functions share no
 * state, so what they need travels in their arguments.
 */
#include "Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <libwmf/api.h>
#include <libwmf/svg.h>
#include <emf2svg.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::picture {
namespace {

// Metafiles larger than this are not read at all: a picture description, not a photo.
constexpr qint64 kMetafileLimit = 64ll * 1024 * 1024;

bool isWmf(const QByteArray& head)
{
    // Placeable header, or a plain header: type 1 or 2, header size 9 words, version 3.
    if (head.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)))
        return true;
    // The words are little-endian: 01 00 09 00 00 03 reads as type 1, size 9, version 0x0300, and
    // 0x0100 is accepted too. The length test comes first so that the indexing stays inside head.
    return head.size() >= 6 && (head[0] == 1 || head[0] == 2) && head[1] == 0 && head[2] == 9
           && head[3] == 0 && (head[4] == 0 && (head[5] == 1 || head[5] == 3));
}

bool isEmf(const QByteArray& head)
{
    // 44 is offset 40 plus the four signature bytes. The explicit length 4 is needed because the
    // record type contains zero bytes, which would otherwise end the literal.
    return head.size() >= 44 && head.startsWith(QByteArray("\x01\0\0\0", 4))
           && head.mid(40, 4) == QByteArray(" EMF");
}

// Fits size within the allocation limit and, for a thumbnail, within maxWidth.
QSize boundedSize(QSize size, int maxWidth)
{
    if (size.isEmpty())
        return size;
    double scale = 1.0;
    if (maxWidth > 0 && size.width() > maxWidth)
        scale = double(maxWidth) / size.width();
    // Counts four bytes a pixel after the thumbnail scale, so a thumbnail that already fits is not
    // shrunk again. Without maxWidth, 20000 x 10000 would take 800,000,000 bytes; the scale
    // becomes about 0.579 and the result 11585 x 5792.
    const double bytes = double(size.width()) * size.height() * 4 * scale * scale;
    if (bytes > double(kAllocationLimit))
        scale *= std::sqrt(double(kAllocationLimit) / bytes);
    if (scale >= 1.0)
        return size;
    // Truncation keeps the product under the limit; the lower bound of 1 keeps a very narrow
    // picture from losing a whole side.
    return QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
}

Decoded fromSvg(const QByteArray& svg, QSize natural, int maxWidth)
{
    Decoded d;
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        d.error = QStringLiteral("the metafile could not be drawn");
        return d;
    }
    // loadWmf passes the size it measured, loadEmf passes an empty one and so gets the size the
    // SVG itself states.
    if (natural.isEmpty())
        natural = renderer.defaultSize();
    if (natural.isEmpty() || natural.width() > 60000 || natural.height() > 60000) {
        d.error = QStringLiteral("the metafile has no usable size");
        return d;
    }
    d.natural = natural;
    const QSize size = boundedSize(natural, maxWidth);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        d.error = QStringLiteral("not enough memory for the picture");
        return d;
    }
    // A new QImage has uninitialised pixels, and a drawing need not cover its whole area.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Ended before the assignment, since copying a QImage that is still being painted on makes a
    // deep copy instead of sharing it.
    painter.end();
    d.image = image;
    return d;
}

Decoded loadWmf(QByteArray data, int maxWidth)
{
    Decoded d;
    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        d.error = QStringLiteral("the metafile reader could not start");
        return d;
    }
    QByteArray svg;
    unsigned int width = 0, height = 0;
    wmfD_Rect bbox{};
    // From here each step runs only while err is still wmf_E_None, so the first failure skips the
    // rest and falls through to the one wmf_api_destroy.
    wmf_error_t err = wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), data.size());
    if (err == wmf_E_None)
        err = wmf_scan(api, 0, &bbox);
    if (err == wmf_E_None)
        err = wmf_display_size(api, &width, &height, 96, 96);
    // An unusable size is turned into a format error before anything is played, and so ends in the
    // "damaged" message.
    if (err == wmf_E_None && (width == 0 || height == 0 || width > 60000 || height > 60000))
        err = wmf_E_BadFormat;
    if (err == wmf_E_None) {
        wmf_svg_t* dev = WMF_SVG_GetData(api);
        dev->out = wmf_stream_create(api, nullptr);
        dev->Description = const_cast<char*>("");
        dev->bbox = bbox;
        dev->width = width;
        dev->height = height;
        err = wmf_play(api, 0, &bbox);
        char* buffer = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api, dev->out, &buffer, &length);
        // Copied out now because fromSvg runs only after the api has been destroyed.
        if (buffer)
            svg = QByteArray(buffer, qsizetype(length));
    }
    wmf_api_destroy(api);
    if (err != wmf_E_None || svg.isEmpty()) {
        d.error = QStringLiteral("the metafile is damaged");
        return d;
    }
    return fromSvg(svg, QSize(int(width), int(height)), maxWidth);
}

Decoded loadEmf(QByteArray data, int maxWidth)
{
    Decoded d;
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(data.data(), size_t(data.size()), &out, &length, &options);
    QByteArray svg;
    // Freed before ok is looked at, so a failed conversion that still produced output does not
    // leak it.
    if (out) {
        svg = QByteArray(out, qsizetype(length));
        std::free(out);
    }
    if (!ok || svg.isEmpty()) {
        d.error = QStringLiteral("the metafile is damaged");
        return d;
    }
    return fromSvg(svg, QSize(), maxWidth);
}

Decoded loadRaster(const QByteArray& hostPath, const QByteArray& head, int maxWidth)
{
    Decoded d;
    QImageReader reader(QFile::decodeName(hostPath));
    // The name's extension is not trusted (RLE is a BMP; a renamed file is what it is).
    reader.setDecideFormatFromContent(true);
    // The limit is given in megabytes, here 256. The setter is static, so it holds for every
    // QImageReader in the process.
    reader.setAllocationLimit(int(kAllocationLimit / (1024 * 1024)));
    reader.setAutoTransform(false);
    d.bitmap = head.startsWith("BM");
    const QSize natural = reader.size();
    if (natural.isValid()) {
        d.natural = natural;
        QSize wanted = boundedSize(natural, maxWidth);
        // With maxWidth 0 this asks whether the full-size picture breaks the limit, even if only a
        // small thumbnail is wanted.
        if (boundedSize(natural, 0) != natural) {
            // Formats that cannot decode scaled would first need the whole picture.
            if (!reader.supportsOption(QImageIOHandler::ScaledSize)) {
                d.error = QStringLiteral("the picture is too large (%1 x %2 pixels)")
                              .arg(natural.width()).arg(natural.height());
                return d;
            }
            // A power-of-two fraction, which the JPEG decoder produces directly instead of
            // decoding the whole picture first.
            qint64 k = 2;
            // For 40000 x 30000, k = 2 needs 1,200,000,000 bytes and k = 4 still 300,000,000, so k
            // = 8 gives 5000 x 3750. If that is wider than maxWidth, the smaller size from
            // boundedSize stays.
            while (qint64(natural.width() / k) * (natural.height() / k) * 4 > kAllocationLimit)
                k *= 2;
            const QSize fraction(int(natural.width() / k), int(natural.height() / k));
            if (maxWidth <= 0 || fraction.width() <= maxWidth)
                wanted = fraction;
        }
        if (wanted != natural)
            reader.setScaledSize(wanted);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        d.error = reader.error() == QImageReader::UnsupportedFormatError
                      ? QStringLiteral("the file is not a picture in a known format")
                      : reader.errorString();
        return d;
    }
    // Some formats do not tell their size before decoding; then nothing was scaled above, and the
    // size and the thumbnail width are settled from the decoded image.
    if (!d.natural.isValid())
        d.natural = image.size();
    if (maxWidth > 0 && image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    d.image = image;
    return d;
}

} // namespace

Decoded load(const QByteArray& hostPath, int maxWidth)
{
    Decoded d;
    // Opened without waiting and looked at first: only a regular file is read (a FIFO
    // would wait for a writer, a device might never end).
    const int fd = ::open(hostPath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        d.error = errno == ENOENT ? QStringLiteral("File not found") : QString::fromLocal8Bit(std::strerror(errno));
        return d;
    }
    struct stat sb;
    QFile file;
    if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
        ::close(fd);
        d.error = QStringLiteral("the file is not a picture in a known format");
        return d;
    }
    // Once this succeeds the QFile owns fd and closes it on every later return; until then it is
    // closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        d.error = file.errorString();
        return d;
    }
    const qint64 size = file.size();
    if (size == 0) {
        d.error = QStringLiteral("the file is empty");
        return d;
    }
    // peek leaves the read position at the start, so readAll below still returns the header too.
    const QByteArray head = file.peek(64);
    if (isWmf(head) || isEmf(head)) {
        if (size > kMetafileLimit) {
            d.error = QStringLiteral("the metafile is too large");
            return d;
        }
        // Moved on, not shared: the decoders write into it, which would copy it whole.
        QByteArray data = file.readAll();
        file.close();
        return isWmf(head) ? loadWmf(std::move(data), maxWidth) : loadEmf(std::move(data), maxWidth);
    }
    file.close();
    return loadRaster(hostPath, head, maxWidth);
}

bool saveBitmap(const QImage& image, const QByteArray& hostPath, QString* error)
{
    QSaveFile file(QFile::decodeName(hostPath));
    QImageWriter writer(&file, "bmp");
    // The order matters: the writer needs the open file, and QSaveFile replaces the target only on
    // commit, so a failed write leaves an existing file as it was. RGB32 drops the alpha channel.
    if (!file.open(QIODevice::WriteOnly) || !writer.write(image.convertToFormat(QImage::Format_RGB32))
        || !file.commit()) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        return false;
    }
    return true;
}

} // namespace platform::picture
