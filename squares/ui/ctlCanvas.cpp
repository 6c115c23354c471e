/*
 * Draws a view of the plane into an image and turns mouse and key input into view changes.
 * PlotSurface only shows the image and forwards its resize and mouse events; the canvas holds the
 * image and the view and does the rest. A scroll, an accepted zoom or a resize first changes the
 * view, then asks the host to rebuild its points, then redraws, so the host sees the new view in
 * both signals.
 */
#include "squares/ui/ctlCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMargin = 8;  // picPlot's designed offset, kept on all four sides
const QColor kBackground(0xFF, 0xFF, 0xFF);
const QColor kAxes(160, 160, 255);
const QColor kGrid(0x90, 0x90, 0x90);
const QColor kPoint(0, 0, 0);
constexpr double kZoomStep = 1.2;

// Serves a single button as well as a set of held ones: left and right together give 3.
int buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= ctlCanvas::LeftButton;
    if (buttons & Qt::RightButton)
        code |= ctlCanvas::RightButton;
    if (buttons & Qt::MiddleButton)
        code |= ctlCanvas::MiddleButton;
    return code;
}

int shiftCode(Qt::KeyboardModifiers mods)
{
    int code = 0;
    if (mods & Qt::ShiftModifier)
        code |= ctlCanvas::ShiftMask;
    if (mods & Qt::ControlModifier)
        code |= ctlCanvas::CtrlMask;
    if (mods & Qt::AltModifier)
        code |= ctlCanvas::AltMask;
    return code;
}
}  // namespace

PlotSurface::PlotSurface(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picPlot"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The image starts inside the frame, the same offset that plotMouse subtracts from mouse
    // positions.
    const int b = int(PlaneWindow::kBorder);
    qDrawWinPanel(&p, rect(), palette(), true);
    if (image)
        p.drawImage(b, b, *image);
}

void PlotSurface::resizeEvent(QResizeEvent*)
{
    emit resized();
}

