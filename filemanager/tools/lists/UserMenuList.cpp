/*
 * Keeps the user menu's commands as "name@command line" texts in an array and starts a chosen one.
 * Command numbers are turned into slots by adding 2, and the first empty slot from there ends the
 * list. The edits therefore keep used slots together, and even a command without name or line
 * stays non-empty through its "@".
 */
#include "UserMenuList.h"

#include "tools/opening/Shell.h"
#include "core/UiPort.h"

#include "platform/Fs.h"
#include "platform/Process.h"

#include <cerrno>

namespace {
QString& slot(UserMenuSlots& list, int i) { return list[std::size_t(i + 2)]; }
} // namespace

int UserCommandCount(const UserMenuSlots& list)
{
    int n = 0;
    // Counts up to slot 20, so a list filled to the end gives 19, one more than AddUserCommand
    // lets it reach.
    while (n + 2 <= 20 && !list[std::size_t(n + 2)].isEmpty())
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
    // An entry without "@" is all name and has no command line.
    return at < 0 ? QString() : entry.mid(at + 1);
}

QStringList UserCommandNames(const UserMenuSlots& list)
{
    QStringList names;
    for (int i = 0; i < UserCommandCount(list); ++i)
        names << UserCommandName(list[std::size_t(i + 2)]);
    return names;
}

int AddUserCommand(UserMenuSlots& list)
{
    const int n = UserCommandCount(list);
    if (n >= kMaxUserCommands)
        return -1;
    // With 3 commands in use this writes "Menu item #4@" to slot 5.
    slot(list, n) = QStringLiteral("Menu item #") + QString::number(n + 1) + QLatin1Char('@');
    return n;
}

void SetUserCommand(UserMenuSlots& list, int i, const QString& name, const QString& commandLine)
{
    if (i < 0 || i >= UserCommandCount(list))
        return;
    slot(list, i) = name + QLatin1Char('@') + commandLine;
}

void RemoveUserCommand(UserMenuSlots& list, int i)
{
    const int n = UserCommandCount(list);
    if (i < 0 || i >= n)
        return;
    // Later commands move one slot forward; the last copy is from slot 20 to 19, after which slot
    // 20 is emptied.
    for (int s = i + 2; s < 20; ++s)
        list[std::size_t(s)] = list[std::size_t(s + 1)];
    list[20].clear();
}

void SwapUserCommands(UserMenuSlots& list, int a, int b)
{
    const int n = UserCommandCount(list);
    if (a < 0 || b < 0 || a >= n || b >= n)
        return;
    std::swap(slot(list, a), slot(list, b));
}

QString ProperCase(const QString& text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        // Only white space starts a new word, and a word's first character uses up the chance:
        // "EDIT my-file" becomes "Edit My-file", while "1st" stays as it is.
        start = c.isSpace();
    }
    return out;
}

void RunUserCommand(UiPort& ui, const QString& windowsFolder, const QString& commandLine)
{
    const QStringList parts = platform::process::splitCommandLine(commandLine);
    if (parts.isEmpty()) {
        ui.showMessage(QStringLiteral("No file assigned."), false);
        return;
    }
    const QString program = FindProgram(windowsFolder, parts.first());
    try {
        // A program that was not found is thrown as ENOENT, so it shares the "Can't find" message
        // with a start that fails for the same reason.
        if (program.isEmpty())
            throw platform::Error(ENOENT, QStringLiteral("File not found"));
        platform::process::start(program, parts.mid(1));
    } catch (const platform::Error& e) {
        if (e.code() == ENOENT)
            ui.showMessage(QStringLiteral("Can't find ") + commandLine + QStringLiteral("."), false);
        else
            ui.showMessage(QStringLiteral("Can't start ") + commandLine + QStringLiteral(": ")
                               + e.description(), false);
    }
}
