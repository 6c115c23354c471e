#include "MessageOpening.h"

#include <algorithm>
#include <cmath>

namespace {
// 25 steps per phase; a step never drops to 0, which would never reach the end.
int stepFor(int distance)
{
    return std::max(1, int(std::lround(distance / 25.0)));
}
} // namespace

QRect MessageCentredRect(const QRect& screen, const QSize& size)
{
    const QPoint c(screen.x() + screen.width() / 2, screen.y() + screen.height() / 2);
    return QRect(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(),
                 size.height());
}

std::vector<QRect> MessageOpeningSteps(const QRect& screen, const QSize& size)
{
    const int cx = screen.x() + screen.width() / 2;
    const int cy = screen.y() + screen.height() / 2;
    std::vector<QRect> steps;

    // Phase 1: a bar as wide as the window, about 1/25 of its half-width high.
    const int e = size.width() / 2;
    const int step1 = stepFor(e);
    for (int i = 0; i <= e; i += step1)
        steps.emplace_back(cx - i, cy - i / 50, 2 * i, i / 25);

    // Phase 2: from the bar's height to the full height, left and width unchanged.
    const QRect bar = steps.back();
    const int f = size.height() / 2;
    const int half = (bar.height() + 1) / 2;   // rounded up, so the bar never shrinks
    if (f > half) {
        const int step2 = stepFor(f - half);
        for (int j = half; j <= f; j += step2)
            steps.emplace_back(bar.x(), cy - j, bar.width(), 2 * j);
    }

    // The rounded steps may stop short of the size: end exactly on it.
    const QRect last = MessageCentredRect(screen, size);
    if (steps.back() != last)
        steps.push_back(last);
    return steps;
}
