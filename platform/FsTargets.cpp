// Folders a command works in: found once for all the names inside them; and, for the one
// it fills, names looked up exactly, else among what the folder held before the command,
// never among what the command has made since.
#include "FsInternal.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform::fs {

struct HeldFolder::Index : detail::HeldPrefix {
    bool target = false;
    bool listed = false;
    QHash<QString, QList<QByteArray>> before;   // case-folded display name -> host names
    QSet<QByteArray> made;

    void list()
    {
        listed = true;
        const detail::Listing d = detail::listingOf(fd);
        if (!d) return;
        while (dirent* e = ::readdir(d.get())) {
            if (detail::isSelfOrParent(e->d_name)) continue;
            const QByteArray entry(e->d_name);
            before[displayName(entry).toCaseFolded()].append(entry);
        }
    }
};

namespace {
// Innermost last; a command seldom holds more than two.
thread_local std::vector<HeldFolder::Index*> held;
} // namespace

HeldFolder::HeldFolder(const QString& classicFolder) : HeldFolder(classicFolder, false) {}

// A folder that is missing or cannot be opened is no error here: nothing is pushed onto held, and
// look-ups take their ordinary way.
HeldFolder::HeldFolder(const QString& classicFolder, bool target)
{
    try {
        const detail::Resolved r = detail::resolve(classicFolder);
        if (!r.allExist()) return;
        const int fd = ::open(r.host().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        index_ = new Index;
        index_->root = r.root;
        index_->names = r.names;
        index_->parts = r.parts;
        index_->host = r.host();
        index_->fd = fd;
        index_->target = target;
        held.push_back(index_);
    } catch (const Error&) {
    }
}

// Searches for its own entry, so holders need not end in reverse order. It must run on the thread
// that constructed the object, as held is per thread.
HeldFolder::~HeldFolder()
{
    if (!index_) return;
    held.erase(std::find(held.begin(), held.end(), index_));
    ::close(index_->fd);
    delete index_;
}

namespace detail {

// Finds the deepest held folder strictly above names: with \A and \A\B held, A, B, C gets \A\B,
// while A, B itself gets \A. The comparison is case-sensitive, so a different spelling just means
// a normal look-up.
const HeldPrefix* heldPrefix(const QByteArray& root, const QStringList& names)
{
    const HeldPrefix* best = nullptr;
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        const HeldPrefix& h = **it;
        if (h.names.size() >= names.size() || h.root != root) continue;
        if ((!best || h.names.size() > best->names.size())
            && std::equal(h.names.begin(), h.names.end(), names.begin()))
            best = &h;
    }
    return best;
}

// The descriptor still belongs to the HeldFolder and must not be closed by the caller; -1 means
// the folder is not held.
int heldFolderFd(const QByteArray& folder)
{
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if ((*it)->host == folder) return (*it)->fd;
    return -1;
}

// Uses the held parent's descriptor when there is one, which saves walking the whole path again. A
// bare root has no last part and goes by its full path. On false, errno tells why.
bool statResolved(const Resolved& r, struct stat* st, int flags)
{
    const int in = r.parts.isEmpty() ? -1 : heldFolderFd(r.parentHost());
    if (in >= 0) return ::fstatat(in, r.parts.last().constData(), st, flags) == 0;
    return ::fstatat(AT_FDCWD, r.host().constData(), st, flags) == 0;
}

// True means the question is settled, with an empty found for no usable match; false means the
// folder is no held target and the caller has to look for itself.
bool targetFolderMatch(const QByteArray& folder, const QString& name, QByteArray* found)
{
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        HeldFolder::Index& x = **it;
        if (!x.target || x.host != folder) continue;
        if (!x.listed) x.list();
        found->clear();
        const auto same = x.before.constFind(name.toCaseFolded());
        if (same == x.before.constEnd()) return true;
        int count = 0;
        for (const QByteArray& h : *same) {
            struct stat st;
            // Skips names made by this command and those gone since the listing. If a.txt and
            // A.TXT were both there, A.txt matches neither, but once one is deleted the other is
            // found. Links are not followed, so a dangling one still counts as present.
            if (x.made.contains(h) || ::fstatat(x.fd, h.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            *found = h;
            ++count;
        }
        // Several spellings that differ only in case: none of them is chosen by guess.
        if (count != 1) found->clear();
        return true;
    }
    return false;
}

// Tells every held target on this folder that name is the command's own work, so that
// targetFolderMatch does not offer it as something that was there before.
void claimTarget(const QByteArray& folder, const QByteArray& name)
{
    for (HeldFolder::Index* x : held)
        if (x->target && x->host == folder) x->made.insert(name);
}

} // namespace detail
} // namespace platform::fs
