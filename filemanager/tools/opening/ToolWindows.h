#pragma once
// The commands that open the settings dialog, the alarm window, the tip window and the
// credits window. The windows are the main window's; these ask it through the port.

class UiPort;

// The settings dialog (Shift+F1, "Settings"), without blocking the main window.
void OpenSettingsDialog(UiPort& ui);
// The alarm window ("Alarm options", a right click on the clock).
void OpenAlarmWindow(UiPort& ui);
// The tip window ("Tip of the day") and the credits window ("About").
void OpenTipWindow(UiPort& ui);
void OpenAboutWindow(UiPort& ui);
