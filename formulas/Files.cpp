#include "Files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace formulon {

namespace {

bool StatOf(const FilePath& path, struct stat& st)
{
    return !path.Bytes.isEmpty() && ::stat(path.Bytes.constData(), &st) == 0;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes an entry under a hidden name of our own in a folder: make(name) tries one name and
// fails with EEXIST when it is taken. The name made, or empty when none could be.
template <class Make>
QByteArray MakeUnderHiddenName(const QByteArray& folder, Make make)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "/.formulon-%08x.tmp", random());
        const QByteArray name = (folder == "/" ? QByteArray() : folder) + suffix;
        if (make(name))
            return name;
        if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace

FileKind KindOf(const FilePath& path)
{
    struct stat st;
    if (!StatOf(path, st))
        return FileKind::Missing;
    if (S_ISREG(st.st_mode))
        return FileKind::Regular;
    return S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Special;
}

bool SameFile(const FilePath& a, const FilePath& b)
{
    struct stat sa, sb;
    return StatOf(a, sa) && StatOf(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int OpenRegularForReading(const FilePath& path)
{
    if (path.Bytes.isEmpty())
        return -1;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.Bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FileReplacement::FileReplacement(const FilePath& target) : Target(target.Bytes)
{
    // Replacing a link would turn it into a plain file; the file it names is meant.
    if (char* real = ::realpath(Target.constData(), nullptr)) {
        Target = real;
        std::free(real);
    }
    Folder = FolderOf(Target);
}

FileReplacement::~FileReplacement() { Discard(); }

bool FileReplacement::Open()
{
    Failed = false;
    if (Target.isEmpty() || Target.endsWith('/'))
        return false;
    struct stat st;
    const bool exists = ::lstat(Target.constData(), &st) == 0;
    if (exists && (!S_ISREG(st.st_mode) || ::access(Target.constData(), W_OK) != 0))
        return false;  // a read-only file stays as it is, as it would for a plain write

    Fd = ::open(Folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    Unnamed = Fd >= 0;
    if (!Unnamed) {
        // File systems without unnamed files: a hidden name of our own beside the target.
        TempName = MakeUnderHiddenName(Folder, [this](const QByteArray& name) {
            Fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return Fd >= 0;
        });
        if (Fd < 0)
            return false;
    }
    if (exists) {
        // The new version keeps the old one's owner where allowed, and its permissions.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
            (void)::fchown(Fd, st.st_uid, st.st_gid);
        ::fchmod(Fd, st.st_mode & 07777);
    }
    return true;
}

void FileReplacement::Write(const char* data, size_t size)
{
    if (Fd < 0 || Failed)
        return;
    if (!WriteAll(Fd, data, size))
        Failed = true;
}

bool FileReplacement::Commit()
{
    if (Fd < 0 || Failed || ::fdatasync(Fd) != 0) {
        Discard();
        return false;
    }
    bool placed = false;
    if (Unnamed) {
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", Fd);
        // Straight under the final name when there is none yet; otherwise under a
        // temporary name that is then renamed over the old file in one step.
        if (::linkat(AT_FDCWD, self, AT_FDCWD, Target.constData(), AT_SYMLINK_FOLLOW) == 0) {
            placed = true;
        } else if (errno == EEXIST) {
            TempName = MakeUnderHiddenName(Folder, [&self](const QByteArray& name) {
                return ::linkat(AT_FDCWD, self, AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
            });
        }
    }
    if (!placed && !TempName.isEmpty() && ::rename(TempName.constData(), Target.constData()) == 0) {
        TempName.clear();
        placed = true;
    }
    Discard();
    return placed;
}

void FileReplacement::Discard()
{
    if (Fd >= 0) {
        ::close(Fd);
        Fd = -1;
    }
    if (!TempName.isEmpty()) {
        ::unlink(TempName.constData());
        TempName.clear();
    }
}

} // namespace formulon
