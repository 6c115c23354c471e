/*
 * Puts the window's messages and questions into modal boxes, returning once they are closed, and
 * hands files to a detached xdg-open.
 */
#include "Dialogs.h"

#include "MessageDialog.h"

#include <QProcess>

namespace formulon {

void QtDialogs::Message(QWidget* parent, const QString& text)
{
    MessageDialog box(parent, QStringLiteral("Formulon"), text, MessageDialog::Icon::None,
                      QDialogButtonBox::Ok);
    box.Run();
}

bool QtDialogs::YesNo(QWidget* parent, const QString& text, const QString& title)
{
    MessageDialog box(parent, title, text, MessageDialog::Icon::Question,
                      QDialogButtonBox::Yes | QDialogButtonBox::No);
    return box.Run() == QDialogButtonBox::Yes;
}

bool QtDialogs::ShellOpen(const QString& path)
{
    // True means that xdg-open was started, not that a program showed the file.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

} // namespace formulon
