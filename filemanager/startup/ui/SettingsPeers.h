#pragma once
// The settings dialog's peers: the panels, the sound player and the common dialogs it has
// act for it, which live above the settings.

#include "settings/ui/SettingsDialog.h"

struct VnState;

SettingsDialogPeers StandardSettingsPeers(VnState& st);
