#pragma once
// One panel's drawing surface: paints the background, the visible cells of its grid (only
// those, so any number of entries costs the same), the cursor bar, the frame box, the
// separator and the selection rectangle, all as the state's PanelView says. It decides
// nothing itself; the logic changes the state and asks for a repaint (UiPort::panelChanged).
// The main window places it; it reports mouse events for the handlers that own them.

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <cstdint>

struct PanelsState;
struct VnState;

class Panel : public QWidget {
    Q_OBJECT
public:
    Panel(VnState& st, int p, QWidget* parent);
    int panelNumber() const { return p_; }
    // What the accessibility side reads: both panels, and whether this one is active.
    const PanelsState& panels() const;
    bool isActivePanel() const;
    // The slot under a point of the widget, -1 off the grid.
    std::int64_t slotAt(QPoint pos) const;
    // Where the cells start inside the widget (within the sunken edge).
    static QPoint clientOrigin();
    // Forgets the painted background (colours or picture changed) and repaints.
    void backgroundChanged();

signals:
    // A mouse event on a cell (slot >= 0) or on the panel surface (slot -1).
    void mousePressed(QMouseEvent* e, qint64 slot);
    void mouseMoved(QMouseEvent* e, qint64 slot);
    void mouseReleased(QMouseEvent* e, qint64 slot);
    void mouseDoubleClicked(QMouseEvent* e, qint64 slot);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void updateFonts();
    void paintBackground(QPainter& g);
    void rememberGeometry();

    VnState& st_;
    int p_;
    QFont font_, bold_;
    QString fontKey_;
    QPixmap gradient_;
    QString gradientKey_;
};
