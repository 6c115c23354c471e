/*
 * Turns the mouse signals of the two panels and the drag events of the panels and key buttons into
 * calls that change the shared VnState and redraw. A gesture runs from press through moves to
 * release: the press records in m_ what was hit, and the later handlers read m_ to tell an entry
 * drag, a right-button selection, the selection rectangle, a separator drag and a thumb drag
 * apart. Handlers named surface take the points that lie on no entry. Drops come in through
 * eventFilter, and later() puts off their work until the drag has ended.
 */
#include "PanelMouseHandler.h"

#include "fileops/DragDrop.h"
#include "fileops/FileOps.h"
#include "panels/InfoLine.h"
#include "panels/ui/Panel.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/QuickPreview.h"
#include "panels/ui/ScrollThumb.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"
#include "tools/OpenByType.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

// Keeps just copy and move of what the source offers. A source offering copy, move and link gives
// DropCopy | DropMove; one offering link alone gives 0.
int offeredEffects(Qt::DropActions actions)
{
    return (actions & Qt::CopyAction ? DropCopy : 0) | (actions & Qt::MoveAction ? DropMove : 0);
}

// Takes one chosen effect, not a mask: a value that is neither exactly DropMove nor exactly
// DropCopy becomes IgnoreAction.
Qt::DropAction actionOf(int effect)
{
    return effect == DropMove ? Qt::MoveAction : effect == DropCopy ? Qt::CopyAction : Qt::IgnoreAction;
}

// A drop is carried out once the drag has ended, so that the questions it asks are not
// shown inside the drag's own event loop: the data is copied for that.
std::shared_ptr<QMimeData> copyOf(const QMimeData* data)
{
    // The event's data is valid only while the drop is being handled, so each format is read out
    // now. A shared pointer keeps the callback copyable, which std::function demands.
    auto copy = std::make_shared<QMimeData>();
    for (const QString& f : data->formats())
        copy->setData(f, data->data(f));
    return copy;
}

bool yes(const QString& v) { return v == QLatin1String("Yes"); }

} // namespace

PanelMouseHandler::PanelMouseHandler(VnState& st, QWidget* form) : QObject(form), st_(st), form_(form) {}

// p is 1 or 2. Slot 0 of the arrays stays null, so 0 can mean "no panel" and 3 - p names the other
// one (1 gives 2, 2 gives 1).
void PanelMouseHandler::attach(int p, Panel* panel, ScrollThumb* thumb, QLabel* info)
{
    panel_[p] = panel;
    info_[p] = info;
    panel->setAcceptDrops(true);
    // The filter is for the drag and drop events; the mouse arrives through the signals connected
    // below, with the slot already worked out.
    panel->installEventFilter(this);
    connect(panel, &Panel::mousePressed, this, [this, p](QMouseEvent* e, qint64 s) { pressed(p, e, s); });
    connect(panel, &Panel::mouseMoved, this, [this, p](QMouseEvent* e, qint64 s) { moved(p, e, s); });
    connect(panel, &Panel::mouseReleased, this, [this, p](QMouseEvent* e, qint64 s) { released(p, e, s); });
    connect(panel, &Panel::mouseDoubleClicked, this,
            [this, p](QMouseEvent* e, qint64 s) { doubleClicked(p, e, s); });

    connect(thumb, &ScrollThumb::mousePressed, this, [this, p](QMouseEvent* e) {
        if (e->button() != Qt::LeftButton)
            return;
        m_.ThumbDragging = p;
        // Press and move both measure the pointer in the form's coordinates, so a thumb shifting
        // under the pointer does not change the reading.
        m_.ThumbGrabX = form_->mapFromGlobal(e->globalPosition().toPoint()).x();
        m_.ThumbGrabLeft = st_.Panel[std::size_t(p)].View.Thumb.left();
        PanelView& other = st_.Panel[std::size_t(3 - p)].View;
        other.FrameVisible = false;
        st_.ui().panelChanged(3 - p);
        PanelState& active = st_.Panel[std::size_t(st_.ActivePanel)];
        // The active panel's frame goes back to its cursor entry, while the other panel's frame is
        // hidden.
        active.View.FrameSlot = active.CursorSlot;
        st_.ui().panelChanged(st_.ActivePanel);
    });
    connect(thumb, &ScrollThumb::mouseMoved, this, [this, p](QMouseEvent* e) {
        if (m_.ThumbDragging != p)
            return;
        DragThumb(st_, m_, p, form_->mapFromGlobal(e->globalPosition().toPoint()).x());
    });
    connect(thumb, &ScrollThumb::mouseReleased, this, [this](QMouseEvent*) { m_.ThumbDragging = 0; });

    // A panel may come without an info line. Tracking is needed because Qt otherwise reports moves
    // only while a button is held.
    if (info) {
        info->setMouseTracking(true);
        info->installEventFilter(this);
    }
}

