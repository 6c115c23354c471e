#include "DesktopIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>

namespace desktop {

QString IconFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../share/icons/hicolor"));
}

void NameForDesktop(const QString& applicationName, const QString& desktopId)
{
    QCoreApplication::setApplicationName(applicationName);
    QGuiApplication::setDesktopFileName(desktopId);

    // Our own icons beside the program first: an installed theme may be out of date or
    // not on the search path of a prefix the user chose.
    QIcon icon;
    const QString base = IconFolder();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral("%1/%2x%2/apps/%3.png").arg(base).arg(size).arg(desktopId);
        if (QFileInfo::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    if (icon.isNull())
        icon = QIcon::fromTheme(desktopId);
    if (!icon.isNull())
        QGuiApplication::setWindowIcon(icon);
}

} // namespace desktop
