#pragma once
// What the mouse does on the panels, as decisions on plain events: clicks and double
// clicks on entries, the right-button selection, the rectangle, the column separator, the
// scroll thumbs, hovering, dragging entries out of a panel and file lists dragged over the
// panels and the function-key buttons. The arithmetic and the state changes are
// PanelMouse.h; the widgets' side (panels/ui/PanelMouseHandler) turns Qt events into these
// calls and carries out what PanelMouseWindowPort asks. Opening, renaming, the drag data and
// the drops belong to the layers above the panels and come in through PanelMouseActions.
//
// The quick picture preview follows the pointer through the panel itself
// (QuickPreview.h); this only hides it when a mouse action fails.

#include "PanelMouse.h"

#include <QPoint>
#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMimeData;
struct VnState;

// One mouse event on a panel: the position in the panel widget, the button that changed,
// the buttons held and the modifiers.
struct PanelPointer {
    QPoint Pos;
    Qt::MouseButton Button = Qt::NoButton;
    Qt::MouseButtons Buttons = Qt::NoButton;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

// The commands a mouse action starts in the layers above the panels (file operations,
// opening by type). Drag effects are Qt's: Qt::IgnoreAction for none.
class PanelMouseActions {
public:
    virtual ~PanelMouseActions() = default;
    // Opens an entry of the active panel by its type (a double click, or a click with
    // single click on).
    virtual void open(const QString& name) = 0;
    // Shift and a click on the cursor entry: renames it.
    virtual void renameCursorEntry() = 0;
    // The data of a drag from panel p's entry at slot; null when nothing is dragged.
    virtual std::unique_ptr<QMimeData> dragData(int p, std::int64_t slot) = 0;
    // A drag from a panel ended with this effect: true when the panel must be read again
    // a little later (another program may still be moving the entries).
    virtual bool dragEnded(Qt::DropAction done) = 0;
    // The effect a drag over panel p gets.
    virtual Qt::DropAction dragOverPanel(int p, const QMimeData* data, Qt::KeyboardModifiers mods,
                                         Qt::DropActions offered) = 0;
    // The drop on panel p: copies or moves the files into its folder.
    virtual void dropOnPanel(int p, const QMimeData* data, Qt::KeyboardModifiers mods,
                             Qt::DropActions offered) = 0;
    // Whether function-key button n takes this drop (as a copy), and the drop itself.
    virtual bool keyButtonTakes(int n, const QMimeData* data) = 0;
    virtual void dropOnKeyButton(int n, const QMimeData* data) = 0;
};

// What the mouse handling asks of the window.
class PanelMouseWindowPort {
public:
    virtual ~PanelMouseWindowPort() = default;
    virtual void focusMainWindow() = 0;
    // The main window's pointer back to the plain arrow.
    virtual void plainPointer() = 0;
    // Panel p's pointer: the separator's double arrow, or the panel's own.
    virtual void separatorPointer(int p, bool on) = 0;
    // Lets the events waiting now in (the release is painted before an entry opens).
    virtual void letEventsIn() = 0;
    // Runs a drag of data from panel p until it ends; the effect it got.
    virtual Qt::DropAction runDrag(int p, std::unique_ptr<QMimeData> data) = 0;
    // Runs the work after the events waiting now, or after ms milliseconds; never once the
    // window has gone.
    virtual void later(std::function<void()> run, int ms = 0) = 0;
};

class PanelMouseControl {
public:
    PanelMouseControl(VnState& st, std::unique_ptr<PanelMouseActions> actions);
    ~PanelMouseControl();
    // The window side, set by it before the first event.
    void setWindow(PanelMouseWindowPort& window) { window_ = &window; }

    // A button, a move, a release or a double click on panel p, over slot (-1 none).
    void pressed(int p, const PanelPointer& e, std::int64_t slot);
    void moved(int p, const PanelPointer& e, std::int64_t slot);
    void released(int p, const PanelPointer& e, std::int64_t slot);
    void doubleClicked(int p, const PanelPointer& e, std::int64_t slot);

    // Panel p's scroll thumb, at window x: grabbed with the left button, dragged, let go.
    void thumbPressed(int p, Qt::MouseButton button, int windowX);
    void thumbMoved(int p, int windowX);
    void thumbReleased();

    // A file list dragged over panel p (dropped: let go there): the effect it gets,
    // Qt::IgnoreAction when refused. A drop runs after the drag, never inside it.
    Qt::DropAction dragOverPanel(int p, const QMimeData* data, Qt::KeyboardModifiers mods,
                                 Qt::DropActions offered, bool dropped);
    // The same over function-key button n: true when it takes the drop.
    bool dragOverKeyButton(int n, const QMimeData* data, bool dropped);
    // The drag has left a panel or button, or was dropped.
    void dragLeft();

    // What a drag over the window does now, for the state picture: "none", "out" (ours,
    // over no panel), "over P copy|move|none", "key N", "dropping" (a drop's work runs).
    QString dragState() const;

    const MouseState& state() const { return m_; }

private:
    void surfacePressed(int p, const PanelPointer& e);
    void surfaceMoved(int p, const PanelPointer& e);
    void surfaceReleased(int p, const PanelPointer& e);
    void hover(int p, const PanelPointer& e, std::int64_t slot);
    void open(int p, std::int64_t slot);
    void startDrag(int p, std::int64_t slot);
    void recover(const QString& description, bool messageWindow);
    bool isEntry(int p, std::int64_t slot) const;
    // A drop's work, counted from the drop until it is over; after the drag that brought it.
    void runDrop(std::function<void()> run);

    VnState& st_;
    PanelMouseWindowPort* window_ = nullptr;
    std::unique_ptr<PanelMouseActions> actions_;
    MouseState m_;
    bool dragging_ = false;   // our own drag is running
    QString dragOver_;        // where a drag was seen last: "over P effect", "key N", ""
    int dropsUnderWay_ = 0;   // drops taken whose work has not ended yet
    std::function<void()> pendingDrop_;   // a drop on ourselves, run once the drag is over
};
