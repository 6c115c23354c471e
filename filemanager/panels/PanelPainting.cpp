/*
 * Builds the pictures and fonts the panels are painted with. PaintBackground composes a background
 * of the screen's size into one shared image, which BackgroundImage then hands out, so it has to
 * run first and again whenever the setting or the size changes. GradientFill draws flat bands
 * between two colours and also serves ScrollThumbPicture.
 */
#include "PanelPainting.h"

#include "PanelBackground.h"
#include "platform/fs.h"
#include "startup/State.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QUrl>
#include <qdrawutil.h>

namespace {

// Created on the first call and then shared; a null image means that there is no picture to draw.
QImage& backgroundImage()
{
    static QImage image;
    return image;
}

// Red is the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
Colour fromQColor(const QColor& c) { return Colour(c.red()) + 256u * c.green() + 65536u * c.blue(); }

// One gsettings key, asked without a shell; "" when the tool or the key is missing.
QString gsetting(const QString& schema, const QString& key)
{
    QProcess p;
    p.start(QStringLiteral("gsettings"), {QStringLiteral("get"), schema, key});
    // The caller is blocked meanwhile, for up to about three seconds per key.
    if (!p.waitForStarted(1000) || !p.waitForFinished(2000) || p.exitCode() != 0)
        return {};
    QString v = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    // gsettings prints strings in single quotes. The size test keeps a lone quote from counting as
    // both ends.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

// Starts from the application's font, so an empty Name or a Size of 0 keeps its family or size;
// Italic is set either way.
QFont ToQFont(const PanelFont& f)
{
    QFont font = QApplication::font();
    if (!f.Name.isEmpty())
        font.setFamily(f.Name);
    if (f.Size > 0)
        font.setPointSizeF(f.Size);
    font.setItalic(f.Italic);
    return font;
}

void GradientFill(QPainter& painter, QSize target, const VnState& st, std::int64_t c1,
                  std::int64_t c2, bool horizontal, int left, int top, int width, int height)
{
    const Colour face = fromQColor(QApplication::palette().color(QPalette::Button));
    const Colour a = ResolveGradientColour(st, c1, face);
    const Colour b = ResolveGradientColour(st, c2, face);
    for (const GradientBand& band : GradientBands(a, b, horizontal, left, top, width, height, target))
        painter.fillRect(band.rect, ToQColor(band.colour));
}

QPixmap ScrollThumbPicture()
{
    QPixmap pix(35, 11);
    QPainter g(&pix);
    VnState none;
    GradientFill(g, pix.size(), none, 0x000000, 0xFFFFFF, true);
    qDrawShadePanel(&g, pix.rect(), QApplication::palette(), false, 1);
    const QColor light = QApplication::palette().color(QPalette::Light);
    // Seven grooves, x0 = 3, 7 ... 27, each a black line with a light one to its right; the last
    // pair stands at x 29 and 30 of 35.
    for (int x0 = 3; x0 <= 27; x0 += 4) {
        g.setPen(Qt::black);
        g.drawLine(x0 + 2, 1, x0 + 2, 8);
        g.setPen(light);
        g.drawLine(x0 + 3, 2, x0 + 3, 8);
    }
    return pix;
}

const QImage& BackgroundImage() { return backgroundImage(); }

QString DesktopWallpaperFile()
{
    // The first key whose file exists wins, so a stale entry falls through to the next.
    for (const QString& key : {QStringLiteral("picture-uri"), QStringLiteral("picture-uri-dark")}) {
        const QString uri = gsetting(QStringLiteral("org.gnome.desktop.background"), key);
        if (uri.isEmpty())
            continue;
        // toLocalFile also decodes the escapes, such as %20 to a space; other values are taken as
        // plain paths.
        const QString file = uri.startsWith(QLatin1String("file:")) ? QUrl(uri).toLocalFile() : uri;
        if (QFile::exists(file))
            return file;
    }
    return {};
}

bool PaintBackground(VnState& st, QSize screen)
{
    QImage& out = backgroundImage();
    // Cleared first, so each early return leaves no outdated picture behind.
    out = QImage();
    if (BackgroundKind(st) != PanelBackgroundKind::Picture || screen.isEmpty())
        return false;
    QImage picture;
    if (IsDesktopPicture(st.S.BackGroundPicture)) {
        const QString file = DesktopWallpaperFile();
        if (!file.isEmpty())
            picture.load(file);
    } else {
        try {
            picture.load(QFile::decodeName(platform::fs::hostPath(st.S.BackGroundPicture)));
        } catch (const platform::Error&) {
        }
    }
    if (picture.isNull())
        return false;
    QImage image(screen, QImage::Format_RGB32);
    // White shows wherever the tiles leave the screen uncovered or the picture is transparent.
    image.fill(Qt::white);
    QPainter g(&image);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QRect& r : BackgroundTiles(picture.size(), screen))
        g.drawImage(r, picture);
    // The painter has to let go of the image before it is handed over.
    g.end();
    out = image;
    return true;
}
