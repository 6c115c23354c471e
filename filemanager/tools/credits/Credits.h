#pragma once
// The credits window's animation without a window: the text scrolling up over a burst of
// points that rises and falls, one step per frame.

#include <QPointF>
#include <QStringList>

#include <array>
#include <functional>

// The 28 lines of the credits text; blank lines separate its groups.
const QStringList& CreditsLines();

struct CreditsFrame {
    struct Point {
        double angle = 0, speed = 0;
    };
    double offset = 0;                // y of the first line's top
    int t = 0;                        // step of the current burst, 0..51
    std::array<Point, 100> points{};
    int red = 255, green = 255, blue = 255;
    double centreX = 0, centreY = 0;
};

// Line i (1-based) stands at offset + 20 * i - 20.
inline constexpr int kCreditsLineHeight = 20;

// The first frame: the text starts just below the area.
CreditsFrame StartCredits(int height);
// One frame's step; random gives numbers in [0, 1). Once the text has passed the top it
// starts again at the bottom; every 51 steps a new burst begins.
void StepCredits(CreditsFrame& f, int width, int height, const std::function<double()>& random);
// Where point n of the burst is drawn this frame.
QPointF BurstPoint(const CreditsFrame& f, int n);
