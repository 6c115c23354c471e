#pragma once
// The keyboard map of the main window: every key, with the modifiers held, becomes one
// command — cursor movement in the active panel, the panel switch, the drive chooser,
// quick search, selection, the menus, typing into the prompt, or one of the twelve
// function-key buttons. Keys are spoken in the classic key codes below; the window turns
// its own keys into them with ClassicKeyCode, so the code reads like the map.

#include <QtCore/qnamespace.h>

struct VnState;

// Classic key codes.
enum ClassicKey : int {
    KeyBack = 8, KeyTab = 9, KeyReturn = 13,
    KeyShift = 16, KeyControl = 17, KeyAlt = 18,
    KeyEscape = 27, KeySpace = 32,
    KeyPageUp = 33, KeyPageDown = 34, KeyEnd = 35, KeyHome = 36,
    KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40,
    KeyInsert = 45, KeyDelete = 46,
    Key0 = 48, Key9 = 57, KeyA = 65, KeyZ = 90,
    KeyApps = 93,
    KeyNumPad0 = 96, KeyNumPad9 = 105,
    KeyMultiply = 106, KeyAdd = 107, KeySubtract = 109, KeyDecimal = 110, KeyDivide = 111,
    KeyF1 = 112, KeyF12 = 123,
    KeyMinus = 189, KeyPeriod = 190, KeySlash = 191, KeyBackQuote = 192, KeyBackslash = 220,
};

// The classic code of a Qt key (keypad: the key came from the numeric keypad); 0 for a
// key the map does not know. Shifted characters of the main keyboard give the code of
// their key ("_" the minus key, "?" the slash key, "!" the key 1, as on a US keyboard).
int ClassicKeyCode(int qtKey, bool keypad);
// The modifier set of the map: Shift 1, Ctrl 2, Alt 4 (KeyModifier).
int ClassicShift(Qt::KeyboardModifiers modifiers);

// A key pressed while the main window sees the keys first, with the modifier set held.
// Returns whether a step of the map applied; errors are handled inside.
bool PanelKeyDown(VnState& st, int keyCode, int shift);
// A key released; shift is the modifier set still held. Relabels the function-key bar;
// the release of Alt ends the quick search.
void PanelKeyUp(VnState& st, int keyCode, int shift);

// Tab: the other panel becomes the active one.
void SwitchPanel(VnState& st);
// Ctrl+Tab, Alt+F5 and the "Swap" button: the panels exchange their folders.
void SwapPanels(VnState& st);

// The cursor keys on the active panel (KeyDown .. KeyHome, KeyPageUp, KeyPageDown);
// false when the key's condition does not hold and nothing moved.
bool CursorKey(VnState& st, int keyCode);
