#pragma once
// The desktop as the file manager's shell: finding a program by name, the open and print
// actions, and the picture-name test of the viewer.

#include <QString>

#include <functional>

class UiPort;
namespace platform { class Error; }

// A program by name: a bare name is looked up on PATH (never in the current folder; case
// ignored where the exact spelling is missing), in the Windows folder, and with ".exe",
// ".com" or ".bat" added; a name with a folder (".\tool" for the current one) is taken as
// that path. windowsFolder is the Windows folder set at start-up (empty: %windir%);
// windowsFolderFirst puts the Windows folder before the others (for the
// classic tools: Notepad.exe, Winhelp). "" when none is found.
QString FindProgram(const QString& windowsFolder, const QString& name, bool windowsFolderFirst = false);

// The file's default action (the desktop's opener). The opener takes no parameters, so
// none are passed. Reports nothing; false when it could not be handed over.
bool ShellOpen(const QString& file, const QString& parameters = QString());
// The same for a command of the window: when the desktop turns out to have no program for
// the file, a message says "No program is set to open FILE." (later, from the event loop).
bool ShellOpen(UiPort& ui, const QString& file);
// What ShellOpen(ui, file) hands the platform layer: the message for the file.
std::function<void()> SayNoProgram(UiPort& ui, const QString& file);
// Prints the file; a failure is said in a message box "Sorry, error #N: description".
void ShellPrint(UiPort& ui, const QString& file);

// True when the last three characters, upper-cased, are a picture extension
// (BMP GIF JPG WMF EMF RLE ICO CUR); no "." is required.
bool IsPictureName(const QString& name);

// The classic error number of a platform error (53 file not found, 76 path not found...).
int ClassicErrorNumber(const platform::Error& e);
