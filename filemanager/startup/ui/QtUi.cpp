#include "QtUi.h"

#include "ModalBoxes.h"
#include "WorkAside.h"
#include "core/VnState.h"
#include "platform/Job.h"
#include "tools/dialogs/CommonDialog.h"
#include "tools/dialogs/ui/QtCommonDialogs.h"
#include "tools/messages/ui/MessageWindow.h"
#include "tools/player/ui/Player.h"
#include "tools/viewer/ui/Quick.h"
#include "tools/viewer/ui/Viewer.h"
#include "startup/ActivePanelForViewer.h"
#include "tools/messages/ui/WindowOwner.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

MsgResult QtUi::messageBox(const QString& text, const QString& title, MsgButtons buttons,
                           MsgIcon icon, int defaultButton)
{
    return messageBoxOver(AskingWindow(owner_), text, title, buttons, icon, defaultButton);
}

MsgResult QtUi::messageBoxOver(QWidget* asker, const QString& text, const QString& title,
                               MsgButtons buttons, MsgIcon icon, int defaultButton)
{
    QWidget* before = QApplication::activeWindow();
    MessageBoxDialog box(asker, text, title, buttons, icon, defaultButton);
    KeepAboveOnTopWindows(&box);
    box.exec();
    restoreFocus(before);
    return box.answer();
}

std::optional<QString> QtUi::inputBox(const QString& prompt, const QString& title,
                                      const QString& defaultText)
{
    QWidget* before = QApplication::activeWindow();
    InputBoxDialog box(AskingWindow(owner_), prompt, title, defaultText);
    KeepAboveOnTopWindows(&box);
    const bool ok = box.exec() == QDialog::Accepted;
    restoreFocus(before);
    if (!ok)
        return std::nullopt;
    return box.text();
}

void QtUi::showMessage(const QString& text, bool progress)
{
    if (!message_)
        message_ = new MessageWindow(owner_);
    message_->setTopColour(messageTop_);
    message_->present(text, progress, AskingWindow(owner_));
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

void QtUi::runAside(const std::function<void()>& work)
{
    RunAside(work);
}

void QtUi::waitForJob(platform::Job& job)
{
    if (!qApp) {
        job.start();
        job.wait();
        return;
    }
    // The please-wait notice up shows the job's progress and stops it on Cancel or Esc.
    MessageWindow* notice = message_ && message_->isVisible() && message_->isProgress() ? message_ : nullptr;
    if (notice) notice->followJob(&job.progress(), [&job] { job.requestStop(); });
    struct Unfollow {
        QPointer<MessageWindow> notice;
        ~Unfollow()
        {
            if (notice) notice->stopFollowing();
        }
    } unfollow{notice};
    RunJobAside(job, notice);
}

// Qt keeps override cursors on a stack, so each true needs its own false; two nested busy calls
// need two restores.
void QtUi::setBusy(bool busy)
{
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
    const QCursor* c = QApplication::overrideCursor();
    // An override with the plain arrow shape counts as not busy.
    return c && c->shape() != Qt::ArrowCursor;
}

void QtUi::restoreFocus(QWidget* before)
{
    // Without a window manager nobody gives the keyboard back after a modal box: it goes
    // to the window that had it (the viewer or the player over the main window).
    if (before && before->isVisible() && before->isWindow()) {
        before->activateWindow();
        before->raise();
        return;
    }
    if (owner_ && owner_->isVisible()) {
        owner_->activateWindow();
        owner_->raise();
    }
}

FileDialogAnswer QtUi::runFileDialog(const FileDialogRequest& request)
{
    return QtFileDialog(request);
}

ColorDialogAnswer QtUi::runColorDialog(const ColorDialogRequest& request)
{
    return QtColorDialog(request);
}

QString QtUi::browseForFolder(const QString& title)
{
    const QString folder = BrowseForFolder(nullptr, title, QtFolderDialog);
    // No earlier window is passed, so the focus goes to the owner, if it is visible.
    restoreFocus();
    return folder;
}

bool QtUi::openViewer(VnState& st)
{
    // A preview still being decoded would float over the picture.
    hideQuickPreview();
    if (Viewer* open = Viewer::current()) {
        open->LoadPic(st.Tools.ToolFilePath);
        return Viewer::current() != nullptr;
    }
    // Beside the panels the viewer steps through the active one; opened on a file alone
    // it has none.
    std::unique_ptr<ViewerPanel> panel;
    if (st.ManagerMode)
        panel = std::make_unique<ActivePanelForViewer>(st);
    auto* viewer = new Viewer(st.ui(), st.Tools, st.S, std::move(panel), owner_);
    return viewer->open();
}

bool QtUi::openPlayer(VnState& st)
{
    return Player::play(st.ui(), st.Tools, st.S, st.ManagerMode, owner_);
}

void QtUi::showQuickPreview(const QString& path, QPoint pointer)
{
    if (!quick_)
        quick_ = new Quick(owner_);
    quick_->preview(path, pointer);
}

void QtUi::hideQuickPreview()
{
    // A decode still under way is dropped too: it would show after the press or hide.
    if (quick_)
        quick_->dismiss();
}
