/*
 * Feeds the mouse control from two sources and acts for it on the window. Mouse events on panels
 * and thumbs arrive as signals connected in attach(), while drag and drop events and the info
 * labels go through eventFilter(). In the other direction the control calls back through the
 * window port for focus, pointers, drags and delayed work. Panels are numbered 1 and 2 and key
 * buttons 1 to 12, so that 0 is free to mean no panel.
 */
#include "PanelMouseHandler.h"

#include "Panel.h"
#include "ScrollThumb.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

// The position is relative to the widget that got the event, rounded to whole pixels. Copying the
// fields means the control does not hold on to the event.
PanelPointer pointerOf(const QMouseEvent* e)
{
    return PanelPointer{e->position().toPoint(), e->button(), e->buttons(), e->modifiers()};
}

} // namespace

PanelMouseHandler::PanelMouseHandler(QWidget* form, std::unique_ptr<PanelMouseControl> control)
    : QObject(form), form_(form), control_(std::move(control))
{
    // The port is a private base, so this conversion works only inside the class. It happens
    // before attach() connects any event source.
    control_->setWindow(*this);
}

PanelMouseHandler::~PanelMouseHandler() = default;

void PanelMouseHandler::attach(int p, Panel* panel, ScrollThumb* thumb, QLabel* info)
{
    panel_[p] = panel;
    info_[p] = info;
    panel->setAcceptDrops(true);
    panel->installEventFilter(this);
    connect(panel, &Panel::mousePressed, this,
            [this, p](QMouseEvent* e, qint64 s) { control_->pressed(p, pointerOf(e), s); });
    connect(panel, &Panel::mouseMoved, this,
            [this, p](QMouseEvent* e, qint64 s) { control_->moved(p, pointerOf(e), s); });
    connect(panel, &Panel::mouseReleased, this,
            [this, p](QMouseEvent* e, qint64 s) { control_->released(p, pointerOf(e), s); });
    connect(panel, &Panel::mouseDoubleClicked, this,
            [this, p](QMouseEvent* e, qint64 s) { control_->doubleClicked(p, pointerOf(e), s); });

    connect(thumb, &ScrollThumb::mousePressed, this, [this, p](QMouseEvent* e) {
        // The thumb can move under the pointer during a drag, so its own coordinates would shift
        // with it. Window coordinates stay comparable from press to release.
        control_->thumbPressed(p, e->button(), windowX(e->globalPosition()));
    });
    connect(thumb, &ScrollThumb::mouseMoved, this,
            [this, p](QMouseEvent* e) { control_->thumbMoved(p, windowX(e->globalPosition())); });
    connect(thumb, &ScrollThumb::mouseReleased, this, [this](QMouseEvent*) { control_->thumbReleased(); });

    if (info) {
        // Without tracking, a label reports moves only while a button is held, and eventFilter()
        // could not reset the pointer on a plain hover.
        info->setMouseTracking(true);
        info->installEventFilter(this);
    }
}

void PanelMouseHandler::attachKeyButton(int n, QPushButton* button)
{
    key_[n] = button;
    button->setAcceptDrops(true);
    button->installEventFilter(this);
}

int PanelMouseHandler::panelOf(QObject* o) const
{
    for (int p : {1, 2})
        if (o == panel_[p])
            return p;
    return 0;
}

int PanelMouseHandler::windowX(const QPointF& global) const
{
    return form_->mapFromGlobal(global.toPoint()).x();
}

void PanelMouseHandler::focusMainWindow() { form_->setFocus(); }

void PanelMouseHandler::plainPointer() { form_->unsetCursor(); }

void PanelMouseHandler::separatorPointer(int p, bool on)
{
    if (on)
        panel_[p]->setCursor(Qt::SizeHorCursor);
    else
        panel_[p]->unsetCursor();
}

void PanelMouseHandler::letEventsIn() { QApplication::processEvents(); }

Qt::DropAction PanelMouseHandler::runDrag(int p, std::unique_ptr<QMimeData> data)
{
    // The drag takes over the mime data, hence release(). exec() returns when the drag ends, and
    // drag events on our own panels reach eventFilter() meanwhile.
    auto* drag = new QDrag(panel_[p]);
    drag->setMimeData(data.release());
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void PanelMouseHandler::later(std::function<void()> run, int ms)
{
    // Bound to this handler, a child of the main window: nothing runs once it has gone.
    QTimer::singleShot(ms, this, std::move(run));
}

bool PanelMouseHandler::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type t = e->type();
    for (int p : {1, 2}) {
        if (watched != info_[p])
            continue;
        if (t == QEvent::MouseButtonPress)
            form_->setFocus();
        else if (t == QEvent::MouseMove)
            form_->unsetCursor();
        return false;
    }
    // A drop reports dragLeft() first and then continues below with dropped set; a leave ends at
    // the next test.
    if (t == QEvent::DragLeave || t == QEvent::Drop)
        control_->dragLeft();
    if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop)
        return false;
    // Enter and move events derive from QDropEvent, so one cast serves all three types.
    auto* d = static_cast<QDropEvent*>(e);
    const bool dropped = t == QEvent::Drop;
    if (const int p = panelOf(watched)) {
        const Qt::DropAction effect
            = control_->dragOverPanel(p, d->mimeData(), d->modifiers(), d->possibleActions(), dropped);
        // Returning true even for a refusal keeps the panel's own handling from changing the
        // answer.
        if (effect == Qt::IgnoreAction) {
            d->ignore();
            return true;
        }
        d->setDropAction(effect);
        d->accept();
        return true;
    }
    for (int n = 1; n <= 12; ++n) {
        if (watched != key_[n])
            continue;
        if (!control_->dragOverKeyButton(n, d->mimeData(), dropped)) {
            d->ignore();
            return true;
        }
        d->setDropAction(Qt::CopyAction);
        d->accept();
        return true;
    }
    return false;
}
