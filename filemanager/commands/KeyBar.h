#pragma once
// The function-key bar's four layers (plain, Shift, Ctrl, Alt) as the command table's rows
// give them: each button shows the caption and tooltip of the row on its slot and is
// enabled when a row is there; the few slots without a command have texts of their own.

#include "core/KeyTables.h"

#include <QString>

class KeyWindow;

// What button n (1..12) of layer L (1..4) shows.
struct KeyBarSlot {
    QString caption;
    QString tooltip;
    bool enabled = false;
};
KeyBarSlot KeyBarSlotOf(int layer, int n);

// Shows a layer on the bar; false when the bar already showed it (nothing changed).
bool ShowKeyLayer(KeyBar& bar, int modifiers);
// Shows the layer of a modifier set (ModShift, ModCtrl, ModAlt) and tells the window when
// the bar changed.
void ShowKeyBarLayer(KeyBar& bar, KeyWindow& window, int modifiers);
