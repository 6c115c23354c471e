// Drive queries: free and total bytes, the drive type from the mount, volume labels.
#include "FsInternal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace platform::fs {

using namespace detail;

namespace {

// Answers questions about a drive letter by turning it into a host folder and asking the kernel
// about that folder. Every query starts with rootReady, which finds the folder and checks it. The
// byte counts then go straight to statvfs, while the type and the label first need mountOf to find
// the file system and device number behind the folder. No state is kept here between calls, so
// each answer is as fresh as the mount table at that moment.
struct Mount {
    QByteArray point;
    QByteArray fsType;
    QByteArray source;
    unsigned major = 0, minor = 0;
};

// The mount holding a host folder: the longest mount point that covers it.
bool mountOf(const QByteArray& host, Mount* out)
{
    char buf[PATH_MAX];
    // Links are resolved first because mount points are compared as plain text: a root reached
    // through a link would otherwise match the mount holding the link, not its target.
    if (!::realpath(host.constData(), buf)) return false;
    const QByteArray path(buf);
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    bool found = false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 5 || dash < 0 || dash + 2 >= fields.size()) continue;
        const QByteArray point = unescapeMountField(fields[4]);
        // The byte after the prefix must be "/", so "/mnt/a" covers "/mnt/a/b" but not "/mnt/ab".
        // Equality is tested before, so that index stays inside path.
        const bool inside = point == "/" || path == point
                            || (path.startsWith(point) && path[point.size()] == '/');
        // Later lines mount over earlier ones at the same point.
        if (!inside || (found && point.size() < out->point.size())) continue;
        out->point = point;
        // A varying number of optional fields precedes the "-", so type and source are counted
        // from it, not from the line's start.
        out->fsType = fields[dash + 1];
        out->source = unescapeMountField(fields[dash + 2]);
        const QList<QByteArray> mm = fields[2].split(':');
        out->major = mm.value(0).toUInt();
        out->minor = mm.value(1).toUInt();
        found = true;
    }
    return found;
}

// False for a letter without a root and for a root that is missing or not a folder; *root is
// overwritten either way.
bool rootReady(QChar drive, QByteArray* root)
{
    *root = driveRoot(drive);
    struct stat st;
    return !root->isEmpty() && ::stat(root->constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRemovable(unsigned major, unsigned minor)
{
    const QString dev = QStringLiteral("/sys/dev/block/%1:%2").arg(major).arg(minor);
    // The link resolves to the real device folder, where a partition lies inside its disk's
    // folder; the step up below relies on that.
    QString dir = QFileInfo(dev).canonicalFilePath();
    if (dir.isEmpty()) return false;
    // A partition carries the flag on its whole disk, one folder up.
    if (QFile::exists(dir + QStringLiteral("/partition"))) dir = QFileInfo(dir).path();
    QFile f(dir + QStringLiteral("/removable"));
    return f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "1";
}

} // namespace

std::int64_t freeBytes(QChar drive)
{
    QByteArray root;
    struct statvfs v;
    if (!rootReady(drive, &root) || ::statvfs(root.constData(), &v) != 0) return -1;
    // f_bavail leaves out blocks reserved for root, and both counts are in units of f_frsize: 1000
    // blocks of 4096 give 4096000. Zero means full; only -1 means failure.
    return std::int64_t(v.f_bavail) * std::int64_t(v.f_frsize);
}

std::int64_t totalBytes(QChar drive)
{
    QByteArray root;
    struct statvfs v;
    if (!rootReady(drive, &root) || ::statvfs(root.constData(), &v) != 0) return -1;
    return std::int64_t(v.f_blocks) * std::int64_t(v.f_frsize);
}

int driveType(QChar drive)
{
    QByteArray root;
    if (!rootReady(drive, &root)) return DriveNoRoot;
    Mount m;
    if (!mountOf(root, &m)) return DriveUnknown;
    const QByteArray t = m.fsType;
    // The file system decides before the device does, so a disc in a removable drive is still a
    // CD-ROM.
    if (t == "iso9660" || t == "udf") return DriveCdRom;
    static const char* const remote[] = {
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p", "afs", "ceph",
        "glusterfs", "fuse.glusterfs", "davfs", "fuse.davfs2", "ncpfs", "coda", "lustre",
        "fuse.rclone", "fuse.s3fs", "fuse.gvfsd-fuse"};
    for (const char* r : remote)
        if (t == r) return DriveRemote;
    if (t == "tmpfs" || t == "ramfs") return DriveRamDisk;
    // Major 0 marks a mount without a block device of its own, so there is no flag to look up.
    if (m.major != 0 && isRemovable(m.major, m.minor)) return DriveRemovable;
    return DriveFixed;
}

QString volumeLabel(QChar drive)
{
    QByteArray root;
    Mount m;
    if (!rootReady(drive, &root) || !mountOf(root, &m) || m.major == 0) return {};
    const dev_t dev = makedev(m.major, m.minor);
    DIR* d = ::opendir("/dev/disk/by-label");
    if (!d) return {};
    QString label;
    while (dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name.startsWith('.')) continue;
        struct stat st;
        // stat follows the link to the device node, whose st_rdev is comparable with the mount's
        // number.
        if (::stat(("/dev/disk/by-label/" + name).constData(), &st) != 0) continue;
        if (S_ISBLK(st.st_mode) && st.st_rdev == dev) {
            // udev escapes blanks and other bytes as \xHH.
            QByteArray raw;
            for (qsizetype i = 0; i < name.size(); ++i) {
                if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
                    bool ok = false;
                    const int v = name.mid(i + 2, 2).toInt(&ok, 16);
                    // For "A\x20B", i is 1, "20" gives a blank, and i moves to the last digit
                    // before the loop steps on. Without valid hex digits the backslash is kept as
                    // it is.
                    if (ok) { raw += char(v); i += 3; continue; }
                }
                raw += name[i];
            }
            label = QString::fromUtf8(raw);
            break;
        }
    }
    ::closedir(d);
    return label;
}

// Always throws: ENODEV when the drive is not ready, otherwise EPERM.
void setVolumeLabel(QChar drive, const QString&)
{
    QByteArray root;
    if (!rootReady(drive, &root)) throw Error(ENODEV, errorDescription(ENODEV));
    throw Error(EPERM, QStringLiteral("Volume labels cannot be changed on this system"));
}

} // namespace platform::fs
