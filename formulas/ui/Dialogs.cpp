#include "Dialogs.h"

#include <QMessageBox>
#include <QProcess>

namespace formulon {

void QtDialogs::Message(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Formulon"), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

bool QtDialogs::YesNo(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::ShellOpen(const QString& path)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

} // namespace formulon
