// Environment variables with classic name matching, the program folder, the command line.
#include "platform/Env.h"
#include "FsInternal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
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

// A folder of ours that may be used as it is: a real directory (no link), owned by this
// user and closed to everyone else.
bool ownClosedFolder(const QByteArray& path)
{
    struct stat sb {};
    return ::lstat(path.constData(), &sb) == 0 && S_ISDIR(sb.st_mode) && sb.st_uid == ::geteuid()
        && (sb.st_mode & 077) == 0;
}

// The folder, made with mode 700 when missing; "" when it is missing and cannot be made, or
// is there but not ours alone.
QByteArray ownFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return ownClosedFolder(path) ? path : QByteArray();
}

} // namespace

QByteArray privateTempHostFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && ownClosedFolder(runtime)) {
        QByteArray base(runtime);
        while (base.endsWith('/'))
            base.chop(1);
        const QByteArray f = ownFolder(base + "/vandor");
        if (!f.isEmpty())
            return f;
    }
    QByteArray base = fs::detail::tempHostFolder();
    if (base.endsWith('/'))
        base.chop(1);
    return ownFolder(base + "/vandor-" + QByteArray::number(::geteuid()));
}

QString get(const QString& name)
{
    const QString value = rawValue(name);
    const bool temp = name.compare(u"temp", Qt::CaseInsensitive) == 0
                      || name.compare(u"tmp", Qt::CaseInsensitive) == 0;
    if (temp) {
        if (!value.isEmpty()) return classicFolder(value);
        // One unset, the other set: that one, as the classic order "temp", then "tmp" has it.
        const QString other = rawValue(name.compare(u"temp", Qt::CaseInsensitive) == 0
                                           ? QStringLiteral("tmp") : QStringLiteral("temp"));
        if (!other.isEmpty()) return classicFolder(other);
        // Not the shared host folder: what is cleaned up there could be anyone's.
        const QByteArray own = privateTempHostFolder();
        return own.isEmpty() ? QString() : fs::detail::coverHostFolder(own);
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
