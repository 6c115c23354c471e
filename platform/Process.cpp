// Starting programs without a shell; the desktop's open (xdg-open) and print (lp).
#include "platform/Process.h"
#include "ProcessInternal.h"
#include "FsInternal.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::process {

namespace fsd = platform::fs::detail;

namespace {

bool isProgram(const QByteArray& host)
{
    struct stat st;
    return ::stat(host.constData(), &st) == 0 && S_ISREG(st.st_mode)
           && ::access(host.constData(), X_OK) == 0;
}

QList<QByteArray> pathFolders()
{
    QList<QByteArray> out;
    for (const QByteArray& p : qgetenv("PATH").split(':'))
        if (p.startsWith('/')) out.append(p);
    return out;
}

QByteArray currentHostFolder()
{
    try {
        return fs::hostPath(fs::currentFolder());
    } catch (const Error&) {
        return {};
    }
}

bool hasFolder(const QString& name)
{
    return name.contains(u'\\') || name.contains(u'/') || name.contains(u':');
}

// The host file of a program name, empty when not found.
QByteArray locate(const QString& name)
{
    if (name.isEmpty()) return {};
    if (hasFolder(name)) {
        try {
            const fsd::Resolved r = fsd::resolve(name);
            if (r.allExist() && isProgram(r.host())) return r.host();
        } catch (const Error&) {
        }
        // A host path (as findProgram gives for programs outside every drive).
        const QByteArray raw = fs::hostName(name);
        return name.startsWith(u'/') && isProgram(raw) ? raw : QByteArray();
    }
    // Never the current folder: a program of the browsed folder named like a system tool
    // must not run in its place. .\ls runs it on purpose.
    const QList<QByteArray> folders = pathFolders();
    const QByteArray exact = fs::hostName(name);
    for (const QByteArray& f : folders)
        if (isProgram(fsd::join(f, exact))) return fsd::join(f, exact);
    for (const QByteArray& f : folders) {
        DIR* d = ::opendir(f.constData());
        if (!d) continue;
        QByteArray found;
        while (dirent* e = ::readdir(d)) {
            const QByteArray entry(e->d_name);
            if (fs::displayName(entry).compare(name, Qt::CaseInsensitive) == 0
                && isProgram(fsd::join(f, entry))) {
                found = fsd::join(f, entry);
                break;
            }
        }
        ::closedir(d);
        if (!found.isEmpty()) return found;
    }
    return {};
}

// Arguments that are full classic paths on a drive of the table reach the program as host
// paths; every other argument goes as its bytes.
QByteArray argumentBytes(const QString& a)
{
    if (a.size() >= 3 && a[0].isLetter() && a[1] == u':' && (a[2] == u'\\' || a[2] == u'/')
        && !fs::driveRoot(a[0]).isEmpty())
        return fs::hostPath(a);
    return fs::hostName(a);
}

QByteArray existingHost(const QString& classicPath)
{
    const fsd::Resolved r = fsd::resolve(classicPath);
    struct stat st;
    if (!r.allExist() || ::lstat(r.host().constData(), &st) != 0)
        fsd::fail(ENOENT, r, fsd::Target::File);
    return r.host();
}

} // namespace

namespace detail {

QByteArray onPath(const QByteArray& name)
{
    for (const QByteArray& f : pathFolders())
        if (isProgram(fsd::join(f, name))) return fsd::join(f, name);
    return {};
}

namespace {

// Forks the middle process, which starts the program in a session of its own, watches it
// for up to watchMs and then ends; returns the middle process, whose report (an errno, or
// a failure's exit code negated less one) arrives on reportFd before it closes.
pid_t startChild(const QByteArray& program, const QList<QByteArray>& args,
                 const QByteArray& workingFolder, int watchMs, int& reportFd)
{
    // Everything the children use is prepared before fork: after it only
    // async-signal-safe calls are made.
    QList<QByteArray> storage{program};
    storage += args;
    std::vector<char*> argv;
    for (QByteArray& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    const char* wd = workingFolder.isEmpty() ? nullptr : workingFolder.constData();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) fsd::fail(errno);
    const pid_t child = ::fork();
    if (child < 0) {
        const int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        fsd::fail(e);
    }
    if (child == 0) {
        // The middle process ends at once, so the program is nobody's zombie.
        const pid_t grandchild = ::fork();
        if (grandchild != 0) {
            if (grandchild < 0) {
                const int e = errno;
                (void)!::write(report[1], &e, sizeof e);
            }
            // Watching: a program that ends with a failure at once is reported as its
            // exit code (negated, less one); one that keeps running is left alone.
            for (int waited = 0; grandchild > 0 && waited < watchMs; waited += 20) {
                int status = 0;
                const pid_t done = ::waitpid(grandchild, &status, WNOHANG);
                if (done == grandchild) {
                    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                        const int e = -WEXITSTATUS(status) - 1;
                        (void)!::write(report[1], &e, sizeof e);
                    }
                    break;
                }
                if (done < 0)
                    break;
                const struct timespec tick{0, 20 * 1000 * 1000};
                ::nanosleep(&tick, nullptr);
            }
            ::_exit(0);
        }
        ::setsid();
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        if (wd && ::chdir(wd) != 0) {
            const int e = errno;
            (void)!::write(report[1], &e, sizeof e);
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        const int e = errno;
        (void)!::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(report[1]);
    reportFd = report[0];
    return child;
}

} // namespace

void spawnDetached(const QByteArray& program, const QList<QByteArray>& args,
                   const QByteArray& workingFolder, int watchMs)
{
    int fd = -1;
    const pid_t child = startChild(program, args, workingFolder, watchMs, fd);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int e = 0;
    ssize_t n;
    while ((n = ::read(fd, &e, sizeof e)) < 0 && errno == EINTR) {}
    ::close(fd);
    if (n == sizeof e && e < 0)
        throw Error(0, QStringLiteral("ended at once with exit code %1").arg(-e - 1));
    if (n == sizeof e) fsd::fail(e);
}

std::atomic<int>& pendingReports()
{
    static std::atomic<int> pending{0};
    return pending;
}

void spawnReported(const QByteArray& program, const QList<QByteArray>& args, int watchMs,
                   std::function<void(int)> onFailure)
{
    // Without an event loop to hear the report it is started as any other program.
    if (!QCoreApplication::instance()) {
        spawnDetached(program, args);
        return;
    }
    int fd = -1;
    const pid_t child = startChild(program, args, QByteArray(), watchMs, fd);
    ++pendingReports();
    // A failure to start at all is known at once: the middle process writes it before the
    // program could have run.
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, fd, child, onFailure = std::move(onFailure)] {
        notifier->setEnabled(false);
        int e = 0;
        ssize_t n;
        while ((n = ::read(fd, &e, sizeof e)) < 0 && errno == EINTR) {}
        ::close(fd);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        notifier->deleteLater();
        if (n == sizeof e && onFailure)
            onFailure(e < 0 ? -e - 1 : 127);  // 127: it could not be executed, as a shell says
        --pendingReports();
    });
}

} // namespace detail

