#pragma once
// The file manager's own message window: a notice the user dismisses, or a "please wait"
// notice that cannot be operated and that its caller closes.

#include <QDialog>

class QLabel;
class QPushButton;

class MessageWindow : public QDialog {
    Q_OBJECT
public:
    explicit MessageWindow(QWidget* parent = nullptr);
    // An empty text becomes "There was an unexpected error!".
    void present(const QString& text, bool progress);
    // Closes the window, a "please wait" notice included.
    void dismiss();
    bool isProgress() const { return progress_; }
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QLabel* label_;
    QPushButton* ok_;
    bool progress_ = false;
};
