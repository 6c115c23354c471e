#pragma once
// The classic key codes and shift states that the conjugator's key events carry:
// letters and digits as their upper-case character codes, Enter 13, Esc 27 and so on;
// the shift state is a mask of Shift 1, Ctrl 2 and Alt 4.

#include <Qt>

namespace KeyCodes {

constexpr qint16 Enter = 13;
constexpr qint16 Escape = 27;

constexpr qint16 ShiftMask = 1;
constexpr qint16 CtrlMask = 2;
constexpr qint16 AltMask = 4;

// The key code of a Qt key, 0 for keys that have none.
qint16 FromQtKey(int key);
qint16 ShiftState(Qt::KeyboardModifiers modifiers);

} // namespace KeyCodes
