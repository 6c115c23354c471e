#include "WindowOwner.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

bool canOwnBoxes(const QWidget* w)
{
    if (!w || !w->isVisible() || !w->isEnabled() || !w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

QMargins frameMargins(const QWidget* w)
{
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// Centres its window by its frame: when it is first shown, and once more when a window
// manager's frame around it becomes known (a moment after it is shown). After that the
// window stays where the user leaves it, also when it is shown again.
class FrameCentring : public QObject {
public:
    explicit FrameCentring(QWidget* w) : QObject(w), w_(w) { w->installEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != w_)
            return false;
        switch (e->type()) {
        case QEvent::Show:
            if (!shown_)
                centre();
            shown_ = true;
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            if (!framed_ && w_->isVisible() && !frameMargins(w_).isNull()) {
                framed_ = true;
                centre();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void centre()
    {
        const QScreen* s = w_->screen() ? w_->screen() : QGuiApplication::primaryScreen();
        if (!s)
            return;
        const QRect area = s->availableGeometry();
        const QSize frame = w_->frameGeometry().size();
        // move() places the frame's corner; a frame larger than the screen keeps its
        // title bar on it.
        w_->move(std::max(area.left(), area.left() + (area.width() - frame.width()) / 2),
                 std::max(area.top(), area.top() + (area.height() - frame.height()) / 2));
    }

    QWidget* w_;
    bool shown_ = false;    // centred at its first show
    bool framed_ = false;   // centred again by its frame
};

} // namespace

QWidget* AskingWindow(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget(); canOwnBoxes(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); canOwnBoxes(active))
        return active;
    return fallback;
}

bool OnTopWindowShown(const QWidget* except)
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != except && canOwnBoxes(w) && (w->windowFlags() & Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

void KeepAboveOnTopWindows(QWidget* w)
{
    if (!w->isVisible() && OnTopWindowShown(w))
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void CentreOnScreenByFrame(QWidget* w)
{
    // These small windows keep one size: there is nothing to maximise.
    if (!(w->windowFlags() & Qt::FramelessWindowHint))
        w->setWindowFlags((w->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
                          & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint));
    new FrameCentring(w);
}
