#pragma once
// Runs a test body as an unprivileged user, so that cases about permissions run under
// root too (root reads every folder; CI runs as root). The body runs in a forked child
// that, when it is root, drops to nobody (uid and gid 65534) first; it works in a private
// temporary folder everybody may enter (under /tmp, never the build tree, which nobody
// may not be able to reach), where drive C: is mapped, and returns "" or what went wrong.
// Header only: the test binaries that use it link nothing more.

#include "platform/Fs.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <functional>

#include <cerrno>
#include <cstdlib>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

inline QString RunUnprivileged(const std::function<QString(const QString& root)>& body)
{
    char name[] = "/tmp/vandor-unprivileged-XXXXXX";
    if (!::mkdtemp(name))
        return QStringLiteral("no temporary folder: errno %1").arg(errno);
    const QByteArray root(name);
    ::chmod(name, 0777);
    int pipe[2];
    if (::pipe(pipe) != 0)
        return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        QByteArray out;
        const uid_t nobody = 65534;
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0
                || ::setresuid(nobody, nobody, nobody) != 0)) {
            out = "could not become nobody";
        } else {
            platform::fs::setDriveTable(QStringLiteral("C=") + QString::fromUtf8(root));
            out = body(QString::fromUtf8(root)).toUtf8();
        }
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = ::write(pipe[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(out.isEmpty() ? 0 : 1);
    }
    ::close(pipe[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    QDir(QString::fromUtf8(root)).removeRecursively();
    if (pid < 0)
        return QStringLiteral("could not fork");
    if (!WIFEXITED(status))
        return QStringLiteral("the unprivileged run ended by signal %1").arg(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0)
        return said.isEmpty() ? QStringLiteral("the unprivileged run failed") : QString::fromUtf8(said);
    return {};
}
