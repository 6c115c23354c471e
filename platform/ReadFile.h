#pragma once
// Opening a file to read its content, never anything else: a FIFO, a device or a socket
// named like a picture or a sound would block the reader (a FIFO without a writer) or
// never end (/dev/zero). The name is opened without blocking and checked on the open
// descriptor, so what is read is what was checked.

#include <QByteArray>
#include <QString>

namespace platform::fs {

struct RegularFile {
    enum Failure { None, Missing, NotRegular, Unreadable };
    int fd = -1;                 // open for reading (blocking, close-on-exec); -1 on failure
    Failure failure = None;
    int error = 0;               // errno of the failed call (Missing, Unreadable)
};

// Opens hostPath for reading when it is a regular file (a link to one is fine).
RegularFile openRegular(const QByteArray& hostPath);

// The message for a name that is not a regular file: "NAME is not a regular file."
QString notRegularText(const QString& name);

} // namespace platform::fs
