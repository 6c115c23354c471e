#pragma once
// Small pictures of every type the viewer reads, written byte by byte or through Qt, and
// broken ones: the fixtures of the viewer, preview and decoder tests.

#include <QByteArray>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace fixtures {

inline void put16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
inline void put32(QByteArray& b, quint32 v) { put16(b, quint16(v & 0xFFFF)); put16(b, quint16(v >> 16)); }

inline QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return out;
}

inline QImage filled(int w, int h, QColor c = Qt::red)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

inline QByteArray bmp(int w, int h, QColor c = Qt::red) { return encoded(filled(w, h, c), "bmp"); }
inline QByteArray jpg(int w, int h) { return encoded(filled(w, h, Qt::blue), "jpg"); }
inline QByteArray ico(int w, int h) { return encoded(filled(w, h, Qt::green), "ico"); }
// A cursor is an icon file whose type word is 2.
inline QByteArray cur(int w, int h)
{
    QByteArray b = ico(w, h);
    b[2] = 2;
    return b;
}

// A 1 x 1 GIF (Qt reads GIF but does not write it).
inline QByteArray gif()
{
    return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                      "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                      "D\x01\x00;", 43);
}

// A run-length coded 8-bit bitmap of w x h pixels, every row one run of colour 1 (red).
inline QByteArray rle(int w, int h)
{
    QByteArray pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = w; x > 0; x -= 255) {
            pixels.append(char(std::min(x, 255))).append(char(1));
        }
        pixels.append('\0').append('\0');          // end of line
    }
    pixels.append('\0').append('\1');              // end of bitmap
    QByteArray b("BM");
    const quint32 palette = 256 * 4, offset = 14 + 40 + palette;
    put32(b, offset + quint32(pixels.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40); put32(b, quint32(w)); put32(b, quint32(h));
    put16(b, 1); put16(b, 8);
    put32(b, 1);                                   // BI_RLE8
    put32(b, quint32(pixels.size())); put32(b, 2835); put32(b, 2835); put32(b, 256); put32(b, 0);
    for (int i = 0; i < 256; ++i)
        put32(b, i == 1 ? 0x00FF0000u : 0u);       // BGRA: entry 1 red
    return b + pixels;
}

// A placeable metafile of w x h pixels (96 units per inch) holding black rectangles.
inline QByteArray wmf(int w, int h, int rectangles = 1)
{
    QByteArray records;
    auto record = [&](quint16 function, std::initializer_list<quint16> params) {
        put32(records, quint32(3 + params.size()));
        put16(records, function);
        for (quint16 p : params)
            put16(records, p);
    };
    record(0x020B, {0, 0});                                 // SetWindowOrg
    record(0x020C, {quint16(h), quint16(w)});               // SetWindowExt
    record(0x02FC, {0, 0, 0, 0});                           // CreateBrushIndirect: solid black
    record(0x012D, {0});                                    // SelectObject
    for (int i = 0; i < rectangles; ++i)                    // Rectangle(bottom, right, top, left)
        record(0x041B, {quint16(h / 2 + i % 7), quint16(w / 2), quint16(i % 5), 0});
    record(0x0000, {});                                     // EOF
    QByteArray b;
    put32(b, 0x9AC6CDD7u);
    put16(b, 0);
    put16(b, 0); put16(b, 0); put16(b, quint16(w)); put16(b, quint16(h));
    put16(b, 96);
    put32(b, 0);
    quint16 sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= quint16(uchar(b[i]) | (uchar(b[i + 1]) << 8));
    put16(b, sum);
    const quint32 words = quint32(9 + records.size() / 2);
    put16(b, 1); put16(b, 9); put16(b, 0x0300);
    put32(b, words);
    put16(b, 1);
    put32(b, 7);
    put16(b, 0);
    return b + records;
}

// An enhanced metafile of w x h pixels holding rectangles.
inline QByteArray emf(int w, int h, int rectangles = 1)
{
    QByteArray rect;
    for (int i = 0; i < rectangles; ++i) {
        put32(rect, 43); put32(rect, 24);
        put32(rect, quint32(i % 5)); put32(rect, 0); put32(rect, quint32(w / 2)); put32(rect, quint32(h / 2));
    }
    QByteArray eof;
    put32(eof, 14); put32(eof, 20); put32(eof, 0); put32(eof, 16); put32(eof, 20);
    QByteArray b;
    const quint32 headerSize = 108;
    put32(b, 1); put32(b, headerSize);
    put32(b, 0); put32(b, 0); put32(b, quint32(w - 1)); put32(b, quint32(h - 1));   // bounds, pixels
    // Frame in 0.01 mm for a 1024 x 768 device of 270 x 203 mm.
    put32(b, 0); put32(b, 0);
    put32(b, quint32(w * 27000 / 1024)); put32(b, quint32(h * 20300 / 768));
    put32(b, 0x464D4520u);
    put32(b, 0x10000);
    put32(b, headerSize + quint32(rect.size() + eof.size()));
    put32(b, quint32(2 + rectangles));
    put16(b, 1); put16(b, 0);
    put32(b, 0); put32(b, 0); put32(b, 0);
    put32(b, 1024); put32(b, 768);
    put32(b, 270); put32(b, 203);
    put32(b, 0); put32(b, 0); put32(b, 0);
    put32(b, 270000); put32(b, 203000);
    return b + rect + eof;
}

// A bitmap header claiming 20000 x 20000 pixels of 32 bits, and no pixels.
inline QByteArray hugeBmpHeader()
{
    QByteArray b("BM");
    put32(b, 54 + 20000u * 20000u * 4u % 0xFFFFFFFFu);
    put32(b, 0); put32(b, 54);
    put32(b, 40); put32(b, 20000); put32(b, 20000);
    put16(b, 1); put16(b, 32); put32(b, 0); put32(b, 0);
    put32(b, 2835); put32(b, 2835); put32(b, 0); put32(b, 0);
    return b;
}

} // namespace fixtures
