#pragma once
// The function-key bar as the window shows it: the layer it shows (plain, Shift, Ctrl,
// Alt) and the twelve buttons' captions, tooltips and enabling. The layers themselves
// come from the command table (commands/KeyBar.h).

#include <QString>
#include <array>

enum KeyModifier { ModShift = 1, ModCtrl = 2, ModAlt = 4 };

// The layer a set of held modifiers shows: 1 plain, 2 Shift, 3 Ctrl, 4 Alt; any
// combination shows the plain layer.
int KeyLayerFor(int modifiers);

// What the twelve buttons show (index 0 unused); layer 0 until a layer is shown.
struct KeyBar {
    int layer = 0;
    std::array<QString, 13> caption, tooltip;
    std::array<bool, 13> enabled{};
};
