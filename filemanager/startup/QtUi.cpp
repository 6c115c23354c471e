/*
 * Puts the logic's questions and notices on screen with Qt. The modal calls block until answered,
 * then hand the keyboard back to owner_ through restoreFocus() before returning. Notices share one
 * MessageWindow, made when first needed, and its colour is kept in messageTop_ so that it can be
 * set earlier. The busy state is held in the application's override cursor, which setBusy()
 * changes and pointerBusy() reads.
 */
#include "QtUi.h"

#include "tools/CommonDialog.h"
#include "tools/MessageWindow.h"

#include <QApplication>
#include <QCursor>
#include <QInputDialog>
#include <QMessageBox>

MsgResult QtUi::messageBox(const QString& text, const QString& title, MsgButtons buttons,
                           MsgIcon icon, int defaultButton)
{
    QMessageBox box(owner_);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    switch (buttons) {
    case MsgButtons::OkOnly: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // The buttons in their classic order: Yes/Ok first, then No, then Cancel.
    QMessageBox::StandardButton wanted = QMessageBox::NoButton;
    // Rows are indexed by the value of MsgButtons, so they must keep the order of its enumerators.
    // YesNoCancel with defaultButton 2 reads row 3, column 1: No.
    const QMessageBox::StandardButton sequence[4][3] = {
        {QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::NoButton},
        {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::NoButton},
        {QMessageBox::Yes, QMessageBox::No, QMessageBox::NoButton},
        {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
    };
    if (defaultButton >= 1 && defaultButton <= 3)
        wanted = sequence[int(buttons)][defaultButton - 1];
    // A number beyond the buttons shown, such as 2 with OkOnly, finds NoButton and leaves the
    // default to Qt.
    if (wanted != QMessageBox::NoButton)
        box.setDefaultButton(wanted);
    const int answer = box.exec();
    restoreFocus();
    switch (answer) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Ok: return MsgResult::Ok;
    // Closed without a button: a notice counts as read, a question as not answered yes.
    default: return buttons == MsgButtons::OkOnly ? MsgResult::Ok : MsgResult::Cancel;
    }
}

std::optional<QString> QtUi::inputBox(const QString& prompt, const QString& title,
                                      const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner_, title, prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    restoreFocus();
    // Cancelling differs from confirming an empty text, which is returned as an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

void QtUi::showMessage(const QString& text, bool progress)
{
    if (!message_)
        message_ = new MessageWindow(owner_);
    // The colour may have been chosen before the window existed, so it is handed over before each
    // notice.
    message_->setTopColour(messageTop_);
    message_->present(text, progress);
}

void QtUi::closeMessage()
{
    if (message_)
        message_->dismiss();
}

void QtUi::processEvents()
{
    QApplication::processEvents();
}

void QtUi::setBusy(bool busy)
{
    // Override cursors stack, so each setBusy(true) needs its own setBusy(false): after two of the
    // first and one of the second the wait pointer still shows.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtUi::setMessageTopColour(const QColor& c)
{
    messageTop_ = c;
    if (message_)
        message_->setTopColour(c);
}

bool QtUi::pointerBusy()
{
    // Null means no override is set. An override of another shape than the arrow counts as busy,
    // whoever set it.
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() != Qt::ArrowCursor;
}

void QtUi::restoreFocus()
{
    // Without a window manager nobody gives the keyboard back after a modal box.
    if (owner_ && owner_->isVisible()) {
        owner_->activateWindow();
        owner_->raise();
    }
}

QString QtUi::browseForFolder(const QString& title)
{
    // The focus is restored whether or not a folder was chosen.
    const QString folder = BrowseForFolder(nullptr, title);
    restoreFocus();
    return folder;
}
