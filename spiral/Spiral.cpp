/*
 * Walks the square spiral outwards and colours one image pixel for each number reached: the walk
 * hands position and number to a callback, which looks the number up in the sieve.
 */
#include "spiral/Spiral.h"

void ForEachSpiralPixel(int turns, int centreX, int centreY,
                        const std::function<void(int, int, std::int32_t)>& visit)
{
    int x = centreX;
    int y = centreY;
    std::int32_t j = 1;
    int s = 1;
    // Turn 1 visits 2 and 3, right then down; s flips, so turn 2 goes left over 4 and 5, then up
    // over 6 and 7.
    for (int r = 1; r <= turns; ++r) {
        for (int k = 0; k < r; ++k)
            visit(x += s, y, ++j);
        for (int k = 0; k < r; ++k)
            visit(x, y += s, ++j);
        s = -s;
    }
}

QImage DrawSpiral(const Sieve& sieve, QSize size, const QColor& background)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
    ForEachSpiralPixel(kSpiralTurns, kSpiralCentre, kSpiralCentre,
                       [&](int x, int y, std::int32_t j) {
                           if (!image.valid(x, y) || std::size_t(j) >= sieve.size())
                               return;
                           image.setPixel(x, y, sieve[std::size_t(j)] == 0 ? black : white);
                       });
    return image;
}
