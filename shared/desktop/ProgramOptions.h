#pragma once
// The options every program of the suite answers before it asks for a window system:
// --help (usage on stdout, exit 0), --version (name and version, exit 0), and any other
// word that looks like an option (usage on stderr, exit 2). Qt's own options ("-platform
// offscreen", "--style=fusion") pass through to the application object.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <functional>

namespace desktop {

// The suite's version, the build's project version ("1.0").
QString Version();

struct OptionAnswer {
    bool handled = false;  // true: print nothing more, end with exitCode
    int exitCode = 0;
};

// Whether the word names an existing host file or folder (relative to the working folder):
// such a word is a name to open even when it starts with "-".
bool NamesExistingEntry(const QByteArray& word);

// Looks at the arguments after the program name. isName tells whether a word that starts
// with "-" is something to open rather than an option (vn: an existing file), --help and
// --version included; "--" ends the options. Prints and answers as above; otherwise handled is false and the program
// goes on with its arguments.
OptionAnswer AnswerStandardOptions(const QString& program, const QString& usage,
                                   const QList<QByteArray>& arguments,
                                   const std::function<bool(const QByteArray&)>& isName,
                                   std::FILE* out = stdout, std::FILE* err = stderr);

// The same for a program that takes no arguments of its own: every argument that is not
// one of Qt's options is refused.
OptionAnswer AnswerStandardOptions(const QString& program, const QString& usage,
                                   const QList<QByteArray>& arguments,
                                   std::FILE* out = stdout, std::FILE* err = stderr);

// The arguments without "--" and without Qt's options (which the application object has
// taken by then anyway): what the program itself is to open.
QList<QByteArray> OwnArguments(const QList<QByteArray>& arguments);

} // namespace desktop
