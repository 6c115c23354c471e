// The please-wait notice with its progress line.
#include "WorkNotice.h"

#include "platform/Fs.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

namespace {
// Shows a notice with running counts while work goes on. Notices on a thread nest: the constructor
// saves the current one in outer_ and takes over the copy progress callback, and the destructor
// gives both back, so they must be destroyed in reverse order of creation. advance adds up the
// counts from that callback and from CountRemoved and redraws at intervals.
thread_local WorkNotice* currentNotice = nullptr;
constexpr qint64 kRefreshMs = 100;
} // namespace

WorkNotice::WorkNotice(VnState& st, const QString& text)
    : st_(st), text_(text), outer_(currentNotice)
{
    currentNotice = this;
    st_.ui().setBusy(true);
    st_.ui().showMessage(text_, true);
    sinceShown_.start();
    // The callback passes bytes first and advance takes entries first, so the two are swapped
    // here.
    platform::fs::setCopyProgress([this](std::int64_t bytes, std::int64_t entries) {
        advance(entries, bytes);
    });
}

WorkNotice::~WorkNotice()
{
    close();
    currentNotice = outer_;
    if (outer_) {
        // The lambda captures this local copy; naming outer_ in it would capture this, which is
        // being destroyed.
        WorkNotice* outer = outer_;
        platform::fs::setCopyProgress([outer](std::int64_t bytes, std::int64_t entries) {
            outer->advance(entries, bytes);
        });
    } else {
        platform::fs::setCopyProgress({});
    }
    st_.ui().setBusy(false);
}

WorkNotice* WorkNotice::current()
{
    return currentNotice;
}

void WorkNotice::currentToFront()
{
    if (currentNotice) currentNotice->toFront();
}

void WorkNotice::close()
{
    if (!open_) return;
    open_ = false;
    st_.ui().closeMessage();
}

void WorkNotice::toFront()
{
    if (open_) st_.ui().showMessage(text(), true);
}

QString WorkNotice::text() const
{
    if (entries_ == 0 && bytes_ == 0) return text_;
    QString done = QString::number(entries_) + (entries_ == 1 ? QStringLiteral(" entry")
                                                              : QStringLiteral(" entries"));
    if (bytes_ > 0)
        done += QStringLiteral(", ") + FormatBytes(bytes_) + QStringLiteral(" byte")
                + PluralSuffix(bytes_);
    return text_ + QStringLiteral("\n\r") + QStringLiteral("Done so far: ") + done;
}

void WorkNotice::advance(std::int64_t entries, std::int64_t bytes)
{
    entries_ += entries;
    bytes_ += bytes;
    // Counts are added before this test, so calls 40 and 70 ms after a redraw are not lost but
    // show in the next one.
    if (sinceShown_.elapsed() < kRefreshMs) return;
    sinceShown_.restart();
    if (open_) st_.ui().showMessage(text(), true);
    st_.ui().processEvents();
}

void CountRemoved(std::int64_t entries)
{
    if (currentNotice) currentNotice->advance(entries, 0);
}
