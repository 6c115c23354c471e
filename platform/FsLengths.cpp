// File lengths read behind the listing, by a job of their own.
#include "FsInternal.h"
#include "Job.h"
#include "Parallel.h"

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <unistd.h>

namespace platform::fs {

using namespace detail;

// Shared by the reader and its job, so that dropping the reader never waits for the job
// (it is abandoned): the job notices the stop at its next file and the last one out frees
// this.
struct LengthsLater::Work {
    int fd = -1;
    pid_t owner = ::getpid();
    std::vector<QString> names;
    std::vector<std::int64_t> lengths;
    std::atomic<bool> stop{false};
    std::mutex m;
    std::condition_variable cv;
    bool done = false;   // guarded by m

    ~Work()
    {
        if (fd >= 0) ::close(fd);
    }

    void run()
    {
        // A few threads, as the listing, so that selecting everything soon after the read
        // waits little; one processor stays free for the window.
        inChunks(names.size(), 4096, [this](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end && !stop.load(std::memory_order_relaxed); ++i) {
                const QByteArray host = hostName(names[i]);
                struct stat st;
                if (detail::statEntryAt(fd, host.constData(), &st))
                    lengths[i] = S_ISDIR(st.st_mode) ? 0 : std::int64_t(st.st_size);
            }
        }, 1);
        std::lock_guard<std::mutex> lock(m);
        done = true;
        cv.notify_all();
    }
};

LengthsLater::LengthsLater(const QString& folder, std::vector<QString> names)
    : w_(std::make_shared<Work>())
{
    w_->names = std::move(names);
    w_->lengths.assign(w_->names.size(), -1);
    try {
        const Resolved r = resolve(folder);
        if (r.allExist())
            w_->fd = ::open(r.host().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } catch (const Error&) {
    }
    if (w_->fd < 0 || w_->names.empty()) {
        w_->done = true;   // nothing to read: every length stays unknown
        return;
    }
    job_ = std::make_unique<Job>([w = w_](JobContext&) {
        // Behind the window: the thread and its helpers yield to it.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        w->run();
    });
    job_->start();
    if (job_->finished() && !ready())
        w_->run();   // no thread to spare: read them now
}

LengthsLater::~LengthsLater()
{
    w_->stop = true;
    if (job_) {
        job_->requestStop();
        job_->abandon();
    }
}

bool LengthsLater::ready() const
{
    std::lock_guard<std::mutex> lock(w_->m);
    return w_->done;
}

const std::vector<std::int64_t>& LengthsLater::lengths()
{
    std::unique_lock<std::mutex> lock(w_->m);
    if (!w_->done && w_->owner != ::getpid()) {
        // A child process copied the reader but not its thread: read them here.
        lock.unlock();
        w_->run();
        return w_->lengths;
    }
    w_->cv.wait(lock, [&] { return w_->done; });
    return w_->lengths;
}

} // namespace platform::fs
