#pragma once
// The command prompt's logic: splitting a typed command, starting it without a shell,
// the result-code messages, and the shell's Run history it shares with the Run dialog.

#include <QString>
#include <QStringList>

struct VnState;

struct SplitResult {
    QString program;
    QString parameters;
};

// Program and parameters of a typed command: split at the first blank, or, for a command
// that begins with a double quote, the quoted program and the text after it.
SplitResult SplitCommand(const QString& text);

// The prompt text after Ctrl+Backspace: trailing blanks go, then the last word; a text of
// one word becomes empty.
QString DropLastWord(const QString& text);

// A name as a word of a command line: quoted when it holds a blank, so it stays one.
QString CommandWord(const QString& name);

// The Run history, most recent first, each command without its "\1" ending.
QStringList LoadRunHistory();
// Records a command under the next letter, or over the oldest of 26.
void RecordRunCommand(const QString& command);

// What starting a command gives, in the classic shell's result codes: above 32 started,
// 2 file not found, 3 path not found, 5 access denied, 31 nothing to open it with.
int StartCommand(VnState& st, const QString& program, const QString& parameters);

// Enter in the prompt, for a text already trimmed of blanks: starts it in the active
// panel's folder, records it in the Run history and says what went wrong, if anything.
// Returns the result code.
int RunPromptCommand(VnState& st, const QString& text);

// Blanks (not other white space) removed from both ends.
QString TrimBlanks(const QString& text);
