#pragma once
// The windows as the logic sees them: the one seam between the two. Commands ask their
// questions and report their results through this port, so that tests can answer from a
// script and check the disk. Every method is pure: a window side that forgets one does
// not build, and a test double answers each one on purpose.

#include "DialogRequests.h"

#include <QString>
#include <functional>
#include <optional>

// panels
#include <QPoint>
#include <QRect>
struct PanelFont;
struct VnState;
class KeyWindow;
class QWidget;
namespace platform {
class Job;
}

enum class MsgButtons { OkOnly, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Yes, No };

class UiPort {
public:
    virtual ~UiPort() = default;

    // A modal message box; defaultButton 1, 2 or 3 is the button Enter presses.
    virtual MsgResult messageBox(const QString& text, const QString& title,
                                 MsgButtons buttons, MsgIcon icon, int defaultButton = 1) = 0;
    // A modal input box; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // The message window: a notice, or a "please wait" notice closed by closeMessage().
    virtual void showMessage(const QString& text, bool progress) = 0;
    virtual void closeMessage() = 0;
    // Lets pending window events run during long work.
    virtual void processEvents() = 0;
    // Runs work, which touches nothing of the window side, and returns when it is done;
    // work that takes long runs on a thread of its own while the windows keep painting and
    // the user's input waits out (exceptions of work reach the caller).
    virtual void runAside(const std::function<void()>& work) = 0;
    // The busy (hourglass) pointer.
    virtual void setBusy(bool busy) = 0;
    // Starts job and returns when it has ended, running its hand-overs (questions) on this
    // thread meanwhile, and rethrows what it threw. The window side keeps painting, shows
    // the job's progress on the please-wait notice up, lets its Cancel (and Esc) stop the
    // job, and holds every other input back.
    virtual void waitForJob(platform::Job& job) = 0;

    // Colour settings changed: redraw what shows them.
    virtual void applyTitleBarColour() = 0;
    virtual void applyCursorColour() = 0;
    virtual void applyPanelColour() = 0;
    // The drive-button marks changed.
    virtual void driveMarksChanged() = 0;
    // The prompt line shows panel p's folder (0: the active panel) and the given text.
    virtual void showPrompt(int p, const QString& text) = 0;

    // panels
    // The path label (PanelDir) and the info line (PanelInfo) of panel p show these texts.
    virtual void setPanelDir(int p, const QString& text) = 0;
    virtual void setPanelInfo(int p, const QString& text) = 0;
    // Panel p's view changed (entries, cursor, frame box, thumb, font): repaint it and
    // place its thumb.
    virtual void panelChanged(int p) = 0;
    // Panel p on the main window in pixels; an empty rectangle when there is no window.
    virtual QRect panelGeometry(int p) = 0;
    // Height of a text in the panel font in pixels; 0 when nothing can measure it.
    virtual int textHeight(const PanelFont& font, const QString& text) = 0;
    // The panel operations drew panel p: its info line follows the cursor slot (the main
    // window runs UpdateInfoLineHook; without one the info line stays as it is).
    virtual void refreshInfoLine(int p) = 0;

    // prompt
    // The prompt's text; setPromptText puts the caret at its end and, with focus, gives
    // the prompt the focus.
    virtual QString promptText() = 0;
    virtual void setPromptText(const QString& text, bool focus) = 0;
    // Opens or closes the recent-commands list, as its button does.
    virtual void toggleRunHistory() = 0;

    // keys
    // Whether the busy (hourglass) pointer is shown: keys are ignored and the info line
    // stays as it is meanwhile.
    virtual bool pointerBusy() = 0;
    // What the keyboard map and the function-key bar ask of the main window (menus,
    // quick-search label, drive buttons, focus); null when there is no window.
    virtual KeyWindow* keyWindow() = 0;

    // menus
    // Opens drop-down n: 1..6 below its menu title, 7 (fast folders) and 8 (sort) at the
    // mouse pointer, told the panel it is for (0: none).
    virtual void showMenu(int n, int panel) = 0;
    // The "Fast Folders list" and "Menu editor" windows.
    virtual void showFastFoldersWindow() = 0;
    virtual void showMenuEditor() = 0;

    // dialogs
    // The open, save and colour dialogs clsCommonDialog shows, modal to the request's owner.
    virtual FileDialogAnswer runFileDialog(const FileDialogRequest& request) = 0;
    virtual ColorDialogAnswer runColorDialog(const ColorDialogRequest& request) = 0;
    // The folder browser: the chosen folder as a classic path without a trailing ""
    // (except at a drive root), "" when the user cancels.
    virtual QString browseForFolder(const QString& title) = 0;

    // tools: the picture viewer and the sound player on st.Tools.ToolFilePath (true when a
    // window of ours now shows it), and the quick preview of a picture beside the pointer
    // (global pixel position).
    virtual bool openViewer(VnState& st) = 0;
    virtual bool openPlayer(VnState& st) = 0;
    virtual void showQuickPreview(const QString& path, QPoint pointer) = 0;
    virtual void hideQuickPreview() = 0;

    // tools: the "Find files" window (modeless) and the properties window of the active
    // panel (modal).
    virtual void showFindWindow() = 0;
    virtual void showPropertiesWindow() = 0;
    // settings, clock and tips
    // The settings dialog, shown without blocking the main window.
    virtual void showSettingsDialog() = 0;
    // The alarm window; ringing: the alarm brings it up, topmost and with the focus.
    virtual void showAlarmWindow(bool ringing) = 0;
    // The tip window and the credits window.
    virtual void showTipWindow() = 0;
    virtual void showAboutWindow() = 0;
    // The clock, the bell, the refresh button or the frame boxes changed: show them as the
    // settings now say.
    virtual void titleBarChanged() = 0;
};
