#pragma once
// frmMain: the TallyQuads window. A left click on a lattice point adds a point there or
// removes the one that is there; dragging paints or erases, depending on what the press
// began on. The square count above the plane is recomputed after every change.

#include "squares/clsPointCollection.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class ctlCanvas;

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    const clsPointCollection& Points();
    ctlCanvas* Plane() const { return ctlPlane; }
    QString SquareCountText() const;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void ctlPlane_MouseDown(int Button, int Shift, double X, double Y);
    void ctlPlane_MouseMove(int Button, int Shift, double X, double Y);
    void ctlPlane_NeedRedraw();
    void HandleLatticePoint(std::int32_t x, std::int32_t y);
    void DrawPoints();
    void Recount();
    clsPointCollection& points();

    QLabel* lblNumberOfSquares;
    QLabel* lblSquareCount;
    ctlCanvas* ctlPlane;
    std::unique_ptr<clsPointCollection> points_;
    // The lattice point handled last during a press; far off the view at start.
    std::int32_t lastX_ = 100000;
    std::int32_t lastY_ = 100000;
    bool adding_ = false;
};
