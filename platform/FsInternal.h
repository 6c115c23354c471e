#pragma once
// Shared inside the platform layer only: the drive table state, path resolution to host
// bytes and the error helpers the file operations raise through.

#include "platform/Fs.h"

#include <QChar>
#include <cerrno>
#include <QList>
#include <QStringList>
#include <memory>
#include <mutex>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs::detail {

struct Drive {
    QChar letter;        // upper case
    QByteArray root;     // absolute host folder, no trailing "/" except for "/" itself
};

struct State {
    bool loaded = false;
    std::vector<Drive> drives;          // sorted by letter
    QChar current;
    QList<QPair<QChar, QString>> folders; // current folder per drive, classic, on-disk spelling
};

// Every access to the state holds this lock; it is recursive because calls nest.
std::recursive_mutex& lock();
State& state();                        // loads the table on first use
const Drive* findDrive(QChar letter);  // nullptr when absent; caller holds the lock

// A classic path taken apart and matched against the disk.
struct Resolved {
    QChar drive;
    QByteArray root;
    QList<QByteArray> parts;   // host name bytes of each component below the root
    QStringList names;         // the same components as asked for, after folding
    int existing = 0;          // leading components found on disk
    QByteArray host() const;
    QByteArray parentHost() const;
    bool allExist() const { return existing == parts.size(); }
};
// Throws Error("Path not found") for a drive that is not in the table.
Resolved resolve(const QString& classicPath);

// Joins a folder and a name with one "/".
QByteArray join(const QByteArray& folder, const QByteArray& name);
// The on-disk name matching a display name inside a host folder: exact first, else the only
// case-insensitive match; empty when there is none (or several).
QByteArray matchName(const QByteArray& folder, const QString& name);

// The deepest HeldFolder of this thread that classic components names[0..k) on this
// drive root lead to, spelt exactly so, with k < names.size(); null when none.
struct HeldPrefix {
    QByteArray root;
    QStringList names;
    QList<QByteArray> parts;
    QByteArray host;
    int fd = -1;
};
const HeldPrefix* heldPrefix(const QByteArray& root, const QStringList& names);
// An open descriptor of folder when a HeldFolder of this thread holds it, else -1.
int heldFolderFd(const QByteArray& folder);
// stat (flags as fstatat's) of a resolved path, inside a held folder without a path walk.
bool statResolved(const Resolved& r, struct stat* st, int flags);
// Where a TargetFolder of this thread holds folder: true, with *found its match for name
// among the entries the folder held before (empty for none or several).
bool targetFolderMatch(const QByteArray& folder, const QString& name, QByteArray* found);
// A target about to be made: TargetFolders holding folder never match it by case.
void claimTarget(const QByteArray& folder, const QByteArray& name);

