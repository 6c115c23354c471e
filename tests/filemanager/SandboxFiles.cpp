/*
 * Makes and reads test files through Qt or plain system calls, so that a check does not lean on
 * the program's own file code. The host functions take a full path as text. The raw ones mostly
 * take bytes below C:, which HostC joins to the sandbox path and the system gets unchanged;
 * RawNames wants a full host folder instead.
 */
#include "SandboxFiles.h"

#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool WriteHostFile(const QString& hostPath, const QByteArray& content)
{
    QFile f(hostPath);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(content);
    return true;
}

QByteArray ReadHostFile(const QString& hostPath)
{
    QFile f(hostPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray HostC(const Sandbox& sb, const QByteArray& rel)
{
    return QFile::encodeName(sb.dir.path()) + "/c/" + rel;
}

bool RawExists(const Sandbox& sb, const QByteArray& rel)
{
    struct stat s;
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return ::lstat(HostC(sb, rel).constData(), &s) == 0;
}

QByteArray RawRead(const Sandbox& sb, const QByteArray& rel)
{
    QByteArray out;
    const int fd = ::open(HostC(sb, rel).constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, n);
    ::close(fd);
    return out;
}

QList<QByteArray> RawNames(const QByteArray& folder)
{
    QList<QByteArray> out;
    if (DIR* d = ::opendir(folder.constData())) {
        while (dirent* e = ::readdir(d))
            if (QByteArray(e->d_name) != "." && QByteArray(e->d_name) != "..")
                out << e->d_name;
        ::closedir(d);
    }
    return out;
}

bool WriteRawFile(const Sandbox& sb, const QByteArray& rel, const QByteArray& content)
{
    const int fd = ::open(HostC(sb, rel).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A write cut short counts as a failure too.
    const bool whole = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    return whole;
}
