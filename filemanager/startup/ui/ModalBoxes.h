#pragma once
// The modal message box and input box behind QtUi. Their text wraps as the message
// window's does, at two thirds of the screen width (narrower still where the box's frame
// would not fit beside it), so no box is wider than its screen and its buttons stay on
// it. Texts are plain: a name holding "<b>" shows as typed.

#include "core/UiPort.h"

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    // defaultButton 1, 2 or 3 is the button Enter presses, counted in the classic order
    // (Yes or OK, then No, then Cancel).
    MessageBoxDialog(QWidget* owner, const QString& text, const QString& title,
                     MsgButtons buttons, MsgIcon icon, int defaultButton = 1);
    // The button pressed; Escape or closing answers Cancel, else No, else OK.
    MsgResult answer() const { return answer_; }

    QLabel* textLabel() const { return text_; }
    const std::vector<QPushButton*>& buttons() const { return buttons_; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* text_;
    std::vector<QPushButton*> buttons_;
    std::vector<MsgResult> results_;
    MsgResult answer_;
    MsgResult escape_;
};

class InputBoxDialog : public QDialog {
    Q_OBJECT
public:
    InputBoxDialog(QWidget* owner, const QString& prompt, const QString& title,
                   const QString& defaultText);
    QString text() const;

    QLabel* promptLabel() const { return prompt_; }
    QLineEdit* edit() const { return edit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLabel* prompt_;
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
