#pragma once
// Commands the keyboard map, the function-key bar and the menus dispatch to but whose
// windows are not built yet. Each says so in a notice instead of doing nothing. Whoever
// builds one of them gives it its body here, or moves it to its own file and deletes the
// stub.

struct VnState;

// The find window (F11, "Find").
void OpenFindWindow(VnState& st);
// The properties window of the cursor entry (F12 "Prop.", the Apps key, Alt+Enter).
void OpenPropertiesWindow(VnState& st);
