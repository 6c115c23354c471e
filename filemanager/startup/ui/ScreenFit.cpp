#include "ScreenFit.h"

#include "startup/Lifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

// A window whose layout needs more room than the screen has shows its contents in a
// scroll area, once: clamped as it is, its lower rows (the OK and Cancel buttons above
// all) would lie off the screen. Tabbing to a control scrolls it into view.
void scrollWhenTooLarge(QWidget* w, const QSize& room)
{
    QLayout* layout = w->layout();
    if (!layout || w->property("vandorScrolls").toBool()) return;
    const QSize need = w->sizeHint().expandedTo(w->minimumSizeHint());
    if (need.width() <= room.width() && need.height() <= room.height()) return;
    w->setProperty("vandorScrolls", true);
    auto* body = new QWidget;
    body->setLayout(layout);   // takes the layout, and the widgets it places, from w
    body->adjustSize();
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    w->resize(std::min(need.width() + bar, room.width()), std::min(need.height() + bar, room.height()));
}

} // namespace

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
    // A frame not known yet (the first show) still gets a title bar above the client.
    const int title = frame == client ? w->fontMetrics().height() * 2 : 0;
    scrollWhenTooLarge(w, QSize(room.width(), room.height() - title));
    const QRect fitted = FitOnScreen(w->geometry(), room, w->minimumSize());
    if (fitted != w->geometry())
        w->setGeometry(fitted);
    return false;
}
