#include "ScreenFit.h"

#include "startup/Lifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || w->windowType() == Qt::ToolTip || w->testAttribute(Qt::WA_DontShowOnScreen)
        || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return false;
    QScreen* screen = QGuiApplication::screenAt(w->geometry().center());
    if (!screen)
        screen = w->screen();
    if (!screen)
        return false;
    // The frame a window manager adds is known once the window has been shown before.
    const QRect frame = w->frameGeometry(), client = w->geometry();
    const QRect room = screen->availableGeometry().adjusted(
        client.left() - frame.left(), client.top() - frame.top(), client.right() - frame.right(),
        client.bottom() - frame.bottom());
    const QRect fitted = FitOnScreen(client, room, w->minimumSize());
    if (fitted != w->geometry())
        w->setGeometry(fitted);
    return false;
}
