#pragma once
// The windows as the logic sees them. Commands ask their questions and report their
// results through this port, so that tests can answer from a script and check the disk.
// Every method has a quiet default, so a logic-only caller needs no windows at all.

#include <QString>
#include <optional>

// panels
#include <QRect>
struct PanelFont;
class KeyWindow;

enum class MsgButtons { OkOnly, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Yes, No };

class UiPort {
public:
    virtual ~UiPort() = default;

    // A modal message box; defaultButton 1, 2 or 3 is the button Enter presses.
    virtual MsgResult messageBox(const QString& text, const QString& title,
                                 MsgButtons buttons, MsgIcon icon, int defaultButton = 1)
    {
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel
                   ? MsgResult::No : MsgResult::Ok;
    }
    // A modal input box; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText)
    {
        return std::nullopt;
    }
    // The message window: a notice, or a "please wait" notice closed by closeMessage().
    virtual void showMessage(const QString& text, bool progress) {}
    virtual void closeMessage() {}
    // Lets pending window events run during long work.
    virtual void processEvents() {}
    // The busy (hourglass) pointer.
    virtual void setBusy(bool busy) {}

    // Colour settings changed: redraw what shows them.
    virtual void applyTitleBarColour() {}
    virtual void applyCursorColour() {}
    virtual void applyPanelColour() {}
    // The drive-button marks changed.
    virtual void driveMarksChanged() {}
    // The prompt line shows panel p's folder (0: the active panel) and the given text.
    virtual void showPrompt(int p, const QString& text) {}

    // panels
    // The path label (PanelDir) and the info line (PanelInfo) of panel p show these texts.
    virtual void setPanelDir(int p, const QString& text) {}
    virtual void setPanelInfo(int p, const QString& text) {}
    // Panel p's view changed (entries, cursor, frame box, thumb, font): repaint it and
    // place its thumb.
    virtual void panelChanged(int p) {}
    // Panel p on the main window in pixels; an empty rectangle when there is no window.
    virtual QRect panelGeometry(int p) { return {}; }
    // Height of a text in the panel font in pixels; 0 when nothing can measure it.
    virtual int textHeight(const PanelFont& font, const QString& text) { return 0; }

    // prompt
    // The prompt's text; setPromptText puts the caret at its end and, with focus, gives
    // the prompt the focus.
    virtual QString promptText() { return {}; }
    virtual void setPromptText(const QString& text, bool focus) {}
    // Opens or closes the recent-commands list, as its button does.
    virtual void toggleRunHistory() {}

    // keys
    // Whether the busy (hourglass) pointer is shown: keys are ignored and the info line
    // stays as it is meanwhile.
    virtual bool pointerBusy() { return false; }
    // What the keyboard map and the function-key bar ask of the main window (menus,
    // quick-search label, drive buttons, focus); null when there is no window.
    virtual KeyWindow* keyWindow() { return nullptr; }

    // menus
    // Opens drop-down n: 1..6 below its menu title, 7 (fast folders) and 8 (sort) at the
    // mouse pointer, told the panel it is for (0: none).
    virtual void showMenu(int n, int panel) {}
    // The folder browser; the folder chosen as a classic path, "" when cancelled.
    virtual QString browseForFolder(const QString& title) { return {}; }
    // The "Fast Folders list" and "Menu editor" windows.
    virtual void showFastFoldersWindow() {}
    virtual void showMenuEditor() {}

    // settings, clock and tips
    // The settings dialog, shown without blocking the main window.
    virtual void showSettingsDialog() {}
    // The alarm window; ringing: the alarm brings it up, topmost and with the focus.
    virtual void showAlarmWindow(bool ringing) {}
    // The tip window and the credits window.
    virtual void showTipWindow() {}
    virtual void showAboutWindow() {}
    // The clock, the bell, the refresh button or the frame boxes changed: show them as the
    // settings now say.
    virtual void titleBarChanged() {}
};
