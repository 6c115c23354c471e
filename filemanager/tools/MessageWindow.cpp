/*
 * Shows one dialog either as a notice with an OK button or as a "please wait" notice. present()
 * sets the progress flag, and while it is set key presses and close requests are swallowed until
 * dismiss() clears it.
 */
#include "MessageWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MessageWindow::MessageWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageWindow"));
    setWindowTitle(QStringLiteral("Vandor"));
    // Closing only hides the window, so present() can be called on it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    label_->setWordWrap(true);
    // Plain text keeps characters such as "<" in a message from being read as markup.
    label_->setTextFormat(Qt::PlainText);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    layout->addWidget(label_);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);
}

void MessageWindow::present(const QString& text, bool progress)
{
    progress_ = progress;
    label_->setText(text.isEmpty() ? QStringLiteral("There was an unexpected error!") : text);
    ok_->setVisible(!progress);
    adjustSize();
    show();
    raise();
    activateWindow();
}

QString MessageWindow::text() const
{
    return label_->text();
}

void MessageWindow::keyPressEvent(QKeyEvent* e)
{
    if (progress_)
        return;
    QDialog::keyPressEvent(e);
}

void MessageWindow::closeEvent(QCloseEvent* e)
{
    // A "please wait" notice goes only when its caller is done.
    if (progress_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void MessageWindow::dismiss()
{
    // Must be cleared before close(), or closeEvent would ignore the request.
    progress_ = false;
    close();
}
