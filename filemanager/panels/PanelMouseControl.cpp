/*
 * Turns plain mouse events on the two panels into state changes and commands. An event over an
 * entry leads to a press, a drag, painting, hovering or opening; elsewhere it goes to the surface
 * functions for the column separator, the selection rectangle and panel activation. The handlers
 * share m_, which a press fills in and later moves and releases read, so events must arrive in
 * that order and setWindow must come first. Dragged file lists take a separate path, where a drop
 * is queued and its work runs later.
 */
#include "PanelMouseControl.h"

#include "PanelGrid.h"
#include "PanelListing.h"
#include "QuickPreview.h"
#include "core/Helpers.h"
#include "core/UiPort.h"
#include "core/VnState.h"

#include <QMimeData>

#include <exception>
#include <utility>

namespace {

// Events come in the panel widget's coordinates; the cells start inside its edge.
QPoint cellOrigin() { return QPoint(kPanelBorder, kPanelBorder); }

// A drop is carried out once the drag has ended, so that the questions it asks are not
// shown inside the drag's own event loop: the data is copied for that.
std::shared_ptr<QMimeData> copyOf(const QMimeData* data)
{
    // Shared rather than unique, because the drop's lambda holding it is stored in a
    // std::function, which needs a copyable callable.
    auto copy = std::make_shared<QMimeData>();
    for (const QString& f : data->formats())
        copy->setData(f, data->data(f));
    return copy;
}

} // namespace

PanelMouseControl::PanelMouseControl(VnState& st, std::unique_ptr<PanelMouseActions> actions)
    : st_(st), actions_(std::move(actions))
{
}

PanelMouseControl::~PanelMouseControl() = default;

bool PanelMouseControl::isEntry(int p, std::int64_t slot) const
{
    // The sign is tested first, so -1 for no slot never reaches SlotEntry.
    return slot >= 0 && SlotEntry(st_, p, slot) >= 0;
}

