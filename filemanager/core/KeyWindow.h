#pragma once
// The main window as the keyboard map and the function-key bar see it, beyond UiPort:
// where the menu titles, the quick-search label, the path labels and the drive buttons
// stand, moving the mouse pointer, the focus, and the window's own state. Positions are
// pixels in the main window's client area. Every method is pure, so the main window
// cannot forget one; keyWindow(ui) stands in with a quiet one when there is no window.
// Also the state the keyboard side keeps between keys (KeyWindowState).

#include "core/KeyTables.h"
#include "core/MenuTables.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

class UiPort;

// What the key map, the function-key bar and the menus keep between keys.
struct KeyWindowState {
    // The function-key bar: the layer shown (ShowKeyLayer writes it, nothing else).
    KeyBar Bar;
    // The letters typed with Alt held (per panel, index 0 unused; empty when no quick
    // search runs), the panel whose drive buttons the keyboard is choosing from (0: none;
    // DriveKeys), and the item the next drop-down highlights.
    std::array<QString, 3> QuickSearch;
    int DriveChooser = 0;
    int MenuHighlight = 0;
    // Off while the prompt or the recent-commands list has the focus: the key map then
    // leaves the keys to them. The prompt's widgets and the key map switch it.
    bool KeyPreview = true;
    // The open drop-down and the menu mode: the menus' controller, the drop-down and the
    // command table open and close them.
    MenuTables Menus;
};

class KeyWindow {
public:
    virtual ~KeyWindow() = default;

    // Menu title n (1 "File" .. 6 "Help") and the quick-search label (AltFind).
    virtual QRect menuTitleRect(int n) = 0;
    virtual QRect quickSearchRect() = 0;
    virtual void showQuickSearch(const QString& text, bool visible) = 0;
    // The path label (PanelDir) of panel p.
    virtual QRect panelDirRect(int p) = 0;
    // The mouse pointer goes to a point of the client area, with the default shape.
    virtual void movePointer(QPoint client) = 0;

    // Drive button n (1-based) above panel p; bold marks the one the keyboard is on.
    virtual QRect driveButtonRect(int p, int n) = 0;
    virtual void setDriveButtonBold(int p, int n, bool bold) = 0;
    // The drive bubble: its top-right corner, its text and the drive type it shows.
    virtual void showDriveBubble(QPoint topRight, const QString& text, const QString& type) = 0;
    virtual void hideDriveBubble() = 0;

    // The function-key bar shows what KeyWindowState::Bar now holds.
    virtual void keyBarChanged() = 0;

    // Focus: panel p's surface, or the main window itself.
    virtual void focusPanel(int p) = 0;
    virtual void focusMainWindow() = 0;
    // The main window repaints, is minimised, is maximised or restored, closes.
    virtual void repaintMainWindow() = 0;
    virtual void minimizeMainWindow() = 0;
    virtual void toggleMaximizeMainWindow() = 0;
    virtual void closeMainWindow() = 0;
};

// The window's KeyWindow, or a quiet one when there is no window.
KeyWindow& keyWindow(UiPort& ui);
