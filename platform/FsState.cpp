// The drive table and the current drive and folders, process state kept by the layer.
#include "FsInternal.h"
#include "platform/Env.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {
namespace detail {

// Keeps the drives sorted by letter, the current drive and one remembered folder per drive, for
// the whole process. The first use of state() loads the table from the environment or, failing
// that, from the mounted file systems; install() replaces everything at once. Folders the program
// needs but no drive covers get a drive of their own. The mutex is recursive because loading, path
// conversion and the accessors call one another while holding it.
std::recursive_mutex& lock()
{
    static std::recursive_mutex m;
    return m;
}

namespace {

State g_state;

// A root that cannot be resolved keeps its text without trailing slashes, so a drive whose folder
// is absent stays in the table.
QByteArray normalizeRoot(QByteArray root)
{
    while (root.size() > 1 && root.endsWith('/')) root.chop(1);
    char buf[PATH_MAX];
    if (::realpath(root.constData(), buf)) return QByteArray(buf);
    return root;
}

bool covers(const QByteArray& root, const QByteArray& host)
{
    // "/" needs its own case: the test below would look for a second slash right after it.
    if (root == "/") return host.startsWith('/');
    // Compares whole names: /mnt covers /mnt/a but not /mntx. The index is in range because host
    // is longer than root by then.
    return host == root || (host.startsWith(root) && host[root.size()] == '/');
}

void sortDrives(State& s)
{
    std::sort(s.drives.begin(), s.drives.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
}

// Relies on the sorted order, where the last drive has the highest letter. After Z it looks for a
// gap from C on: C, D, Z gives E. A null QChar means none is free.
QChar nextFreeLetter(const State& s)
{
    const char16_t last = s.drives.empty() ? u'B' : s.drives.back().letter.unicode();
    if (last < u'Z') return QChar(char16_t(last + 1));
    for (char16_t c = u'C'; c <= u'Z'; ++c)
        if (std::none_of(s.drives.begin(), s.drives.end(),
                         [&](const Drive& d) { return d.letter == QChar(c); }))
            return QChar(c);
    return {};
}

// C: is the root; mounts under /media, /run/media and /mnt follow from D: in this order
// of the three folders, each group by mount point, so the letters stay put between runs.
std::vector<Drive> defaultDrives()
{
    std::vector<Drive> drives{{QChar(u'C'), "/"}};
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    QList<QByteArray> points;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 5) continue;
            const QByteArray point = unescapeMountField(fields[4]);
            // A point mounted over more than once is listed several times but gets one letter.
            if (!points.contains(point)) points.append(point);
        }
    }
    const QByteArray groups[] = {"/media", "/run/media", "/mnt"};
    char16_t letter = u'D';
    for (const QByteArray& g : groups) {
        QList<QByteArray> in;
        for (const QByteArray& p : points)
            if (covers(g, p)) in.append(p);
        std::sort(in.begin(), in.end());
        for (const QByteArray& p : in) {
            // Mounts left over after Z get no drive.
            if (letter > u'Z') break;
            drives.push_back({QChar(letter++), p});
        }
    }
    return drives;
}

// Malformed items are skipped, and a later item replaces an earlier one for the same letter:
// c:=/srv/a;C=/srv/b leaves only C: at /srv/b.
std::vector<Drive> parseDrives(const QString& spec)
{
    std::vector<Drive> drives;
    for (const QString& item : spec.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(u'=');
        // Skips an item with no "=" (-1) as well as one with nothing before it (0).
        if (eq < 1) continue;
        QString letter = item.left(eq).trimmed();
        if (letter.endsWith(u':')) letter.chop(1);
        const QByteArray root = item.mid(eq + 1).trimmed().toUtf8();
        if (letter.size() != 1 || !letter[0].isLetter() || !root.startsWith('/')) continue;
        const QChar l = letter[0].toUpper();
        drives.erase(std::remove_if(drives.begin(), drives.end(),
                                    [&](const Drive& d) { return d.letter == l; }),
                     drives.end());
        drives.push_back({l, normalizeRoot(root)});
    }
    return drives;
}

void install(std::vector<Drive> drives, bool currentFromCwd)
{
    State& s = g_state;
    s.drives = std::move(drives);
    sortDrives(s);
    // Must be set before coverHostFolder: that calls classicPath, which calls state(), which would
    // otherwise start loading again. The sort comes earlier too, as nextFreeLetter needs it.
    s.loaded = true;
    s.folders.clear();
    coverHostFolder(programHostFolder());
    coverHostFolder(tempDriveHostFolder());
    // Chosen after the two calls above, since they may add drives.
    s.current = s.drives.empty() ? QChar() : s.drives.front().letter;
    if (currentFromCwd) {
        char buf[PATH_MAX];
        if (::getcwd(buf, sizeof buf)) {
            // If no drive covers the working folder, the first drive stays current.
            const QString here = classicPath(QByteArray(buf));
            if (!here.isEmpty()) {
                s.current = here[0];
                s.folders.append({here[0], here});
            }
        }
    }
}

} // namespace

// Takes no lock for its check, so callers hold lock(). References and pointers into the table last
// only until the drives change.
State& state()
{
    if (!g_state.loaded) loadDriveTable();
    return g_state;
}

