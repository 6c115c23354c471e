#pragma once
// The quick picture preview as the panels drive it: which entry under the pointer it
// shows, and when it goes away. The window itself is the tools' Quick.

#include <QPoint>
#include <QString>

#include <cstdint>

struct PanelsState;
struct Settings;
class UiPort;

// The pointer moves over slot s of panel p (pointer: global pixels). buttonsOrShift: a
// mouse button or Shift is held, which leaves the preview as it is. shownName is the name
// the preview took last (kept across hides).
void PreviewHoveredEntry(const PanelsState& panels, const Settings& s, QString& shownName, UiPort& ui,
                         int p, std::int64_t slot, bool buttonsOrShift, QPoint pointer);
// Shows path when the setting is on and it is not the name shown already; a name that is
// no picture hides the preview.
void ShowQuickPreview(const Settings& s, QString& shownName, UiPort& ui, const QString& path,
                      QPoint pointer);
void HideQuickPreview(UiPort& ui);
// Whether the quick preview takes a name, by its last four characters.
bool IsQuickPreviewName(const QString& path);
// The choice for fullName under the pointer: Keep (the name shown last, the setting off,
// or a button or Shift held), Hide (no picture), or Show; shownName follows the choice.
enum class QuickPreview { Keep, Hide, Show };
QuickPreview QuickPreviewFor(const Settings& s, QString& shownName, const QString& fullName,
                             bool buttonsOrShift);
