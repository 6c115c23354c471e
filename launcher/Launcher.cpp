/*
 * Finds the launcher's files beside the running program, reads the sound setting and starts the
 * file manager. HostPath and StartFileManager turn a platform::Error into a return value, so their
 * callers test for an empty result instead of catching. Empty means failure from HostPath but
 * success from StartFileManager.
 */
#include "Launcher.h"

#include "CRegSettings.h"
#include "platform/Env.h"
#include "platform/Fs.h"
#include "platform/Process.h"

namespace launcher {

QString WithBackslash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
}

LauncherFiles OwnFiles()
{
    return LauncherFiles{WithBackslash(platform::env::programFolder())};
}

bool SoundSwitchedOn()
{
    CRegSettings store;
    store.Key = QStringLiteral("Software\\Vandor");
    // The default makes a missing setting count as switched off.
    return store.GetSetting(QStringLiteral("General"), QStringLiteral("PlaySound"),
                            QStringLiteral("No"))
           == QLatin1String("Yes");
}

QByteArray HostPath(const QString& classicPath)
{
    try {
        return platform::fs::hostPath(classicPath);
    } catch (const platform::Error&) {
        return QByteArray();
    }
}

QString StartFileManager(const LauncherFiles& files, const QList<QByteArray>& arguments)
{
    const QString program = files.fileManager();
    try {
        platform::process::startUnchanged(program, arguments);
        return QString();
    } catch (const platform::Error& e) {
        // The user sees where the launcher looked, as a host path when there is one.
        const QByteArray host = HostPath(program);
        const QString where = host.isEmpty() ? program : QString::fromLocal8Bit(host);
        return QStringLiteral("Vandor could not be started: ") + where + QStringLiteral(" (")
               + e.description() + QStringLiteral(").");
    }
}

QString MissingPictureMessage(const LauncherFiles& files)
{
    // Without a host path, as for a drive that is not in the table, the classic path is named
    // instead, so the message does not end in nothing.
    const QByteArray host = HostPath(files.picture());
    const QString where = host.isEmpty() ? files.picture() : QString::fromLocal8Bit(host);
    return QStringLiteral("The splash picture is missing: ") + where;
}

} // namespace launcher
