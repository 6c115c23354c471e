#include "Picture.h"

#include "platform/Fs.h"
#include "platform/ReadFile.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <libwmf/api.h>
#include <libwmf/svg.h>
#include <emf2svg.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <unistd.h>
#include <utility>

namespace platform::picture {
namespace {

// Metafiles larger than this are not read at all: a picture description, not a photo.
constexpr qint64 kMetafileLimit = 64ll * 1024 * 1024;
// SVG files, read whole before they are parsed.
constexpr qint64 kSvgFileLimit = 16ll * 1024 * 1024;
// Time a metafile or drawing may take to play and draw.
constexpr int kDrawMs = 5000;

QString tooLarge(QSize size)
{
    return QStringLiteral("the picture is too large (%1 x %2 pixels)").arg(size.width()).arg(size.height());
}

quint16 le16(const QByteArray& b, qsizetype at) { return quint16(uchar(b[at]) | (uchar(b[at + 1]) << 8)); }
quint32 le32(const QByteArray& b, qsizetype at) { return quint32(le16(b, at)) | (quint32(le16(b, at + 2)) << 16); }
quint16 be16(const QByteArray& b, qsizetype at) { return quint16((uchar(b[at]) << 8) | uchar(b[at + 1])); }

bool isWmf(const QByteArray& head)
{
    // Placeable header, or a plain header: type 1 or 2, header size 9 words, version 3.
    if (head.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)))
        return true;
    return head.size() >= 6 && (head[0] == 1 || head[0] == 2) && head[1] == 0 && head[2] == 9
           && head[3] == 0 && (head[4] == 0 && (head[5] == 1 || head[5] == 3));
}

bool isEmf(const QByteArray& head)
{
    return head.size() >= 44 && head.startsWith(QByteArray("\x01\0\0\0", 4))
           && head.mid(40, 4) == QByteArray(" EMF");
}

bool isGzip(const QByteArray& head) { return head.startsWith("\x1F\x8B"); }

// Records of a metafile, counted by walking their length fields; -1 when the walk runs
// off the data (the decoder reports the damage).
qint64 wmfRecords(const QByteArray& data)
{
    qsizetype at = data.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)) ? 22 : 0;
    if (data.size() < at + 18)
        return -1;
    at += qsizetype(le16(data, at + 2)) * 2;     // header size in words
    qint64 n = 0;
    while (at + 6 <= data.size()) {
        const quint32 words = le32(data, at);
        const quint16 function = le16(data, at + 4);
        ++n;
        if (function == 0 || words < 3)
            break;
        at += qsizetype(words) * 2;
    }
    return n;
}

qint64 emfRecords(const QByteArray& data)
{
    qsizetype at = 0;
    qint64 n = 0;
    while (at + 8 <= data.size()) {
        const quint32 type = le32(data, at), size = le32(data, at + 4);
        ++n;
        if (type == 14 || size < 8 || size % 4)   // EMR_EOF, or damage
            break;
        at += qsizetype(size);
    }
    return n;
}

// Elements of an SVG text: each opening tag.
qint64 svgElements(const QByteArray& svg)
{
    qint64 n = 0;
    const char* p = svg.constData();
    const char* end = p + svg.size();
    while ((p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p))))) {
        ++p;
        if (p < end && *p != '/' && *p != '!' && *p != '?')
            ++n;
    }
    return n;
}

// A gzip stream expanded up to limit bytes; nullopt when it is damaged or would pass it.
std::optional<QByteArray> gunzip(const QByteArray& data, qint64 limit)
{
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        const qsizetype have = out.size();
        const qsizetype step = std::min<qint64>(std::max<qsizetype>(have, 64 * 1024), limit + 1 - have);
        if (step <= 0)
            break;
        out.resize(have + step);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + have);
        z.avail_out = uInt(step);
        rc = inflate(&z, Z_NO_FLUSH);
        out.resize(have + step - qsizetype(z.avail_out));
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END || out.size() > limit)
        return std::nullopt;
    return out;
}

// What a JPEG's frame header declares, read from its markers up to the first scan.
struct JpegFrame {
    QSize size;
    bool fullBuffer = false;   // progressive, or components in separate scans
    qint64 coefficientBytes = 0;
};