// n must lie in 1 to 12: key_ has 13 places with 0 unused, and eventFilter searches 1 to 12.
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

// A negative slot is refused before SlotEntry is asked; a slot holding no entry counts as surface
// too.
bool PanelMouseHandler::isEntry(int p, qint64 slot) const
{
    return slot >= 0 && SlotEntry(st_, p, slot) >= 0;
}

// Reports a failed mouse action, then sends both panels to a root directory instead of leaving
// them where the failure happened. A failed press uses the message window, a failed move the modal
// box.
void PanelMouseHandler::recover(const QString& description, bool messageWindow)
{
    if (messageWindow)
        st_.ui().showMessage(description, false);
    else
        st_.ui().messageBox(description, QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
    BothPanelsToWindowsRoot(st_);
}

void PanelMouseHandler::pressed(int p, QMouseEvent* e, qint64 slot)
{
    if (!isEntry(p, slot)) {
        surfacePressed(p, e);
        return;
    }
    const bool left = e->button() == Qt::LeftButton;
    const bool right = e->button() == Qt::RightButton;
    if (!left && !right)
        return;
    try {
        m_.EntryPressed = true;
        PlayEventSound(st_.S, QStringLiteral("MenuCommand"));
        m_.DragArmed = left;
        // SlotRect counts from the panel's client area, but moved() tests the raw widget position,
        // so the cell is shifted by the client origin here. The surface handlers go the other way
        // and subtract it from the pointer.
        m_.PressedCell = SlotRect(st_, slot).translated(Panel::clientOrigin());
        const PanelState& ps = st_.Panel[std::size_t(p)];
        // Shift must be the only one of the three modifiers: Ctrl+Shift and a click goes on to
        // PressEntry.
        if (p == st_.ActivePanel && slot == ps.CursorSlot
            && (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                   == Qt::ShiftModifier) {
            // Shift and a click on the cursor entry renames it; the question ends the click.
            m_.EntryPressed = m_.DragArmed = false;
            // The press flags are cleared before the question, so a release arriving during or
            // after it neither opens the entry nor starts a drag.
            RenameEntry(st_);
            return;
        }
        st_.KeyPreview = true;
        form_->setFocus();
        PressEntry(st_, m_, p, slot, right);
    } catch (const std::exception& x) {
        recover(QString::fromUtf8(x.what()), true);
    }
}

void PanelMouseHandler::moved(int p, QMouseEvent* e, qint64 slot)
{
    const QPoint pos = e->position().toPoint();
    // A separator or rectangle drag under way keeps the moves even when the pointer passes over
    // entries.
    if (m_.SeparatorDragging || m_.BandPanel == p) {
        surfaceMoved(p, e);
        return;
    }
    const Qt::MouseButtons buttons = e->buttons();
    if ((buttons & Qt::LeftButton) && m_.EntryPressed && m_.DragArmed) {
        // The drag waits until the pointer leaves the pressed cell, so a shaky click stays a
        // click. With a cell spanning x 10 to 59, a move to 40 does nothing and one to 60 starts
        // the drag.
        if (!m_.PressedCell.contains(pos)) {
            m_.EntryPressed = m_.DragArmed = false;
            // The entry the button went down on is the cursor entry now.
            startDrag(p, st_.Panel[std::size_t(p)].CursorSlot);
        }
        return;
    }
    try {
        if ((buttons & Qt::RightButton) && !(e->modifiers() & Qt::ShiftModifier)) {
            if (isEntry(p, slot))
                PaintSelection(st_, m_, p, slot);
            return;
        }
        if (!isEntry(p, slot)) {
            surfaceMoved(p, e);
            return;
        }
        hover(p, e, slot);
    } catch (const std::exception& x) {
        recover(QString::fromUtf8(x.what()), false);
        HideQuickPreview(st_.ui());
    }
}

void PanelMouseHandler::hover(int p, QMouseEvent* e, qint64 slot)
{
    // The panel has put its own pointer back already (".." keeps one of its own).
    if (st_.ui().pointerBusy() || e->buttons() != Qt::NoButton)
        return;
    HoverEntry(st_, p, slot);
    form_->unsetCursor();
}

void PanelMouseHandler::released(int p, QMouseEvent* e, qint64 slot)
{
    if (m_.SeparatorDragging || m_.BandPanel == p) {
        surfaceReleased(p, e);
        return;
    }
    // Worked out before the flags are cleared below, since it depends on EntryPressed.
    const bool single = m_.EntryPressed && e->button() == Qt::LeftButton
                        && !(e->modifiers() & Qt::ShiftModifier) && yes(st_.S.SingleClick);
    m_.EntryPressed = m_.DragArmed = false;
    m_.RightPanel = 0;
    m_.RightEntry = -1;
    if (single && isEntry(p, slot)) {
        // Queued events run before the entry opens; the press state is already reset, so handlers
        // running here do not see a half-finished click.
        QApplication::processEvents();
        open(p, slot);
    }
}

void PanelMouseHandler::doubleClicked(int p, QMouseEvent* e, qint64 slot)
{
    if (!isEntry(p, slot) || e->button() != Qt::LeftButton) {
        // Qt delivers the second press of a quick pair as a double click, so on the surface it has
        // to be treated as a press or a rectangle could not start from it.
        if (!isEntry(p, slot))
            surfacePressed(p, e);
        return;
    }
    // With single click on, the first click has already opened the entry.
    if (yes(st_.S.SingleClick))
        return;
    m_.EntryPressed = m_.DragArmed = false;
    open(p, slot);
}

void PanelMouseHandler::open(int p, qint64 slot)
{
    const QString caption = SlotCaption(st_, p, slot);
    if (caption.isEmpty())
        return;
    PanelView& v = st_.Panel[std::size_t(p)].View;
    v.FrameSlot = slot;
    st_.ui().panelChanged(p);
    OpenByType(st_, caption);
}

void PanelMouseHandler::surfacePressed(int p, QMouseEvent* e)
{
    const QPoint c = e->position().toPoint() - Panel::clientOrigin();
    PanelView& v = st_.Panel[std::size_t(p)].View;
    if (e->button() == Qt::LeftButton && InSeparatorZone(st_, c.x())) {
        // The line starts just past the entry column, wherever in the zone the press fell: an
        // EntryWidth of 200 puts it at 201. Returning here leaves the active panel as it was.
        v.SeparatorX = int(st_.EntryWidth) + 1;
        v.SeparatorVisible = true;
        m_.SeparatorDragging = true;
        st_.ui().panelChanged(p);
        return;
    }
    if (e->button() == Qt::LeftButton && !IsEmptyPanel(st_, p)) {
        m_.BandPanel = p;
        m_.BandStart = m_.BandCorner = c;
    }
    if (p == st_.ActivePanel)
        return;
    ActivatePanel(st_, p);
    form_->setFocus();
}

void PanelMouseHandler::surfaceMoved(int p, QMouseEvent* e)
{
    form_->unsetCursor();
    const QPoint c = e->position().toPoint() - Panel::clientOrigin();
    PanelView& v = st_.Panel[std::size_t(p)].View;
    if (m_.SeparatorDragging) {
        // A position that is not followed leaves the line at its last accepted place.
        if (SeparatorFollows(c.x(), v.Geometry.width())) {
            v.SeparatorX = c.x();
            st_.ui().panelChanged(p);
        }
        return;
    }
    if (e->buttons() == Qt::NoButton && InSeparatorZone(st_, c.x()))
        panel_[p]->setCursor(Qt::SizeHorCursor);
    if (m_.BandPanel == p) {
        try {
            MoveBand(st_, m_, c);
        } catch (const std::exception&) {
            m_.BandCorner = c;   // the rectangle stays drawn
        }
    }
}

void PanelMouseHandler::surfaceReleased(int p, QMouseEvent* e)
{
    const QPoint c = e->position().toPoint() - Panel::clientOrigin();
    if (m_.SeparatorDragging) {
        PanelView& v = st_.Panel[std::size_t(p)].View;
        v.SeparatorVisible = false;
        m_.SeparatorDragging = false;
        // The width comes from the release point and is shared by both panels, so both are
        // redrawn. The pointer shape is then chosen against the new width.
        st_.EntryWidth = EntryWidthFromSeparator(c.x(), v.Geometry.width());
        DrawPanel(st_, 1);
        DrawPanel(st_, 2);
        if (InSeparatorZone(st_, c.x()))
            panel_[p]->setCursor(Qt::SizeHorCursor);
        else
            panel_[p]->unsetCursor();
    }
    if (m_.BandPanel)
        EndBand(st_, m_);
}

void PanelMouseHandler::startDrag(int p, qint64 slot)
{
    const std::vector<QString> files = StartEntryDrag(st_, p, slot);
    if (files.empty())
        return;
    // The drag takes ownership of the data, and Qt disposes of the drag object itself after
    // exec().
    auto* data = new QMimeData;
    SetFileList(data, files);
    auto* drag = new QDrag(panel_[p]);
    drag->setMimeData(data);
    // exec() blocks in its own event loop, and a drop on our own window arrives inside it. This
    // flag makes later() park that drop in pendingDrop_.
    dragging_ = true;
    const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    dragging_ = false;
    dragOver_.clear();
    if (pendingDrop_) {
        // Dropped on ourselves: the copy or move runs now that the drag is over.
        const std::function<void()> run = std::move(pendingDrop_);
        pendingDrop_ = nullptr;
        run();
    }
    const int effect = done == Qt::MoveAction ? DropMove : done == Qt::CopyAction ? DropCopy : DropNone;
    if (CompleteEntryDrag(effect)) {
        // Another program may take a while to move the entries: read the panel again then.
        QPointer<QWidget> form = form_;
        // The form is the timer's context, so the call is dropped if the form is destroyed within
        // the two seconds.
        QTimer::singleShot(2000, form_, [this, p, form] {
            if (form)
                ReadPanel(st_, p);
        });
    }
}

void PanelMouseHandler::later(std::function<void()> run)
{
    // Counted from the drop until its copy or move (questions and re-reading included) is
    // over, for the state picture.
    ++dropsUnderWay_;
    auto counted = [this, run = std::move(run)] {
        // The destructor lowers the count even when the work throws; otherwise dragState() would
        // go on answering "dropping".
        struct Done {
            int& n;
            ~Done() { --n; }
        } done{dropsUnderWay_};
        run();
    };
    if (dragging_)
        pendingDrop_ = std::move(counted);
    else
        QTimer::singleShot(0, this, std::move(counted));
}

QString PanelMouseHandler::dragState() const
{
    // The place under the pointer wins over the rest: our own drag above panel 2 reads "over 2
    // copy", not "out".
    if (!dragOver_.isEmpty())
        return dragOver_;
    if (dropsUnderWay_ > 0)
        return QStringLiteral("dropping");
    return dragging_ ? QStringLiteral("out") : QStringLiteral("none");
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
    if (t == QEvent::DragLeave || t == QEvent::Drop)
        dragOver_.clear();
    if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop)
        return false;
    // Enter and move events derive from QDropEvent, so one cast serves all three types let through
    // above.
    auto* d = static_cast<QDropEvent*>(e);
    const int offered = offeredEffects(d->possibleActions());
    if (const int p = panelOf(watched)) {
        // Worked out afresh for each event, the drop included, as the modifier keys may change on
        // the way.
        const int effect = DragOverPanel(st_, p, d->mimeData(), d->modifiers(), offered);
        if (t != QEvent::Drop)
            dragOver_ = QStringLiteral("over %1 %2").arg(p).arg(
                QLatin1String(effect == DropMove ? "move" : effect == DropCopy ? "copy" : "none"));
        if (effect == DropNone) {
            d->ignore();
            return true;
        }
        // The accepted action is also what the source gets back as the result of its drag.
        d->setDropAction(actionOf(effect));
        d->accept();
        if (t != QEvent::Drop)
            return true;
        const Qt::KeyboardModifiers mods = d->modifiers();
        later([this, p, data = copyOf(d->mimeData()), mods, offered] {
            DropFiles(st_, p, data.get(), mods, offered);
        });
        return true;
    }
    for (int n = 1; n <= 12; ++n) {
        if (watched != key_[n])
            continue;
        if (t != QEvent::Drop)
            dragOver_ = QStringLiteral("key %1").arg(n);
        if (!KeyButtonTakesDrop(st_, n, d->mimeData())) {
            d->ignore();
            return true;
        }
        // Reported as a copy, so the source is not told that its files were moved. The names are
        // taken out now, because the event's data is gone when the deletion runs.
        d->setDropAction(Qt::CopyAction);
        d->accept();
        if (t == QEvent::Drop)
            later([this, files = DroppedFiles(d->mimeData())] { DeleteDroppedFiles(st_, files); });
        return true;
    }
    return false;
}
