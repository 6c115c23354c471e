#pragma once
// A message box that is as wide as its title and its text need: the text is wrapped
// beforehand at two thirds of the screen's width (a long path breaks after a folder
// separator or, failing that, anywhere), and the box never gets wider than the screen.
// QMessageBox sizes itself for the text only, so a short message cut its title off.

#include <QDialog>
#include <QDialogButtonBox>
#include <QStringList>

class QFont;
class QLabel;

namespace formulon {

class MessageDialog : public QDialog {
    Q_OBJECT

public:
    enum class Icon { None, Question };

    MessageDialog(QWidget* parent, const QString& title, const QString& text, Icon icon,
                  QDialogButtonBox::StandardButtons buttons);

    // The button the user pressed; NoButton when the box was closed otherwise.
    QDialogButtonBox::StandardButton Run();

    // The lines `text` is shown in: none wider than `limit` pixels in `font`.
    static QStringList WrapLines(const QString& text, const QFont& font, int limit);
    // Room the window manager's title bar takes beside the caption (buttons, icon).
    static constexpr int TitleBarRoom = 96;

private:
    QLabel* Text;
    QDialogButtonBox::StandardButton Pressed = QDialogButtonBox::NoButton;
};

} // namespace formulon
