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

// Colour helpers: "r g b" text <-> red + 256 * green + 65536 * blue.
std::uint32_t ColourFromSetting(const QString& text);
int RedOf(std::uint32_t colour);
int GreenOf(std::uint32_t colour);
int BlueOf(std::uint32_t colour);
QString ColourText(std::uint32_t colour);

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
// The EntryWidth setting as pixels: a text that is no number gives 90, others are held
// to the 60..300 a column may have.
std::int64_t EntryWidthFromSetting(const QString& text);
// The FontSize setting as points: no number (or none above 0) gives 8, others are held to
// the 6..72 in which panel entries stay readable and the grid stays usable.
double FontSizeFromSetting(const QString& text);
