#pragma once
// Numbers as text: the classic default text form of a double, and the number tests
// of the input boxes.

#include <QLocale>
#include <QString>
#include <string>

namespace formulon {

// At most 15 significant digits, no trailing zeros, "." as decimal point; exponent
// form ("1E-05", "1.5E+20") below 1E-4 and from 1E15 on. Negative zero is "0".
std::string NumberText(double value);

// The number test of the input boxes: the whole text (blanks around it allowed) is a
// finite number, written either with "." or in the given locale's own form.
bool IsNumeric(const QString& text, const QLocale& locale = QLocale::system());

// Reads a text that passed IsNumeric: the "." form first, else the locale's form, so a
// decimal comma is not cut off at the comma. 0 when it is no number at all.
double ReadNumber(const QString& text, const QLocale& locale = QLocale::system());

// A number that is whole and lies in [low, high]: the checks of the order and numbers boxes.
bool IsWholeInRange(const QString& text, double low, double high,
                    const QLocale& locale = QLocale::system());

} // namespace formulon
