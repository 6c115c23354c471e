// platform::Error and the classic wording of host error numbers.
#include "platform/Fs.h"

#include <cerrno>
#include <cstring>

namespace platform {

Error::Error(int code, const QString& description)
    : Error(code, description, errorCategory(code)) {}

Error::Error(int code, const QString& description, Category category)
    : std::runtime_error(description.toUtf8().toStdString()), code_(code), category_(category) {}

Error::Category errorCategory(int e)
{
    using C = Error::Category;
    switch (e) {
    case ENOENT: return C::NotFound;
    case ENOTDIR: return C::PathNotFound;
    case EACCES:
    case EPERM: return C::Denied;
    case EROFS: return C::ReadOnly;
    case EEXIST: return C::Exists;
    case ENOSPC:
    case EDQUOT: return C::Full;
    case ENOTEMPTY: return C::NotEmpty;
    case EBUSY: return C::Busy;
    case ENAMETOOLONG:
    case EILSEQ: return C::BadName;
    case EIO: return C::DeviceIo;
    case ENOMEDIUM:
    case ENODEV:
    case ENXIO: return C::Unavailable;
    default: return C::Other;
    }
}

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