// Walks the markers with seeks (the segments before the frame may be any size), as
// libjpeg does: bytes between segments are passed over up to the next 0xFF. The device is
// back at its start afterwards.
std::optional<JpegFrame> jpegFrame(QIODevice& file)
{
    struct Rewind {
        QIODevice& f;
        ~Rewind() { f.seek(0); }
    } rewind{file};
    if (!file.seek(0) || file.read(2) != QByteArray("\xFF\xD8", 2))
        return std::nullopt;
    JpegFrame f;
    int components = 0;
    for (int segments = 0; segments < 100000; ++segments) {
        char c = 0;
        do {
            if (!file.getChar(&c))
                return f.size.isValid() ? std::optional(f) : std::nullopt;
        } while (uchar(c) != 0xFF);
        do {
            if (!file.getChar(&c))
                return f.size.isValid() ? std::optional(f) : std::nullopt;
        } while (uchar(c) == 0xFF);              // fill bytes
        const uchar marker = uchar(c);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;                            // no length
        const QByteArray len = file.read(2);
        if (len.size() < 2)
            break;
        const qint64 length = be16(len, 0);
        if (length < 2)
            break;
        const qint64 body = file.pos();
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            const QByteArray b = file.read(std::min<qint64>(length - 2, 6 + 3 * 255));
            if (b.size() < 6)
                break;
            const int height = be16(b, 1), width = be16(b, 3);
            components = uchar(b[5]);
            f.size = QSize(width, height);
            f.fullBuffer = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            f.coefficientBytes = 0;
            int hmax = 1, vmax = 1;
            for (int i = 0; i < components && 6 + 3 * i + 2 < b.size(); ++i) {
                const uchar s = uchar(b[6 + 3 * i + 1]);
                hmax = std::max(hmax, s >> 4);
                vmax = std::max(vmax, s & 15);
            }
            for (int i = 0; i < components && 6 + 3 * i + 2 < b.size(); ++i) {
                const uchar s = uchar(b[6 + 3 * i + 1]);
                const int h = std::max(1, s >> 4), v = std::max(1, s & 15);
                const qint64 bw = (qint64(width) * h / hmax + 7) / 8 + h, bh = (qint64(height) * v / vmax + 7) / 8 + v;
                f.coefficientBytes += bw * bh * 64 * 2;
            }
        } else if (marker == 0xDA) {
            // The first scan: fewer components than the frame means more scans follow,
            // which also keeps the whole picture's coefficients.
            char n = 0;
            if (file.getChar(&n) && uchar(n) < components)
                f.fullBuffer = true;
            return f.size.isValid() ? std::optional(f) : std::nullopt;
        }
        if (!file.seek(body + length - 2))
            break;
    }
    return f.size.isValid() ? std::optional(f) : std::nullopt;
}

// The sizes a GIF declares for its screen and its first frame.
std::optional<std::pair<QSize, QSize>> gifSizes(QIODevice& file)
{
    const QByteArray b = file.peek(1024 * 1024);
    if (b.size() < 13 || !(b.startsWith("GIF87a") || b.startsWith("GIF89a")))
        return std::nullopt;
    const QSize screen(le16(b, 6), le16(b, 8));
    qsizetype at = 13;
    if (uchar(b[10]) & 0x80)
        at += 3 << ((uchar(b[10]) & 7) + 1);
    while (at < b.size()) {
        const uchar kind = uchar(b[at]);
        if (kind == 0x2C) {
            if (at + 9 >= b.size())
                break;
            return std::pair(screen, QSize(le16(b, at + 5), le16(b, at + 7)));
        }
        if (kind != 0x21 || at + 2 >= b.size())
            break;
        at += 2;
        while (at < b.size() && b[at] != 0)
            at += 1 + uchar(b[at]);
        ++at;
    }
    return std::pair(screen, QSize());
}

qint64 bytes(qint64 w, qint64 h) { return w * h * 4; }
bool fitsLimit(QSize s) { return bytes(s.width(), s.height()) <= kAllocationLimit; }

// The fraction 1/k a JPEG too large whole is decoded at: libjpeg makes ceil(size / k)
// pixels, which the reader then scales to size / k (so both may be held at once).
std::optional<int> jpegFraction(QSize natural)
{
    for (int k = 2; k <= 8; k *= 2) {
        const qint64 w = natural.width(), h = natural.height();
        const qint64 made = bytes((w + k - 1) / k, (h + k - 1) / k);
        const qint64 scaled = (w % k || h % k) ? bytes(w / k, h / k) : 0;
        if (made + scaled <= kAllocationLimit)
            return k;
    }
    return std::nullopt;
}