const Drive* findDrive(QChar letter)
{
    const QChar l = letter.toUpper();
    for (const Drive& d : state().drives)
        if (d.letter == l) return &d;
    return nullptr;
}

QByteArray programHostFolder()
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink writes no terminating NUL, so the length comes from n.
    QByteArray exe(buf, n);
    const qsizetype slash = exe.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : exe.left(slash);
}

QByteArray tempHostFolder()
{
    const char* t = std::getenv("TMPDIR");
    if (t && *t == '/') return normalizeRoot(t);
    return "/tmp";
}

// Uses TMPDIR only if it is an existing folder owned by the effective user and not writable by
// group or others: mode 0700 passes, 1777 falls through to the private folder. tempHostFolder
// makes no such checks.
QByteArray tempDriveHostFolder()
{
    const char* t = std::getenv("TMPDIR");
    struct stat sb {};
    if (t && *t == '/' && ::stat(t, &sb) == 0 && S_ISDIR(sb.st_mode) && sb.st_uid == ::geteuid()
        && (sb.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return normalizeRoot(t);
    return env::privateTempHostFolder();
}

// Returns the classic path of the folder, adding a drive rooted there if none covers it. The
// result is null for an empty or relative path, or when no letter is free.
QString coverHostFolder(const QByteArray& hostFolder)
{
    std::lock_guard g(lock());
    if (hostFolder.isEmpty() || !hostFolder.startsWith('/')) return {};
    // Resolved first, so that a path through a link is compared in the same form as the normalized
    // roots.
    const QByteArray host = normalizeRoot(hostFolder);
    QString classic = classicPath(host);
    if (!classic.isEmpty()) return classic;
    State& s = g_state;
    const QChar l = nextFreeLetter(s);
    if (l.isNull()) return {};
    s.drives.push_back({l, host});
    sortDrives(s);
    return classicPath(host);
}

// The kernel writes blanks and some other characters as a backslash and three octal digits:
// My\040Disk becomes My Disk, octal 040 being 32.
QByteArray unescapeMountField(const QByteArray& f)
{
    QByteArray out;
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f[i] == '\\' && i + 3 < f.size()) {
            bool ok = false;
            const int v = f.mid(i + 1, 3).toInt(&ok, 8);
            // Skips the three digits; the loop's own step passes the backslash.
            if (ok) { out += char(v); i += 3; continue; }
        }
        out += f[i];
    }
    return out;
}

} // namespace detail

using namespace detail;

void loadDriveTable()
{
    std::lock_guard g(lock());
    const QString spec = qEnvironmentVariable("VANDOR_DRIVES");
    std::vector<Drive> drives = spec.trimmed().isEmpty() ? std::vector<Drive>() : parseDrives(spec);
    // A spec without one valid item falls back to the defaults, just as a blank one does.
    if (drives.empty()) drives = defaultDrives();
    install(std::move(drives), true);
}

// Unlike loading, this has no fallback to the mounted drives and ignores the working folder; the
// remembered folders are forgotten.
void setDriveTable(const QString& spec)
{
    std::lock_guard g(lock());
    install(parseDrives(spec), false);
}

QString driveLetters()
{
    std::lock_guard g(lock());
    QString out;
    for (const Drive& d : state().drives) out += d.letter;
    return out;
}

QByteArray driveRoot(QChar letter)
{
    std::lock_guard g(lock());
    const Drive* d = findDrive(letter);
    return d ? d->root : QByteArray();
}

QChar currentDrive()
{
    std::lock_guard g(lock());
    return state().current;
}

QString currentFolder(QChar drive)
{
    std::lock_guard g(lock());
    const QChar l = drive.toUpper();
    if (!findDrive(l)) return {};
    for (const auto& [letter, folder] : state().folders)
        if (letter == l) return folder;
    // A drive with no folder remembered yet is at its root.
    return QString(l) + QStringLiteral(":\\");
}

QString currentFolder()
{
    std::lock_guard g(lock());
    return currentFolder(state().current);
}

void setCurrentDrive(QChar drive)
{
    std::lock_guard g(lock());
    if (!findDrive(drive))
        throw Error(ENOMEDIUM, errorDescription(ENOMEDIUM));
    state().current = drive.toUpper();
}

// Also makes the path's drive current. The checks come first, so a failure leaves the state as it
// was.
void setCurrentFolder(const QString& path)
{
    std::lock_guard g(lock());
    const Resolved r = resolve(path);
    struct stat st;
    if (::stat(r.host().constData(), &st) != 0) fail(errno, r, Target::Folder);
    if (!S_ISDIR(st.st_mode)) fail(ENOTDIR, r, Target::Folder);
    QString folder = QString(r.drive) + QStringLiteral(":\\");
    QStringList names;
    for (const QByteArray& p : r.parts) names.append(displayName(p));
    folder += names.join(u'\\');
    State& s = state();
    // Replaces the drive's entry if there is one, since currentFolder returns the first it finds.
    for (auto& entry : s.folders)
        if (entry.first == r.drive) { entry.second = folder; s.current = r.drive; return; }
    s.folders.append({r.drive, folder});
    s.current = r.drive;
}

} // namespace platform::fs
