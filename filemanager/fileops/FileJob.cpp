// File operations as jobs: the job side's port and the window side's runner.
#include "FileJob.h"

#include "WorkNotice.h"

#include "platform/Fs.h"
#include "platform/Job.h"
#include "core/VnState.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <optional>

namespace fs = platform::fs;

namespace {

// Each thread has its own slot: the FileJob constructor fills it and the destructor puts the
// previous value back, so code deep in a loop can find its job without being handed it.
thread_local FileJob* currentJob = nullptr;
bool jobRunning = false;   // the window's thread only

// The questions of a job put to the window side on the window's thread.
class WindowQuestions final : public JobQuestions {
public:
    WindowQuestions(VnState& st, platform::JobContext& ctx, WorkNotice* notice)
        : st_(st), ctx_(ctx), notice_(notice) {}

    MsgResult question(const QString& text, const QString& title, MsgButtons buttons,
                       MsgIcon icon) override
    {
        // The lambda runs on the window's thread while the job's thread waits here, so capturing
        // locals by reference is sound. notice_ is null when the job was started with an empty
        // notice text.
        const std::optional<MsgResult> answer = ctx_.ask<MsgResult>([&] {
            const MsgResult r = st_.ui().messageBox(text, title, buttons, icon);
            if (notice_) notice_->toFront();
            return r;
        });
        // With no answer at all the job gets Cancel, so its loop has just one way of ending early
        // to handle.
        return answer ? *answer : MsgResult::Cancel;
    }
    void failure(const QString& text) override
    {
        ctx_.call([&] {
            st_.ui().messageBox(text, QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
        });
    }

private:
    VnState& st_;
    platform::JobContext& ctx_;
    WorkNotice* notice_;
};

// Clears the flag on every way out of RunFileJob, exceptions included; a flag left set would
// refuse all later file jobs.
struct RunningFlag {
    RunningFlag() { jobRunning = true; }
    ~RunningFlag() { jobRunning = false; }
};

} // namespace

// Remembers the job that was current on this thread, so that jobs can nest; they must end in the
// reverse order of their making.
FileJob::FileJob(JobQuestions& questions, JobOptions o)
    : options(std::move(o)), questions_(questions), outer_(currentJob)
{
    currentJob = this;
}

FileJob::~FileJob()
{
    currentJob = outer_;
}

FileJob* FileJob::current()
{
    return currentJob;
}

MsgResult FileJob::ask(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    if (stopped()) return MsgResult::Cancel;
    return questions_.question(text, title, buttons, icon);
}

void FileJob::report(const QString& text)
{
    // The reason is stored before the stop check, so takeReason() still has it when nothing is
    // shown. Held failures are all counted but only the first text is kept: three failures give
    // heldFailures() 3 and the first one's text.
    reason_ = text;
    if (stopped()) return;   // nobody waits for it: the user stopped, or the process ends
    if (holdFailures) {
        if (heldCount_++ == 0) firstHeld_ = text;
        return;
    }
    questions_.failure(text);
}

QString FileJob::takeReason()
{
    // The swap leaves reason_ empty, so the next item can't inherit this one's reason.
    QString r;
    r.swap(reason_);
    return r;
}

bool FileJob::stopped() const
{
    return fs::stopRequested();
}

void FileJob::withoutStop(const std::function<void()>& f)
{
    // Takes the stop off this thread for the length of f. The local struct puts threadStop back
    // even when f throws, so threadStop must hold the same function that was installed for the
    // job.
    fs::setThreadStop({});
    struct Again {
        FileJob& job;
        ~Again() { fs::setThreadStop(job.threadStop); }
    } again{*this};
    f();
}

bool FileJob::clearsReadOnlyFrom(const QString& source) const
{
    if (!options.clearCdReadOnly || source.isEmpty()) return false;
    // The drive type is asked once per drive and command, not once per file.
    const QChar drive = source[0].toUpper();
    // Keyed by the upper-case letter, so d:\a and D:\b share one lookup.
    auto it = cdDrive_.constFind(drive);
    if (it == cdDrive_.constEnd()) it = cdDrive_.insert(drive, fs::driveType(drive) == fs::DriveCdRom);
    return *it;
}

void FileJob::setTotals(std::int64_t items, std::int64_t bytes)
{
    if (!progress) return;
    progress->itemsTotal = items;
    progress->bytesTotal = bytes;
}

void FileJob::countItems(std::int64_t n)
{
    if (progress) progress->itemsDone += n;
}

void CountRemoved(std::int64_t entries)
{
    if (currentJob) currentJob->countItems(entries);
}

void CountForProgress(FileJob& job, const std::vector<QString>& paths)
{
    // Entries of one folder (a selection) are found inside it, not each by its whole path.
    std::optional<fs::HeldFolder> in;
    // The first path gives the folder, and each path must be a direct child of it. C:\A\x and
    // C:\A\y share C:\A\, but adding C:\A\B\z leaves the folder unheld, because a backslash
    // follows the prefix. The holder is declared outside this block so that it lives through the
    // count below.
    if (!paths.empty()) {
        const QString folder = paths.front().left(paths.front().lastIndexOf(QLatin1Char('\\')) + 1);
        if (std::all_of(paths.begin(), paths.end(), [&](const QString& p) {
                return p.size() > folder.size() && p.startsWith(folder)
                       && p.indexOf(QLatin1Char('\\'), folder.size()) < 0;
            }))
            in.emplace(folder);
    }
    fs::TreeCount count;
    for (const QString& p : paths) {
        // A stop ends the count early; the totals then cover only what was counted so far.
        if (job.stopped()) break;
        fs::countTree(p, count);
    }
    job.setTotals(count.files + count.folders, count.bytes);
}

void CountForProgress(FileJob& job, std::int64_t files, std::int64_t fileBytes,
                      const std::vector<QString>& folders)
{
    // The folders' count must come first, because setTotals replaces the totals. Folders with 5
    // items and 100 bytes plus 2 files of 30 bytes end as 7 items and 130 bytes.
    CountForProgress(job, folders);
    if (job.progress)
        job.setTotals(job.progress->itemsTotal + files, job.progress->bytesTotal + fileBytes);
}

bool FileJobRunning()
{
    return jobRunning;
}

bool RunFileJob(VnState& st, const QString& noticeText, const std::function<bool(FileJob&)>& work)
{
    // Tested before the RunningFlag is made: its destructor would otherwise clear the flag of the
    // job still running.
    if (jobRunning) {
        st.ui().messageBox(kJobRunning, QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
        return false;
    }
    const RunningFlag flag;
    JobOptions options;
    options.clearCdReadOnly = st.S.ClearReadOnly;
    options.askInTree = st.AskInTree;
    options.offerYesToAll = st.OfferYesToAll;
    bool whole = true;
    QString endNotice;
    {
        // Declared before the job, so it is destroyed after it: the job's questions use a pointer
        // to this notice. The enclosing block closes it before the end notice is shown.
        std::optional<WorkNotice> notice;
        if (!noticeText.isEmpty()) notice.emplace(st.ui(), noticeText);
        platform::Job job([&](platform::JobContext& ctx) {
            const std::function<bool()> stop = [&ctx] { return ctx.stopRequested(); };
            fs::setThreadStop(stop);
            platform::JobProgress* progress = &ctx.progress();
            fs::setCopyProgress([progress](std::int64_t bytes, std::int64_t entries) {
                progress->bytesDone += bytes;
                progress->itemsDone += entries;
            });
            WindowQuestions questions(st, ctx, notice ? &*notice : nullptr);
            FileJob fj(questions, options);
            fj.progress = progress;
            fj.threadStop = stop;
            // Must run on both ways out, while fj and ctx still exist: it copies the job's results
            // to the window side and removes the two callbacks, which refer to ctx.
            const auto handBack = [&] {
                options.askInTree = fj.options.askInTree;
                options.offerYesToAll = fj.options.offerYesToAll;
                endNotice = fj.endNotice();
                fs::setCopyProgress({});
                fs::setThreadStop({});
            };
            try {
                whole = work(fj) || fj.stopped();   // a stopped job shows what it did
            } catch (...) {
                handBack();
                throw;
            }
            handBack();
        });
        try {
            st.ui().waitForJob(job);
        } catch (...) {
            // The answers the user gave before the failure are kept too; the end notice is not
            // shown in this case.
            st.AskInTree = options.askInTree;
            st.OfferYesToAll = options.offerYesToAll;
            throw;
        }
    }
    // The job worked on its own copy of the options, so the state is written only here, on the
    // window's side, once the wait is over.
    st.AskInTree = options.askInTree;
    st.OfferYesToAll = options.offerYesToAll;
    if (!endNotice.isEmpty()) st.ui().showMessage(endNotice, false);
    return whole;
}
