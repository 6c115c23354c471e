#include "MessageWindow.h"

#include "panels/ui/PanelPainting.h"

#include "tools/MessageOpening.h"
#include "MessageText.h"
#include "WindowOwner.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <qdrawutil.h>

namespace {
constexpr int TextMarginX = 200;       // window width = text width + 200
constexpr int TextMarginY = 100;       // window height = text height + 100
constexpr int EtchInset = 15;
constexpr int OpeningMs = 250;         // the whole opening, however coarse the timer
constexpr int OpeningTickMs = 10;

// A band of one-pixel lines from `from` at the top to exactly `to` on the last line.
void fillGradient(QPainter& p, const QRect& r, const QColor& from, const QColor& to)
{
    const int n = std::max(1, r.height() - 1);
    for (int y = 0; y < r.height(); ++y) {
        const auto mix = [&](int a, int b) { return a + (b - a) * y / n; };
        p.setPen(QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                        mix(from.blue(), to.blue())));
        p.drawLine(r.left(), r.top() + y, r.right(), r.top() + y);
    }
}

QScreen* screenFor(const QWidget* owner)
{
    if (owner && owner->screen())
        return owner->screen();
    return QGuiApplication::primaryScreen();
}
} // namespace

// The dialog has no Qt parent, so the owner's destruction would not delete it; the connection does
// that. With `this` as context, the connection ends if the window goes first.
MessageWindow::MessageWindow(QWidget* owner) : QDialog(nullptr), owner_(owner)
{
    setObjectName(QStringLiteral("Message"));
    setWindowTitle(QStringLiteral("Vandor"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    opener_.setInterval(OpeningTickMs);
    connect(&opener_, &QTimer::timeout, this, &MessageWindow::openStep);
}

void MessageWindow::setTopColour(const QColor& colour)
{
    top_ = colour;
    update();
}

void MessageWindow::present(const QString& text, bool progress, QWidget* asker)
{
    text_ = text.isEmpty() ? QStringLiteral("There was an unexpected error!") : text;
    progress_ = progress;
    dragging_ = false;
    opener_.stop();

    QScreen* screen = screenFor(owner_);
    const QRect area = screen->geometry();
    screen_ = screen;
    const MessageTextLayout layout =
        LayOutMessageText(text_, font(), MessageWrapWidth(area), TextMarginX);
    shownText_ = layout.text;
    // The text is painted: a screen reader hears it as the window's description.
    setAccessibleDescription(text_);
    textSize_ = layout.size;
    wrapped_ = layout.wrapped;
    finalRect_ = MessageCentredRect(
        area, QSize(textSize_.width() + TextMarginX, textSize_.height() + TextMarginY));

    if (!isVisible()) {
        // Over an always-on-top window of ours (the ringing alarm) only when on top too.
        const bool onTop = OnTopWindowShown(this);
        if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != onTop)
            setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        // Kept above the window that shows it without becoming its child.
        QWidget* above = asker ? asker : owner_.data();
        winId();
        if (above && above->window()->windowHandle())
            windowHandle()->setTransientParent(above->window()->windowHandle());
    }

    if (progress_) {
        steps_.clear();
        setGeometry(finalRect_);
        setEnabled(false);
        show();
        finishOpening();
    } else {
        setEnabled(true);
        steps_ = MessageOpeningSteps(area, finalRect_.size());
        setGeometry(steps_.front());
        show();
        openClock_.start();
        opener_.start();
    }
}

void MessageWindow::openStep()
{
    const qint64 elapsed = openClock_.elapsed();
    const auto n = qint64(steps_.size());
    // The step follows the time passed, not the number of ticks, so late ticks skip steps. With 25
    // steps, 100 ms gives index 10; from 250 ms on the cap holds it at 24.
    const qint64 index = std::min(n - 1, elapsed * n / OpeningMs);
    setGeometry(steps_[size_t(index)]);
    repaint();
    if (index == n - 1)
        finishOpening();
}

// Also called in mid-opening by a left click, so it stops the timer and sets the final geometry
// itself.
void MessageWindow::finishOpening()
{
    opener_.stop();
    setGeometry(finalRect_);
    unsetCursor();
    raise();
    if (isEnabled()) {
        activateWindow();
        setFocus();
    }
    // Paints at once instead of waiting for the event loop, so a notice is readable even if its
    // caller goes straight on to long work.
    repaint();
    // The pointer goes to the screen centre, onto the window.
    if (screen_)
        QCursor::setPos(screen_, screen_->geometry().center());
}

// In window coordinates: a text of 300 by 40 in a window of 500 by 140 starts at 100, 50.
QRect MessageWindow::textRect() const
{
    return QRect(QPoint((finalRect_.width() - textSize_.width()) / 2,
                        (finalRect_.height() - textSize_.height()) / 2),
                 textSize_);
}

void MessageWindow::paintEvent(QPaintEvent*)
{
    // A "please wait" notice is disabled but must not look greyed out.
    QPalette pal = palette();
    pal.setCurrentColorGroup(QPalette::Active);
    QPainter p(this);
    fillGradient(p, rect(), top_, pal.color(QPalette::Window));
    if (isOpening())
        return;    // text and edges come once the window is open
    qDrawWinPanel(&p, rect(), pal, false);
    qDrawShadeRect(&p, rect().adjusted(EtchInset, EtchInset, -EtchInset, -EtchInset), pal,
                   true, 1);
    // The text stands on our gradient, not on the desktop's window colour.
    p.setPen(ContrastingText(Midway(top_, pal.color(QPalette::Window))));
    MessageTextLayout layout{shownText_, textSize_, wrapped_};
    DrawMessageText(p, textRect(), layout, font());
}

void MessageWindow::keyPressEvent(QKeyEvent* e)
{
    if (progress_)
        return;
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    // Pressing a modifier alone holds that modifier.
    switch (e->key()) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: return;
    default: break;
    }
    reject();
}

void MessageWindow::mousePressEvent(QMouseEvent* e)
{
    if (progress_)
        return;
    if (e->button() == Qt::RightButton) {
        reject();
    } else if (e->button() == Qt::LeftButton) {
        if (isOpening())
            finishOpening();
        dragging_ = true;
        dragOffset_ = e->globalPosition().toPoint() - pos();
    }
}

void MessageWindow::mouseMoveEvent(QMouseEvent* e)
{
    // The offset keeps the grabbed point under the pointer: pressed at 500, 400 with the window at
    // 300, 300 it is 200, 100, so a move to 520, 410 puts the window at 320, 310.
    if (dragging_)
        move(e->globalPosition().toPoint() - dragOffset_);
}

void MessageWindow::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        dragging_ = false;
}

void MessageWindow::closeEvent(QCloseEvent* e)
{
    // Only its caller closes a "please wait" notice.
    if (progress_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void MessageWindow::reject()
{
    if (!progress_)
        QDialog::reject();
}

void MessageWindow::done(int result)
{
    // A tick after closing would resize the hidden window and, at the last step, move the pointer.
    opener_.stop();
    dragging_ = false;
    QDialog::done(result);
    if (owner_)
        owner_->setEnabled(true);
}

void MessageWindow::dismiss()
{
    // Cleared first, since reject() and closeEvent() refuse while it is set. If the window is
    // already hidden, done() is not run and the owner stays as it is.
    progress_ = false;
    setEnabled(true);
    if (isVisible())
        done(QDialog::Rejected);
}
