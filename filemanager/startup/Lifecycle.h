#pragma once
// The main window's load and unload steps that need no window: folders from the
// environment, the panels' start folders, window placement from the stored position,
// and what closing stores back.

#include "core/Settings.h"

#include <QRect>
#include <QString>

struct VnState;

inline constexpr int kTwipsPerPixel = 15;


// The window as closing finds it.
struct ClosingWindow {
    bool maximized = false;
    bool minimized = false;
    QRect boundsTwips;   // normal bounds
    int clientWidth = 0; // pixels
    int clientHeight = 0;
};
// Whether a normal window is too small to lay out, so its bounds are not worth keeping.
bool TooSmallToLayOut(const VnState& st, int clientWidth, int clientHeight);
// The WindowPosition to store; "Center" stays "Center".
QString WindowPositionAtClose(const QString& current, const ClosingWindow& w);

// The centred 640 x 480 pixel rectangle on a screen of the given pixel size, in twips.
QRect CentredBoundsTwips(int screenWidth, int screenHeight);
// A window's rectangle made to fit the screen's: no larger than it (but not below the
// window's minimum size), and moved inside it, the top-left corner first so that a title
// bar stays reachable when even the minimum is too large.
QRect FitOnScreen(const QRect& window, const QRect& screen, const QSize& minimum = QSize());

// Load steps 2, 3 and 12: WindowsFolder, TempFolder, the active panel and both panels on
// the current folder.
void PrepareFolders(VnState& st);

// Unload steps 1, 4 and 5: temporary files, the entry width, all settings written.
// The caller has already stored WindowPosition.
void DeleteTempFiles(const VnState& st);
void UnloadState(VnState& st);
