#pragma once
// The command-line mode for scripts: "Flexor --print [--sein] VERB" prints the 18 texts
// the window's labels show after conjugating VERB (five present, three imperative,
// five simple past, five perfect), one a line in UTF-8, trailing blanks kept.
// Needs no display: nothing here creates a GUI application.

#include <QStringList>

#include <ostream>

// True when the arguments (without the program name) ask for the command-line mode
// rather than the window: any arguments at all, except toolkit options such as
// "-platform offscreen" that start with a single dash and name none of ours.
bool IsPrintMode(const QStringList& arguments);

// Whether the text, blanks trimmed and lower-cased as the window does, is a German
// infinitive the rules conjugate: letters only (a-z, ä, ö, ü, ß), ending in "en", "ern"
// or "eln" after a stem.
bool IsConjugatable(const QString& text);

// Runs the mode; returns the exit code: 0 done, 1 output failed or a verb the rules cannot
// conjugate (message on err, nothing on out), 2 bad usage (message on err, nothing on out).
int RunPrintMode(const QStringList& arguments, std::ostream& out, std::ostream& err);
