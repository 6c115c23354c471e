#pragma once
// The main window as the keyboard map and the function-key bar see it, beyond UiPort:
// where the menu titles, the quick-search label, the path labels and the drive buttons
// stand, moving the mouse pointer, the focus, and the window's own state. Positions are
// pixels in the main window's client area. Every method has a quiet default, so the
// logic runs (and is tested) without a window.

#include <QPoint>
#include <QRect>
#include <QString>

struct VnState;

class KeyWindow {
public:
    virtual ~KeyWindow() = default;

    // Menu title n (1 "File" .. 6 "Help") and the quick-search label (AltFind).
    virtual QRect menuTitleRect(int n) { return {}; }
    virtual QRect quickSearchRect() { return {}; }
    virtual void showQuickSearch(const QString& text, bool visible) {}
    // The path label (PanelDir) of panel p.
    virtual QRect panelDirRect(int p) { return {}; }
    // The mouse pointer goes to a point of the client area, with the default shape.
    virtual void movePointer(QPoint client) {}

    // Drive button n (1-based) above panel p; bold marks the one the keyboard is on.
    virtual QRect driveButtonRect(int p, int n) { return {}; }
    virtual void setDriveButtonBold(int p, int n, bool bold) {}
    // The drive bubble: its top-right corner, its text and the drive type it shows.
    virtual void showDriveBubble(QPoint topRight, const QString& text, const QString& type) {}
    virtual void hideDriveBubble() {}

    // The function-key bar shows what VnState::Bar now holds.
    virtual void keyBarChanged() {}

    // Focus: panel p's surface, or the main window itself.
    virtual void focusPanel(int p) {}
    virtual void focusMainWindow() {}
    // The main window repaints, is minimised, is maximised or restored, closes.
    virtual void repaintMainWindow() {}
    virtual void minimizeMainWindow() {}
    virtual void toggleMaximizeMainWindow() {}
    virtual void closeMainWindow() {}
};

// The window's KeyWindow, or a quiet one when there is no window.
KeyWindow& keyWindow(VnState& st);
