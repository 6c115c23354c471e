#pragma once
// Commands the keyboard map, the function-key bar and the menus dispatch to but whose
// windows are not built yet. Each says so in a notice instead of doing nothing. Whoever
// builds one of them gives it its body here, or moves it to its own file and deletes the
// stub.

struct VnState;

// The settings dialog (Shift+F1, "Settings").
void OpenSettingsDialog(VnState& st);
// The alarm window ("Alarm options").
void OpenAlarmWindow(VnState& st);
// The tip window ("Tip of the day") and the About window ("About").
void OpenTipWindow(VnState& st);
void OpenAboutWindow(VnState& st);
