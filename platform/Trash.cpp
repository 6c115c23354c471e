// The freedesktop.org Trash: home trash, trashes at the top of other mounts, .trashinfo
// files written exclusively before the entry is renamed into files/.
#include "platform/Trash.h"
#include "platform/Fs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::trash {

namespace {

QString why(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

Outcome failed(const QString& reason)
{
    Outcome o;
    o.failure = reason;
    return o;
}

QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// A folder of ours to put things in: made with mode 700 when missing; a link, a file or
// another user's folder is refused.
bool ownFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat sb {};
    return ::lstat(path.constData(), &sb) == 0 && S_ISDIR(sb.st_mode) && sb.st_uid == ::geteuid();
}

// Makes each missing folder of an absolute path (the data home may not exist yet).
bool makePath(const QByteArray& path)
{
    struct stat sb {};
    if (::stat(path.constData(), &sb) == 0)
        return S_ISDIR(sb.st_mode);
    if (path.size() > 1 && !makePath(parentOf(path)))
        return false;
    return ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST;
}

// The entry's host path with its folder resolved (the entry itself is not followed: a
// link is trashed as a link).
QByteArray absoluteEntry(const QByteArray& host)
{
    QByteArray name = host;
    while (name.size() > 1 && name.endsWith('/'))
        name.chop(1);
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder = slash <= 0 ? QByteArray("/") : name.left(slash);
    char* real = ::realpath(folder.constData(), nullptr);
    if (!real)
        return {};
    QByteArray out(real);
    ::free(real);
    if (!out.endsWith('/'))
        out += '/';
    return out + name.mid(slash + 1);
}

// The top folder of the mount the folder lies on: the highest folder above it on the
// same device.
QByteArray mountTop(const QByteArray& folder, dev_t device)
{
    QByteArray top = folder;
    while (top != "/") {
        const QByteArray up = parentOf(top);
        struct stat sb {};
        if (::stat(up.constData(), &sb) != 0 || sb.st_dev != device)
            break;
        top = up;
    }
    return top;
}

// "name", then "name.2.ext"-style alternatives: a name of the trash no entry has yet.
QByteArray candidate(const QByteArray& name, int n)
{
    if (n == 1)
        return name;
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArray number = "." + QByteArray::number(n);
    if (dot <= 0)
        return name + number;
    return name.left(dot) + number + name.mid(dot);
}

// The path as a URL path: every byte but the unreserved ones and "/" as %XX, so that any
// host name, UTF-8 or not, survives.
QByteArray percentEncoded(const QByteArray& path)
{
    QByteArray out;
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-'
            || u == '.' || u == '_' || u == '~' || u == '/')
            out += c;
        else
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
    }
    return out;
}

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QByteArray homeTrash()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return QByteArray(data) + "/Trash";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return QByteArray(home) + "/.local/share/Trash";
    return {};
}

QByteArray topdirTrash(const QByteArray& topdir)
{
    const QByteArray base = topdir.endsWith('/') ? topdir : topdir + '/';
    const QByteArray uid = QByteArray::number(::geteuid());
    // The administrator's shared .Trash: only when it is a real sticky folder.
    const QByteArray shared = base + ".Trash";
    struct stat sb {};
    if (::lstat(shared.constData(), &sb) == 0 && S_ISDIR(sb.st_mode) && (sb.st_mode & S_ISVTX)) {
        const QByteArray mine = shared + '/' + uid;
        if (ownFolder(mine))
            return mine;
    }
    const QByteArray own = base + ".Trash-" + uid;
    return ownFolder(own) ? own : QByteArray();
}

Outcome moveIntoTrash(const QByteArray& hostPath, const QByteArray& trashFolder,
                      const QByteArray& pathInInfo, const QDateTime& deletedAt)
{
    const QByteArray files = trashFolder + "/files", info = trashFolder + "/info";
    if (!ownFolder(trashFolder) || !ownFolder(files) || !ownFolder(info))
        return failed(QStringLiteral("the Trash folder %1 cannot be used")
                          .arg(QString::fromLocal8Bit(trashFolder)));
    QByteArray name = hostPath;
    while (name.size() > 1 && name.endsWith('/'))
        name.chop(1);
    name = name.mid(name.lastIndexOf('/') + 1);
    if (name.isEmpty() || name == "." || name == "..")
        return failed(QStringLiteral("it has no name of its own"));

    const QByteArray text = "[Trash Info]\nPath=" + percentEncoded(pathInInfo)
                            + "\nDeletionDate="
                            + deletedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + "\n";
    for (int n = 1; n < 100000; ++n) {
        const QByteArray as = candidate(name, n);
        const QByteArray infoFile = info + '/' + as + ".trashinfo";
        const int fd = ::open(infoFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return failed(why(errno));
        }
        const QByteArray target = files + '/' + as;
        struct stat sb {};
        const bool taken = ::lstat(target.constData(), &sb) == 0;
        const bool written = !taken && writeAll(fd, text) && ::fsync(fd) == 0;
        const int writeError = errno;
        ::close(fd);
        if (taken) {
            // A leftover without its info: that name stays its own.
            ::unlink(infoFile.constData());
            continue;
        }
        if (!written) {
            ::unlink(infoFile.constData());
            return failed(why(writeError));
        }
        if (::rename(hostPath.constData(), target.constData()) != 0) {
            const int e = errno;
            ::unlink(infoFile.constData());
            return failed(e == EXDEV ? QStringLiteral("the Trash is on another file system") : why(e));
        }
        Outcome o;
        o.trashed = true;
        o.trashedAs = target;
        o.infoFile = infoFile;
        return o;
    }
    return failed(QStringLiteral("no free name in the Trash"));
}

Outcome moveHostToTrash(const QByteArray& hostPath)
{
    const QByteArray entry = absoluteEntry(hostPath);
    struct stat sb {};
    if (entry.isEmpty() || ::lstat(entry.constData(), &sb) != 0)
        return failed(why(errno ? errno : ENOENT));
    const dev_t device = sb.st_dev;
    const QDateTime now = QDateTime::currentDateTime();

    const QByteArray home = homeTrash();
    if (!home.isEmpty() && makePath(parentOf(home))) {
        struct stat hb {};
        if (::stat(parentOf(home).constData(), &hb) == 0 && hb.st_dev == device) {
            // The home trash itself, or something in it, is not put into the Trash again.
            if (entry == home || entry.startsWith(home + '/'))
                return failed(QStringLiteral("it is in the Trash already"));
            return moveIntoTrash(entry, home, entry, now);
        }
    }
    // Another file system: the trash at the top of its mount, the path relative to it.
    const QByteArray top = mountTop(parentOf(entry), device);
    const QByteArray trash = topdirTrash(top);
    if (trash.isEmpty())
        return failed(QStringLiteral("its disk has no Trash this user may use"));
    if (entry == trash || entry.startsWith(trash + '/'))
        return failed(QStringLiteral("it is in the Trash already"));
    const QByteArray relative = top == "/" ? entry.mid(1) : entry.mid(top.size() + 1);
    return moveIntoTrash(entry, trash, relative, now);
}

Outcome moveToTrash(const QString& classicPath)
{
    QByteArray host;
    try {
        host = fs::hostPath(classicPath);
    } catch (const Error& e) {
        return failed(e.description());
    }
    return moveHostToTrash(host);
}

} // namespace platform::trash
