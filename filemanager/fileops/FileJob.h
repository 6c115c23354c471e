#pragma once
// Copy, move and delete run as jobs: the loops run on a thread of their own with what they
// need as values, and ask their questions through a small port that the window thread
// answers while the job waits. The window keeps the panels, the questions and the
// painting; it reads the job's progress for the please-wait notice, and the notice's
// Cancel stops the job between files or inside a file's data.

#include "core/UiPort.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

struct VnState;
namespace platform {
class JobContext;
struct JobProgress;
}

// The overwrite state of one command: nobody asked about all files yet, the user decides
// file by file, or everything is overwritten without asking.
enum class Overwrite { NotAsked, EachFile, All };

// What a job takes from the state when it starts; askInTree and offerYesToAll go back to
// the state when it ends (they outlive the command).
struct JobOptions {
    bool clearCdReadOnly = false;   // the setting ClearReadOnly is on
    bool askInTree = false;
    bool offerYesToAll = false;
};

// The questions a job asks, each answered on the window thread while the job waits.
class JobQuestions {
public:
    virtual ~JobQuestions() = default;
    // A message box; the please-wait notice comes to the front again after it.
    virtual MsgResult question(const QString& text, const QString& title, MsgButtons buttons,
                               MsgIcon icon) = 0;
    // A failure, in a plain message box with an OK button.
    virtual void failure(const QString& text) = 0;
};

// How one item of a job ended.
enum class ItemOutcome {
    NotReached,   // the job ended before it (Cancel, a refusal, a stop)
    Done,
    Skipped,      // the user said No
    Failed,       // with the reason
    SourceKept,   // a move that got its copy there but could not remove the source
};
struct ItemResult {
    ItemOutcome outcome = ItemOutcome::NotReached;
    QString reason;
};

// Whether an item stays selected when the panels are read again after its job: it failed,
// its source was kept, or a stop came before it.
inline bool StaysSelected(const ItemResult& r, bool stopped)
{
    return r.outcome == ItemOutcome::Failed || r.outcome == ItemOutcome::SourceKept
           || (stopped && r.outcome == ItemOutcome::NotReached);
}

// The job as its loops see it.
class FileJob {
public:
    FileJob(JobQuestions& questions, JobOptions options);
    ~FileJob();
    FileJob(const FileJob&) = delete;
    FileJob& operator=(const FileJob&) = delete;

    // A question; Cancel without asking once the job has been stopped.
    MsgResult ask(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon);
    // A failure said at once (nothing is said once the job or the process is stopping);
    // it is also kept for the item being worked on.
    void report(const QString& text);
    // The job ends with this notice, shown once the please-wait notice has gone.
    void endWith(const QString& notice) { endNotice_ = notice; }
    const QString& endNotice() const { return endNotice_; }
    // Cancel, or the process ending (SIGTERM).
    bool stopped() const;
    // Runs f as if the job's Cancel had not come (the clean-up of what a stopped copy made);
    // the process ending still stops it.
    void withoutStop(const std::function<void()>& f);
    // The job's own stop, as the platform asks it on this thread.
    std::function<bool()> threadStop;
    // The last failure reported since the call before, for an item's result.
    QString takeReason();
    // Work that ends at its first failure (a drop) holds its failures instead of saying
    // them: the first one's text and how many came, for one box at the end.
    bool holdFailures = false;
    int heldFailures() const { return heldCount_; }
    const QString& firstHeldFailure() const { return firstHeld_; }
    bool failureHeld() const { return holdFailures && heldCount_ > 0; }

    JobOptions options;
    // Whether a copy taken from source's drive loses its read-only attribute.
    bool clearsReadOnlyFrom(const QString& source) const;

    // Progress: the whole, counted first, and what is done (the platform's copies count
    // their bytes and entries themselves).
    void setTotals(std::int64_t items, std::int64_t bytes);
    void countItems(std::int64_t n = 1);
    platform::JobProgress* progress = nullptr;

    // The job of this thread, if any.
    static FileJob* current();

private:
    JobQuestions& questions_;
    QString endNotice_;
    QString reason_;
    mutable QHash<QChar, bool> cdDrive_;   // each drive's type asked once per job
    int heldCount_ = 0;
    QString firstHeld_;
    FileJob* outer_;
};

// Counts one removed entry towards the progress of this thread's job, if any.
void CountRemoved(std::int64_t entries = 1);

// The items and bytes of the entries at these paths, counted through their trees, for the
// progress bar's whole.
void CountForProgress(FileJob& job, const std::vector<QString>& paths);
// The same when the window already knows the files (a panel's selection): files and their
// bytes as given, only the folders' trees counted.
void CountForProgress(FileJob& job, std::int64_t files, std::int64_t fileBytes,
                      const std::vector<QString>& folders);

// Runs work as a job under the please-wait notice (shown with noticeText unless that is
// empty, busy pointer,
// closed when the job has ended, also by an exception, which reaches the caller). The
// job's questions reach st.ui() on this thread; its notice, if any, is shown after the
// please-wait notice closed. askInTree and offerYesToAll go back to st.
// Returns false when the job ended early (a refusal, Cancel to a question, a stop).
// A second file job while one runs is refused with a notice and returns false without
// running work.
bool RunFileJob(VnState& st, const QString& noticeText, const std::function<bool(FileJob&)>& work);

// True while a file job runs (its questions and notices are up).
bool FileJobRunning();
// The notice a file command gets while another one runs.
inline const QString kJobRunning = QStringLiteral("Please wait until the current file operation has finished.");
