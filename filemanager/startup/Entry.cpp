#include "Entry.h"

#include "core/Helpers.h"

#include "platform/Fs.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cctype>
#include <cstdlib>

#include <exception>

EntryOutcome RunEntryProcedure(bool& managerMode, const QString& commandLine,
                               const std::function<void(const QString&)>& openByType)
{
    EntryOutcome out;
    if (commandLine.isEmpty()) {
        managerMode = true;
        out.managerMode = true;
        return out;
    }
    try {
        // A folder (from the desktop's "open with") is opened where a folder can be
        // entered: the file manager starts with its panels there.
        if (platform::fs::isFolder(commandLine)) {
            platform::fs::setCurrentFolder(commandLine);
            managerMode = true;
            out.managerMode = true;
            return out;
        }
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
    // A classic path keeps its backslashes and drive colon; only the names between them go
    // through the lossless mapping.
    if (raw.contains('\\')) {
        QStringList parts;
        const QList<QByteArray> names = raw.split('\\');
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QByteArray& n = names[i];
            const bool drive = i == 0 && n.size() == 2 && n[1] == ':' && std::isalpha(uchar(n[0]));
            parts << (drive ? QString::fromLatin1(n) : platform::fs::displayName(n));
        }
        return parts.join(QLatin1Char('\\'));
    }
    const QString text = platform::fs::displayName(raw);
    // Only a host path that exists is translated; other texts stay as typed.
    if (!raw.contains('/'))
        return text;
    QByteArray absolute = raw;
    if (!absolute.startsWith('/'))
        absolute = QFile::encodeName(QDir::currentPath()) + '/' + raw;
    // A name that does not exist is named from its deepest existing folder on, so that a
    // message shows the classic path and never the host's slashes as unknown characters.
    QByteArray head = absolute;
    QList<QByteArray> missing;
    char* resolved = nullptr;
    while (!(resolved = ::realpath(head.isEmpty() ? "/" : head.constData(), nullptr))) {
        const qsizetype slash = head.lastIndexOf('/');
        if (slash < 0)
            return text;
        const QByteArray name = head.mid(slash + 1);
        if (!name.isEmpty() && name != ".")
            missing.prepend(name);
        head.truncate(slash);
    }
    const QByteArray resolvedHead(resolved);
    ::free(resolved);
    QString classic = platform::fs::classicPath(resolvedHead);
    if (classic.isEmpty()) {
        // Outside every drive: the host path as such, each name in its display form.
        QStringList names;
        for (const QByteArray& n : raw.split('/'))
            names << platform::fs::displayName(n);
        return names.join(QLatin1Char('/'));
    }
    for (const QByteArray& n : missing) {
        if (!classic.endsWith(QLatin1Char('\\')))
            classic += QLatin1Char('\\');
        classic += n == ".." ? QStringLiteral("..") : platform::fs::displayName(n);
    }
    return classic;
}
