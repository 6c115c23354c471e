#pragma once
// The main window's mouse handlers of the panels: clicks, double clicks, the right-button
// selection, the rectangle, the column separator, the scroll thumbs, hovering, the info
// lines, dragging entries out of a panel and dropping file lists onto the panels and onto
// the "Delete" button. The arithmetic and state changes are panels/PanelMouse and
// fileops/DragDrop; this turns Qt events into those calls.
//
// The quick picture preview follows the pointer through the panel itself
// (panels/QuickPreview); this only hides it when a mouse action fails.

#include "panels/PanelMouse.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>

class Panel;
class QLabel;
class QMimeData;
class QMouseEvent;
class QPushButton;
class QWidget;
class ScrollThumb;
struct VnState;

class PanelMouseHandler : public QObject {
    Q_OBJECT
public:
    PanelMouseHandler(VnState& st, QWidget* form);
    void attach(int p, Panel* panel, ScrollThumb* thumb, QLabel* info);
    // The function-key buttons: button 8 takes drops as "Delete".
    void attachKeyButton(int n, QPushButton* button);
    // What a drag over the window does now, for the state picture (StateDump.h): "none",
    // "out" (ours, over no panel), "over P copy|move|none", "key N", "dropping" (a drop's work runs).
    QString dragState() const;


protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void pressed(int p, QMouseEvent* e, qint64 slot);
    void moved(int p, QMouseEvent* e, qint64 slot);
    void released(int p, QMouseEvent* e, qint64 slot);
    void doubleClicked(int p, QMouseEvent* e, qint64 slot);
    void surfacePressed(int p, QMouseEvent* e);
    void surfaceMoved(int p, QMouseEvent* e);
    void surfaceReleased(int p, QMouseEvent* e);
    void hover(int p, QMouseEvent* e, qint64 slot);
    void open(int p, qint64 slot);
    void startDrag(int p, qint64 slot);
    void recover(const QString& description, bool messageWindow);
    bool isEntry(int p, qint64 slot) const;
    int panelOf(QObject* o) const;

    VnState& st_;
    QWidget* form_;
    std::array<Panel*, 3> panel_{};
    std::array<QLabel*, 3> info_{};
    std::array<QPushButton*, 13> key_{};
    MouseState m_;
    bool dragging_ = false;   // our own drag is running
    QString dragOver_;        // where a drag was seen last: "over P effect", "key N", ""
    int dropsUnderWay_ = 0;   // drops taken whose work has not ended yet
    std::function<void()> pendingDrop_;   // a drop on ourselves, run once the drag is over
    // A drop runs after the drag that brought it, never inside the drag's event loop.
    void later(std::function<void()> run);
};
