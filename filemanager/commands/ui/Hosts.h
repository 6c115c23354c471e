#pragma once
// What the keyboard's widgets ask of the program, and nothing more; MenuHostOf,
// PromptHostOf and KeyHostOf give the ones over the program's state, the only place they
// meet it.
//
// MenuHost, for the drop-downs and the menus' controller: the items of a menu and the
// dispatch of a chosen one, the key window's state (the open menu, the menu mode, the
// highlight), the Busy flag, the two settings that shape a drop-down, its sounds and its
// background.

#include "core/MenuTables.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
struct KeyWindowState;
struct VnState;

class MenuHost {
public:
    virtual ~MenuHost() = default;
    virtual KeyWindowState& keys() = 0;
    // A command runs that must not be interrupted; a drop-down is busy while it opens.
    virtual bool busy() const = 0;
    virtual void setBusy(bool busy) = 0;
    // The items of menu n as its drop-down shows them (BuildMenuEntries).
    virtual std::vector<MenuEntry> entries(int menu) = 0;
    // A chosen caption for the panel the drop-down was opened for (DispatchMenuCaption).
    virtual void choose(const QString& caption, int panel) = 0;
    // The fast folders that have gone leave the list before menu 7 shows it.
    virtual void pruneFastFolders() = 0;
    // MenuAnimation: the drop-down grows from the top; SlideMenu: the titles open their
    // drop-downs when the pointer moves over them.
    virtual bool animated() const = 0;
    virtual bool slides() const = 0;
    virtual void sound(const QString& event) = 0;
    // The drop-down's gradient, from the button face to the title-bar colour.
    virtual void paintBackground(QPainter& painter, QSize target, int width, int height) = 0;
};

// PromptHost, for the prompt's widgets: the key window's state (the key preview), the
// active panel and its cursor entry, and the prompt's command.
class PromptHost {
public:
    virtual ~PromptHost() = default;
    virtual KeyWindowState& keys() = 0;
    virtual int activePanel() const = 0;
    // The caption of panel p's cursor entry.
    virtual QString cursorCaption(int p) = 0;
    // Enter in the prompt, for a text trimmed of blanks (RunPromptCommand).
    virtual void run(const QString& text) = 0;
    // The prompt line shows panel p's folder (0: the active one's) and text.
    virtual void showPrompt(int p, const QString& text) = 0;
};

// KeyHost, for the main window's keyboard side (startup/ui/KeyController): the key map's
// entry points, the bar's buttons and layers, and what the drive bubble and the minimise
// take from the program.
class KeyHost {
public:
    virtual ~KeyHost() = default;
    virtual KeyWindowState& keys() = 0;
    // A key pressed (PanelKeyDown) and released (PanelKeyUp), in classic codes and the
    // modifier set held; the press says whether a step of the map took it.
    virtual bool keyDown(int keyCode, int shift) = 0;
    virtual void keyUp(int keyCode, int shift) = 0;
    // Button n of the function-key bar clicked; the bar shows a modifier set's layer.
    virtual void pressButton(int n) = 0;
    virtual void showLayer(int modifiers) = 0;
    virtual void sound(const QString& event) = 0;
    // The title bar's colour (a Colour: red + 256 * green + 65536 * blue).
    virtual std::uint32_t titleBarColour() const = 0;
};

std::unique_ptr<MenuHost> MenuHostOf(VnState& st);
std::unique_ptr<PromptHost> PromptHostOf(VnState& st);
std::unique_ptr<KeyHost> KeyHostOf(VnState& st);
