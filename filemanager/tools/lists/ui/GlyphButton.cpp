/*
 * Paints a push button whose label is a shape made of lines. The style draws the bevel, then come
 * the optional face picture, the shape and the focus frame, each over the one before. Shapes are
 * given in fractions of a centred square, so they grow with the button.
 */
#include "GlyphButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

GlyphButton::GlyphButton(Glyph glyph, const QString& toolTip, QWidget* parent)
    : QPushButton(parent), glyph_(glyph)
{
    setToolTip(toolTip);
    // The glyph's classic character, for screen readers and tests.
    static const char* const names[] = {"Add", "Remove", "Up", "Down", "OK", "Up", "Down"};
    // The table is indexed by the enum value, so its order must match Glyph and a new glyph needs
    // an entry here.
    setAccessibleName(QString::fromLatin1(names[glyph]));
}

void GlyphButton::setFace(const QPixmap& face)
{
    face_ = face;
    update();
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    QStylePainter sp(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    sp.drawControl(QStyle::CE_PushButtonBevel, opt);
    // The same painter under its base type: pen, brush and hints set through p also hold for sp.
    QPainter& p = sp;
    if (isEnabled() && !face_.isNull())
        p.drawPixmap(rect().adjusted(3, 3, -3, -3), face_);

    const QColor ink = isEnabled() ? palette().color(QPalette::ButtonText)
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText);
    p.setRenderHint(QPainter::Antialiasing);
    // A button of 40 by 34 gives 34 - 12 = 22, so the square starts at (9, 6) and the pen is 22 /
    // 7, about 3.1 wide. Tiny buttons still get a square of 6 and a pen of 2.
    const int side = std::max(6, std::min(width(), height()) - 12);
    const QRectF r(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side));
    QPen pen(ink, std::max(2.0, side / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double x = r.left(), y = r.top(), s = r.width();
    switch (glyph_) {
    case Tick: {
        QPainterPath path;
        // One path instead of two lines, so the pen's round join applies at the corner. y grows
        // downwards, so 0.85 is the low point.
        path.moveTo(x + 0.1 * s, y + 0.55 * s);
        path.lineTo(x + 0.4 * s, y + 0.85 * s);
        path.lineTo(x + 0.9 * s, y + 0.15 * s);
        p.drawPath(path);
        break;
    }
    case Cross:
        p.drawLine(QPointF(x + 0.15 * s, y + 0.15 * s), QPointF(x + 0.85 * s, y + 0.85 * s));
        p.drawLine(QPointF(x + 0.85 * s, y + 0.15 * s), QPointF(x + 0.15 * s, y + 0.85 * s));
        break;
    case ArrowUp:
    case ArrowDown: {
        // The down arrow is the up arrow mirrored top to bottom: the tip moves from 0.1 to 0.9 and
        // the ends of the barbs from 0.45 to 0.55.
        const bool up = glyph_ == ArrowUp;
        const double tip = up ? y + 0.1 * s : y + 0.9 * s;
        const double tail = up ? y + 0.9 * s : y + 0.1 * s;
        const double barb = up ? y + 0.45 * s : y + 0.55 * s;
        p.drawLine(QPointF(x + 0.5 * s, tip), QPointF(x + 0.5 * s, tail));
        p.drawLine(QPointF(x + 0.5 * s, tip), QPointF(x + 0.15 * s, barb));
        p.drawLine(QPointF(x + 0.5 * s, tip), QPointF(x + 0.85 * s, barb));
        break;
    }
    case OkHand: {
        // Thumb and forefinger in a ring, three fingers raised beside it.
        p.drawEllipse(QRectF(x + 0.05 * s, y + 0.45 * s, 0.45 * s, 0.45 * s));
        for (int f = 0; f < 3; ++f) {
            // The fingers stand at 0.55, 0.70 and 0.85, with tops at 0.10, 0.15 and 0.20, so each
            // is a little shorter than the last; all lean right by 0.05.
            const double fx = x + (0.55 + 0.15 * f) * s;
            p.drawLine(QPointF(fx - 0.05 * s, y + 0.75 * s), QPointF(fx, y + (0.1 + 0.05 * f) * s));
        }
        break;
    }
    case TriangleUp:
    case TriangleDown: {
        const bool up = glyph_ == TriangleUp;
        QPolygonF tri;
        tri << QPointF(x + 0.5 * s, up ? y + 0.3 * s : y + 0.7 * s)
            << QPointF(x + 0.15 * s, up ? y + 0.7 * s : y + 0.3 * s)
            << QPointF(x + 0.85 * s, up ? y + 0.7 * s : y + 0.3 * s);
        // The triangles are filled, so a thin pen replaces the broad one, which would swell and
        // round their corners.
        p.setBrush(ink);
        p.setPen(QPen(ink, 1));
        p.drawPolygon(tri);
        break;
    }
    }
    if (hasFocus()) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = rect().adjusted(4, 4, -4, -4);
        sp.drawPrimitive(QStyle::PE_FrameFocusRect, fr);
    }
}
