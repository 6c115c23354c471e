// The window side of logic run with no window at all (a tool, a test of one step):
// questions get the answer of a box closed at once, and nothing is shown. Test doubles
// start from it and answer on purpose what their test looks at.
#pragma once

#include "UiPort.h"

#include "platform/Job.h"

// The main window's part of the port with no main window: panels, prompt, key bar, menus
// and the windows they open are not there to show anything. A port for a program that
// shows only a tool window (a viewer opened on a file) starts from it too.
template <class Port>
struct WithoutMainWindow : Port {
    using Port::Port;
    void applyTitleBarColour() override {}
    void applyCursorColour() override {}
    void applyPanelColour() override {}
    void driveMarksChanged() override {}
    void showPrompt(int, const QString&) override {}
    void setPanelDir(int, const QString&) override {}
    void setPanelInfo(int, const QString&) override {}
    void panelChanged(int) override {}
    QRect panelGeometry(int) override { return {}; }
    int textHeight(const PanelFont&, const QString&) override { return 0; }
    void refreshInfoLine(int) override {}
    QString promptText() override { return {}; }
    void setPromptText(const QString&, bool) override {}
    void toggleRunHistory() override {}
    KeyWindow* keyWindow() override { return nullptr; }
    void showMenu(int, int) override {}
    void showFastFoldersWindow() override {}
    void showMenuEditor() override {}
    void showFindWindow() override {}
    void showPropertiesWindow() override {}
    void showSettingsDialog() override {}
    void showAlarmWindow(bool) override {}
    void showTipWindow() override {}
    void showAboutWindow() override {}
    void titleBarChanged() override {}
};

struct NoWindow : WithoutMainWindow<UiPort> {
    MsgResult messageBox(const QString&, const QString&, MsgButtons buttons, MsgIcon,
                         int) override
    {
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel
                   ? MsgResult::No : MsgResult::Ok;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void showMessage(const QString&, bool) override {}
    void closeMessage() override {}
    void processEvents() override {}
    void runAside(const std::function<void()>& work) override { work(); }
    void waitForJob(platform::Job& job) override
    {
        job.start();
        job.wait();
    }
    void setBusy(bool) override {}
    bool pointerBusy() override { return false; }
    FileDialogAnswer runFileDialog(const FileDialogRequest&) override { return {}; }
    ColorDialogAnswer runColorDialog(const ColorDialogRequest&) override { return {}; }
    QString browseForFolder(const QString&) override { return {}; }
    bool openViewer(VnState&) override { return false; }
    bool openPlayer(VnState&) override { return false; }
    void showQuickPreview(const QString&, QPoint) override {}
    void hideQuickPreview() override {}
};
