#include "MessageText.h"

#include <QPainter>
#include <QRect>
#include <QStringList>
#include <QTextLayout>

#include <cmath>

namespace {
constexpr qreal Unlimited = 1e6;

// CR LF, LF CR, LF and a lone CR each end a line.
QString normaliseBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Lays the text out at `width`; answers the widest line and the total height.
QSizeF layOut(QTextLayout& layout, qreal width, QTextOption::WrapMode mode)
{
    QTextOption option(Qt::AlignLeft);  // centred by DrawMessageText
    option.setWrapMode(mode);
    layout.setTextOption(option);
    qreal w = 0;
    qreal h = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, h));
        w = std::max(w, line.naturalTextWidth());
        h += line.height();
    }
    layout.endLayout();
    return {w, h};
}

QString forLayout(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return t;
}
} // namespace

int MessageWrapWidth(const QRect& screen)
{
    return int(screen.width() / 1.5);
}

MessageTextLayout LayOutMessageText(const QString& text, const QFont& font, int limit,
                                    int margin)
{
    MessageTextLayout result;
    result.text = normaliseBreaks(text);
    QTextLayout layout(forLayout(result.text), font);
    QSizeF natural = layOut(layout, Unlimited, QTextOption::NoWrap);
    if (std::ceil(natural.width()) + margin <= limit) {
        result.size = QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height())));
        return result;
    }
    // Wrapped: the box takes the wrap width; a word wider than that breaks inside.
    result.wrapped = true;
    natural = layOut(layout, limit, QTextOption::WrapAtWordBoundaryOrAnywhere);
    result.size = QSize(limit, int(std::ceil(natural.height())));
    return result;
}

QString MessageTextLines(const MessageTextLayout& layout, const QFont& font)
{
    if (!layout.wrapped)
        return layout.text;
    QTextLayout text(forLayout(layout.text), font);
    layOut(text, layout.size.width(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (int i = 0; i < text.lineCount(); ++i) {
        const QTextLine line = text.lineAt(i);
        QString piece = text.text().mid(line.textStart(), line.textLength());
        // A line ends in its separator or in the blank it was wrapped at.
        while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace()))
            piece.chop(1);
        lines << piece;
    }
    return lines.join(QLatin1Char('\n'));
}

void DrawMessageText(QPainter& painter, const QRect& box, const MessageTextLayout& layout,
                     const QFont& font)
{
    QTextLayout text(forLayout(layout.text), font);
    layOut(text, layout.wrapped ? box.width() : Unlimited,
           layout.wrapped ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Each line centred in the box.
    for (int i = 0; i < text.lineCount(); ++i) {
        const QTextLine line = text.lineAt(i);
        const qreal x = box.x() + (box.width() - line.naturalTextWidth()) / 2 - line.x();
        line.draw(&painter, QPointF(x, box.y()));
    }
}
