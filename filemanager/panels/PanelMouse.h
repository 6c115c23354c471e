#pragma once
// What the mouse does on a panel, as arithmetic and state changes the window handlers
// call: the separator zone and the column width it gives, the selection rectangle's two
// passes, the scroll thumb dragged to a column, painting the selection with the right
// button, moving the cursor and activating a panel by click, the frame box and the info
// line following the hovered entry, and whether the quick picture preview shows. Panel
// coordinates are those of the cells (PanelGrid.h: inside the panel's sunken edge).

#include "core/PanelRecord.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

struct VnState;

// State of the mouse handlers; lives with the main window.
struct MouseState {
    bool EntryPressed = false;      // a button went down on an entry and is not released
    bool DragArmed = false;         // that was the left one: leaving the entry drags it
    QRect PressedCell;              // the entry's cell, to see when the pointer left it
    std::int64_t RightEntry = -1;   // where the right button went down (painting)
    int RightPanel = 0;
    bool SeparatorDragging = false;
    int BandPanel = 0;              // panel with a selection rectangle, 0 none
    QPoint BandStart, BandCorner;   // start and previous corner
    int ThumbDragging = 0;          // panel whose thumb is dragged, 0 none
    int ThumbGrabX = 0;             // pointer x (window) when grabbed
    int ThumbGrabLeft = 0;          // thumb left (window) when grabbed
};

// Just right of the first column: EntryWidth < x <= EntryWidth + 2.
bool InSeparatorZone(const VnState& st, int x);
// While dragged, the separator line follows x only inside 60 < x < 300 and the panel.
bool SeparatorFollows(int x, int panelWidth);
// The column width a separator released at x gives: x - 1, limited to 60 ... 300, and
// to the panel's width - 1 when it would reach the panel's width.
std::int64_t EntryWidthFromSeparator(int x, int panelWidth);

// The rectangle spanned by the band's start and corner moved to now: entries that fall
// out of it are deselected, those inside it selected; the band is shown at its new place.
void MoveBand(VnState& st, MouseState& m, QPoint now);
void EndBand(VnState& st, MouseState& m);

// The thumb of panel p dragged to window x: the thumb follows within the panel, the first
// column follows the thumb, the last page at the right end. True when the panel scrolled.
bool DragThumb(VnState& st, MouseState& m, int p, int windowX);

// The process's current drive and folder follow panel p; throws when they have gone.
void FollowPanel(const VnState& st, int p);
// Panel p becomes the active panel (a click on its empty part or on an entry, Tab). Its
// folder becomes the current one; when that fails the error rises with reportGone (the
// keyboard's recovery says it), else it is found out later.
void ActivatePanel(VnState& st, int p, bool reportGone = false);
// A button down on entry slot s of panel p: p active, the cursor on s, the panel's folder
// current; the right button toggles the entry's selection.
void PressEntry(VnState& st, MouseState& m, int p, std::int64_t slot, bool right);
// The pointer over slot s with the right button held: the entry takes the selection state
// of the entry where the button went down.
void PaintSelection(VnState& st, MouseState& m, int p, std::int64_t slot);
// The pointer over slot s with no button down: the frame box and, with ShowInfo, the
// info line follow it.
void HoverEntry(VnState& st, int p, std::int64_t slot);