// Fits size within the allocation limit and, for a thumbnail, within maxWidth.
QSize boundedSize(QSize size, int maxWidth)
{
    if (size.isEmpty())
        return size;
    double scale = 1.0;
    if (maxWidth > 0 && size.width() > maxWidth)
        scale = double(maxWidth) / size.width();
    const double bytes = double(size.width()) * size.height() * 4 * scale * scale;
    if (bytes > double(kAllocationLimit))
        scale *= std::sqrt(double(kAllocationLimit) / bytes);
    if (scale >= 1.0)
        return size;
    return QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
}

// The time a drawing may take; it is drawn in bands, and between them it stops here.
struct Limits {
    QDeadlineTimer deadline{kDrawMs};
    const std::function<bool()>* stopped = nullptr;
    bool over() const { return deadline.hasExpired() || (stopped && *stopped && (*stopped)()); }
};

QString overText(const Limits& limits)
{
    return limits.deadline.hasExpired() ? QStringLiteral("the drawing takes too long to draw")
                                        : QStringLiteral("stopped");
}

Decoded fromSvg(const QByteArray& svg, QSize natural, int maxWidth, const Limits& limits)
{
    Decoded d;
    if (svg.size() > kSvgTextLimit || svgElements(svg) > kElementLimit) {
        d.error = QStringLiteral("the drawing has too many elements");
        return d;
    }
    QSvgRenderer renderer(svg);
    if (limits.over()) {
        d.error = overText(limits);
        return d;
    }
    if (!renderer.isValid()) {
        d.error = QStringLiteral("the metafile could not be drawn");
        return d;
    }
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
    image.fill(Qt::white);
    QPainter painter(&image);
    // A large picture is drawn in bands, each the whole drawing clipped to it: filling
    // outside the band costs little, and a drawing that takes too long is given up
    // between two bands. (Each band goes through every element again, so few of them.)
    const int bands = int(std::clamp<qint64>(qint64(size.width()) * size.height() / (1 << 20), 1, 8));
    for (int i = 0; i < bands; ++i) {
        if (limits.over()) {
            d.error = overText(limits);
            return d;
        }
        const int top = size.height() * i / bands, bottom = size.height() * (i + 1) / bands;
        painter.save();
        painter.setClipRect(QRect(0, top, size.width(), bottom - top));
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.restore();
    }
    painter.end();
    d.image = image;
    return d;
}

int stopAtDeadline(void* context, float)
{
    return static_cast<const Limits*>(context)->over() ? 1 : 0;
}

Decoded loadWmf(QByteArray data, int maxWidth, const Limits& limits)
{
    Decoded d;
    if (wmfRecords(data) > kElementLimit) {
        d.error = QStringLiteral("the metafile has too many records");
        return d;
    }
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
    wmf_status_function(api, const_cast<Limits*>(&limits), stopAtDeadline);
    QByteArray svg;
    unsigned int width = 0, height = 0;
    wmfD_Rect bbox{};
    wmf_error_t err = wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), data.size());
    if (err == wmf_E_None)
        err = wmf_scan(api, 0, &bbox);
    if (err == wmf_E_None)
        err = wmf_display_size(api, &width, &height, 96, 96);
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
        if (buffer)
            svg = QByteArray(buffer, qsizetype(length));
    }
    wmf_api_destroy(api);
    if (err == wmf_E_UserExit) {
        d.error = overText(limits);
        return d;
    }
    if (err != wmf_E_None || svg.isEmpty()) {
        d.error = QStringLiteral("the metafile is damaged");
        return d;
    }
    return fromSvg(svg, QSize(int(width), int(height)), maxWidth, limits);
}

Decoded loadEmf(QByteArray data, int maxWidth, const Limits& limits)
{
    Decoded d;
    if (emfRecords(data) > kElementLimit) {
        d.error = QStringLiteral("the metafile has too many records");
        return d;
    }
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(data.data(), size_t(data.size()), &out, &length, &options);
    data = QByteArray();
    QByteArray svg;
    if (out) {
        if (length <= size_t(kSvgTextLimit))
            svg = QByteArray(out, qsizetype(length));
        std::free(out);
        if (length > size_t(kSvgTextLimit)) {
            d.error = QStringLiteral("the drawing has too many elements");
            return d;
        }
    }
    if (!ok || svg.isEmpty()) {
        d.error = QStringLiteral("the metafile is damaged");
        return d;
    }
    return fromSvg(svg, QSize(), maxWidth, limits);
}

