// Existence, classic attributes, length and time. Read-only is the owner's write bit,
// hidden a leading "." or the DOS attribute extended attribute (Samba's text form), which
// also holds system and archive.
#include "FsInternal.h"

#include <cctype>
#include <cerrno>
#include <atomic>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform::fs {
namespace detail {

namespace {

constexpr const char* kDosAttrib = "user.DOSATTRIB";
constexpr int kXattrBits = ReadOnly | Hidden | System | Archive;

// getxattrat reads an entry's extended attribute relative to its open folder, sparing
// the walk of the full path for each entry of a large folder. The C library does not
// wrap it yet; kernels before 6.13 answer ENOSYS and the full path is used from then on.
#if defined(__NR_getxattrat)
constexpr long kGetxattrat = __NR_getxattrat;
#elif defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__))
constexpr long kGetxattrat = 464;
#else
constexpr long kGetxattrat = -1;
#endif
std::atomic<bool> noGetxattrat{kGetxattrat < 0};

struct XattrArgs {   // the kernel's struct xattr_args
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
};

int parseDosAttrib(const char* buf, ssize_t n);

// The attribute word of the extended attribute; -1 when the file has none.
int readDosAttrib(const QByteArray& host)
{
    char buf[256];
    return parseDosAttrib(buf, ::getxattr(host.constData(), kDosAttrib, buf, sizeof buf));
}

// The same for name inside the open folder dfd; host is its full path, for the fallback.
int readDosAttribAt(int dfd, const char* name, const QByteArray& host)
{
    char buf[256];
    if (!noGetxattrat.load(std::memory_order_relaxed)) {
        XattrArgs args{reinterpret_cast<std::uintptr_t>(buf), sizeof buf, 0};
        const long n = ::syscall(kGetxattrat, dfd, name, 0, kDosAttrib, &args, sizeof args);
        if (n >= 0 || (errno != ENOSYS && errno != EINVAL && errno != EPERM))
            return parseDosAttrib(buf, ssize_t(n));
        // A kernel without the call says ENOSYS; a sandbox's filter may say EPERM, which an
        // attribute read never means here: ask by the full path instead.
        if (errno != EPERM)
            noGetxattrat.store(true, std::memory_order_relaxed);
    }
    return readDosAttrib(host);
}

int parseDosAttrib(const char* buf, ssize_t n)
{
    if (n <= 0) return -1;
    QByteArray v(buf, n);
    if (!v.startsWith("0x") && !v.startsWith("0X")) return -1;  // binary forms: not ours
    qsizetype end = 2;
    while (end < v.size() && std::isxdigit(static_cast<unsigned char>(v[end]))) ++end;
    bool ok = false;
    const int bits = v.mid(2, end - 2).toInt(&ok, 16);
    return ok ? bits : -1;
}

QByteArray lastName(const Resolved& r)
{
    return r.parts.isEmpty() ? QByteArray() : r.parts.last();
}

} // namespace

int ownAttributes(const QByteArray& name, const struct stat& st)
{
    int a = 0;
    if (S_ISDIR(st.st_mode)) a |= Directory;
    if (!(st.st_mode & S_IWUSR)) a |= ReadOnly;
    if (name.startsWith('.')) a |= Hidden;
    return a;
}

namespace {

// The bits the DOS attribute adds to what the mode and the name tell (none when unread).
int withDosAttrib(int own, int dosAttrib)
{
    return dosAttrib > 0 ? own | (dosAttrib & (Hidden | System | Archive)) : own;
}

} // namespace

int attributesOf(const QByteArray& host, const QByteArray& name, const struct stat& st)
{
    return withDosAttrib(ownAttributes(name, st), readDosAttrib(host));
}

int attributesOfAt(int dfd, const char* entry, const QByteArray& host, const QByteArray& name,
                   const struct stat& st)
{
    return withDosAttrib(ownAttributes(name, st), readDosAttribAt(dfd, entry, host));
}

} // namespace detail

using namespace detail;

