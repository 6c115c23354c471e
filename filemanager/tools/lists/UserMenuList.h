#pragma once
// The user menu: commands in UserMenuList slots 2..20, each a name, "@" and a command
// line (the name ends at the first "@"), used slots from 2 without gaps. The editor keeps
// at most 18 (slot 20 stays empty). Indexes below are 0-based command numbers: command
// i lives in slot i + 2.

#include <QString>
#include <QStringList>

struct VnState;

constexpr int kMaxUserCommands = 18;

int UserCommandCount(const VnState& st);
QString UserCommandName(const QString& entry);
QString UserCommandLine(const QString& entry);
QStringList UserCommandNames(const VnState& st);

// Appends "Menu item #n" with an empty command line; its index, -1 when the list is full.
int AddUserCommand(VnState& st);
void SetUserCommand(VnState& st, int i, const QString& name, const QString& commandLine);
void RemoveUserCommand(VnState& st, int i);
void SwapUserCommands(VnState& st, int a, int b);

// Each word capitalised, the rest lower case: how the editor shows a name after a removal.
QString ProperCase(const QString& text);

// Starts a chosen command's line without a shell: blanks separate, double quotes group,
// every other character is plain. An empty line, or one that cannot start, is said.
void RunUserCommand(VnState& st, const QString& commandLine);
