#include "ReadFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

RegularFile openRegular(const QByteArray& hostPath)
{
    RegularFile r;
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for
    // one; O_NOCTTY: a terminal never becomes ours.
    int fd;
    do
        fd = ::open(hostPath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        r.error = errno;
        r.failure = (errno == ENOENT || errno == ENOTDIR) ? RegularFile::Missing
                    : errno == ENXIO                        ? RegularFile::NotRegular // a socket
                                                            : RegularFile::Unreadable;
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.error = errno;
        ::close(fd);
        r.failure = RegularFile::Unreadable;
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        r.failure = RegularFile::NotRegular;
        return r;
    }
    // A regular file reads the same either way; the readers expect blocking reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    r.fd = fd;
    return r;
}

QString notRegularText(const QString& name)
{
    return name + QStringLiteral(" is not a regular file.");
}

} // namespace platform::fs
