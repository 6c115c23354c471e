#pragma once
// The built-in commands of the command table that live in this folder: the folder
// browser, the print question, the Windows tools and the screen saver of the menus, and
// the bar's panel copies "1=2" and "2=1", the sort keys and "View", and the drive
// buttons' press.

#include "DriveKeys.h"
#include "core/Settings.h"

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

// Copy, Move and Delete act only on a selection or on an entry other than "..".
bool HasCommandTarget(const VnState& st);
// Panel 3 - p becomes a copy of panel p, without a selection and without reading.
void MirrorPanel(VnState& st, int p);
// The sort order of both panels becomes v ("Name", "Extension", "Size", "Date",
// "Special"); stored and both panels read again.
void SortPanelsBy(VnState& st, SortBy v);
// "View": counts the selected folders' sizes, shows the cursor folder's size, or starts
// the text editor on the cursor file.
void ViewCommand(VnState& st);

// The drive chooser's parts of the state.
DriveChooserParts DriveChooserOf(VnState& st);
// Ctrl+Left (step -1) and Ctrl+Right (+1): the neighbour of the active panel's marked
// drive button, wrapping, is pressed.
void StepDrive(VnState& st, int step);
// Drive button n (1-based) of panel p pressed with the plain left button: the panel shows
// that drive (its folder last used in this run, else its root); its own drive again
// takes it to the other panel's folder on that drive, or to the root. A drive that is not
// ready is reported and the panel keeps what it showed.
void PressDriveButton(VnState& st, int p, int n);
