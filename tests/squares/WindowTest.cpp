// The TallyQuads window and its canvas, driven by mouse and keys under the offscreen
// platform.
#include "squares/ui/ctlCanvas.h"
#include "squares/ui/frmMain.h"

#include "../shared/TextFit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

#include <cmath>

namespace {

// The picPlot pixel that stands for a plane point.
QPointF PixelOf(const ctlCanvas* canvas, double x, double y)
{
    canvas->Window().ToPixels(x, y);
    return {std::round(x) + PlaneWindow::kBorder, std::round(y) + PlaneWindow::kBorder};
}

void Send(QWidget* target, QEvent::Type type, QPointF pos, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, mods);
    QApplication::sendEvent(target, &event);
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private:
    frmMain* form = nullptr;
    QWidget* plot() const { return form->Plane()->picPlot(); }

    void Press(double x, double y, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Send(plot(), QEvent::MouseButtonPress, PixelOf(form->Plane(), x, y), button, button, mods);
    }
    void MoveHeld(double x, double y, Qt::MouseButtons held, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Send(plot(), QEvent::MouseMove, PixelOf(form->Plane(), x, y), Qt::NoButton, held, mods);
    }
    void Release(double x, double y, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(plot(), QEvent::MouseButtonRelease, PixelOf(form->Plane(), x, y), button, Qt::NoButton);
    }
    void Click(double x, double y)
    {
        Press(x, y);
        Release(x, y);
    }
    bool Has(int x, int y) { return form->Points().FindPoint(x, y, 1) != 0; }
    QRgb PixelAt(double x, double y)
    {
        const QPointF p = PixelOf(form->Plane(), x, y) - QPointF(2, 2);
        return form->Plane()->hDC().pixel(p.toPoint());
    }

private slots:
    void init()
    {
        form = new frmMain;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    void cleanup()
    {
        delete form;
        form = nullptr;
    }

    void startsWithTheDesignedView()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Tally Quads"));
        QCOMPARE(form->SquareCountText(), QStringLiteral("0"));
        const PlaneWindow& w = form->Plane()->Window();
        QCOMPARE(w.Left(), -10.0);
        QCOMPARE(w.Right(), 10.0);
        QVERIFY(std::fabs(w.Top() + w.Height() / 2) < 1e-9);
        // The canvas fills the window, margins as wide as its left offset.
        QCOMPARE(form->Plane()->geometry(),
                 QRect(8, 32, form->width() - 16, form->height() - 40));
        QCOMPARE(plot()->geometry(), QRect(8, 8, form->Plane()->width() - 16,
                                           form->Plane()->height() - 16));
    }

    void textsShownWhole()
    {
        const QStringList problems = textfit::Problems(*form);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void clicksAddAndRemoveCorners()
    {
        QStringList shown;
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            Click(x, y);
            shown << form->SquareCountText();
        }
        QCOMPARE(shown, (QStringList{"0", "0", "0", "1"}));
        QCOMPARE(PixelAt(1, 1), qRgb(0, 0, 0));
        Click(1, 0);
        QCOMPARE(form->SquareCountText(), QStringLiteral("0"));
        QVERIFY(!Has(1, 0));
        QCOMPARE(form->Points().Count(), 3);
        // The removed point's dot is grey again, the others still drawn.
        QCOMPARE(PixelAt(1, 0), qRgb(0x90, 0x90, 0x90));
        QCOMPARE(PixelAt(0, 1), qRgb(0, 0, 0));
        // Clicks between lattice points round to the nearest, halves to even.
        Click(2.4, -0.4);
        QVERIFY(Has(2, 0));
    }

