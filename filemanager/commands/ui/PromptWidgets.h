#pragma once
// The prompt line's widgets on the main window: the keys of the prompt, the click on its
// path label, files dropped on either, the recent-commands button and list. The window
// creates and places the widgets; this turns their events into the prompt's logic and
// keeps the key-preview flag off while the prompt or the list has the focus.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class PromptHost;
class QWidget;

class PromptWidgets : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget* window = nullptr;
        QLabel* path = nullptr;
        QLineEdit* prompt = nullptr;
        QPushButton* button = nullptr;
        QListWidget* list = nullptr;
        QWidget* titleBar = nullptr;
        std::function<QWidget*(int)> panel;   // panel 1 or 2
    };
    PromptWidgets(std::unique_ptr<PromptHost> host, const Parts& parts);
    ~PromptWidgets() override;

    // The recent-commands button (also Ctrl+Space).
    void toggleHistory();
    bool historyOpen() const;
    // Text at the end of the prompt, the caret after it; with focus the prompt takes it.
    void append(const QString& text, bool focus);
    void setText(const QString& text, bool focus);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool promptKey(class QKeyEvent* e);
    bool listKey(class QKeyEvent* e);
    void run();
    void takeFromList(int row);
    void updatePreview();

    std::unique_ptr<PromptHost> host_;
    Parts w_;
};
