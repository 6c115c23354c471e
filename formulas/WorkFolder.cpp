#include "WorkFolder.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace formulon {

QString DataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(base))  // unset, empty or relative: the default
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/formulon"));
}

QString WorkFolder(const QString& programFolder)
{
    // Writing there is what matters, not the permission bits: a read-only mount says no too.
    if (!programFolder.isEmpty() && access(QFile::encodeName(programFolder).constData(), W_OK) == 0)
        return programFolder;
    const QString data = DataFolder();
    QDir().mkpath(data);  // when this fails, the messages name the folder that was meant
    return data;
}

} // namespace formulon