ctlCanvas::ctlCanvas(QWidget* parent) : QWidget(parent), plot_(new PlotSurface(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the plot passes to the canvas, where the keys are handled.
    plot_->setFocusProxy(this);
    // Points at the member itself, so an image replaced in plotResized shows without setting this
    // again.
    plot_->image = &image_;
    connect(plot_, &PlotSurface::resized, this, &ctlCanvas::plotResized);
    connect(plot_, &PlotSurface::mouse, this, &ctlCanvas::plotMouse);
    resize(337, 329);  // the designed 5052 x 4932 twips
}

void ctlCanvas::AdjustWidth(double xmin, double xmax, double YScroll)
{
    window_.AdjustWidth(xmin, xmax, YScroll);
}

void ctlCanvas::AdjustHeight(double YScroll)
{
    window_.AdjustHeight(YScroll);
}

void ctlCanvas::Clear(const QColor& Col)
{
    image_.fill(Col);
}

void ctlCanvas::Redraw(bool)
{
    // Later layers paint over earlier ones, so the host's content ends up on top of axes and grid.
    // Refresh only schedules a repaint.
    Clear(kBackground);
    DrawAxes();
    DrawGrid();
    emit NeedRedraw();
    Refresh();
}

QPoint ctlCanvas::pixelAt(double x, double y) const
{
    window_.ToPixels(x, y);
    // Far-off points land outside the image; keep the numbers within int.
    const auto clampPx = [](double v) { return int(std::clamp(std::floor(v + 0.5), -1e6, 1e6)); };
    return {clampPx(x), clampPx(y)};
}

void ctlCanvas::DrawAxes()
{
    if (image_.isNull())
        return;
    QPainter p(&image_);
    p.setPen(QPen(kAxes, 0));
    // An axis outside the view gets coordinates off the image, and the painter clips it away.
    p.drawLine(pixelAt(window_.Left(), 0), pixelAt(window_.Right(), 0));
    p.drawLine(pixelAt(0, window_.Top()), pixelAt(0, window_.Bottom()));
}

void ctlCanvas::DrawGrid()
{
    if (image_.isNull())
        return;
    const QRgb grey = kGrid.rgb();
    // The view's edges rounded to whole numbers; y counts down because the top edge is the greater
    // one.
    const double x0 = RoundHalfEven(window_.Left());
    const double x1 = RoundHalfEven(window_.Right());
    const double y0 = RoundHalfEven(window_.Top());
    const double y1 = RoundHalfEven(window_.Bottom());
    for (double x = x0; x <= x1; ++x)
        for (double y = y0; y >= y1; --y) {
            const QPoint px = pixelAt(x, y);
            // Rounding can step outside the view, as a right edge of 2.6 gives 3, and setPixel
            // needs a valid position.
            if (image_.valid(px))
                image_.setPixel(px, grey);
        }
}

void ctlCanvas::Scroll(double dx, double dy)
{
    window_.Scroll(dx, dy);
    emit NeedRebuildPointArray();
    Redraw();
}

void ctlCanvas::Zoom(double Coeff)
{
    // A refused zoom leaves the view alone, so neither signal is sent.
    if (!window_.Zoom(Coeff))
        return;
    emit NeedRebuildPointArray();
    Redraw();
}

void ctlCanvas::DrawPoint(double x, double y)
{
    if (image_.isNull())
        return;
    // Three pixels wide: one pixel either side of the point.
    const QPoint c = pixelAt(x, y);
    QPainter p(&image_);
    p.fillRect(c.x() - 1, c.y() - 1, 3, 3, kPoint);
}

void ctlCanvas::ScaleModePixels()
{
    // Makes one plane unit one picture pixel, with y growing downwards from 0 at the top. There is
    // a single saved view, so calls must be paired with ScaleModeRestore; a second call before it
    // would overwrite the real view.
    saved_ = window_;
    window_.SetWindow(0, window_.W() - 2 * PlaneWindow::kBorder, 0,
                      window_.H() - 2 * PlaneWindow::kBorder);
}

void ctlCanvas::ScaleModeRestore()
{
    // Puts back only the view, not the whole object, so a plot size set in the meantime stays.
    window_.SetWindow(saved_.Left(), saved_.Width(), saved_.Top(), saved_.Height());
}

void ctlCanvas::Refresh()
{
    plot_->update();
}

void ctlCanvas::resizeEvent(QResizeEvent*)
{
    // A changed plot size leads to plotResized through the resized signal, which rebuilds the
    // image.
    plot_->setGeometry(kMargin, kMargin, std::max(0, width() - 2 * kMargin),
                       std::max(0, height() - 2 * kMargin));
}

void ctlCanvas::plotResized()
{
    // Must come before AdjustHeight, which computes from the plot size.
    window_.SetPlotSize(plot_->width(), plot_->height());
    const int b = 2 * int(PlaneWindow::kBorder);
    const QSize inner(std::max(0, plot_->width() - b), std::max(0, plot_->height() - b));
    // With no room inside the frame the image is null, and the drawing methods return early. A new
    // image has undefined pixels until Redraw fills it.
    image_ = inner.isEmpty() ? QImage() : QImage(inner, QImage::Format_RGB32);
    // Left edge and width stay, but y = 0 returns to the middle, so a resize drops any vertical
    // scroll.
    AdjustHeight(0);
    emit NeedRebuildPointArray();
    Redraw();
}

void ctlCanvas::plotMouse(QMouseEvent* event)
{
    double x = event->position().x() - PlaneWindow::kBorder;
    double y = event->position().y() - PlaneWindow::kBorder;
    // From here on x and y are plane coordinates under the view as it was when the event arrived.
    window_.FromPixels(x, y);
    const int shift = shiftCode(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // QWidget passes a double click to mousePressEvent with its own event type, so without this
    // case the second of two quick presses would be lost.
    case QEvent::MouseButtonDblClick: {
        const int button = buttonCode(event->button());
        emit MouseDown(button, shift, x, y);
        // Only a right press without Shift, Ctrl or Alt starts a drag; the anchor is the plane
        // point grabbed.
        if (button == RightButton && shift == 0) {
            dragging_ = true;
            anchorX_ = x;
            anchorY_ = y;
        }
        break;
    }
    case QEvent::MouseMove:
        emit MouseMove(buttonCode(event->buttons()), shift, x, y);
        // Scrolling by the distance keeps the grabbed point under the mouse.
        if (dragging_)
            Scroll(x - anchorX_, y - anchorY_);
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(buttonCode(event->button()), shift, x, y);
        // The release of any button ends the drag.
        dragging_ = false;
        break;
    default:
        break;
    }
}

void ctlCanvas::keyPressEvent(QKeyEvent* event)
{
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        // Scroll subtracts its arguments from the view's edges, so the picture moves the way the
        // arrow points: here the left edge grows by 1.
        Scroll(-1, 0);
        break;
    case Qt::Key_Right:
        Scroll(1, 0);
        break;
    case Qt::Key_Up:
        Scroll(0, 1);
        break;
    case Qt::Key_Down:
        Scroll(0, -1);
        break;
    case Qt::Key_Plus:
        // Plus on the main keyboard goes to the base class, which leaves it for the parent widget.
        if (!keypad)
            return QWidget::keyPressEvent(event);
        Zoom(kZoomStep);
        break;
    case Qt::Key_Minus:
        if (!keypad)
            return QWidget::keyPressEvent(event);
        // The reciprocal step undoes one zoom in, unless a limit refuses it.
        Zoom(1 / kZoomStep);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
