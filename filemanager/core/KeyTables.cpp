/*
 * Matches the modifiers exactly, so Shift with Ctrl (1 + 2 = 3) falls to layer 1.
 */
#include "KeyTables.h"

int KeyLayerFor(int modifiers)
{
    switch (modifiers) {
    case ModShift: return 2;
    case ModCtrl: return 3;
    case ModAlt: return 4;
    default: return 1;
    }
}