// An SVG drawing, plain or compressed, expanded here with a cap instead of by Qt.
Decoded loadSvg(QFile& file, int maxWidth, const Limits& limits)
{
    Decoded d;
    if (file.size() > kSvgFileLimit) {
        d.error = QStringLiteral("the drawing is too large");
        return d;
    }
    QByteArray svg = file.readAll();
    if (isGzip(svg)) {
        std::optional<QByteArray> plain = gunzip(svg, kSvgTextLimit);
        if (!plain) {
            d.error = QStringLiteral("the compressed drawing is damaged or expands beyond %1 MB")
                          .arg(kSvgTextLimit / (1024 * 1024));
            return d;
        }
        svg = std::move(*plain);
    }
    return fromSvg(svg, QSize(), maxWidth, limits);
}

Decoded loadRaster(QFile& file, const QByteArray& head, const QByteArray& format, int maxWidth)
{
    Decoded d;
    QImageReader reader(&file, format);
    reader.setAllocationLimit(int(kAllocationLimit / (1024 * 1024)));
    reader.setAutoTransform(false);
    d.bitmap = head.startsWith("BM");
    // Our own reading of the headers comes first: the reader's moves the device on.
    const bool jpeg = format == "jpeg" || format == "jpg";
    std::optional<JpegFrame> frame;
    std::optional<std::pair<QSize, QSize>> gif;
    if (jpeg)
        frame = jpegFrame(file);
    if (format == "gif")
        gif = gifSizes(file);
    QSize natural = reader.size();
    if (frame)
        natural = frame->size;
    else if (jpeg && natural.isValid())
        frame = JpegFrame{natural, true, qint64(natural.width()) * natural.height() * 6};
    if (gif && !fitsLimit(gif->first))
        natural = gif->first;
    else if (gif && !fitsLimit(gif->second))
        natural = gif->second;
    if (natural.isValid()) {
        d.natural = natural;
        QSize wanted = boundedSize(natural, maxWidth);
        // A decoder that keeps the whole picture's coefficients needs them at any scale.
        if (frame && frame->fullBuffer && frame->coefficientBytes > kDecoderLimit) {
            d.error = tooLarge(natural);
            return d;
        }
        if (!fitsLimit(natural)) {
            // Only JPEG decodes directly at a fraction (a half, a quarter, an eighth); any
            // other format would first need the whole picture.
            const std::optional<int> k = jpeg ? jpegFraction(natural) : std::nullopt;
            if (!k) {
                d.error = tooLarge(natural);
                return d;
            }
            const QSize fraction(natural.width() / *k, natural.height() / *k);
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
    if (!d.natural.isValid())
        d.natural = image.size();
    if (maxWidth > 0 && image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    d.image = image;
    return d;
}

} // namespace

Decoded load(const QByteArray& hostPath, int maxWidth, const std::function<bool()>& stopped)
{
    Decoded d;
    Limits limits;
    limits.stopped = &stopped;
    const fs::RegularFile opened = fs::openRegular(hostPath);
    switch (opened.failure) {
    case fs::RegularFile::None:
        break;
    case fs::RegularFile::Missing:
        d.error = QStringLiteral("File not found");
        return d;
    case fs::RegularFile::NotRegular:
        d.notRegular = true;
        d.error = QStringLiteral("it is not a regular file");
        return d;
    case fs::RegularFile::Unreadable:
        d.error = errorDescription(opened.error);
        return d;
    }
    QFile file;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        d.error = file.errorString();
        return d;
    }
    const qint64 size = file.size();
    if (size == 0) {
        d.error = QStringLiteral("the file is empty");
        return d;
    }
    const QByteArray head = file.peek(64);
    if (isWmf(head) || isEmf(head)) {
        if (size > kMetafileLimit) {
            d.error = QStringLiteral("the metafile is too large");
            return d;
        }
        // Moved on, not shared: the decoders write into it, which would copy it whole.
        QByteArray data = file.readAll();
        file.close();
        return isWmf(head) ? loadWmf(std::move(data), maxWidth, limits) : loadEmf(std::move(data), maxWidth, limits);
    }
    // The name's extension is not trusted (RLE is a BMP; a renamed file is what it is).
    const QByteArray format = QImageReader::imageFormat(&file);
    if (format.startsWith("svg"))
        return loadSvg(file, maxWidth, limits);
    if (format.isEmpty()) {
        d.error = QStringLiteral("the file is not a picture in a known format");
        return d;
    }
    return loadRaster(file, head, format, maxWidth);
}

bool saveBitmap(const QImage& image, const QByteArray& hostPath, QString* error)
{
    QSaveFile file(QFile::decodeName(hostPath));
    QImageWriter writer(&file, "bmp");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(image.convertToFormat(QImage::Format_RGB32))
        || !file.commit()) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        return false;
    }
    return true;
}

} // namespace platform::picture
