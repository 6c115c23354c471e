#pragma once
// What the window asks of the desktop: message boxes and the shell's open action.
// A port, so that tests can answer the questions from a script.

#include <QString>

class QWidget;

namespace formulon {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message with an OK button and the program's title.
    virtual void Message(QWidget* parent, const QString& text) = 0;
    // A question with a question icon and Yes and No; true for Yes.
    virtual bool YesNo(QWidget* parent, const QString& text, const QString& title) = 0;
    // Opens a file in the program the desktop associates with it; false when that fails.
    virtual bool ShellOpen(const QString& path) = 0;
};

// The real thing: message boxes sized for their title and text, and xdg-open (the file
// name as one argument, no shell).
class QtDialogs : public Dialogs {
public:
    void Message(QWidget* parent, const QString& text) override;
    bool YesNo(QWidget* parent, const QString& text, const QString& title) override;
    bool ShellOpen(const QString& path) override;
};

} // namespace formulon
