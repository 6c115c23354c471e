#pragma once
// Commands the keyboard map and the function-key bar dispatch to but that are not built
// yet. Each says so in a notice instead of doing nothing. Whoever builds one of them
// gives it its body here, or moves it to its own file and deletes the stub.

struct VnState;

// The settings dialog (Shift+F1, "Settings").
void OpenSettingsDialog(VnState& st);
// The find window (F11, "Find").
void OpenFindWindow(VnState& st);
// The properties window of the cursor entry (F12 "Prop.", the Apps key, Alt+Enter).
void OpenPropertiesWindow(VnState& st);
// The fast-folder drop-down at the mouse pointer, told panel p (Alt+F8, "F.Folders").
void OpenFastFolderMenu(VnState& st, int p);
// The drop-down of menu n (1 "File" .. 6 "Help") below its title, as a click on the
// title opens it (Esc and Ctrl+F, E, U, M, S, H when SlideMenu is "No").
void OpenMenuDropDown(VnState& st, int n);
// The folder browser that takes the active panel to the folder chosen (F9, "ChDir").
void GoToFolder(VnState& st);
