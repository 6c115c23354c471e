/*
 * Draws the title bar and its buttons by hand and turns raw mouse events into signals. A button
 * tracks its own press and emits clicked on release. The bar filters the events of its title, its
 * clock and itself in one eventFilter, which reports drags, double clicks and the clock's menu in
 * global coordinates. Nothing here moves or resizes the window; that is left to whoever connects
 * to the signals.
 */
#include "TitleBar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

TitleButton::TitleButton(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setFixedSize(16, 14);
    setCursor(Qt::ArrowCursor);
}

void TitleButton::setKind(Kind kind)
{
    kind_ = kind;
    update();
}

// The event stays accepted, as the base handler is not called, so a press on a button does not
// travel on to the bar and start a drag.
void TitleButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        down_ = true;
        update();
    }
}

// Only a left release that follows a left press counts, and only inside the button: in the 16 x 14
// area (15, 13) clicks and (16, 5) does not. Dragging off before letting go thus cancels the
// click.
void TitleButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !down_)
        return;
    // Cleared before clicked is emitted, so a slot that changes the kind or repaints finds the
    // button already up.
    down_ = false;
    update();
    if (rect().contains(e->position().toPoint()))
        emit clicked();
}

void TitleButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect r = rect();
    p.fillRect(r, pal.button());
    // A raised edge, sunken while pressed.
    p.setPen(down_ ? pal.dark().color() : pal.light().color());
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down_ ? pal.light().color() : pal.shadow().color());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());

    // Shifted only after the edge is drawn: the picture moves one pixel down and right while
    // pressed, the edge stays in place.
    p.translate(down_ ? 1 : 0, down_ ? 1 : 0);
    p.setPen(QPen(pal.buttonText().color(), 1));
    p.setBrush(Qt::NoBrush);
    switch (kind_) {
    case Minimize:
        p.fillRect(QRect(4, 9, 7, 2), pal.buttonText());
        break;
    case Maximize:
        p.drawRect(3, 2, 9, 8);
        p.drawLine(3, 3, 12, 3);
        break;
    case Restore:
        p.drawRect(5, 1, 7, 6);
        p.drawLine(5, 2, 12, 2);
        // The front window is filled with the button colour before its outline, which hides the
        // lines of the back window behind it. The fill is 8 x 7 because a one-pixel outline of 7 x
        // 6 covers one more pixel each way.
        p.fillRect(QRect(2, 5, 8, 7), pal.button());
        p.drawRect(2, 5, 7, 6);
        p.drawLine(2, 6, 9, 6);
        break;
    case Close:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(pal.buttonText().color(), 1.6));
        p.drawLine(QPointF(4.5, 3.5), QPointF(11.5, 10.5));
        p.drawLine(QPointF(11.5, 3.5), QPointF(4.5, 10.5));
        break;
    case Refresh: {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(pal.buttonText().color(), 1.4));
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
        // runs from 60 to 350 degrees, and the arrow head sits at its 60-degree end, beside the
        // gap.
        p.drawArc(QRectF(3.5, 2.5, 9, 9), 60 * 16, 290 * 16);
        QPainterPath head;
        head.moveTo(10.5, 0.8);
        head.lineTo(13.6, 4.2);
        head.lineTo(9.2, 5.0);
        head.closeSubpath();
        p.fillPath(head, pal.buttonText());
        break;
    }
    }
}

