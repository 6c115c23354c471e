#pragma once
// What the settings dialog refuses before it writes anything: values the program could
// not use, or that would cost the user the settings at the next start.

#include <QString>

struct Settings;

// A colour setting the program can read: three whole numbers 0..255 separated by blanks.
bool IsColourText(const QString& text);
// A font size the panels can use: a number from 6 to 72.
bool IsUsableFontSize(const QString& text);

struct SettingsProblem {
    QString text;    // "" when every value can be used
    QString title;
};
// The first value that cannot be used, checked in the order of the dialog's pages: the
// colours and the font size, the program path (a missing one would reset every setting
// at the next start) and a background picture file that is not there.
SettingsProblem UnusableSetting(const Settings& s);
// What is said of a program path that is not there.
SettingsProblem MissingProgramPath();
