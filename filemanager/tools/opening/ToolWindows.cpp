#include "ToolWindows.h"

#include "core/VnState.h"
#include "core/UiPort.h"

void OpenSettingsDialog(VnState& st) { st.ui().showSettingsDialog(); }
void OpenAlarmWindow(VnState& st) { st.ui().showAlarmWindow(false); }
void OpenTipWindow(VnState& st) { st.ui().showTipWindow(); }
void OpenAboutWindow(VnState& st) { st.ui().showAboutWindow(); }
