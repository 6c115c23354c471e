/*
 * Lets the user draw a set of lattice points with the left mouse button and shows how many squares
 * they form. Signals from the canvas drive it: a press fixes whether the stroke adds or erases,
 * later moves repeat that on newly reached points, and HandleLatticePoint changes the set, updates
 * the picture and recounts. adding_, lastX_ and lastY_ carry the stroke from one mouse event to
 * the next.
 */
#include "squares/ui/frmMain.h"

#include "squares/ui/ctlCanvas.h"

#include <QGuiApplication>
#include <QLabel>

#include <algorithm>

frmMain::frmMain(QWidget* parent)
    : QWidget(parent),
      lblNumberOfSquares(new QLabel(QStringLiteral("Number of squares:"), this)),
      lblSquareCount(new QLabel(QStringLiteral("0"), this)),
      ctlPlane(new ctlCanvas(this))
{
    setWindowTitle(QStringLiteral("Tally Quads"));
    lblNumberOfSquares->setObjectName(QStringLiteral("lblNumberOfSquares"));
    lblSquareCount->setObjectName(QStringLiteral("lblSquareCount"));
    ctlPlane->setObjectName(QStringLiteral("ctlPlane"));
    lblNumberOfSquares->move(8, 8);
    lblNumberOfSquares->adjustSize();
    // At its designed place unless this desktop's font makes the caption wider.
    lblSquareCount->move(std::max(112, lblNumberOfSquares->geometry().right() + 6), 8);
    lblSquareCount->adjustSize();
    ctlPlane->move(8, 32);
    setFocusProxy(ctlPlane);

    // Connected before AdjustWidth and Redraw below, so a NeedRedraw raised by either reaches its
    // handler.
    connect(ctlPlane, &ctlCanvas::MouseDown, this, &frmMain::ctlPlane_MouseDown);
    connect(ctlPlane, &ctlCanvas::MouseMove, this, &frmMain::ctlPlane_MouseMove);
    connect(ctlPlane, &ctlCanvas::NeedRedraw, this, &frmMain::ctlPlane_NeedRedraw);

    // 7608 x 5712 twips outside; the client is that less the classic frame and caption.
    resize(499, 354);
    ctlPlane->AdjustWidth(-10, 10);
    ctlPlane->Redraw();
    ctlPlane->setFocus();
}

frmMain::~frmMain() = default;

clsPointCollection& frmMain::points()
{
    if (!points_)
        points_ = std::make_unique<clsPointCollection>();
    return *points_;
}

const clsPointCollection& frmMain::Points()
{
    return points();
}

QString frmMain::SquareCountText() const
{
    return lblSquareCount->text();
}

void frmMain::resizeEvent(QResizeEvent*)
{
    const int left = ctlPlane->x();
    const int top = ctlPlane->y();
    // The left margin is reused at the right and bottom: a 499 x 354 client with the plane at 8,
    // 32 gives 483 x 314. The clamp stops a tiny window from asking for a negative size.
    ctlPlane->resize(std::max(0, width() - 2 * left), std::max(0, height() - top - left));
}

void frmMain::ctlPlane_MouseDown(int Button, int, double X, double Y)
{
    const auto x = LatticeCoordinate(X);
    const auto y = LatticeCoordinate(Y);
    if (!x || !y)
        return;
    // FindPoint gives 0 when the set lacks the point, so a press on an empty place starts adding
    // and one on a point starts erasing.
    adding_ = points().FindPoint(*x, *y, 1) == 0;
    if (Button != ctlCanvas::LeftButton)
        return;
    lastX_ = *x;
    lastY_ = *y;
    HandleLatticePoint(*x, *y);
}

void frmMain::ctlPlane_MouseMove(int Button, int, double X, double Y)
{
    if (Button != ctlCanvas::LeftButton)
        return;
    const auto x = LatticeCoordinate(X);
    const auto y = LatticeCoordinate(Y);
    if (!x || !y || (*x == lastX_ && *y == lastY_))
        return;
    // Stored so that further moves within the same lattice point are skipped without another
    // recount.
    lastX_ = *x;
    lastY_ = *y;
    HandleLatticePoint(*x, *y);
}

void frmMain::ctlPlane_NeedRedraw()
{
    DrawPoints();
}

void frmMain::HandleLatticePoint(std::int32_t x, std::int32_t y)
{
    clsPointCollection& set = points();
    const std::int64_t position = set.FindPoint(x, y, 1);
    // A drag leaves points already in the wanted state alone. Erasing redraws the whole plane,
    // because DrawPoints can add marks but not take one away.
    if (position != 0 && !adding_) {
        set.Remove(position);
        ctlPlane->Redraw();
        Recount();
    } else if (position == 0 && adding_) {
        set.Add(x, y);
        DrawPoints();
        ctlPlane->Refresh();
        Recount();
    }
}

void frmMain::DrawPoints()
{
    for (const clsPoint& p : points())
        ctlPlane->DrawPoint(p.x, p.y);
}

void frmMain::Recount()
{
    // Qt stacks override cursors, so this one must be matched by exactly one restore after the
    // tally.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::int64_t n = points().TallyQuads();
    QGuiApplication::restoreOverrideCursor();
    lblSquareCount->setText(QString::number(n));
    lblSquareCount->adjustSize();
}
