/*
 * Paints a drive button from the palette, a face pixmap and two flags, and reports mouse presses
 * and visits as signals carrying the panel and the index. It takes no action on a drive itself;
 * whoever connects to the signals decides. The flags change through setMarked and the mouse
 * events, each of which asks for a repaint.
 */
#include "DriveButton.h"

#include "panels/ui/PanelPainting.h"

#include <QMouseEvent>
#include <QPainter>

DriveButton::DriveButton(int panel, int index, QChar letter, QWidget* parent)
    : QWidget(parent), panel_(panel), index_(index), letter_(letter)
{
    setObjectName(QStringLiteral("Drive%1_%2").arg(panel).arg(index));
    setFocusPolicy(Qt::NoFocus);
}

void DriveButton::setFace(const QPixmap& face)
{
    face_ = face;
    update();
}

void DriveButton::setMarked(bool marked)
{
    if (marked_ == marked)
        return;
    marked_ = marked;
    update();
}

void DriveButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    if (!face_.isNull())
        p.drawPixmap(r, face_);
    else
        p.fillRect(r, palette().button());
    const QPalette& pal = palette();
    // While the button is down the light and shadow edges swap and the letter moves one pixel
    // right and down, so it looks pushed in.
    p.setPen(down_ ? pal.shadow().color() : pal.light().color());
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down_ ? pal.light().color() : pal.shadow().color());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    QFont f = font();
    f.setUnderline(marked_);
    p.setFont(f);
    p.setPen(pal.buttonText().color());
    p.drawText(r.translated(down_ ? 1 : 0, down_ ? 1 : 0), Qt::AlignCenter, QString(letter_));
}

void DriveButton::mousePressEvent(QMouseEvent* e)
{
    down_ = true;
    update();
    // Sent for whichever mouse button went down, so the receiver has to filter.
    emit pressed(panel_, index_, e->button(), e->modifiers());
}

void DriveButton::mouseReleaseEvent(QMouseEvent*)
{
    down_ = false;
    update();
}

void DriveButton::enterEvent(QEnterEvent*)
{
    emit hovered(panel_, index_);
}

QPixmap DrawDriveButtonFace(QColor top, QColor bottom)
{
    QPixmap pm(36, 20);
    QPainter p(&pm);
    // Packs red into the lowest byte: pure blue gives 255 * 65536 = 16711680.
    const auto colour = [](QColor c) { return std::int64_t(c.red() + 256 * c.green() + 65536 * c.blue()); };
    GradientFill(p, pm.size(), 0, colour(top), colour(bottom), false);
    return pm;
}
