#pragma once
// The procedures that move the whole settings schema (core/Settings.h) between the store
// and its variables, and the colour helpers.

#include "core/Settings.h"

#include <QString>
#include <cstdint>

struct VnState;

void LoadSettings(VnState& st);
// False when the settings did not all arrive in the store (or were not written because
// they could not be read at the start: see VnState::SettingsUnread).
bool SaveSettings(VnState& st);
void LoadDefaultSettings(VnState& st);

void ApplyFileColours(VnState& st);
void ApplyTitleBarColour(VnState& st);
void ApplyCursorColour(VnState& st);
void ApplyPanelColour(VnState& st);
void PruneFastFolders(VnState& st);

// Index of the last installed font of that name (case ignored), 0 when none.
int FontIndex(const VnState& st, const QString& name);
// "Arial" when installed, else the first installed font.
QString DefaultFontName(const VnState& st);
// A family as the font database may name it, "Family [Foundry]", without the foundry.
QString PlainFontFamily(const QString& name);
