// Classic paths <-> host paths through the drive table, with case-insensitive look-up.
#include "FsInternal.h"

#include <QStringList>
#include <cerrno>

namespace platform::fs {
namespace detail {

namespace {

// Turns a classic path into a drive root plus a list of host names, and a host path back into a
// classic one. A classic path is split into names, folded onto its drive's current folder when
// relative, then matched on disk name by name until one is missing. The way back looks at the text
// alone and picks the drive with the deepest root. The drive table is read under lock(), which is
// recursive because these functions call others that take it too.
QStringList splitClassic(const QString& s)
{
    QStringList out;
    qsizetype start = 0;
    // The loop runs one step past the end so that the last name is closed as by a separator; empty
    // names are dropped, so A\\B/ gives A and B.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == u'\\' || s[i] == u'/') {
            if (i > start) out.append(s.mid(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// Changes parts in place. A ".." with nothing left to drop is ignored, so a path cannot climb
// above its drive root: A, B folded with .., C gives A, C.
void fold(QStringList& parts, const QStringList& more)
{
    for (const QString& p : more) {
        if (p == u".") continue;
        if (p == u"..") {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts.append(p);
    }
}

} // namespace

QByteArray Resolved::host() const
{
    QByteArray out = root;
    for (const QByteArray& p : parts) out = join(out, p);
    return out;
}

// With one part or none this is the drive root itself.
QByteArray Resolved::parentHost() const
{
    QByteArray out = root;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) out = join(out, parts[i]);
    return out;
}

Resolved resolve(const QString& classic)
{
    // Held to the end, since d points into the drive table.
    std::lock_guard g(lock());
    Resolved r;
    QString rest = classic;
    r.drive = state().current;
    if (classic.size() >= 2 && classic[1] == u':' && classic[0].isLetter()) {
        r.drive = classic[0].toUpper();
        rest = classic.mid(2);
    }
    const Drive* d = findDrive(r.drive);
    if (!d) throw Error(ENOENT, QStringLiteral("Path not found"), Error::Category::PathNotFound);
    r.root = d->root;

    QStringList names;
    // A drive letter without a slash is relative to that drive's own folder: with D:\Work current
    // there, D:notes gives Work, notes. The mid(2) cuts off the "D:".
    if (!rest.startsWith(u'\\') && !rest.startsWith(u'/'))
        fold(names, splitClassic(currentFolder(r.drive).mid(2)));
    fold(names, splitClassic(rest));
    // A NUL (held as its escape) cannot be part of a host name: the system would read the
    // name only up to it and act on another file.
    for (const QString& name : names)
        if (name.contains(QChar(char16_t(0xF000))))
            throw Error(EINVAL, QStringLiteral("Bad file name or number"), Error::Category::BadName);
    r.names = names;

    QByteArray folder = r.root;
    bool onDisk = true;
    qsizetype from = 0;
    // Inside a folder the command holds, its components were found once already.
    if (const HeldPrefix* h = heldPrefix(r.root, names)) {
        r.parts = h->parts;
        r.existing = int(h->parts.size());
        folder = h->host;
        from = h->names.size();
    }
    // After the first name not found the disk is no longer searched, and the rest go through
    // hostName. So existing counts leading names only: for C:\a\b\c with just a on disk it is 1.
    for (qsizetype i = from; i < names.size(); ++i) {
        const QString& name = names[i];
        QByteArray part;
        if (onDisk) {
            part = matchName(folder, name);
            onDisk = !part.isEmpty();
        }
        if (onDisk) {
            ++r.existing;
        } else {
            part = hostName(name);
        }
        r.parts.append(part);
        folder = join(folder, part);
    }
    return r;
}

void fail(int err)
{
    throw Error(err, errorDescription(err));
}

// Refines "not there" errors, in order: an unreachable drive root becomes ENOMEDIUM, a missing
// parent "Path not found", and only a missing last name under Target::File "File not found".
// Because err is passed by value, the stat calls here may overwrite errno.
void fail(int err, const Resolved& where, Target target)
{
    if (err == ENOENT || err == ENOTDIR) {
        struct stat st;
        if (::stat(where.root.constData(), &st) != 0)
            throw Error(ENOMEDIUM, errorDescription(ENOMEDIUM));
        const bool parentThere = ::stat(where.parentHost().constData(), &st) == 0
                                 && S_ISDIR(st.st_mode);
        if (target == Target::Folder || !parentThere)
            throw Error(err, QStringLiteral("Path not found"), Error::Category::PathNotFound);
        throw Error(err, QStringLiteral("File not found"), Error::Category::NotFound);
    }
    fail(err);
}

} // namespace detail

using namespace detail;

QByteArray hostPath(const QString& classic)
{
    return resolve(classic).host();
}

// Returns a null string for a relative path, one holding a NUL, or one under no drive. The disk is
// not consulted, so links stay as written and ".." simply drops the name before it.
QString classicPath(const QByteArray& host)
{
    if (!host.startsWith('/') || host.contains('\0')) return {};
    QList<QByteArray> parts;
    for (const QByteArray& p : host.split('/')) {
        if (p.isEmpty() || p == ".") continue;
        if (p == "..") {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts.append(p);
    }
    std::lock_guard g(lock());
    const Drive* best = nullptr;
    qsizetype bestDepth = -1;
    for (const Drive& d : state().drives) {
        QList<QByteArray> rootParts = d.root.split('/');
        rootParts.removeAll(QByteArray());
        // The size check keeps std::equal from reading past parts. Starting bestDepth at -1 lets a
        // root of "/" (no parts) match, while deeper roots win: with C: at / and D: at /media/usb,
        // /media/usb/a becomes D:\a.
        if (rootParts.size() > parts.size() || rootParts.size() <= bestDepth) continue;
        if (std::equal(rootParts.begin(), rootParts.end(), parts.begin())) {
            best = &d;
            bestDepth = rootParts.size();
        }
    }
    if (!best) return {};
    QStringList names;
    for (qsizetype i = bestDepth; i < parts.size(); ++i) names.append(displayName(parts[i]));
    return QString(best->letter) + QStringLiteral(":\\") + names.join(u'\\');
}

QString canonicalSpelling(const QString& classic)
{
    const Resolved r = resolve(classic);
    QStringList names;
    // Built from the names found on disk, not those typed, so letter case follows the disk.
    for (const QByteArray& p : r.parts) names.append(displayName(p));
    return QString(r.drive) + QStringLiteral(":\\") + names.join(u'\\');
}

} // namespace platform::fs
