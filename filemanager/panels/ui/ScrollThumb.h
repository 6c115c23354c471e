#pragma once
// A panel's scroll thumb HSB: a 35 x 11 picture on the main window straddling the panel's
// bottom edge. sync() puts it where the panel's view says (PlaceScrollThumb decides);
// dragging it is reported to the mouse handlers.

#include <QWidget>

class PanelState;

class ScrollThumb : public QWidget {
    Q_OBJECT
public:
    ScrollThumb(const PanelState& ps, int p, QWidget* parent);
    // Position and visibility from the panel's view.
    void sync();

signals:
    void mousePressed(QMouseEvent* e);
    void mouseMoved(QMouseEvent* e);
    void mouseReleased(QMouseEvent* e);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { emit mousePressed(e); }
    void mouseMoveEvent(QMouseEvent* e) override { emit mouseMoved(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { emit mouseReleased(e); }

private:
    const PanelState& ps_;
};
