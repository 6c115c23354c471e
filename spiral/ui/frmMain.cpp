#include "spiral/ui/frmMain.h"

#include "spiral/Spiral.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

frmMain::frmMain(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Restored size 6255 x 5310 twips, centred on the screen.
    const QSize restored(417, 354);
    resize(restored);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(restored.width() / 2,
                                                           restored.height() / 2));
}

void frmMain::Load()
{
    sieve_ = MakePrimesList(kSpiralNumbers);
    showMaximized();
    // The spiral stays where it is whatever the window's size: an image just large
    // enough to hold it, cut off by the window's edge on a small screen.
    const int side = kSpiralCentre + kSpiralTurns / 2 + 1;
    image_ = DrawSpiral(sieve_, QSize(side, side), palette().color(QPalette::Window));
    update();
}

void frmMain::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.drawImage(0, 0, image_);
}
