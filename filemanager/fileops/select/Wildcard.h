#pragma once
// The selection masks' pattern matching, richer than the file list's: "*" any run, "?" one
// character, "#" one digit, "[a-c]" / "[!x]" one character in or not in a list. Letter
// case is ignored.

#include <QString>
#include <QStringList>

// True when name fits pattern, both lower-cased. A "[" without its "]" stands for itself.
bool MaskMatch(const QString& pattern, const QString& name);
// The patterns of a ";"-separated mask, in order; a mask without ";" is one pattern as it
// stands.
QStringList MaskPatterns(const QString& mask);
