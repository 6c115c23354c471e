// The please-wait notice.
#include "WorkNotice.h"

#include "core/UiPort.h"

namespace {
thread_local WorkNotice* currentNotice = nullptr;
} // namespace

WorkNotice::WorkNotice(UiPort& ui, const QString& text)
    : ui_(ui), text_(text), outer_(currentNotice)
{
    // Notices nest: the earlier one is kept in outer_ and made current again by the destructor, so
    // they must end in reverse order.
    currentNotice = this;
    ui_.setBusy(true);
    ui_.showMessage(text_, true);
}

WorkNotice::~WorkNotice()
{
    close();
    currentNotice = outer_;
    ui_.setBusy(false);
}

WorkNotice* WorkNotice::current()
{
    return currentNotice;
}

void WorkNotice::close()
{
    // After an explicit close() the destructor's call ends here.
    if (!open_) return;
    open_ = false;
    ui_.closeMessage();
}

void WorkNotice::toFront()
{
    if (open_) ui_.showMessage(text_, true);
}
