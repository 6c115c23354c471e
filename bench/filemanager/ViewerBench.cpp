// Enter on a 4000 x 3000 JPEG: the time until the viewer has painted the picture, beside
// `convert` decoding the same file (goal: at most 1.5 times its time). Offscreen, without
// the opening animation, whose steps are meant to be seen; best of five each, in turns.
#include "startup/ui/QtUi.h"
#include "core/VnState.h"
#include "tools/opening/OpenByType.h"
#include "tools/viewer/ui/Viewer.h"

#include "platform/Fs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

void writePhoto(const QString& path)
{
    // Gradients and shapes compress like a photograph rather than like noise or a flat field.
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 4000, 3000);
    g.setColorAt(0, QColor(30, 80, 160));
    g.setColorAt(0.5, QColor(220, 200, 120));
    g.setColorAt(1, QColor(40, 120, 40));
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromHsv((i * 37) % 360, 160, 200));
        p.drawEllipse(QPoint((i * 977) % 4000, (i * 613) % 3000), 20 + i % 90, 15 + i % 70);
    }
    p.end();
    image.save(path, "jpg", 90);
}

double convertSeconds(const QString& path)
{
    QProcess convert;
    QElapsedTimer t;
    t.start();
    convert.start(QStringLiteral("convert"), {path, QStringLiteral("null:")});
    convert.waitForFinished(-1);
    return convert.exitCode() == 0 ? t.nsecsElapsed() / 1e9 : -1;
}

double viewerSeconds(VnState& st)
{
    QElapsedTimer t;
    t.start();
    OpenByType(st, QStringLiteral("photo.jpg"));
    Viewer* v = Viewer::current();
    if (!v)
        return -1;
    while (!v->picturePainted())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double s = t.nsecsElapsed() / 1e9;
    v->CloseForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString photo = tmp.path() + QStringLiteral("/photo.jpg");
    writePhoto(photo);
    platform::fs::setDriveTable(QStringLiteral("C=") + tmp.path());
    platform::fs::setCurrentFolder(QStringLiteral("C:\\"));

    VnState st;
    OpenerUi ui;
    st.Ui = &ui;
    st.ManagerMode = true;
    st.S.GraphicViewerAnimation = false;

    viewerSeconds(st);   // warm the caches and the image plug-ins
    convertSeconds(photo);
    double view = 1e9, convert = 1e9;
    for (int run = 0; run < 5; ++run) {
        view = std::min(view, viewerSeconds(st));
        convert = std::min(convert, convertSeconds(photo));
    }
    if (view < 0 || convert < 0) {
        std::printf("failed: viewer %.3fs, convert %.3fs\n", view, convert);
        return 1;
    }
    std::printf("%-28s %9s %9s %7s\n", "4000 x 3000 JPEG", "viewer", "convert", "ratio");
    std::printf("%-28s %8.3fs %8.3fs %6.2fx  (goal <= 1.50x)\n", "Enter to first paint", view,
                convert, view / convert);
    return 0;
}
