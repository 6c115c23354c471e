// Environment variables with classic name matching, the program folder, the command line.
#include "platform/env.h"
#include "fs_internal.h"

#include <cstring>
#include <unistd.h>

extern char** environ;

namespace platform::env {

namespace {

QString rawValue(const QString& name)
{
    const QByteArray exact = name.toUtf8();
    const char* folded = nullptr;
    for (char** e = environ; e && *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (!eq) continue;
        const QByteArray key(*e, eq - *e);
        if (key == exact) return QString::fromUtf8(eq + 1);
        if (!folded && QString::fromUtf8(key).compare(name, Qt::CaseInsensitive) == 0)
            folded = eq + 1;
    }
    return folded ? QString::fromUtf8(folded) : QString();
}

// Host folders given in the environment are handed on as classic paths.
QString classicFolder(const QString& value)
{
    return value.startsWith(u'/') ? fs::detail::coverHostFolder(value.toUtf8()) : value;
}

} // namespace

QString get(const QString& name)
{
    const QString value = rawValue(name);
    const bool temp = name.compare(u"temp", Qt::CaseInsensitive) == 0
                      || name.compare(u"tmp", Qt::CaseInsensitive) == 0;
    if (temp) {
        if (!value.isEmpty()) return classicFolder(value);
        return fs::detail::coverHostFolder(fs::detail::tempHostFolder());
    }
    if (name.compare(u"windir", Qt::CaseInsensitive) == 0) {
        if (!value.isEmpty()) return classicFolder(value);
        return programFolder() + QStringLiteral("windows");
    }
    return value;
}

QString programFolder()
{
    QString f = fs::detail::coverHostFolder(fs::detail::programHostFolder());
    if (!f.endsWith(u'\\')) f += u'\\';
    return f;
}

QString commandLine(int argc, char** argv)
{
    QStringList parts;
    for (int i = 1; i < argc; ++i) {
        // Undecodable bytes keep their escape form, so a host file name survives.
        QString a = fs::detail::decodeLossless(QByteArray(argv[i]));
        if (a.isEmpty() || a.contains(u' ') || a.contains(u'\t')) a = u'"' + a + u'"';
        parts.append(a);
    }
    return parts.join(u' ');
}

} // namespace platform::env