TitleBar::TitleBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TitleBar"));
    setFocusPolicy(Qt::ClickFocus);
    clock_ = new QLabel(this);
    clock_->setObjectName(QStringLiteral("Clock"));
    title_ = new QLabel(QStringLiteral("Vandor"), this);
    title_->setObjectName(QStringLiteral("Title"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setAlignment(Qt::AlignCenter);
    title_->installEventFilter(this);
    bell_ = new QLabel(this);
    bell_->setObjectName(QStringLiteral("AlarmBell"));
    bell_->setFixedSize(16, 16);
    // Stays hidden until somebody shows it through alarmBell().
    bell_->hide();
    {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 215, 0));
        QPainterPath bell;
        bell.moveTo(8, 2);
        bell.cubicTo(3.5, 2, 4, 8, 2.5, 12);
        bell.lineTo(13.5, 12);
        bell.cubicTo(12, 8, 12.5, 2, 8, 2);
        p.drawPath(bell);
        p.drawEllipse(QPointF(8, 13.5), 1.6, 1.6);
        static_cast<QLabel*>(bell_)->setPixmap(pm);
    }
    fresh_ = new TitleButton(TitleButton::Refresh, this);
    fresh_->setObjectName(QStringLiteral("ButFresh"));
    fresh_->setToolTip(QStringLiteral("Refresh"));
    min_ = new TitleButton(TitleButton::Minimize, this);
    min_->setObjectName(QStringLiteral("ButMin"));
    max_ = new TitleButton(TitleButton::Maximize, this);
    max_->setObjectName(QStringLiteral("ButMax"));
    xit_ = new TitleButton(TitleButton::Close, this);
    xit_->setObjectName(QStringLiteral("ButXit"));
    clock_->installEventFilter(this);
    // The bar filters itself too, so presses on its bare strip take the same path as those on the
    // labels.
    installEventFilter(this);
    setColours(QColor(0, 255, 255), true);
}

void TitleBar::setColours(QColor top, bool gradient)
{
    top_ = top;
    // The absolute value keeps each component in range without clamping: the default (0, 255, 255)
    // gives (70, 185, 185) at the bottom, so a dark component gets lighter instead of going below
    // zero.
    bottom_ = QColor(std::abs(top.red() - 70), std::abs(top.green() - 70), std::abs(top.blue() - 70));
    gradient_ = gradient;
    update();
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!gradient_) {
        p.fillRect(rect(), top_);
        return;
    }
    // Bands of lines from top to bottom, as the classic gradient did.
    const int h = height();
    for (int y = 0; y < h; ++y) {
        // Runs from 0 on the first line to 1 on the last; the test avoids dividing by zero in a
        // bar one pixel high.
        const double t = h > 1 ? double(y) / (h - 1) : 0;
        // Adding 0.5 rounds to the nearest value. Halfway down the default colours, red is 0 + 70
        // * 0.5 + 0.5 = 35.5, cut to 35.
        p.setPen(QColor(int(top_.red() + (bottom_.red() - top_.red()) * t + 0.5),
                        int(top_.green() + (bottom_.green() - top_.green()) * t + 0.5),
                        int(top_.blue() + (bottom_.blue() - top_.blue()) * t + 0.5)));
        p.drawLine(0, y, width(), y);
    }
}

bool TitleBar::eventFilter(QObject* o, QEvent* e)
{
    // The title text and the clock pass the drag on to the bar.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint g = me->globalPosition().toPoint();
        // The clock's own two gestures come first and are consumed, so neither is also reported as
        // a drag or as a double click of the bar.
        if (o == clock_ && e->type() == QEvent::MouseButtonPress && me->button() == Qt::RightButton) {
            emit clockMenuRequested();
            return true;
        }
        if (o == clock_ && e->type() == QEvent::MouseButtonDblClick && me->button() == Qt::LeftButton) {
            emit clockDoubleClicked();
            return true;
        }
        // A move is reported without a button test, so dragMoved can arrive with no dragStarted
        // before it, and the release after a double click sends a dragEnded alone. The receiver
        // has to keep track of whether a drag is on.
        if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton)
            emit dragStarted(g);
        else if (e->type() == QEvent::MouseMove)
            emit dragMoved(g);
        else if (e->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
            emit dragEnded(g);
        else if (e->type() == QEvent::MouseButtonDblClick && me->button() == Qt::LeftButton && (o == title_ || o == this))
            emit doubleClicked();
        // Only the double click is consumed; presses, moves and releases still reach the widget
        // they were meant for.
        return e->type() == QEvent::MouseButtonDblClick;
    }
    default:
        return QWidget::eventFilter(o, e);
    }
}
