#include "Entry.h"

#include "Helpers.h"
#include "State.h"

#include "platform/fs.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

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

QString ClassicCommandLine(const QList<QByteArray>& arguments)
{
    QByteArray raw;
    for (const QByteArray& a : arguments)
        raw += (raw.isEmpty() ? QByteArray() : QByteArray(" ")) + a;
    const QString text = platform::fs::displayName(raw);
    // Only a host path that exists is translated; a classic path stays as typed.
    if (!raw.contains('/') || raw.contains('\\'))
        return text;
    QByteArray absolute = raw;
    if (!absolute.startsWith('/'))
        absolute = QFile::encodeName(QDir::currentPath()) + '/' + raw;
    char* resolved = ::realpath(absolute.constData(), nullptr);
    if (!resolved)
        return text;
    const QString classic = platform::fs::classicPath(QByteArray(resolved));
    ::free(resolved);
    return classic.isEmpty() ? text : classic;
}
