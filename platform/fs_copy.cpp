// Copying on host paths. A file is written under a temporary name in the target folder
// and renamed over the target only when complete, so a failed copy never leaves a
// half-written target.
#include "fs_internal.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform::fs {

namespace {
thread_local CopyProgress progressHook;
} // namespace

void setCopyProgress(CopyProgress progress)
{
    progressHook = std::move(progress);
}

} // namespace platform::fs

namespace platform::fs::detail {

namespace {

void reportProgress(std::int64_t bytes, std::int64_t entries)
{
    if (progressHook) progressHook(bytes, entries);
}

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
    // Smaller steps while someone shows progress, so the notice keeps moving.
    const size_t step = progressHook ? size_t(1) << 24 : size_t(1) << 30;
    bool kernelCopy = true;
    std::int64_t copied = 0;
    for (;;) {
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
            kernelCopy = false;  // not offered here: plain reads and writes go on
        }
        char buf[1 << 16];
        const ssize_t r = ::read(in, buf, sizeof buf);
        if (r == 0) return true;
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!writeAll(out, buf, size_t(r))) return false;
        reportProgress(r, 0);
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
bool publish(const QByteArray& temp, const QByteArray& target, bool overwrite)
{
    if (overwrite) return ::rename(temp.constData(), target.constData()) == 0;
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(temp.constData(), target.constData()) == 0) {
        ::unlink(temp.constData());
        return true;
    }
    if (errno == EEXIST) return false;
    struct stat st;
    if (::lstat(target.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(temp.constData(), target.constData()) == 0;
}

} // namespace

void copyHostFile(const QByteArray& source, const QByteArray& target, bool overwrite,
                  bool targetAbsent)
{
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) fail(errno);
    struct stat st;
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(in);
        fail(e);
    }
    struct stat tst;
    const bool replacing = !targetAbsent && ::stat(target.constData(), &tst) == 0;
    if (replacing) {
        // An existing read-only target refuses, as the classic copy did.
        const int e = !overwrite ? EEXIST : S_ISDIR(tst.st_mode) ? EISDIR
                                 : !(tst.st_mode & S_IWUSR) ? EACCES : 0;
        if (e) {
            ::close(in);
            fail(e);
        }
    }

    // A new target: an unnamed file in the target folder that gets its name only when
    // whole, so nothing half-written ever shows and no temporary name needs a rename.
    static const bool procFds = ::access("/proc/self/fd", F_OK) == 0;
    if (!replacing && procFds) {
        const int out = ::open(folderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                               st.st_mode & 0777);
        if (out >= 0) {
            copyDosAttributes(in, out);
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            char fdPath[64];
            std::snprintf(fdPath, sizeof fdPath, "/proc/self/fd/%d", out);
            // The mode was given at creation; only what the umask took needs a call.
            bool ok = copyData(in, out, st)
                      && ((st.st_mode & 0777 & processUmask()) == 0 || ::fchmod(out, st.st_mode & 0777) == 0)
                      && ::futimens(out, times) == 0
                      && ::linkat(AT_FDCWD, fdPath, AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
            const int e = errno;
            ::close(in);
            ::close(out);
            if (!ok) fail(e);
            reportProgress(0, 1);
            return;
        }
        // not offered by this file system: a named temporary file below
    }

    QByteArray temp = join(folderOf(target), ".vandor-copy-XXXXXX");
    const int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        fail(e);
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    copyDosAttributes(in, out);
    bool ok = copyData(in, out, st) && ::fchmod(out, st.st_mode & 0777) == 0
              && ::futimens(out, times) == 0
              // Only a replaced target needs the data on disk before the rename: a new
              // one loses nothing in a crash, its source is still there.
              && (!replacing || ::fsync(out) == 0);
    int e = errno;
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (ok && !publish(temp, target, overwrite)) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        fail(e);
    }
    reportProgress(0, 1);
}

namespace {

// fresh: the folder the target goes into was made by this copy, so nothing is there yet.
bool copyTree(const QByteArray& source, const QByteArray& target, int* firstErrno, bool fresh)
{
    const auto failed = [&](int e) {
        if (*firstErrno == 0) *firstErrno = e;
        return false;
    };
    struct stat st;
    if (::lstat(source.constData(), &st) != 0) return failed(errno);
    if (S_ISLNK(st.st_mode)) {
        // Links are copied as links: following them could loop or leave the tree.
        char buf[4096];
        const ssize_t n = ::readlink(source.constData(), buf, sizeof buf - 1);
        if (n < 0) return failed(errno);
        buf[n] = 0;
        struct stat old;
        if (::lstat(target.constData(), &old) == 0 && !S_ISDIR(old.st_mode))
            ::unlink(target.constData());
        if (::symlink(buf, target.constData()) != 0) return failed(errno);
        reportProgress(0, 1);
        return true;
    }
    if (S_ISREG(st.st_mode)) {
        try {
            copyHostFile(source, target, true, fresh);
            return true;
        } catch (const Error& err) {
            return failed(err.code());
        }
    }
    if (!S_ISDIR(st.st_mode)) return failed(ENOTSUP);

    struct stat tst;
    // Writable while it fills; the source's mode comes at the end.
    const bool made = ::mkdir(target.constData(), (st.st_mode & 0777) | S_IRWXU) == 0;
    if (!made && !(errno == EEXIST && ::stat(target.constData(), &tst) == 0 && S_ISDIR(tst.st_mode)))
        return failed(errno);
    DIR* d = ::opendir(source.constData());
    if (!d) return failed(errno);
    bool clean = true;
    while (dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..") continue;
        clean = copyTree(join(source, name), join(target, name), firstErrno, made) && clean;
    }
    ::closedir(d);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::chmod(target.constData(), st.st_mode & 0777);
    ::utimensat(AT_FDCWD, target.constData(), times, 0);
    reportProgress(0, 1);
    return clean;
}

} // namespace

bool copyHostTree(const QByteArray& source, const QByteArray& target, int* firstErrno)
{
    return copyTree(source, target, firstErrno, false);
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
