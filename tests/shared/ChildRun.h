#pragma once
// Runs part of a test in a forked child: with a deadline, so that work that waits for ever
// (a FIFO opened for reading, say) fails the test instead of hanging it, and, when asked,
// as an ordinary user (uid and gid 65534), for the refusals root never meets. Such a child
// works below an OpenRoot: a fresh folder under /tmp that everyone may enter, because the
// build tree may lie below a folder only root can enter. Header-only.

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace childrun {

constexpr uid_t kNobody = 65534;

// What became of a child.
struct Outcome {
    bool finished = false;   // false: still running at the deadline, and killed
    int code = -1;           // exit code (128 + signal when killed by one)
};

// Waits (up to deadlineMs) until this process runs on one thread. A thread an earlier
// step let go of (a length reader does not wait for its own) may hold a lock at the
// fork, the allocator's say, that the child would then wait on for ever.
inline bool awaitSingleThread(int deadlineMs = 10000)
{
    for (int waited = 0;; ++waited) {
        int threads = 0;
        if (DIR* d = ::opendir("/proc/self/task")) {
            while (const dirent* e = ::readdir(d))
                if (e->d_name[0] != '.') ++threads;
            ::closedir(d);
        }
        if (threads <= 1 || waited >= deadlineMs) return threads <= 1;
        ::usleep(1000);
    }
}

// Runs body in a child; its return value is the child's exit code. asNobody: the child
// first drops to uid/gid 65534 (when the test runs as root; an ordinary user stays who
// it is). The deadline is a limit for a hang, far above what the work needs.
inline Outcome run(const std::function<int()>& body, bool asNobody = false, int deadlineMs = 20000)
{
    int alive[2];
    if (::pipe(alive) != 0) return {};
    awaitSingleThread();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        ::close(alive[0]);
        // The write end stays open in the child until it ends: the parent sees its end as
        // the pipe closing.
        if (asNobody && ::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0
                || ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(3);
        const int code = body();
        std::fflush(nullptr);
        ::_exit(code);
    }
    ::close(alive[1]);
    pollfd p{alive[0], POLLIN, 0};
    int ready;
    do ready = ::poll(&p, 1, deadlineMs);
    while (ready < 0 && errno == EINTR);
    ::close(alive[0]);
    Outcome out;
    if (ready == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return out;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    out.finished = true;
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return out;
}

// A fresh folder under /tmp that everyone may enter (0755), removed with all it holds.
class OpenRoot {
public:
    OpenRoot()
    {
        char name[] = "/tmp/vandor-open-XXXXXX";
        if (::mkdtemp(name)) {
            path_ = name;
            ::chmod(name, 0755);
        }
    }
    ~OpenRoot()
    {
        if (!path_.isEmpty()) remove(path_);
    }
    OpenRoot(const OpenRoot&) = delete;
    OpenRoot& operator=(const OpenRoot&) = delete;
    bool valid() const { return !path_.isEmpty(); }
    const QByteArray& path() const { return path_; }
    QByteArray operator/(const char* rel) const { return path_ + '/' + rel; }
    // A folder below, with this mode, owned by the ordinary user when ownedByNobody.
    bool folder(const char* rel, mode_t mode, bool ownedByNobody = false) const
    {
        const QByteArray p = *this / rel;
        return ::mkdir(p.constData(), 0700) == 0 && ::chmod(p.constData(), mode) == 0
               && (!ownedByNobody || ::geteuid() != 0 || ::chown(p.constData(), kNobody, kNobody) == 0);
    }

private:
    static void remove(const QByteArray& path)
    {
        struct stat st;
        if (::lstat(path.constData(), &st) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            ::chmod(path.constData(), 0700);
            if (DIR* d = ::opendir(path.constData())) {
                while (dirent* e = ::readdir(d)) {
                    const QByteArray n(e->d_name);
                    if (n != "." && n != "..") remove(path + '/' + n);
                }
                ::closedir(d);
            }
            ::rmdir(path.constData());
        } else {
            ::unlink(path.constData());
        }
    }
    QByteArray path_;
};

} // namespace childrun
