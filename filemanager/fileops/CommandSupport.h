#pragma once
// What the create, clone, name-case and selection commands share: names typed relative
// to the active panel and the notices (their re-reads are ReReadPanels, PanelListing.h).

#include <QString>

class PanelState;
struct PanelsState;
class UiPort;
namespace platform { class Error; }

// A typed name as a full classic path: relative names are taken in the active panel's
// folder, "\X" on its drive, whatever the process's current folder is.
QString InActiveFolder(const PanelState& active, const QString& typed);
// The path without its final "\" ("C:\DOCS\" -> "C:\DOCS", "C:\" -> "C:").
QString WithoutFinalBackslash(const QString& path);
bool PanelsShowSameFolder(const PanelsState& panels);

void ShowNotice(UiPort& ui, const QString& text);
void ShowError(UiPort& ui, const platform::Error& e);
