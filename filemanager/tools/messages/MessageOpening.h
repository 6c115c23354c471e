#pragma once
// The frames of the message window's opening: first a thin bar widening from the screen
// centre, then that bar growing to full height. Plain geometry, so it needs no window.

#include <QRect>
#include <QSize>

#include <vector>

// Every frame from nothing to `size` centred on `screen`; the last frame is always the
// exact centred rectangle.
std::vector<QRect> MessageOpeningSteps(const QRect& screen, const QSize& size);
// The open window's place: `size` centred on `screen`.
QRect MessageCentredRect(const QRect& screen, const QSize& size);
