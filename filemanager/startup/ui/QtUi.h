#pragma once
// UiPort on real windows: Qt message and input boxes and the message window.

#include "core/UiPort.h"

#include <QColor>

class QWidget;
class MessageWindow;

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
    void setBusy(bool busy) override;
    bool pointerBusy() override;
    QString browseForFolder(const QString& title) override;

    MessageWindow* messageWindow() const { return message_; }
    // The top colour of the message window's gradient (the title-bar colour).
    void setMessageTopColour(const QColor& c);

private:
    void restoreFocus();

    QWidget* owner_;
    MessageWindow* message_ = nullptr;
    QColor messageTop_{0, 255, 255};
};
