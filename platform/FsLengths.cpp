// File lengths read behind the listing, on a thread of their own.
#include "FsInternal.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace platform::fs {

using namespace detail;

struct LengthsLater::Work {
    int fd = -1;
    std::vector<QString> names;
    std::vector<std::int64_t> lengths;
    std::atomic<bool> stop{false}, done{false};
    std::thread thread;

    void run()
    {
        for (std::size_t i = 0; i < names.size() && !stop.load(std::memory_order_relaxed); ++i) {
            const QByteArray host = hostName(names[i]);
            struct stat st;
            // As the listing: follow links, else the dangling link itself.
            if (::fstatat(fd, host.constData(), &st, 0) == 0
                || ::fstatat(fd, host.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                lengths[i] = S_ISDIR(st.st_mode) ? 0 : std::int64_t(st.st_size);
        }
        done.store(true, std::memory_order_release);
    }
};

LengthsLater::LengthsLater(const QString& folder, std::vector<QString> names)
    : w_(std::make_unique<Work>())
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
    try {
        w_->thread = std::thread([w = w_.get()] { w->run(); });
    } catch (const std::system_error&) {
        w_->run();   // no thread to spare: read them now
    }
}

LengthsLater::~LengthsLater()
{
    w_->stop = true;
    if (w_->thread.joinable()) w_->thread.join();
    if (w_->fd >= 0) ::close(w_->fd);
}

bool LengthsLater::ready() const
{
    return w_->done.load(std::memory_order_acquire);
}

const std::vector<std::int64_t>& LengthsLater::lengths()
{
    if (w_->thread.joinable()) w_->thread.join();
    return w_->lengths;
}

} // namespace platform::fs
