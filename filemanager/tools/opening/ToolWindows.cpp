/*
 * Passes the window commands straight on to the port and keeps no state.
 */
#include "ToolWindows.h"

#include "core/UiPort.h"

void OpenSettingsDialog(UiPort& ui) { ui.showSettingsDialog(); }
void OpenAlarmWindow(UiPort& ui) { ui.showAlarmWindow(false); }
void OpenTipWindow(UiPort& ui) { ui.showTipWindow(); }
void OpenAboutWindow(UiPort& ui) { ui.showAboutWindow(); }
