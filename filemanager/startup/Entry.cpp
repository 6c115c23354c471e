#include "Entry.h"

#include "Helpers.h"
#include "State.h"

#include "platform/fs.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

EntryOutcome RunEntryProcedure(VnState& st, const QString& commandLine,
                               const std::function<void(const QString&)>& openByType)
{
    EntryOutcome out;
    if (commandLine.isEmpty()) {
        st.ManagerMode = true;
        out.managerMode = true;
        return out;
    }
    try {
        if (commandLine.contains(QLatin1Char('\\')) && PathExists(commandLine)) {
            platform::fs::setCurrentFolder(FolderPart(commandLine));
            openByType(FileNamePart(commandLine));
            return out;
        }
        if (PathExists(commandLine)) {
            openByType(commandLine);
            return out;
        }
        out.message = QStringLiteral("Can't find ") + commandLine;
    } catch (const std::exception& e) {
        out.message = QString::fromUtf8(e.what());
    }
    return out;
}

QString ClassicCommandLine(const QString& commandLine)
{
    // Only a host path that exists is translated; a classic path stays as typed.
    if (!commandLine.contains(QLatin1Char('/')) || commandLine.contains(QLatin1Char('\\')))
        return commandLine;
    const QFileInfo info(commandLine);
    if (!info.exists())
        return commandLine;
    const QString classic =
        platform::fs::classicPath(QFile::encodeName(QDir::cleanPath(info.absoluteFilePath())));
    return classic.isEmpty() ? commandLine : classic;
}
