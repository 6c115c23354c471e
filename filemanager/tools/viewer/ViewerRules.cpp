/*
 * Turns names, sizes and offsets into the values the viewer shows or moves to, keeping no state
 * between calls. The name functions lead to a bitmap extension, and the geometry functions limit
 * picture plus frame to the screen. For a picture at least as large as its client area, the scroll
 * functions keep the offset between client minus size and 0.
 */
#include "ViewerRules.h"

#include "tools/opening/Shell.h"

#include "core/Helpers.h"
#include "core/PanelRecord.h"

#include <algorithm>
#include <stdexcept>

namespace {
bool endsBmp(const QString& s) { return s.endsWith(QLatin1String("BMP"), Qt::CaseInsensitive); }
} // namespace

QString MakeEntryCaption(const QString& path)
{
    if (path.endsWith(QLatin1String(".BMP"), Qt::CaseInsensitive))
        return {};
    const QString bare = path.mid(path.lastIndexOf(u'\\') + 1);
    // The first dot counts, so "a.b.jpg" gives "Make a.bmp"; a name without a dot gets one, "Scan"
    // giving "Make scan.bmp".
    const qsizetype dot = bare.indexOf(u'.');
    return QStringLiteral("Make ") + (dot < 0 ? bare + u'.' : bare.left(dot + 1)).toLower()
           + QStringLiteral("bmp");
}

QString SizeEntryCaption(QSize size)
{
    return QStringLiteral("Size: %1x%2").arg(size.width()).arg(size.height());
}

QString BitmapAnswerName(const QString& answer)
{
    return answer.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)
               ? answer : answer + QStringLiteral(".bmp");
}

QString ResizeDefaultTarget(const QString& path)
{
    return endsBmp(path) ? path : path.left(std::max<qsizetype>(0, path.size() - 4)) + QStringLiteral(".BMP");
}

QString ResizeTargetName(const QString& answer)
{
    QString name = answer;
    const qsizetype dot = name.indexOf(u'.');
    // "pic.png" is cut at its dot and becomes "pic.BMP"; "pic" skips this step and gets its
    // extension from the next one.
    if (dot >= 0 && !endsBmp(name))
        name = name.left(dot) + QStringLiteral(".BMP");
    if (!name.endsWith(QLatin1String(".BMP"), Qt::CaseInsensitive))
        name += QStringLiteral(".BMP");
    return name;
}

std::optional<QSize> ParseResizeAnswer(const QString& answer)
{
    const qsizetype x = answer.indexOf(u'x');
    if (x < 0)
        throw std::invalid_argument("Type mismatch");
    const double w = LeadingNumber(answer.left(x)), h = LeadingNumber(answer.mid(x + 1));
    // Any fraction is cut off before the range test, so a value between 0 and 1 is refused as 0.
    const auto width = std::int64_t(w), height = std::int64_t(h);
    if (width <= 0 || height <= 0 || width > 3600 || height > 3600)
        return std::nullopt;
    return QSize(int(width), int(height));
}

std::vector<QRect> OpeningFrames(QSize screen, QSize picture)
{
    std::vector<QRect> frames;
    const int sw = screen.width() / 2, sh = screen.height() / 2;
    QRect r;
    // The window first widens as a thin strip, then grows in height from that strip. For 640x480
    // the last strip is 640x6, so j starts at 3 and ends at 227, a height of 454. OpenedGeometry()
    // makes up the remainder.
    for (int i = 0; i <= picture.width() / 2; i += 8) {
        r = QRect(sw - i, sh - i / 100, 2 * i, i / 50);
        frames.push_back(r);
    }
    const int left = r.left(), width = r.width();
    for (int j = r.height() / 2; j <= picture.height() / 2; j += 16)
        frames.push_back(QRect(left, sh - j, width, 2 * j));
    return frames;
}

QRect OpenedGeometry(QPoint topLeft, QSize picture, QSize screen)
{
    const int w = std::min(picture.width() + kViewerFrame, screen.width());
    const int h = std::min(picture.height() + kViewerFrame, screen.height());
    return QRect(topLeft, QSize(w, h));
}

QRect CentredGeometry(QSize picture, QSize screen)
{
    const int w = std::min(picture.width() + kViewerFrame, screen.width());
    const int h = std::min(picture.height() + kViewerFrame, screen.height());
    return QRect((screen.width() - w) / 2, (screen.height() - h) / 2, w, h);
}

int ScrollTowardStart(int offset, int n) { return offset < 0 ? std::min(0, offset + n) : 0; }

int ScrollTowardEnd(int offset, int size, int client, int n)
{
    if (offset + size == client)
        return offset;
    // With size 1000, client 600 and n 50, offset -380 would go to -430 and is held at -400, where
    // the far edges meet.
    if (offset + size > client)
        return std::max(client - size, offset - n);
    return client - size;
}

int DragOffset(int offset, int delta, int size, int client)
{
    int v = offset + delta;
    // The far edge is tested only when moving toward it. The test against 0 comes last, so it wins
    // when the picture is smaller than the client area.
    if (v + size < client && delta < 0)
        v = client - size;
    if (v > 0)
        v = 0;
    return v;
}

std::int64_t StepPicture(const PanelState& ps, std::int64_t cursorEntry, bool forward)
{
    const auto count = std::int64_t(ps.Record.Names.size());
    if (count == 0)
        return -1;
    const std::int64_t start = cursorEntry;
    std::int64_t i = start;
    for (;;) {
        i = forward ? (i + 1 >= count ? 0 : i + 1) : (i - 1 < 0 ? count - 1 : i - 1);
        // For a cursor within the list, the walk ends on coming back to it without testing that
        // entry: of 3 entries, from 2 forward it tries 0 and 1, then gives -1.
        if (i == start || (i == start % count && start >= count))
            return -1;
        if (IsPictureName(ps.PanelPath + ps.Record.Names[std::size_t(i)]))
            return i;
    }
}