QStringList splitCommandLine(const QString& commandLine)
{
    QStringList out;
    QString current;
    bool inQuotes = false, inToken = false;
    for (const QChar c : commandLine) {
        if (c == u'"') {
            inQuotes = !inQuotes;
            inToken = true;  // "" is an empty argument
        } else if ((c == u' ' || c == u'\t') && !inQuotes) {
            if (inToken) out.append(current);
            current.clear();
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    if (inToken) out.append(current);
    return out;
}

QString findProgram(const QString& name)
{
    const QByteArray host = locate(name);
    if (host.isEmpty()) return {};
    const QString classic = fs::classicPath(host);
    return classic.isEmpty() ? fsd::decodeLossless(host) : classic;
}

namespace {

// Whether a path names something that is not a file at all (a device, a FIFO, a folder).
bool namesNoFile(const QString& path)
{
    struct stat st;
    try {
        const fsd::Resolved r = fsd::resolve(path);
        if (r.allExist() && ::stat(r.host().constData(), &st) == 0) return !S_ISREG(st.st_mode);
    } catch (const Error&) {
    }
    return path.startsWith(u'/') && ::stat(fs::hostName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The program's host file; a name found nowhere is the classic "File not found", one
// that names a device or a folder is said to be no program.
QByteArray located(const QString& program)
{
    const QByteArray host = locate(program);
    if (host.isEmpty() && hasFolder(program) && namesNoFile(program))
        throw Error(ENOEXEC, program + QStringLiteral(" is not a program"));
    if (host.isEmpty()) throw Error(ENOENT, QStringLiteral("File not found"));
    return host;
}

QList<QByteArray> argumentList(const QStringList& arguments)
{
    QList<QByteArray> args;
    for (const QString& a : arguments) args.append(argumentBytes(a));
    return args;
}

// The current folder, when it is still there; empty (the caller's own) otherwise.
QByteArray startingFolder()
{
    const QByteArray wd = currentHostFolder();
    struct stat st;
    return ::stat(wd.constData(), &st) == 0 ? wd : QByteArray();
}

} // namespace

void start(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    const QByteArray host = located(program);
    const QList<QByteArray> args = argumentList(arguments);
    QByteArray wd;
    if (!workingFolder.isEmpty()) {
        const fsd::Resolved r = fsd::resolve(workingFolder);
        if (!r.allExist()) fsd::fail(ENOENT, r, fsd::Target::Folder);
        wd = r.host();
    } else {
        wd = startingFolder();
    }
    detail::spawnDetached(host, args, wd);
}

void startUnchanged(const QString& program, const QList<QByteArray>& arguments)
{
    const QByteArray host = located(program);
    detail::spawnDetached(host, arguments, startingFolder());
}

void startWatched(const QString& program, const QStringList& arguments, int watchMs)
{
    const QByteArray host = located(program);
    detail::spawnDetached(host, argumentList(arguments), startingFolder(), watchMs);
}

void startCommandLine(const QString& commandLine, const QString& workingFolder)
{
    const QStringList parts = splitCommandLine(commandLine);
    if (parts.isEmpty()) throw Error(ENOENT, QStringLiteral("File not found"));
    start(parts.first(), parts.mid(1), workingFolder);
}

void shellOpen(const QString& classicPath, std::function<void()> noProgram)
{
    const QByteArray file = existingHost(classicPath);
    const QByteArray opener = detail::onPath("xdg-open");
    if (opener.isEmpty()) throw Error(ENOENT, QStringLiteral("File not found"));
    if (!noProgram) {
        detail::spawnDetached(opener, {file});
        return;
    }
    // xdg-open says "nothing can open it" with 3 (no method available) or 4 (the desktop's
    // opener failed); it may take a few seconds to look, and a program it starts itself
    // may keep it running, so it is watched from the event loop, not waited for.
    detail::spawnReported(opener, {file}, 10000, [noProgram = std::move(noProgram)](int code) {
        if (code == 3 || code == 4)
            noProgram();
    });
}

bool openReportsPending()
{
    return detail::pendingReports() > 0;
}

void shellPrint(const QString& classicPath)
{
    const QByteArray file = existingHost(classicPath);
    const QByteArray lp = detail::onPath("lp");
    if (lp.isEmpty()) throw Error(ENOENT, QStringLiteral("File not found"));
    // "--" ends the options, so no file name is ever read as one.
    detail::spawnDetached(lp, {"--", file});
}

} // namespace platform::process
