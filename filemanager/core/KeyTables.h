#pragma once
// The function-key bar's tables: captions and tooltips of the four layers (plain, Shift,
// Ctrl, Alt) and which buttons each layer enables.

#include <QString>
#include <array>

struct KeyTables {
    // KeyCaptions[row][button]: row 2L-1 captions and row 2L tooltips of layer L (1..4);
    // buttons 1..12. Index 0 unused in both.
    std::array<std::array<QString, 13>, 9> KeyCaptions;
    std::array<std::array<bool, 13>, 5> KeyEnabled{};
};

enum KeyModifier { ModShift = 1, ModCtrl = 2, ModAlt = 4 };

void FillKeyTables(KeyTables& t);
// The layer a set of held modifiers shows: 1 plain, 2 Shift, 3 Ctrl, 4 Alt; any
// combination shows the plain layer.
int KeyLayerFor(int modifiers);

// What the twelve buttons show.
struct KeyBar {
    std::array<QString, 13> caption, tooltip;
    std::array<bool, 13> enabled{};
};
// Shows a layer on the bar; false when the bar already showed it (nothing changed).
bool ShowKeyLayer(const KeyTables& t, KeyBar& bar, int modifiers);
