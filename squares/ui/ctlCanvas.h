#pragma once
// ctlCanvas: a zoomable, scrollable piece of the plane with axes and a grey dot on every
// lattice point, y growing upwards. Right-drag and the arrow keys scroll, keypad plus and
// minus zoom. Mouse events reach the host in plane coordinates, before the canvas acts
// on them; after every clear the host is asked (NeedRedraw) to draw its own content.
// The drawing is kept in an image, so it survives repainting.

#include "squares/PlaneWindow.h"

#include <QColor>
#include <QImage>
#include <QWidget>

class QMouseEvent;

// picPlot: the sunken picture box inside the canvas that shows the image.
class PlotSurface : public QWidget {
    Q_OBJECT
public:
    explicit PlotSurface(QWidget* parent);
    const QImage* image = nullptr;

signals:
    void resized();
    void mouse(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { emit mouse(e); }
    void mouseMoveEvent(QMouseEvent* e) override { emit mouse(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { emit mouse(e); }
};

class ctlCanvas : public QWidget {
    Q_OBJECT
public:
    // Mouse button and shift codes of the events.
    enum { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
    enum { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

    explicit ctlCanvas(QWidget* parent = nullptr);

    void AdjustWidth(double xmin, double xmax, double YScroll = 0);
    void AdjustHeight(double YScroll);
    void Clear(const QColor& Col);
    void Redraw(bool ShouldDrawGrid = true);
    void DrawAxes();
    void DrawGrid();
    void Scroll(double dx, double dy);
    void Zoom(double Coeff);
    void DrawPoint(double x, double y);
    void ToPixels(double& x, double& y) const { window_.ToPixels(x, y); }
    void ScaleModePixels();
    void ScaleModeRestore();
    QImage& hDC() { return image_; }
    void Refresh();

    const PlaneWindow& Window() const { return window_; }
    PlotSurface* picPlot() const { return plot_; }

signals:
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void NeedRedraw();
    void NeedRebuildPointArray();

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void plotResized();
    void plotMouse(QMouseEvent* event);
    // The image pixel under a plane point.
    QPoint pixelAt(double x, double y) const;

    PlotSurface* plot_;
    PlaneWindow window_;
    PlaneWindow saved_;
    QImage image_;
    bool dragging_ = false;
    double anchorX_ = 0, anchorY_ = 0;
};