    void dragPaintsOrErasesDependingOnThePress()
    {
        Click(2, 0);
        Click(4, 0);
        // Press on an empty point: painting adds only where nothing is.
        Press(0, 0);
        for (int x = 1; x <= 5; ++x)
            MoveHeld(x, 0, Qt::LeftButton);
        Release(5, 0);
        QCOMPARE(form->Points().Count(), 6);
        for (int x = 0; x <= 5; ++x)
            QVERIFY(Has(x, 0));

        Click(0, 1);
        Click(1, 1);
        QCOMPARE(form->SquareCountText(), QStringLiteral("1"));
        // Press on an existing point: erasing removes only where points are.
        Press(1, 0);
        MoveHeld(1, 1, Qt::LeftButton);
        MoveHeld(2, 1, Qt::LeftButton);  // empty: stays empty
        MoveHeld(2, 0, Qt::LeftButton);
        Release(2, 0);
        QVERIFY(!Has(1, 0) && !Has(1, 1) && !Has(2, 0) && !Has(2, 1));
        QVERIFY(Has(0, 0) && Has(0, 1) && Has(3, 0));
        QCOMPARE(form->SquareCountText(), QStringLiteral("0"));

        // Moving with another button, or none, changes nothing.
        MoveHeld(6, 0, Qt::NoButton);
        MoveHeld(7, 0, Qt::LeftButton | Qt::MiddleButton);
        QVERIFY(!Has(6, 0) && !Has(7, 0));
    }

    void rightDragScrollsAndChangesNoPoint()
    {
        Click(0, 0);
        const PlaneWindow before = form->Plane()->Window();
        Press(1, 1, Qt::RightButton);
        MoveHeld(3, 2, Qt::RightButton);
        Release(3, 2, Qt::RightButton);
        QCOMPARE(form->Points().Count(), 1);
        const PlaneWindow& after = form->Plane()->Window();
        QVERIFY(std::fabs(after.Left() - (before.Left() - 2)) < 0.1);
        QVERIFY(std::fabs(after.Top() - (before.Top() - 1)) < 0.1);
        // The point moved with the plane and is drawn at its new place.
        QCOMPARE(PixelAt(0, 0), qRgb(0, 0, 0));

        // With Shift held the right button does not drag.
        const double left = after.Left();
        Press(1, 1, Qt::RightButton, Qt::ShiftModifier);
        MoveHeld(4, 4, Qt::RightButton, Qt::ShiftModifier);
        Release(4, 4, Qt::RightButton);
        QCOMPARE(form->Plane()->Window().Left(), left);
    }

    void keysScrollAndZoom()
    {
        // Keys reach the canvas, the window's only control with the focus.
        ctlCanvas* canvas = form->Plane();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(QApplication::focusWidget(), canvas);
        const PlaneWindow start = canvas->Window();
        QTest::keyClick(canvas, Qt::Key_Left);
        QCOMPARE(canvas->Window().Left(), start.Left() + 1);
        QTest::keyClick(canvas, Qt::Key_Up);
        QCOMPARE(canvas->Window().Top(), start.Top() - 1);
        QTest::keyClick(canvas, Qt::Key_Plus);  // the main keyboard's plus does not zoom
        QCOMPARE(canvas->Window().Width(), start.Width());
        QTest::keyClick(canvas, Qt::Key_Plus, Qt::KeypadModifier);
        QVERIFY(std::fabs(canvas->Window().Width() - start.Width() / 1.2) < 1e-9);
        QTest::keyClick(canvas, Qt::Key_Minus, Qt::KeypadModifier);
        QVERIFY(std::fabs(canvas->Window().Width() - start.Width()) < 1e-9);
    }

    void resizingRecentresYAndKeepsX()
    {
        Click(0, 0);
        form->Plane()->Scroll(0, 2);
        form->resize(form->width() + 60, form->height() + 100);
        const PlaneWindow& w = form->Plane()->Window();
        QCOMPARE(w.Left(), -10.0);
        QCOMPARE(w.Width(), 20.0);
        QVERIFY(std::fabs(w.Top() + w.Height() / 2) < 1e-9);
        QCOMPARE(w.W(), double(plot()->width()));
        QCOMPARE(PixelAt(0, 0), qRgb(0, 0, 0));
        // Axes light blue, grid dots grey.
        QCOMPARE(PixelAt(0.5, 0), qRgb(160, 160, 255));
        QCOMPARE(PixelAt(0, 3.5), qRgb(160, 160, 255));
        QCOMPARE(PixelAt(3, 2), qRgb(0x90, 0x90, 0x90));
        QCOMPARE(PixelAt(3.5, 2.5), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
