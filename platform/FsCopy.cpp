// Copying on host paths. A file is written under a temporary name in the target folder
// and renamed over the target only when complete, so a failed copy never leaves a
// half-written target.
#include "FsInternal.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace platform::fs {

namespace {
thread_local CopyProgress progressHook;
// Set from a signal handler, so a lock-free atomic and nothing else.
std::atomic<bool> stopFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// The stop of the work this thread runs (a job's Cancel), beside the process-wide one.
thread_local std::function<bool()> threadStop;
} // namespace

void setThreadStop(std::function<bool()> stop)
{
    threadStop = std::move(stop);
}

void setCopyProgress(CopyProgress progress)
{
    progressHook = std::move(progress);
}

void requestStop()
{
    stopFlag.store(true, std::memory_order_relaxed);
}

bool stopRequested()
{
    return stopFlag.load(std::memory_order_relaxed) || (threadStop && threadStop());
}

bool processStopRequested()
{
    return stopFlag.load(std::memory_order_relaxed);
}

void clearStop()
{
    stopFlag.store(false, std::memory_order_relaxed);
}

namespace {

void countAt(int dir, const char* name, TreeCount& count)
{
    struct stat st;
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        ++count.files;
        if (S_ISREG(st.st_mode)) count.bytes += st.st_size;
        return;
    }
    ++count.folders;
    const int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    while (dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (detail::isSelfOrParent(n)) continue;
        if (stopRequested()) break;
        // Files of a known type other than regular ones need no look: they hold no bytes.
        if (e->d_type != DT_DIR && e->d_type != DT_REG && e->d_type != DT_UNKNOWN) {
            ++count.files;
            continue;
        }
        countAt(fd, n, count);
    }
    ::closedir(d);
}

} // namespace

void countTree(const QString& path, TreeCount& count)
{
    try {
        const detail::Resolved r = detail::resolve(path);
        if (!r.allExist()) return;
        // A link named by its path is followed when it leads to a folder, as the copy does.
        struct stat st;
        const QByteArray host = r.host();
        if (::stat(host.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            const QByteArray real = host + "/.";
            countAt(AT_FDCWD, real.constData(), count);
        } else {
            countAt(AT_FDCWD, host.constData(), count);
        }
    } catch (const Error&) {
    }
}

} // namespace platform::fs

namespace platform::fs::detail {

namespace {

// Small files are counted here and handed on in batches, so the hook costs nothing per
// file; flushProgress() hands on the rest when an operation ends.
thread_local std::int64_t pendingBytes = 0, pendingEntries = 0;

void flushProgress()
{
    if (progressHook && (pendingBytes || pendingEntries)) progressHook(pendingBytes, pendingEntries);
    pendingBytes = pendingEntries = 0;
}

void reportProgress(std::int64_t bytes, std::int64_t entries)
{
    if (!progressHook) return;
    pendingBytes += bytes;
    pendingEntries += entries;
    if (pendingEntries >= 64 || pendingBytes >= (std::int64_t(1) << 22)) flushProgress();
}

struct ProgressFlush {
    ~ProgressFlush() { flushProgress(); }
};

QByteArray folderOf(const QByteArray& host)
{
    const qsizetype slash = host.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : host.left(slash);
}

bool writeAll(int fd, const char* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Copies the rest of in to out; false with errno set on failure. A clone shares the
// blocks where the file system offers it; else the kernel copies without a round trip
// through user space; plain reads and writes are the last resort.
bool copyData(int in, int out, const struct stat& source)
{
    const std::int64_t length = source.st_size;
    // Files from a device whose clone was refused are not offered one again; the kernel
    // copy below shares blocks on its own where the file system can.
    static thread_local dev_t noClone = 0;
    static thread_local bool refused = false;
    if (length > 0 && !(refused && source.st_dev == noClone)) {
        if (::ioctl(out, FICLONE, in) == 0) {
            reportProgress(length, 0);
            return true;
        }
        if (errno == EOPNOTSUPP || errno == EXDEV || errno == EINVAL || errno == ENOTTY) {
            noClone = source.st_dev;
            refused = true;
        }
    }
    // Smaller steps while someone shows progress, so the notice keeps moving and a stop
    // is heard within a step.
    const size_t step = progressHook ? size_t(1) << 24 : size_t(1) << 30;
    // The kernel's copy first; between file systems that refuse it, plain reads and writes
    // (faster there than sendfile).
    bool kernelCopy = true;
    std::int64_t copied = 0;
    for (;;) {
        if (stopRequested()) {
            errno = ECANCELED;   // the half-written copy is dropped by the caller
            return false;
        }
        if (kernelCopy) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, step, 0);
            if (n > 0) {
                reportProgress(n, 0);
                copied += n;
                if (copied == length) return true;   // the length it had when opened
                continue;
            }
            if (n == 0) return true;
            if (errno == EINTR) continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP
                && errno != EBADF && errno != ETXTBSY)
                return false;
            kernelCopy = false;   // not offered here: plain reads and writes go on
            continue;
        }
        // Steps of 128 KiB, as cp takes: they stay in the processor's cache.
        static thread_local std::vector<char> buf(size_t(1) << 17);
        const ssize_t r = ::read(in, buf.data(), buf.size());
        if (r == 0) return true;
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!writeAll(out, buf.data(), size_t(r))) return false;
        reportProgress(r, 0);
        copied += r;
        if (copied == length) return true;
    }
}

