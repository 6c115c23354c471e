#pragma once
// The window-less mode for scripts and benchmarks:
//   Formulon --list ORDER OUTFILE
//   Formulon --search LISTFILE VALUE ACCURACY N RESULTSFILE
//   Formulon --solve VALUE [--seconds S]
//   Formulon --help | --version
// Same files as the window writes; hits and solutions go to standard output as they are
// found, messages to standard error. File names are taken
// as the bytes given, so names that are no valid text still name the right file.

#include <QByteArrayList>
#include <QStringList>
#include <QTextStream>

namespace formulon {

// Runs the mode for the arguments (without the program name and Qt's own options; main
// opens the window when none are left); returns the process exit code (0 done, 1 bad input or failure, 2 usage).
// Standard output may be written from a worker thread while this runs.
int RunCommandLine(const QByteArrayList& arguments, QTextStream& out, QTextStream& err);

} // namespace formulon
