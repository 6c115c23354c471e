#pragma once
// What the create, clone, name-case and selection commands share: names typed relative
// to the active panel, the notices, and the re-reads after a change.

#include <QString>

struct VnState;
namespace platform { class Error; }

// A typed name as a full classic path: relative names are taken in the active panel's
// folder, "\X" on its drive, whatever the process's current folder is.
QString InActiveFolder(const VnState& st, const QString& typed);
// The path without its final "\" ("C:\DOCS\" -> "C:\DOCS", "C:\" -> "C:").
QString WithoutFinalBackslash(const QString& path);
bool PanelsShowSameFolder(const VnState& st);

void ShowNotice(VnState& st, const QString& text);
void ShowError(VnState& st, const platform::Error& e);

// Re-reads the chosen panels, the active one last, so that its folder stays the current
// one. An error of the last fallback read rises.
void ReReadPanels(VnState& st, bool active, bool other);
// The info line of panel p for its cursor.
void RefreshInfoLine(VnState& st, int p);
