#pragma once
// Starting programs without a shell, and the desktop's open and print actions.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform::process {

// Splits a command line by the classic rules: blanks separate, double quotes group (and
// are removed). The first element is the program.
QStringList splitCommandLine(const QString& commandLine);

// Finds a program: a name with a folder (.\tool for the current folder) is taken as a
// classic path; a bare name is looked up on PATH only, never in the current folder, exact
// spelling first (in every folder), then case-insensitively. Gives the classic path, or the host path ("/usr/bin/xdg-open") for a
// program that no drive covers; start() accepts both. "" when not found.
QString findProgram(const QString& name);

// Starts a program with arguments, detached, never through /bin/sh. An argument that is a
// full classic path on a drive of the table ("C:\DOCS\A.TXT") reaches the program as its
// host path; every other argument as its text (escaped bytes restored). The working folder
// defaults to the current folder. Throws platform::Error (file not found, permission
// denied) when it cannot be started.
void start(const QString& program, const QStringList& arguments,
           const QString& workingFolder = QString());
// Starts as start() does, with each argument reaching the program byte for byte (a
// command line handed on, not one of ours to translate).
void startUnchanged(const QString& program, const QList<QByteArray>& arguments);
// Starts as start() does, then watches it for up to watchMs milliseconds: a program that
// ends with a failure in that time (a launcher that finds no desktop tool) throws
// platform::Error with code 0 and its exit code in the description. One that keeps
// running, or ends well, is left alone.
void startWatched(const QString& program, const QStringList& arguments, int watchMs);
// Splits and starts a command line.
void startCommandLine(const QString& commandLine, const QString& workingFolder = QString());

// The desktop's default application for a file or folder (xdg-open, the host path as one
// argument). Throws when the file or xdg-open is missing. With noProgram, that is called
// later from the calling thread's event loop when the desktop has no program to open the
// file; what an opened program does is not reported.
void shellOpen(const QString& classicPath, std::function<void()> noProgram = {});
// True while an open of that kind is still being watched (a program that would end once
// it has handed a file to the desktop waits for this, so that the message can come).
bool openReportsPending();
// What a tool run by runTool() left: its exit code (-1 when it could not be started,
// crashed or was stopped at the time limit) and what it wrote to its error and standard
// output, trimmed.
struct ToolResult {
    int exitCode = -1;
    QString output;
};
// Runs a system tool found by its exact name on PATH, without a shell, and waits up to
// timeoutMs for it to end (then it is killed). Never throws.
ToolResult runTool(const QString& name, const QStringList& arguments, int timeoutMs);

// Prints a file on the default printer ("lp -- FILE"). Throws when the file or lp is missing.
void shellPrint(const QString& classicPath);

} // namespace platform::process
