#pragma once
// DrawSpaceChart: the shaded 3D pie of used against free space, drawn into a picture that
// keeps it (the properties window's persistent image).

#include <QImage>
#include <cstdint>

struct Settings;

// x2 or y2 of -1: the picture's width or height; a colour of -1: the UsedSpace or
// FreeSpace setting. The ellipse takes x1..x2 and y1..y2 - 20, the side the 20 below.
void DrawSpaceChart(QImage& surface, const Settings& settings, int x1, int y1, int x2, int y2,
                    double used, double free, std::int64_t usedColour = -1,
                    std::int64_t freeColour = -1);
