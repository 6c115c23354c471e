#include "UserMenuList.h"

#include "tools/opening/Shell.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Fs.h"
#include "platform/Process.h"

#include <cerrno>

namespace {
QString& slot(VnState& st, int i) { return st.UserMenuList[std::size_t(i + 2)]; }
} // namespace

int UserCommandCount(const VnState& st)
{
    int n = 0;
    while (n + 2 <= 20 && !st.UserMenuList[std::size_t(n + 2)].isEmpty())
        ++n;
    return n;
}

QString UserCommandName(const QString& entry)
{
    const int at = entry.indexOf(QLatin1Char('@'));
    return at < 0 ? entry : entry.left(at);
}

QString UserCommandLine(const QString& entry)
{
    const int at = entry.indexOf(QLatin1Char('@'));
    return at < 0 ? QString() : entry.mid(at + 1);
}

QStringList UserCommandNames(const VnState& st)
{
    QStringList names;
    for (int i = 0; i < UserCommandCount(st); ++i)
        names << UserCommandName(st.UserMenuList[std::size_t(i + 2)]);
    return names;
}

int AddUserCommand(VnState& st)
{
    const int n = UserCommandCount(st);
    if (n >= kMaxUserCommands)
        return -1;
    slot(st, n) = QStringLiteral("Menu item #") + QString::number(n + 1) + QLatin1Char('@');
    return n;
}

void SetUserCommand(VnState& st, int i, const QString& name, const QString& commandLine)
{
    if (i < 0 || i >= UserCommandCount(st))
        return;
    slot(st, i) = name + QLatin1Char('@') + commandLine;
}

void RemoveUserCommand(VnState& st, int i)
{
    const int n = UserCommandCount(st);
    if (i < 0 || i >= n)
        return;
    for (int s = i + 2; s < 20; ++s)
        st.UserMenuList[std::size_t(s)] = st.UserMenuList[std::size_t(s + 1)];
    st.UserMenuList[20].clear();
}

void SwapUserCommands(VnState& st, int a, int b)
{
    const int n = UserCommandCount(st);
    if (a < 0 || b < 0 || a >= n || b >= n)
        return;
    std::swap(slot(st, a), slot(st, b));
}

QString ProperCase(const QString& text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}

void RunUserCommand(VnState& st, const QString& commandLine)
{
    const QStringList parts = platform::process::splitCommandLine(commandLine);
    if (parts.isEmpty()) {
        st.ui().showMessage(QStringLiteral("No file assigned."), false);
        return;
    }
    const QString program = FindProgram(st, parts.first());
    try {
        if (program.isEmpty())
            throw platform::Error(ENOENT, QStringLiteral("File not found"));
        platform::process::start(program, parts.mid(1));
    } catch (const platform::Error& e) {
        if (e.code() == ENOENT)
            st.ui().showMessage(QStringLiteral("Can't find ") + commandLine + QStringLiteral("."), false);
        else
            st.ui().showMessage(QStringLiteral("Can't start ") + commandLine + QStringLiteral(": ")
                                    + e.description(), false);
    }
}
