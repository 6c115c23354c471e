#pragma once
// The built-in commands that only the menus (and "ChDir") reach: the folder browser, the
// print question, the Windows tools and the screen saver.

#include <QString>

struct VnState;

// The folder browser takes the active panel to the folder chosen ("Change directory",
// "ChDir").
void GoToFolder(VnState& st);
// Prints the cursor entry after asking; a folder is refused.
void PrintEntry(VnState& st);
// The program a setting names (MediaPlayer, GraphicEditor, TextEditor), when set.
void StartSettingProgram(VnState& st, const QString& commandLine);
// A tool of the Windows folder by its file name ("calc.exe"), said missing when absent.
void StartWindowsTool(VnState& st, const QString& file);
// "System files": sysedit.exe wherever it is found.
void StartSystemFiles(VnState& st);
// The screen saver system.ini names, with "/S".
void StartScreenSaver(VnState& st);
