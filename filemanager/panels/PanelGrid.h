#pragma once
// The panel's grid of equal cells filled column by column, and the operations that lay it
// out, scroll it and move the cursor. All of it works on the state (PanelView); the
// painted panel only draws the result.

#include "core/PanelRecord.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

struct PanelsState;
struct VnState;
class UiPort;

inline constexpr int kThumbWidth = 35;
inline constexpr int kThumbHeight = 11;
inline constexpr int kColumnGap = 5;
inline constexpr int kPanelBorder = 2;   // cells start inside the panel's sunken edge

// Visible columns of a panel that wide: (width + 1) div (entryWidth + 5), at least 1.
std::int64_t ColumnsFor(std::int64_t panelWidth, std::int64_t entryWidth);
// RowsPerColumn, never below 1 so that the slot arithmetic always holds.
std::int64_t Rows(const PanelsState& st);
// Cell of slot s inside the panel's client area.
QRect SlotRect(const PanelsState& st, std::int64_t slot);
// The slot whose cell holds a point of the client area, -1 when none of the grid does.
std::int64_t SlotAt(const PanelsState& st, int p, int x, int y);
// The entry slot s shows, -1 for a slot beyond the last entry or of an empty panel.
std::int64_t SlotEntry(const PanelsState& st, int p, std::int64_t slot);
// What the label of slot s shows; "" for an empty slot.
QString SlotCaption(const PanelsState& st, int p, std::int64_t slot);
bool IsEmptyPanel(const PanelsState& st, int p);
// The panel's rectangle: the window's when there is one, else the last one known.
QRect PanelRect(PanelsState& st, UiPort& ui, int p);

// Lays the grid out for the panel's size, shows the first column, cursor on slot 0.
void DrawPanel(VnState& st, int p);
// Re-shows the entries for FirstColumn (0 = the active panel).
void RefreshPanelEntries(VnState& st, int p, bool moveThumb);
// Shows, hides and places the thumb of panel p (1 or 2).
void PlaceScrollThumb(PanelsState& st, UiPort& ui, int p);
// Cursor on the first entry beginning with text, case ignored, ".." skipped; entry 0
// when none does (0 = the active panel).
void LocateEntryByPrefix(VnState& st, const QString& text, int p);
// The cursor onto entry e of panel p, scrolling so that it shows; oldFirst is the
// FirstColumn the panel showed before the caller hid the cursor bar.
void PutCursorOnEntry(VnState& st, int p, std::int64_t e, std::int64_t oldFirst);
// Both panels take the font settings; EntryHeight and RowsPerColumn follow.
void ApplyPanelFont(VnState& st);
// RowsPerColumn for panel 1's current height.
void UpdateRowsPerColumn(PanelsState& st, UiPort& ui);

// The path label's text for a label that wide: the path, else its drive root, "...\" and
// the last folder name, else nothing. width measures a text in the label's font.
QString PathLabelText(const QString& path, int labelWidth,
                      const std::function<int(const QString&)>& width);