// The "*" and "?" match of a folded pattern against at(0) .. at(size - 1): iterative, with
// one back-track point for the last "*". For names as text and as bytes alike.
template <class Pattern, class At>
bool globMatch(const Pattern& p, std::size_t size, At at)
{
    qsizetype pi = 0, starP = -1;
    std::size_t ni = 0, starN = 0;
    while (ni < size) {
        if (pi < p.size() && (p[pi] == u'?' || (p[pi] != u'*' && p[pi] == at(ni)))) {
            ++pi; ++ni;
        } else if (pi < p.size() && p[pi] == u'*') {
            starP = pi++;
            starN = ni;
        } else if (starP >= 0) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*') ++pi;
    return pi == p.size();
}

// wildcardMatch on a pattern and a name that are both folded already.
bool foldedWildcardMatch(const QString& foldedPattern, const QString& foldedName);

// "." and "..", which every listing passes over.
inline bool isSelfOrParent(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};
using Listing = std::unique_ptr<DIR, DirCloser>;

// A listing of the folder held open as dirfd, through a descriptor of its own so that
// dirfd keeps its place for the *at calls; null (errno set) when it cannot be opened.
inline Listing listingOf(int dirfd)
{
    const int fd = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    Listing d(::fdopendir(fd));
    if (!d) {
        const int e = errno;
        ::close(fd);
        errno = e;
    }
    return d;
}

// stat of an entry of the open folder dirfd following links, falling back to the link
// itself when it dangles.
inline bool statEntryAt(int dirfd, const char* name, struct stat* st)
{
    return ::fstatat(dirfd, name, st, 0) == 0 || ::fstatat(dirfd, name, st, AT_SYMLINK_NOFOLLOW) == 0;
}
// Whether an entry the folder read gave with that type is a link; an unknown type asks.
inline bool isLinkAt(int dirfd, const char* name, unsigned char type)
{
    struct stat own;
    return type == DT_LNK
           || (type == DT_UNKNOWN && ::fstatat(dirfd, name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode));
}
int attributesOf(const QByteArray& host, const QByteArray& name, const struct stat& st);
// What the mode bits and the name tell, without the DOS attribute.
int ownAttributes(const QByteArray& name, const struct stat& st);
// The same for entry inside the open folder dfd, read relative to it where the kernel
// can; host is the entry's full path.
int attributesOfAt(int dfd, const char* entry, const QByteArray& host, const QByteArray& name,
                   const struct stat& st);

// Raising errors with the classic wording. For ENOENT the wording depends on what is
// missing: the drive root ("Device unavailable"), a folder on the way ("Path not found")
// or the last component ("File not found").
enum class Target { File, Folder };
[[noreturn]] void fail(int err, const Resolved& where, Target target);
[[noreturn]] void fail(int err);

// Copies one regular file (host paths) through a temporary name in the target folder.
// targetAbsent: the caller knows nothing is at target (it just made the folder).
// durable: the copy's data is on disk before it takes its name (a move's, whose source
// goes next).
void copyHostFile(const QByteArray& source, const QByteArray& target, bool overwrite,
                  bool targetAbsent = false, bool durable = false);
// Copies name inside srcDir to the same name inside dstDir as copyHostFile does without
// overwrite (EEXIST when something is there); throws Error.
void copyNewFileAt(int srcDir, const char* name, int dstDir, bool durable);
// Counts a file moved by a rename, or removed, into this thread's progress.
void countMovedFile();
// Hands on the progress this thread counted and has not reported yet.
void flushCopyProgress();
// This thread's stop and progress, for threads that work for it.
std::function<bool()> threadStopOfThisThread();
CopyProgress copyProgressOfThisThread();
// Copies a tree; collects the first failure instead of stopping. Returns true when clean.
bool copyHostTree(const QByteArray& source, const QByteArray& target, int* firstErrno);
// While sink is set, copyHostTree adds each entry it could not copy (host path, errno).
void collectTreeFailures(std::vector<std::pair<QByteArray, int>>* sink);
// Removes dead copies' temporary files from a host folder.
int sweepHostLeftovers(const QByteArray& folder, int graceSeconds);
// Removes a tree (used after a complete cross-device folder move).
bool removeHostTree(const QByteArray& host);

} // namespace platform::fs::detail

namespace platform::fs::detail {
// The classic path of a host folder, giving it the next free letter when no drive covers
// it (the program folder and the temporary folder must always have a classic form).
QString coverHostFolder(const QByteArray& hostFolder);
// Text from bytes: UTF-8 where valid, other bytes as U+F000 + byte (hostName reverses it);
// unlike displayName it keeps separators and other characters as they are.
QString decodeLossless(const QByteArray& bytes);
// The host folder of the running program.
QByteArray programHostFolder();
// The host temporary folder: TMPDIR, else /tmp.
QByteArray tempHostFolder();
// The folder the temporary folder's drive maps: TMPDIR when it is this user's and no one
// else may write into it, else the private folder of env::privateTempHostFolder (""
// when there is none), never a shared /tmp whose files could be anyone's.
QByteArray tempDriveHostFolder();
// Unescapes the octal escapes of /proc/self/mountinfo fields ("\040" is a blank).
QByteArray unescapeMountField(const QByteArray& field);
} // namespace platform::fs::detail
