// Draws 2,000 frames of the credits animation (the burst of points and the scrolling
// text) into an image, as the credits window does every 34 ms, and prints the time a
// frame takes and its share of the 34 ms budget. Run with QT_QPA_PLATFORM=offscreen.
#include "tools/credits/ui/About.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    CreditsArea area(nullptr);
    area.resize(286, 260);
    area.restart();
    QImage image(area.size(), QImage::Format_RGB32);
    constexpr int kFrames = 2000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kFrames; ++i) {
        area.step();
        area.render(&image);
    }
    const double ms = double(t.nsecsElapsed()) / 1e6 / kFrames;
    std::printf("credits: %.3f ms a frame, %.1f%% of a 34 ms frame\n", ms, ms / 34 * 100);
    return 0;
}
