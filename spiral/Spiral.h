#pragma once
// The square spiral of Gyrant: number 1 at the centre, 2 to its right, 3 below, then on
// clockwise (y grows downwards), each turn r going r steps across and r steps down or
// up. 400 turns hold 400^2 + 400 + 1 numbers in a 401 x 401 square.

#include "spiral/Primes.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <functional>

constexpr int kSpiralTurns = 400;
constexpr std::int32_t kSpiralNumbers = kSpiralTurns * kSpiralTurns + kSpiralTurns + 1;
constexpr int kSpiralCentre = 230;  // pixel of the number 1, across and down

// Calls visit(x, y, number) for the numbers 2 onwards, in order.
void ForEachSpiralPixel(int turns, int centreX, int centreY,
                        const std::function<void(int, int, std::int32_t)>& visit);

// The image the window shows: background everywhere, then primes black and other
// numbers white; the centre (number 1) keeps the background. Pixels beyond the
// image's size are cut off.
QImage DrawSpiral(const Sieve& sieve, QSize size, const QColor& background);
