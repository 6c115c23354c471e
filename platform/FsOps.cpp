// File and folder operations on classic paths: copy, rename and move (across file systems
// too), delete, create and remove folders, copy trees.
#include "FsInternal.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform::fs {

using namespace detail;

namespace {

Resolved existingSource(const QString& path)
{
    Resolved r = resolve(path);
    struct stat st;
    if (!r.allExist() || !statResolved(r, &st, AT_SYMLINK_NOFOLLOW)) fail(ENOENT, r, Target::File);
    return r;
}

// A target whose folder must already be there.
Resolved targetIn(const QString& path)
{
    Resolved r = resolve(path);
    if (r.parts.isEmpty() || r.existing < r.parts.size() - 1) fail(ENOENT, r, Target::Folder);
    claimTarget(r.parentHost(), r.parts.last());
    return r;
}

bool inside(const QByteArray& folder, const QByteArray& path)
{
    char a[PATH_MAX], b[PATH_MAX];
    if (!::realpath(folder.constData(), a)) return false;
    const qsizetype slash = path.lastIndexOf('/');
    if (!::realpath(slash <= 0 ? "/" : path.left(slash).constData(), b)) return false;
    const QByteArray f(a), p(b);
    return p == f || p.startsWith(f.endsWith('/') ? f : f + '/');
}

// Flushes a file (or, whole, the file system a folder lies on) to disk.
bool syncHost(const QByteArray& host, bool fileSystem)
{
    // A FIFO or a device is not opened (that could wait, or start the device), nor a
    // dangling link: the folder holding it is flushed.
    struct stat st;
    const bool plain = ::stat(host.constData(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
    if (!plain && ::lstat(host.constData(), &st) != 0) return false;
    const qsizetype slash = host.lastIndexOf('/');
    const QByteArray opened = plain ? host : slash <= 0 ? QByteArray("/") : host.left(slash);
    const int fd = ::open(opened.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    const bool ok = (fileSystem ? ::syncfs(fd) : ::fsync(fd)) == 0;
    const int e = errno;
    ::close(fd);
    errno = e;
    return ok;
}

// A move between file systems: copy completely, then remove the source.
void moveAcross(const QByteArray& source, const QByteArray& target)
{
    struct stat st;
    if (::lstat(source.constData(), &st) != 0) fail(errno);
    if (S_ISREG(st.st_mode)) {
        // The copy is on disk before its source goes.
        copyHostFile(source, target, false, false, true);
        if (::unlink(source.constData()) != 0) {
            const int e = errno;
            ::unlink(target.constData());  // back to where we were: the source stays
            fail(e);
        }
        return;
    }
    int first = 0;
    if (!copyHostTree(source, target, &first)) fail(first ? first : EIO);
    if (!syncHost(target, true)) fail(errno);
    if (!removeHostTree(source)) fail(errno ? errno : EIO);
}

} // namespace

void copyFile(const QString& source, const QString& target, bool overwrite)
{
    const Resolved s = existingSource(source);
    const Resolved t = targetIn(target);
    copyHostFile(s.host(), t.host(), overwrite);
}

void rename(const QString& source, const QString& target)
{
    const Resolved s = existingSource(source);
    const Resolved t = targetIn(target);
    const QByteArray from = s.host();
    QByteArray to = t.host();
    if (t.allExist()) {
        struct stat a, b;
        if (::lstat(from.constData(), &a) == 0 && ::lstat(to.constData(), &b) == 0
            && a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
            // The target found is the source itself: a change of letter case only.
            to = join(t.parentHost(), hostName(t.names.last()));
            if (to == from) return;
            if (::rename(from.constData(), to.constData()) != 0) fail(errno, t, Target::File);
            return;
        }
        fail(EEXIST);
    }
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return;
    int e = errno;
    if (e == EINVAL || e == ENOSYS) {
        // No atomic no-replace here; the check above already found no target.
        if (::rename(from.constData(), to.constData()) == 0) return;
        e = errno;
    }
    if (e == EXDEV) return moveAcross(from, to);
    fail(e, t, Target::File);
}

void removeFile(const QString& path)
{
    const Resolved r = resolve(path);
    const QByteArray host = r.host();
    struct stat st;
    if (!r.allExist() || !statResolved(r, &st, AT_SYMLINK_NOFOLLOW))
        fail(r.allExist() ? errno : ENOENT, r, Target::File);
    if (S_ISDIR(st.st_mode)) fail(EISDIR);
    // A read-only file is refused, as the classic delete did; callers clear it first.
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) fail(EACCES);
    const int in = heldFolderFd(r.parentHost());   // a selection of many: no path walk each
    if ((in >= 0 ? ::unlinkat(in, r.parts.last().constData(), 0) : ::unlink(host.constData())) != 0)
        fail(errno, r, Target::File);
}

void makeFolder(const QString& path)
{
    const Resolved r = targetIn(path);
    if (::mkdir(r.host().constData(), 0777) != 0) fail(errno, r, Target::Folder);
}

void removeFolder(const QString& path)
{
    const Resolved r = resolve(path);
    if (!r.allExist()) fail(ENOENT, r, Target::Folder);
    if (r.parts.isEmpty()) fail(EBUSY);  // a drive root is not removed
    if (::rmdir(r.host().constData()) != 0) fail(errno, r, Target::Folder);
}

void copyFolderTree(const QString& source, const QString& target)
{
    const Resolved s = resolve(source);
    struct stat st;
    if (!s.allExist() || ::stat(s.host().constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        fail(ENOENT, s, Target::Folder);
    const Resolved t = targetIn(target);
    // A tree copied into itself would grow without end.
    if (inside(s.host(), t.host())) fail(EINVAL);
    int first = 0;
    if (!copyHostTree(s.host(), t.host(), &first)) fail(first ? first : EIO);
}

void copyFolderTree(const QString& source, const QString& target, std::vector<TreeFailure>& failures)
{
    std::vector<std::pair<QByteArray, int>> met;
    struct Collect {
        explicit Collect(std::vector<std::pair<QByteArray, int>>* sink) { collectTreeFailures(sink); }
        ~Collect() { collectTreeFailures(nullptr); }
    } collect(&met);
    try {
        copyFolderTree(source, target);
    } catch (const Error&) {
        for (const auto& [host, code] : met) {
            const QString path = classicPath(host);
            failures.push_back({path.isEmpty() ? decodeLossless(host) : path, code});
        }
        throw;
    }
}

int removeCopyLeftovers(const QString& folder, int graceSeconds)
{
    try {
        const Resolved r = resolve(folder);
        return r.allExist() ? sweepHostLeftovers(r.host(), graceSeconds) : 0;
    } catch (const Error&) {
        return 0;
    }
}

bool openForReading(const QString& path, QFile& file)
{
    QByteArray host;
    try {
        host = hostPath(path);
    } catch (const Error&) {
        return false;
    }
    const int fd = ::open(host.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

void flushToDisk(const QString& path)
{
    const Resolved r = resolve(path);
    if (!r.allExist()) fail(ENOENT, r, Target::Folder);
    if (!syncHost(r.host(), true)) fail(errno);
}

} // namespace platform::fs