// Read once: umask() can only be read by setting it.
mode_t processUmask()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

// Hidden, system and archive live in an extended attribute; it goes along where the
// target file system can hold one.
void copyDosAttributes(int in, int out)
{
    char buf[256];
    const ssize_t n = ::fgetxattr(in, "user.DOSATTRIB", buf, sizeof buf);
    if (n > 0) ::fsetxattr(out, "user.DOSATTRIB", buf, size_t(n), 0);
}

// Moves the finished temporary file to its name; without overwrite an existing target
// makes it fail (EEXIST) with no window between check and rename.
bool publish(int dir, const char* temp, const char* target, bool overwrite)
{
    if (overwrite) return ::renameat(dir, temp, dir, target) == 0;
    if (::renameat2(dir, temp, dir, target, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::linkat(dir, temp, dir, target, 0) == 0) {
        ::unlinkat(dir, temp, 0);
        return true;
    }
    if (errno == EEXIST) return false;
    struct stat st;
    if (::fstatat(dir, target, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(dir, temp, dir, target) == 0;
}

// Every temporary file of a copy is named so; removeCopyLeftovers knows them by it.
constexpr char kTempPrefix[] = ".vandor-copy-";

void freshTempName(char (&name)[32])
{
    static thread_local std::uint64_t seed = (std::uint64_t(::getpid()) << 32) ^ std::uint64_t(::time(nullptr))
                                             ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(&name));
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    std::snprintf(name, sizeof name, "%s%08llx", kTempPrefix, (unsigned long long)(seed >> 32));
}

// A new file under a fresh temporary name in dir; its name is left in name. It is locked
// while open, so that a clean-up tells a running copy from one that was killed.
int makeTemporary(int dir, mode_t mode, char (&name)[32])
{
    for (int tries = 0; tries < 100; ++tries) {
        freshTempName(name);
        const int fd = ::openat(dir, name, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Names an unnamed file. Where the kernel lets an owner do it, straight from its
// descriptor; else through its /proc entry.
std::atomic<bool> emptyPath{true};
const bool procFds = ::access("/proc/self/fd", F_OK) == 0;

bool linkUnnamed(int fd, int dir, const char* name)
{
    if (emptyPath.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", dir, name, AT_EMPTY_PATH) == 0) return true;
        if (errno != ENOENT && errno != EPERM && errno != EINVAL) return false;
        emptyPath.store(false, std::memory_order_relaxed);
    }
    char fdPath[64];
    std::snprintf(fdPath, sizeof fdPath, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, fdPath, dir, name, AT_SYMLINK_FOLLOW) == 0;
}

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
};

// A whole unnamed file takes target's place: it gets a temporary name only for the
// moment of the rename, so a copy killed while it writes leaves nothing behind.
bool replaceWithUnnamed(int fd, int dir, const char* target, bool overwrite)
{
    char temp[32];
    for (int tries = 0;; ++tries) {
        freshTempName(temp);
        if (linkUnnamed(fd, dir, temp)) break;
        if (errno != EEXIST || tries == 100) return false;
    }
    if (publish(dir, temp, target, overwrite)) return true;
    const int e = errno;
    ::unlinkat(dir, temp, 0);
    errno = e;
    return false;
}

// Removes the temporary files of killed copies from an open folder. A running copy holds
// a lock on its file; a file changed in the last seconds may be one whose lock is not
// taken yet.
int sweepLeftovers(int dir, int graceSeconds = 10)
{
    const detail::Listing d = detail::listingOf(dir);
    if (!d) return 0;
    int removed = 0;
    const time_t now = ::time(nullptr);
    while (dirent* e = ::readdir(d.get())) {
        if (std::strncmp(e->d_name, kTempPrefix, sizeof kTempPrefix - 1) != 0) continue;
        if (e->d_type != DT_REG && e->d_type != DT_UNKNOWN) continue;
        Fd f;
        f.fd = ::openat(dir, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st;
        if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_ctim.tv_sec > now - graceSeconds || st.st_mtim.tv_sec > now - graceSeconds) continue;
        if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) continue;
        if (::unlinkat(dir, e->d_name, 0) == 0) ++removed;
    }
    return removed;
}

bool isSpecial(mode_t mode)
{
    return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}

// Whether dstName may be written over; throws the refusal. An existing read-only target
// refuses, as the classic copy did.
bool checkReplace(int dstDir, const char* dstName, bool overwrite, bool targetAbsent)
{
    // A copy that must not overwrite learns of a target from its no-replace naming at the
    // end (EEXIST): nothing needs to be looked up first.
    if (!overwrite) return false;
    struct stat tst;
    const bool replacing = !targetAbsent && ::fstatat(dstDir, dstName, &tst, 0) == 0;
    if (replacing) {
        const int e = !overwrite ? EEXIST : S_ISDIR(tst.st_mode) ? EISDIR
                                 : !(tst.st_mode & S_IWUSR) ? EACCES : 0;
        if (e) fail(e);
    }
    return replacing;
}

// A FIFO, socket or device is copied as a node of the same kind and mode, as cp -a does:
// reading one could wait for ever (a FIFO) or never end (a device). Devices need the
// right to make them; without it the copy fails (permission denied) and makes nothing.
void copyNodeAt(const struct stat& st, int dstDir, const char* dstName, bool overwrite,
                bool targetAbsent)
{
    checkReplace(dstDir, dstName, overwrite, targetAbsent);
    // The node is made under a temporary name beside the target (dstName may be a path).
    const QByteArray target(dstName);
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temp;
    int e = EEXIST;
    for (int tries = 0; tries < 100 && e == EEXIST; ++tries) {
        char name[32];
        freshTempName(name);
        temp = target.left(slash + 1) + name;
        e = ::mknodat(dstDir, temp.constData(), (st.st_mode & S_IFMT) | 0600, st.st_rdev) == 0 ? 0 : errno;
    }
    if (e) fail(e);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    const bool ok = ::fchmodat(dstDir, temp.constData(), st.st_mode & 07777, 0) == 0
                    && ::utimensat(dstDir, temp.constData(), times, AT_SYMLINK_NOFOLLOW) == 0
                    && publish(dstDir, temp.constData(), dstName, overwrite);
    if (!ok) {
        e = errno;
        ::unlinkat(dstDir, temp.constData(), 0);
        fail(e);
    }
    reportProgress(0, 1);
}

// Copies srcName inside srcDir to dstName inside dstDir. inTree: the caller saw a regular
// file there, so a link that took its place meanwhile is refused.
void copyFileAt(int srcDir, const char* srcName, int dstDir, const char* dstName, bool overwrite,
                bool targetAbsent, bool inTree, bool durable = false)
{
    // The kind is looked at before anything is opened: opening a FIFO waits for a writer,
    // opening a device may do things of its own.
    // (A tree's walk saw a regular file: its opening below cannot wait, and is checked.)
    struct stat pre;
    if (!inTree && ::fstatat(srcDir, srcName, &pre, 0) == 0 && isSpecial(pre.st_mode))
        return copyNodeAt(pre, dstDir, dstName, overwrite, targetAbsent);
    Fd in;
    in.fd = ::openat(srcDir, srcName, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (inTree ? O_NOFOLLOW : 0));
    if (in.fd < 0) fail(errno);
    struct stat st;
    if (::fstat(in.fd, &st) != 0) fail(errno);
    if (S_ISDIR(st.st_mode)) fail(EISDIR);
    if (!S_ISREG(st.st_mode)) {
        // Swapped in since it was looked at: made as a node, never read.
        if (isSpecial(st.st_mode)) return copyNodeAt(st, dstDir, dstName, overwrite, targetAbsent);
        fail(ENOTSUP);
    }
    const bool replacing = checkReplace(dstDir, dstName, overwrite, targetAbsent);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    // The mode is given at creation; only what the umask took needs a call.
    const bool chmodNeeded = (st.st_mode & 0777 & processUmask()) != 0;

    // An unnamed file in the target folder that gets its name only when whole, so nothing
    // half-written ever shows. A new target takes its name at once; a replaced one through
    // a temporary name and a rename, once its data is on disk.
    if (procFds || emptyPath.load(std::memory_order_relaxed)) {
        Fd out;
        out.fd = ::openat(dstDir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, st.st_mode & 0777);
        if (out.fd >= 0) {
            if (replacing) ::flock(out.fd, LOCK_EX | LOCK_NB);   // held while it has a name
            copyDosAttributes(in.fd, out.fd);
            const bool ok = copyData(in.fd, out.fd, st)
                            && (!chmodNeeded || ::fchmod(out.fd, st.st_mode & 0777) == 0)
                            && ::futimens(out.fd, times) == 0
                            && (!(replacing || durable) || ::fsync(out.fd) == 0)
                            && (replacing ? replaceWithUnnamed(out.fd, dstDir, dstName, overwrite)
                                          : linkUnnamed(out.fd, dstDir, dstName));
            if (!ok) fail(errno);
            reportProgress(0, 1);
            return;
        }
        // not offered by this file system: a named temporary file below
    }

    char temp[32];
    // Owner-only until complete: the mode comes with the times at the end.
    const int out = makeTemporary(dstDir, 0600, temp);
    if (out < 0) fail(errno);
    copyDosAttributes(in.fd, out);
    bool ok = copyData(in.fd, out, st) && ::fchmod(out, st.st_mode & 0777) == 0
              && ::futimens(out, times) == 0
              // Only a replaced target (or a move's copy) needs the data on disk before the
              // rename: a new one loses nothing in a crash, its source is still there.
              && (!(replacing || durable) || ::fsync(out) == 0);
    int e = errno;
    if (::close(out) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (ok && !publish(dstDir, temp, dstName, overwrite)) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        ::unlinkat(dstDir, temp, 0);
        fail(e);
    }
    reportProgress(0, 1);
}

// Where the entries that could not be copied are collected, while someone asks for them:
// host paths, each below the folder being walked (treeFolder).
// The target's folder likewise, for what fails on the target's side.
thread_local std::vector<std::pair<QByteArray, int>>* failureSink = nullptr;
thread_local QByteArray treeFolder, targetFolder;

QByteArray treeEntry(const char* name)
{
    return treeFolder.isEmpty() ? QByteArray(name) : treeFolder + '/' + name;
}

QByteArray targetEntry(const char* name)
{
    return targetFolder.isEmpty() ? QByteArray(name) : targetFolder + '/' + name;
}

struct TreeLevel {
    QByteArray outer, outerTarget;
    bool on;
    TreeLevel(const char* name, const char* target) : on(failureSink != nullptr)
    {
        if (!on) return;
        outer = treeFolder;
        outerTarget = targetFolder;
        treeFolder = treeEntry(name);
        targetFolder = targetEntry(target);
    }
    ~TreeLevel()
    {
        if (on) {
            treeFolder = outer;
            targetFolder = outerTarget;
        }
    }
};

// srcType: the directory entry's type when the caller read one, else DT_UNKNOWN.
// fresh: the folder the target goes into was made by this copy, so nothing is there yet.
bool copyTree(int srcDir, const char* srcName, unsigned char srcType, int dstDir, const char* dstName,
              int* firstErrno, bool fresh)
{
    const auto failed = [&](int e) {
        if (*firstErrno == 0) *firstErrno = e;
        if (failureSink) failureSink->emplace_back(treeEntry(srcName), e);
        return false;
    };
    // A folder that cannot be made or opened in the target: the target is what failed.
    const auto targetFailed = [&](int e) {
        if (*firstErrno == 0) *firstErrno = e;
        if (failureSink) failureSink->emplace_back(targetEntry(dstName), e);
        return false;
    };
    if (srcType == DT_REG) {
        try {
            copyFileAt(srcDir, srcName, dstDir, dstName, true, fresh, true);
            return true;
        } catch (const Error& err) {
            return failed(err.code());
        }
    }
    struct stat st;
    if (srcType != DT_DIR) {
        if (::fstatat(srcDir, srcName, &st, AT_SYMLINK_NOFOLLOW) != 0) return failed(errno);
        if (S_ISLNK(st.st_mode)) {
            // Links are copied as links: following them could loop or leave the tree.
            char buf[4096];
            const ssize_t n = ::readlinkat(srcDir, srcName, buf, sizeof buf - 1);
            if (n < 0) return failed(errno);
            buf[n] = 0;
            struct stat old;
            if (!fresh && ::fstatat(dstDir, dstName, &old, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(old.st_mode))
                ::unlinkat(dstDir, dstName, 0);
            if (::symlinkat(buf, dstDir, dstName) != 0) return failed(errno);
            reportProgress(0, 1);
            return true;
        }
        if (S_ISREG(st.st_mode)) return copyTree(srcDir, srcName, DT_REG, dstDir, dstName, firstErrno, fresh);
        if (isSpecial(st.st_mode)) {
            try {
                copyNodeAt(st, dstDir, dstName, true, fresh);
                return true;
            } catch (const Error& err) {
                return failed(err.code());
            }
        }
        if (!S_ISDIR(st.st_mode)) return failed(ENOTSUP);
    }
    const int sfd = ::openat(srcDir, srcName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sfd < 0) return failed(errno);
    DIR* d = ::fdopendir(sfd);
    if (!d) {
        const int e = errno;
        ::close(sfd);
        return failed(e);
    }
    if (srcType == DT_DIR && ::fstat(sfd, &st) != 0) {
        const int e = errno;
        ::closedir(d);
        return failed(e);
    }

    struct stat tst;
    // Writable while it fills; the source's mode comes at the end.
    const bool made = ::mkdirat(dstDir, dstName, (st.st_mode & 0777) | S_IRWXU) == 0;
    if (!made && !(errno == EEXIST && ::fstatat(dstDir, dstName, &tst, 0) == 0 && S_ISDIR(tst.st_mode))) {
        const int e = errno;
        ::closedir(d);
        return targetFailed(e);
    }
    Fd out;
    out.fd = ::openat(dstDir, dstName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (out.fd < 0) {
        const int e = errno;
        ::closedir(d);
        return targetFailed(e);
    }
    if (!made) sweepLeftovers(out.fd);
    bool clean = true;
    int unfinished = 0;   // why the rest of this folder is missing: a reading error, a stop
    {
        const TreeLevel level(srcName, dstName);
        for (;;) {
            errno = 0;
            dirent* e = ::readdir(d);
            if (!e) {
                unfinished = errno;
                break;
            }
            const char* name = e->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            if (stopRequested()) {
                unfinished = ECANCELED;
                break;
            }
            clean = copyTree(sfd, name, e->d_type, out.fd, name, firstErrno, made) && clean;
        }
    }
    if (unfinished) clean = failed(unfinished);
    ::closedir(d);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::fchmod(out.fd, st.st_mode & 0777);
    ::futimens(out.fd, times);
    reportProgress(0, 1);
    return clean;
}

QByteArray nameOf(const QByteArray& host)
{
    const qsizetype slash = host.lastIndexOf('/');
    return slash < 0 ? host : host.mid(slash + 1);
}

} // namespace

void copyHostFile(const QByteArray& source, const QByteArray& target, bool overwrite,
                  bool targetAbsent, bool durable)
{
    const ProgressFlush flush;
    Fd dir;
    const int held = heldFolderFd(folderOf(target));   // one opening for a whole selection
    if (held < 0) {
        dir.fd = ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir.fd < 0) fail(errno);
    }
    const int from = heldFolderFd(folderOf(source));
    copyFileAt(from >= 0 ? from : AT_FDCWD, from >= 0 ? nameOf(source).constData() : source.constData(),
               held >= 0 ? held : dir.fd, nameOf(target).constData(), overwrite, targetAbsent, false, durable);
}

bool copyHostTree(const QByteArray& source, const QByteArray& target, int* firstErrno)
{
    const ProgressFlush flush;
    return copyTree(AT_FDCWD, source.constData(), DT_UNKNOWN, AT_FDCWD, target.constData(),
                    firstErrno, false);
}

void copyNewFileAt(int srcDir, const char* name, int dstDir, bool durable)
{
    copyFileAt(srcDir, name, dstDir, name, false, true, false, durable);
}

void countMovedFile()
{
    reportProgress(0, 1);
}

void flushCopyProgress()
{
    flushProgress();
}

std::function<bool()> threadStopOfThisThread()
{
    return threadStop;
}

CopyProgress copyProgressOfThisThread()
{
    return progressHook;
}

void collectTreeFailures(std::vector<std::pair<QByteArray, int>>* sink)
{
    failureSink = sink;
    treeFolder.clear();
    targetFolder.clear();
}

int sweepHostLeftovers(const QByteArray& folder, int graceSeconds)
{
    Fd dir;
    dir.fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return dir.fd < 0 ? 0 : sweepLeftovers(dir.fd, graceSeconds);
}

bool removeHostTree(const QByteArray& host)
{
    struct stat st;
    if (::lstat(host.constData(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return ::unlink(host.constData()) == 0;
    DIR* d = ::opendir(host.constData());
    if (!d) return false;
    bool ok = true;
    while (dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..") continue;
        ok = removeHostTree(join(host, name)) && ok;
    }
    ::closedir(d);
    return ::rmdir(host.constData()) == 0 && ok;
}

} // namespace platform::fs::detail