namespace {

// Resolves and stats without throwing.
bool lookup(const QString& path, Resolved* r, struct stat* st)
{
    try {
        *r = resolve(path);
    } catch (const Error&) {
        return false;
    }
    // Following links, else the dangling link itself.
    return r->allExist() && (statResolved(*r, st, 0) || statResolved(*r, st, AT_SYMLINK_NOFOLLOW));
}

} // namespace

bool exists(const QString& path)
{
    Resolved r;
    struct stat st;
    return lookup(path, &r, &st);
}

bool isFolder(const QString& path)
{
    Resolved r;
    struct stat st;
    return lookup(path, &r, &st) && S_ISDIR(st.st_mode);
}

bool isLink(const QString& path)
{
    try {
        const Resolved r = resolve(path);
        struct stat st;
        return r.allExist() && statResolved(r, &st, AT_SYMLINK_NOFOLLOW) && S_ISLNK(st.st_mode);
    } catch (const Error&) {
        return false;
    }
}

int attributes(const QString& path)
{
    Resolved r;
    struct stat st;
    if (!lookup(path, &r, &st)) return -1;
    return attributesOf(r.host(), lastName(r), st);
}

std::int64_t fileLength(const QString& path)
{
    Resolved r;
    struct stat st;
    if (!lookup(path, &r, &st)) return -1;
    return st.st_size;
}

QDateTime lastWriteTime(const QString& path)
{
    Resolved r;
    struct stat st;
    if (!lookup(path, &r, &st)) return {};
    return QDateTime::fromMSecsSinceEpoch(std::int64_t(st.st_mtim.tv_sec) * 1000
                                          + st.st_mtim.tv_nsec / 1000000);
}

int linkAttributes(const QString& path)
{
    Resolved r;
    try {
        r = resolve(path);
    } catch (const Error&) {
        return -1;
    }
    struct stat st;
    if (!r.allExist() || !statResolved(r, &st, AT_SYMLINK_NOFOLLOW)) return -1;
    if (!S_ISLNK(st.st_mode)) return attributes(path);
    // A link's mode is always open and it cannot carry the extended attribute: only a
    // leading "." hides it.
    return lastName(r).startsWith('.') ? Hidden : 0;
}

void setAttributes(const QString& path, int attrs)
{
    const Resolved r = resolve(path);
    const QByteArray host = r.host();
    struct stat st;
    if (r.allExist() && statResolved(r, &st, AT_SYMLINK_NOFOLLOW) && S_ISLNK(st.st_mode)) {
        // Nothing is set through a link: what it points to is not the entry named. A link
        // has no attributes of its own here (see linkAttributes), so only none can be had.
        const int own = lastName(r).startsWith('.') ? Hidden : 0;
        if ((attrs & (ReadOnly | Hidden | System | Archive)) & ~own) fail(EPERM);
        return;
    }
    if (!r.allExist() || ::stat(host.constData(), &st) != 0)
        fail(r.allExist() ? errno : ENOENT, r, Target::File);

    const bool wantReadOnly = attrs & ReadOnly;
    // Clearing read-only comes first: the extended attribute needs a writable file.
    if (!wantReadOnly && !(st.st_mode & S_IWUSR)
        && ::chmod(host.constData(), (st.st_mode & 07777) | S_IWUSR) != 0)
        fail(errno);

    // A leading "." hides by itself; clearing Hidden on such a name clears only the
    // extended attribute's bit, so removing such a file's attributes still works.
    int wanted = attrs & (Hidden | System | Archive);
    if (lastName(r).startsWith('.')) wanted &= ~Hidden;
    const int old = readDosAttrib(host);
    if (old >= 0 || wanted != 0) {
        int value = (old >= 0 ? old & ~kXattrBits : 0) | wanted;
        if (S_ISDIR(st.st_mode)) value |= Directory;
        if (wantReadOnly) value |= ReadOnly;
        if (value != old) {
            const QByteArray text = "0x" + QByteArray::number(value, 16);
            if (::setxattr(host.constData(), kDosAttrib, text.constData(), text.size(), 0) != 0)
                fail(errno);
        }
    }

    if (wantReadOnly && ::chmod(host.constData(), (st.st_mode & 07777) & ~0222) != 0)
        fail(errno);
}

} // namespace platform::fs
