#pragma once
// UiPort on real windows, the part every window side shares: Qt message and input boxes,
// the message window, the busy pointer and the common dialogs. The main window (Form1)
// answers the rest; OpenerUi answers it when there is no main window.

#include "core/NoWindow.h"
#include "core/UiPort.h"

#include <QColor>

class QWidget;
class MessageWindow;
class Quick;

class QtUi : public UiPort {
public:
    explicit QtUi(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    MsgResult messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon, int defaultButton = 1) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    void showMessage(const QString& text, bool progress) override;
    void closeMessage() override;
    void processEvents() override;
    void runAside(const std::function<void()>& work) override;
    void waitForJob(platform::Job& job) override;
    void setBusy(bool busy) override;
    bool pointerBusy() override;
    FileDialogAnswer runFileDialog(const FileDialogRequest& request) override;
    ColorDialogAnswer runColorDialog(const ColorDialogRequest& request) override;
    bool openViewer(VnState& st) override;
    bool openPlayer(VnState& st) override;
    void showQuickPreview(const QString& path, QPoint pointer) override;
    void hideQuickPreview() override;
    QString browseForFolder(const QString& title) override;

    // The message box, owned by asker (kept above it) rather than by the window that
    // has the keyboard.
    MsgResult messageBoxOver(QWidget* asker, const QString& text, const QString& title,
                             MsgButtons buttons, MsgIcon icon, int defaultButton = 1);

    MessageWindow* messageWindow() const { return message_; }
    // The top colour of the message window's gradient (the title-bar colour).
    void setMessageTopColour(const QColor& c);

private:
    void restoreFocus(QWidget* before = nullptr);

    QWidget* owner_;
    MessageWindow* message_ = nullptr;
    Quick* quick_ = nullptr;
    QColor messageTop_{0, 255, 255};
};

// The opener mode's port: QtUi's boxes and dialogs, and no main window, so there is no
// panel, prompt, key bar, menu or colour to show.
class OpenerUi final : public WithoutMainWindow<QtUi> {
public:
    using WithoutMainWindow<QtUi>::WithoutMainWindow;
};
