// Many files of one folder copied or moved into another, or removed, on a few threads.
// Each file goes the way a single copy of it goes (an unnamed file that gets its name only
// when whole, never over an entry that is there); the caller keeps every question and
// message.
#include "FileBatch.h"

#include "FsInternal.h"
#include "Parallel.h"

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <stdio.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace platform::fs {

using namespace detail;

namespace {

// Files taken at once by a thread: few enough that the threads share a short list
// evenly, enough that the lock is not taken per file.
constexpr std::size_t kTake = 16;
// Names gathered by the caller before the threads see them.
constexpr std::size_t kHandOn = 64;

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
};

int openFolder(const QString& classic)
{
    const Resolved r = resolve(classic);
    if (!r.allExist()) fail(ENOENT, r, Target::Folder);
    const int fd = ::open(r.host().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(errno, r, Target::Folder);
    return fd;
}

} // namespace

struct FileBatch::Shared {
    struct Entry {
        QByteArray host;
        int error = 0;
    };

    Fd from, to;
    Kind kind = Kind::Copy;
    bool sameDevice = false;
    unsigned wanted = 1;
    std::function<bool()> stop;
    CopyProgress progress;

    std::mutex m;
    std::condition_variable work, done;
    std::deque<Entry> entries;   // since the last wait; their addresses stay put
    std::size_t next = 0;        // the first entry no thread has taken
    std::size_t unfinished = 0;  // handed on and not done
    bool closing = false;
    std::vector<std::thread> threads;
    std::vector<QByteArray> gathered;   // the caller's, not handed on yet

    int one(const Entry& e) const
    {
        if (stopRequested()) return ECANCELED;
        const char* name = e.host.constData();
        try {
            if (kind == Kind::Remove) {
                if (::unlinkat(from.fd, name, 0) != 0) return errno;
                countMovedFile();
                return 0;
            }
            if (kind == Kind::Copy) {
                copyNewFileAt(from.fd, name, to.fd, false);
                return 0;
            }
            // A link or a special file moves the way a single move takes it.
            struct stat st;
            if (::fstatat(from.fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
            if (!S_ISREG(st.st_mode)) return EOPNOTSUPP;
            if (sameDevice) {
                if (::renameat2(from.fd, name, to.fd, name, RENAME_NOREPLACE) == 0) {
                    countMovedFile();
                    return 0;
                }
                if (errno != EXDEV) return errno;
            }
            // The copy is on disk before the source goes; a source that cannot go takes
            // its copy back with it.
            copyNewFileAt(from.fd, name, to.fd, true);
            if (::unlinkat(from.fd, name, 0) != 0) {
                const int err = errno;
                ::unlinkat(to.fd, name, 0);
                return err;
            }
            return 0;
        } catch (const Error& err) {
            return err.code() ? err.code() : EIO;
        } catch (...) {
            return EIO;
        }
    }

    // Takes files and works through them until none is left; the threads wait for more
    // (until closing), the caller's own help (wait()) stops when none is left.
    void drain(bool thread)
    {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            if (thread) work.wait(lock, [&] { return next < entries.size() || closing; });
            if (next >= entries.size()) return;
            const std::size_t first = next, end = std::min(entries.size(), next + kTake);
            next = end;
            Entry* mine[kTake];
            for (std::size_t i = first; i < end; ++i) mine[i - first] = &entries[i];
            lock.unlock();
            for (std::size_t i = 0; i < end - first; ++i) mine[i]->error = one(*mine[i]);
            flushCopyProgress();   // the notice moves on while the threads are busy
            lock.lock();
            unfinished -= end - first;
            if (unfinished == 0) done.notify_all();
        }
    }

    void startThreads()
    {
        while (threads.size() < wanted) {
            try {
                threads.emplace_back([this] {
                    setThreadStop(stop);
                    setCopyProgress(progress);
                    drain(true);
                    setCopyProgress({});
                    setThreadStop({});
                });
            } catch (const std::system_error&) {
                wanted = unsigned(threads.size());   // the caller works through the rest
            }
        }
    }

    void handOn()
    {
        if (gathered.empty()) return;
        {
            std::lock_guard<std::mutex> lock(m);
            for (QByteArray& h : gathered) entries.push_back({std::move(h), 0});
            unfinished += gathered.size();
        }
        gathered.clear();
        startThreads();
        work.notify_all();
    }
};

FileBatch::FileBatch(const QString& fromFolder, const QString& toFolder, Kind kind, unsigned threads)
    : s_(std::make_unique<Shared>())
{
    s_->from.fd = openFolder(fromFolder);
    s_->kind = kind;
    if (kind != Kind::Remove) s_->to.fd = openFolder(toFolder);
    struct stat a, b;
    s_->sameDevice = ::fstat(s_->from.fd, &a) == 0 && ::fstat(s_->to.fd, &b) == 0 && a.st_dev == b.st_dev;
    s_->wanted = std::max(1u, std::min(threads, usableCores()));
    s_->stop = threadStopOfThisThread();
    s_->progress = copyProgressOfThisThread();
    s_->gathered.reserve(kHandOn);
}

FileBatch::~FileBatch()
{
    wait();
    {
        std::lock_guard<std::mutex> lock(s_->m);
        s_->closing = true;
    }
    s_->work.notify_all();
    for (std::thread& t : s_->threads) t.join();
}

void FileBatch::add(const QString& name)
{
    s_->gathered.push_back(hostName(name));
    if (s_->gathered.size() >= kHandOn) s_->handOn();
}

std::size_t FileBatch::pending() const
{
    std::lock_guard<std::mutex> lock(s_->m);
    return s_->entries.size() + s_->gathered.size();
}

std::vector<int> FileBatch::wait()
{
    s_->handOn();
    s_->drain(false);   // the caller helps with what is left
    std::unique_lock<std::mutex> lock(s_->m);
    s_->done.wait(lock, [&] { return s_->unfinished == 0; });
    std::vector<int> errors;
    errors.reserve(s_->entries.size());
    for (const Shared::Entry& e : s_->entries) errors.push_back(e.error);
    s_->entries.clear();
    s_->next = 0;
    return errors;
}

} // namespace platform::fs
