// Gyrant's window: caption, maximised, the spiral on screen.
#include "spiral/ui/frmMain.h"

#include <QtTest>

class SpiralWindowTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheSpiralOnceMaximised()
    {
        frmMain form;
        form.Load();
        // The maximised size arrives with window system events, so nothing is measured before the
        // window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
        QVERIFY(form.windowState() & Qt::WindowMaximized);

        const QImage shown = form.grab().toImage();
        const QRgb background = form.palette().color(QPalette::Window).rgb();
        // Checked before any pixel is read, because QImage::pixel is not valid outside the image.
        QVERIFY(shown.width() >= 431 && shown.height() >= 431);
        QCOMPARE(shown.pixel(231, 230), qRgb(0, 0, 0));        // 2
        QCOMPARE(shown.pixel(230, 231), qRgb(255, 255, 255));  // 4
        QCOMPARE(shown.pixel(230, 230), background);           // 1 is not drawn
        // One pixel right of and below the spiral's last column and row.
        QCOMPARE(shown.pixel(431, 431), background);
        // Read from the form's own image, not from the screen grab, so it does not depend on
        // painting.
        QCOMPARE(form.Image().pixel(229, 229), qRgb(0, 0, 0));  // 7
    }
};

QTEST_MAIN(SpiralWindowTest)
#include "WindowTest.moc"