// The message comes first, then both panels are moved, so the user reads the reason before the
// change. Failed presses pass messageWindow true, failed moves false.
void PanelMouseControl::recover(const QString& description, bool messageWindow)
{
    if (messageWindow)
        st_.ui().showMessage(description, false);
    else
        st_.ui().messageBox(description, QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
    BothPanelsToWindowsRoot(st_);
}

void PanelMouseControl::pressed(int p, const PanelPointer& e, std::int64_t slot)
{
    if (!isEntry(p, slot)) {
        surfacePressed(p, e);
        return;
    }
    const bool left = e.Button == Qt::LeftButton;
    const bool right = e.Button == Qt::RightButton;
    if (!left && !right)
        return;
    try {
        m_.EntryPressed = true;
        PlayEventSound(st_.S, QStringLiteral("MenuCommand"));
        m_.DragArmed = left;
        // SlotRect answers in cell coordinates; shifted here by the panel's edge, since moved()
        // compares the cell with the raw widget position.
        m_.PressedCell = SlotRect(st_, slot).translated(cellOrigin());
        const PanelState& ps = st_.Panel[std::size_t(p)];
        // Must be tested before PressEntry puts the cursor on this slot, or each Shift click would
        // look like one on the cursor entry. Masking the modifiers makes Shift with Ctrl or Alt
        // fail the test.
        if (p == st_.ActivePanel && slot == ps.CursorSlot
            && (e.Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                   == Qt::ShiftModifier) {
            // Shift and a click on the cursor entry renames it; the question ends the click.
            m_.EntryPressed = m_.DragArmed = false;
            actions_->renameCursorEntry();
            return;
        }
        st_.Keys.KeyPreview = true;
        window_->focusMainWindow();
        PressEntry(st_, m_, p, slot, right);
    } catch (const std::exception& x) {
        recover(QString::fromUtf8(x.what()), true);
    }
}

void PanelMouseControl::moved(int p, const PanelPointer& e, std::int64_t slot)
{
    // A gesture begun on the surface keeps its moves even when the pointer crosses entries;
    // otherwise the separator or the rectangle would stop there.
    if (m_.SeparatorDragging || m_.BandPanel == p) {
        surfaceMoved(p, e);
        return;
    }
    if ((e.Buttons & Qt::LeftButton) && m_.EntryPressed && m_.DragArmed) {
        if (!m_.PressedCell.contains(e.Pos)) {
            // Cleared before the drag starts, because runDrag returns only when the drag is over
            // and a move arriving meanwhile must not start a second one.
            m_.EntryPressed = m_.DragArmed = false;
            // The entry the button went down on is the cursor entry now.
            startDrag(p, st_.Panel[std::size_t(p)].CursorSlot);
        }
        return;
    }
    try {
        // With Shift held nothing is painted; the move falls through, and hover() then ignores it
        // because a button is down.
        if ((e.Buttons & Qt::RightButton) && !(e.Modifiers & Qt::ShiftModifier)) {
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

void PanelMouseControl::hover(int p, const PanelPointer& e, std::int64_t slot)
{
    // The panel has put its own pointer back already (".." keeps one of its own).
    if (st_.ui().pointerBusy() || e.Buttons != Qt::NoButton)
        return;
    HoverEntry(st_, p, slot);
    window_->plainPointer();
}

void PanelMouseControl::released(int p, const PanelPointer& e, std::int64_t slot)
{
    if (m_.SeparatorDragging || m_.BandPanel == p) {
        surfaceReleased(p, e);
        return;
    }
    // Worked out before the flags are cleared below, as it depends on EntryPressed. A press that
    // became a drag has already cleared that flag, so its release opens nothing.
    const bool single = m_.EntryPressed && e.Button == Qt::LeftButton
                        && !(e.Modifiers & Qt::ShiftModifier) && st_.S.SingleClick;
    m_.EntryPressed = m_.DragArmed = false;
    m_.RightPanel = 0;
    m_.RightEntry = -1;
    if (single && isEntry(p, slot)) {
        window_->letEventsIn();
        open(p, slot);
    }
}

void PanelMouseControl::doubleClicked(int p, const PanelPointer& e, std::int64_t slot)
{
    // Qt sends the second press of a quick pair as a double click, so off the entries it counts as
    // an ordinary press and can still grab the separator or start a rectangle.
    if (!isEntry(p, slot) || e.Button != Qt::LeftButton) {
        if (!isEntry(p, slot))
            surfacePressed(p, e);
        return;
    }
    // With single click on, the first click has already opened the entry.
    if (st_.S.SingleClick)
        return;
    m_.EntryPressed = m_.DragArmed = false;
    open(p, slot);
}

// Panel p must already be the active one, since only the name is passed on; the press before has
// seen to that. A slot without a caption opens nothing.
void PanelMouseControl::open(int p, std::int64_t slot)
{
    const QString caption = SlotCaption(st_, p, slot);
    if (caption.isEmpty())
        return;
    PanelView& v = st_.Panel[std::size_t(p)].View;
    v.FrameSlot = slot;
    st_.ui().panelChanged(p);
    actions_->open(caption);
}

void PanelMouseControl::surfacePressed(int p, const PanelPointer& e)
{
    const QPoint c = e.Pos - cellOrigin();
    PanelView& v = st_.Panel[std::size_t(p)].View;
    if (e.Button == Qt::LeftButton && InSeparatorZone(st_, c.x())) {
        // The line starts at the x that gives the present width back: width 120 puts it at 121,
        // and EntryWidthFromSeparator(121) is 120 again.
        v.SeparatorX = int(st_.EntryWidth) + 1;
        v.SeparatorVisible = true;
        m_.SeparatorDragging = true;
        st_.ui().panelChanged(p);
        // Leaves before the activation below, so grabbing the separator does not change the active
        // panel.
        return;
    }
    if (e.Button == Qt::LeftButton && !IsEmptyPanel(st_, p)) {
        m_.BandPanel = p;
        m_.BandStart = m_.BandCorner = c;
    }
    if (p == st_.ActivePanel)
        return;
    // Called without reportGone, so a folder that has gone is not reported here; pressed() and
    // doubleClicked() call this outside their error handling.
    ActivatePanel(st_, p);
    window_->focusMainWindow();
}

void PanelMouseControl::surfaceMoved(int p, const PanelPointer& e)
{
    // The plain arrow is set first, so that the separator's double arrow can replace it below.
    window_->plainPointer();
    const QPoint c = e.Pos - cellOrigin();
    PanelView& v = st_.Panel[std::size_t(p)].View;
    if (m_.SeparatorDragging) {
        // Beyond the limits the line stays where it last was, while the release still counts: let
        // go at 310 in a wide panel, the width becomes 300.
        if (SeparatorFollows(c.x(), v.Geometry.width())) {
            v.SeparatorX = c.x();
            st_.ui().panelChanged(p);
        }
        return;
    }
    if (e.Buttons == Qt::NoButton && InSeparatorZone(st_, c.x()))
        window_->separatorPointer(p, true);
    if (m_.BandPanel == p) {
        try {
            MoveBand(st_, m_, c);
        } catch (const std::exception&) {
            m_.BandCorner = c;   // the rectangle stays drawn
        }
    }
}

void PanelMouseControl::surfaceReleased(int p, const PanelPointer& e)
{
    const QPoint c = e.Pos - cellOrigin();
    if (m_.SeparatorDragging) {
        PanelView& v = st_.Panel[std::size_t(p)].View;
        v.SeparatorVisible = false;
        m_.SeparatorDragging = false;
        // Both panels share this one width, hence the two redraws. It must be set before the zone
        // test below: released at 150 the width is 149 and the pointer is still in the zone, but
        // released at 310 it is not.
        st_.EntryWidth = EntryWidthFromSeparator(c.x(), v.Geometry.width());
        DrawPanel(st_, 1);
        DrawPanel(st_, 2);
        window_->separatorPointer(p, InSeparatorZone(st_, c.x()));
    }
    if (m_.BandPanel)
        EndBand(st_, m_);
}

void PanelMouseControl::thumbPressed(int p, Qt::MouseButton button, int windowX)
{
    if (button != Qt::LeftButton)
        return;
    m_.ThumbDragging = p;
    m_.ThumbGrabX = windowX;
    // DragThumb needs the thumb's place at the grab as well as the pointer's, so that the thumb
    // moves by the pointer's distance and does not jump to it.
    m_.ThumbGrabLeft = st_.Panel[std::size_t(p)].View.Thumb.left();
    PanelView& other = st_.Panel[std::size_t(OtherPanel(p))].View;
    other.FrameVisible = false;
    st_.ui().panelChanged(OtherPanel(p));
    PanelState& active = st_.Panel[std::size_t(st_.ActivePanel)];
    // Hovering may have taken the frame to another entry; it returns to the cursor entry while the
    // thumb is dragged.
    active.View.FrameSlot = active.CursorSlot;
    st_.ui().panelChanged(st_.ActivePanel);
}

void PanelMouseControl::thumbMoved(int p, int windowX)
{
    if (m_.ThumbDragging != p)
        return;
    DragThumb(st_, m_, p, windowX);
}

void PanelMouseControl::thumbReleased() { m_.ThumbDragging = 0; }

void PanelMouseControl::startDrag(int p, std::int64_t slot)
{
    std::unique_ptr<QMimeData> data = actions_->dragData(p, slot);
    if (!data)
        return;
    // While this is set, a drop on our own window arrives inside runDrag, and runDrop parks it in
    // pendingDrop_ instead of scheduling it.
    dragging_ = true;
    const Qt::DropAction done = window_->runDrag(p, std::move(data));
    dragging_ = false;
    dragOver_.clear();
    if (pendingDrop_) {
        // Dropped on ourselves: the copy or move runs now that the drag is over.
        const std::function<void()> run = std::move(pendingDrop_);
        // A moved-from std::function has no defined content, so it is emptied explicitly, and
        // before run(), which may take long and let other events in.
        pendingDrop_ = nullptr;
        run();
    }
    if (actions_->dragEnded(done)) {
        // Another program may take a while to move the entries: read the panel again then.
        window_->later([this, p] { ReadPanel(st_, p); }, 2000);
    }
}

void PanelMouseControl::runDrop(std::function<void()> run)
{
    // Counted from the drop until its copy or move (questions and re-reading included) is
    // over, for the state picture.
    ++dropsUnderWay_;
    auto counted = [this, run = std::move(run)] {
        // The destructor lowers the count even when run() throws, so dragState() does not stay at
        // "dropping".
        struct Done {
            int& n;
            ~Done() { --n; }
        } done{dropsUnderWay_};
        run();
    };
    if (dragging_)
        pendingDrop_ = std::move(counted);
    else
        window_->later(std::move(counted));
}

Qt::DropAction PanelMouseControl::dragOverPanel(int p, const QMimeData* data, Qt::KeyboardModifiers mods,
                                                Qt::DropActions offered, bool dropped)
{
    const Qt::DropAction effect = actions_->dragOverPanel(p, data, mods, offered);
    if (!dropped)
        dragOver_ = QStringLiteral("over %1 %2").arg(p).arg(QLatin1String(
            effect == Qt::MoveAction ? "move" : effect == Qt::CopyAction ? "copy" : "none"));
    if (effect == Qt::IgnoreAction || !dropped)
        return effect;
    // The modifiers and offered effects are captured as they were at the drop, since the keys may
    // be up by the time the work runs.
    runDrop([this, p, copy = copyOf(data), mods, offered] { actions_->dropOnPanel(p, copy.get(), mods, offered); });
    return effect;
}

bool PanelMouseControl::dragOverKeyButton(int n, const QMimeData* data, bool dropped)
{
    // Noted before the button is asked, so a refused drag still shows as "key N".
    if (!dropped)
        dragOver_ = QStringLiteral("key %1").arg(n);
    if (!actions_->keyButtonTakes(n, data))
        return false;
    if (dropped)
        runDrop([this, n, copy = copyOf(data)] { actions_->dropOnKeyButton(n, copy.get()); });
    return true;
}

void PanelMouseControl::dragLeft() { dragOver_.clear(); }

// The order decides: a place under the drag comes first, then work under way. A drop on ourselves
// is counted at once, so it reads "dropping" rather than "out" although our drag is still ending.
QString PanelMouseControl::dragState() const
{
    if (!dragOver_.isEmpty())
        return dragOver_;
    if (dropsUnderWay_ > 0)
        return QStringLiteral("dropping");
    return dragging_ ? QStringLiteral("out") : QStringLiteral("none");
}
