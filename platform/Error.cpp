// platform::Error and the classic wording of host error numbers.
#include "platform/Fs.h"

#include <cerrno>
#include <cstring>

namespace platform {

// The text is stored as UTF-8 because description() decodes what() as UTF-8; another encoding here
// would garble it.
Error::Error(int code, const QString& description)
    : std::runtime_error(description.toUtf8().toStdString()), code_(code) {}

QString errorDescription(int e)
{
    switch (e) {
    case ENOENT: return QStringLiteral("File not found");
    case ENOTDIR: return QStringLiteral("Path not found");
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("Permission denied");
    case EEXIST: return QStringLiteral("File already exists");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Disk full");
    case EBUSY:
    case ENOTEMPTY: return QStringLiteral("Path/File access error");
    case EIO: return QStringLiteral("Device I/O error");
    case ENOMEDIUM:
    case ENODEV:
    case ENXIO: return QStringLiteral("Device unavailable");
    // Numbers without a classic wording get the host's own text, which strerror gives in the
    // locale's encoding, hence fromLocal8Bit and not fromUtf8.
    default: return QString::fromLocal8Bit(std::strerror(e));
    }
}

} // namespace platform
