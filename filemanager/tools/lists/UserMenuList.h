#pragma once
// The user menu: commands in UserMenuList slots 2..20, each a name, "@" and a command
// line (the name ends at the first "@"), used slots from 2 without gaps. The editor keeps
// at most 18 (slot 20 stays empty). Indexes below are 0-based command numbers: command
// i lives in slot i + 2.

#include <QString>
#include <QStringList>

#include <array>

class UiPort;

// The list as the settings hold it (slots 0 and 1 unused).
using UserMenuSlots = std::array<QString, 21>;

constexpr int kMaxUserCommands = 18;

int UserCommandCount(const UserMenuSlots& list);
QString UserCommandName(const QString& entry);
QString UserCommandLine(const QString& entry);
QStringList UserCommandNames(const UserMenuSlots& list);

// Appends "Menu item #n" with an empty command line; its index, -1 when the list is full.
int AddUserCommand(UserMenuSlots& list);
void SetUserCommand(UserMenuSlots& list, int i, const QString& name, const QString& commandLine);
void RemoveUserCommand(UserMenuSlots& list, int i);
void SwapUserCommands(UserMenuSlots& list, int a, int b);

// Each word capitalised, the rest lower case: how the editor shows a name after a removal.
QString ProperCase(const QString& text);

// Starts a chosen command's line without a shell: blanks separate, double quotes group,
// every other character is plain; a bare program name is also looked for in windowsFolder.
// An empty line, or one that cannot start, is said.
void RunUserCommand(UiPort& ui, const QString& windowsFolder, const QString& commandLine);
