/*
 * Converts colours and fonts, paints gradients and prepares the picture behind the panels.
 * PaintBackground() finds the file, has it read on a separate thread with a time limit, decodes it
 * and draws it into a screen-sized image. That image is the one piece of shared state here;
 * BackgroundImage() hands it out by reference, so its content changes with the next
 * PaintBackground().
 */
#include "PanelPainting.h"

#include "panels/PanelBackground.h"
#include "platform/Fs.h"
#include "core/Settings.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QUrl>
#include <qdrawutil.h>

#include <cerrno>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Larger files are no pictures anyone paints behind a panel.
constexpr off_t kLargestPicture = off_t(512) << 20;

QImage& backgroundImage()
{
    static QImage image;
    return image;
}

// Red sits in the lowest byte, the reverse of ToQColor(): red 10, green 20, blue 30 give 10 + 5120
// + 1966080 = 1971210. Alpha is dropped.
Colour fromQColor(const QColor& c) { return Colour(c.red()) + 256u * c.green() + 65536u * c.blue(); }

// One gsettings key, asked without a shell; "" when the tool or the key is missing.
QString gsetting(const QString& schema, const QString& key)
{
    QProcess p;
    p.start(QStringLiteral("gsettings"), {QStringLiteral("get"), schema, key});
    // Both waits block the caller, up to about three seconds for one key.
    if (!p.waitForStarted(1000) || !p.waitForFinished(2000) || p.exitCode() != 0)
        return {};
    QString v = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))
        v = v.mid(1, v.size() - 2);
    return v;
}

// The bytes of a picture file, read on a thread of its own so that a file that does not
// answer (a hung network mount) costs the window a short pause and no more. Only regular
// files are read: a FIFO or a device would never end.
QByteArray readPictureFile(const QByteArray& hostPath)
{
    struct Read {
        std::mutex m;
        std::condition_variable done;
        bool finished = false;
        QByteArray bytes;
    };
    // Shared ownership, because the detached thread may still be reading after the caller has
    // given up; the last holder frees it.
    auto read = std::make_shared<Read>();
    std::thread([read, hostPath] {
        QByteArray bytes;
        // O_NONBLOCK keeps the open from waiting for a FIFO's writer, and O_CLOEXEC keeps the
        // descriptor out of child processes.
        const int fd = ::open(hostPath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat sb {};
        // The check is made on the open descriptor, so it concerns the very file that is then
        // read.
        if (fd >= 0 && ::fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_size > 0
            && sb.st_size <= kLargestPicture) {
            bytes.resize(qsizetype(sb.st_size));
            qsizetype got = 0;
            while (got < bytes.size()) {
                const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
                if (n < 0 && errno == EINTR)
                    continue;
                // Zero means the file ended before the size fstat() gave, negative means an error;
                // either way the bytes read so far are kept.
                if (n <= 0)
                    break;
                got += n;
            }
            bytes.truncate(got);
        }
        if (fd >= 0)
            ::close(fd);
        std::lock_guard g(read->m);
        read->bytes = std::move(bytes);
        read->finished = true;
        read->done.notify_all();
    }).detach();
    std::unique_lock g(read->m);
    // The predicate covers a thread that finished before the wait began, as well as spurious
    // wakeups. After two seconds the caller gets no bytes and a later result is dropped.
    if (!read->done.wait_for(g, std::chrono::seconds(2), [&] { return read->finished; }))
        return {};
    return std::move(read->bytes);
}

QImage loadPicture(const QByteArray& hostPath)
{
    const QByteArray bytes = readPictureFile(hostPath);
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

} // namespace

QFont ToQFont(const PanelFont& f)
{
    // Starts from the application font, so an empty name or a size of zero keeps the application's
    // own.
    QFont font = QApplication::font();
    if (!f.Name.isEmpty())
        font.setFamily(f.Name);
    if (f.Size > 0)
        font.setPointSizeF(f.Size);
    font.setItalic(f.Italic);
    return font;
}

// The channels are made linear before weighting. The two contrasts are equal near luminance 0.18:
// grey 128 has about 0.22 and gets black text.
QColor ContrastingText(const QColor& background)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * linear(background.redF()) + 0.7152 * linear(background.greenF())
                     + 0.0722 * linear(background.blueF());
    // Contrast against black is (l + 0.05) / 0.05, against white 1.05 / (l + 0.05).
    return (l + 0.05) * (l + 0.05) > 1.05 * 0.05 ? QColor(Qt::black) : QColor(Qt::white);
}

QColor Midway(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

void GradientFill(QPainter& painter, QSize target, Colour titleBar, std::int64_t c1,
                  std::int64_t c2, bool horizontal, int left, int top, int width, int height)
{
    const Colour face = fromQColor(QApplication::palette().color(QPalette::Button));
    const Colour a = ResolveGradientColour(titleBar, c1, face);
    const Colour b = ResolveGradientColour(titleBar, c2, face);
    for (const GradientBand& band : GradientBands(a, b, horizontal, left, top, width, height, target))
        painter.fillRect(band.rect, ToQColor(band.colour));
}

QPixmap ScrollThumbPicture()
{
    QPixmap pix(35, 11);
    QPainter g(&pix);
    GradientFill(g, pix.size(), 0, 0x000000, 0xFFFFFF, true);
    qDrawShadePanel(&g, pix.rect(), QApplication::palette(), false, 1);
    const QColor light = QApplication::palette().color(QPalette::Light);
    // The steps 3, 7 up to 27 make the seven marks, each a black line with a light one to its
    // right; the last pair is at x 29 and 30.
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
    // The first key that names an existing file wins. A value without the file: prefix is tried as
    // a plain path.
    for (const QString& key : {QStringLiteral("picture-uri"), QStringLiteral("picture-uri-dark")}) {
        const QString uri = gsetting(QStringLiteral("org.gnome.desktop.background"), key);
        if (uri.isEmpty())
            continue;
        const QString file = uri.startsWith(QLatin1String("file:")) ? QUrl(uri).toLocalFile() : uri;
        if (QFile::exists(file))
            return file;
    }
    return {};
}

bool PaintBackground(const Settings& s, QSize screen)
{
    QImage& out = backgroundImage();
    // Cleared before anything can fail, so each early return leaves no old picture behind.
    out = QImage();
    if (BackgroundKind(s) != PanelBackgroundKind::Picture || screen.isEmpty())
        return false;
    QImage picture;
    if (IsDesktopPicture(s.BackGroundPicture)) {
        const QString file = DesktopWallpaperFile();
        if (!file.isEmpty())
            picture = loadPicture(QFile::encodeName(file));
    } else {
        // A path that cannot be converted leaves the picture null, which the test below treats
        // like an unreadable file.
        try {
            picture = loadPicture(platform::fs::hostPath(s.BackGroundPicture));
        } catch (const platform::Error&) {
        }
    }
    if (picture.isNull())
        return false;
    QImage image(screen, QImage::Format_RGB32);
    // White shows wherever the picture is transparent or the tiles leave a gap.
    image.fill(Qt::white);
    QPainter g(&image);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QRect& r : BackgroundTiles(picture.size(), screen))
        g.drawImage(r, picture);
    // Painting ends before the assignment, since an image still being painted on would be copied
    // in full instead of shared.
    g.end();
    out = image;
    return true;
}
