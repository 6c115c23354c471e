// The please-wait notice.
#include "WorkNotice.h"

#include "core/VnState.h"
#include "core/UiPort.h"

namespace {
thread_local WorkNotice* currentNotice = nullptr;
} // namespace

WorkNotice::WorkNotice(VnState& st, const QString& text)
    : st_(st), text_(text), outer_(currentNotice)
{
    currentNotice = this;
    st_.ui().setBusy(true);
    st_.ui().showMessage(text_, true);
}

WorkNotice::~WorkNotice()
{
    close();
    currentNotice = outer_;
    st_.ui().setBusy(false);
}

WorkNotice* WorkNotice::current()
{
    return currentNotice;
}

void WorkNotice::close()
{
    if (!open_) return;
    open_ = false;
    st_.ui().closeMessage();
}

void WorkNotice::toFront()
{
    if (open_) st_.ui().showMessage(text_, true);
}
