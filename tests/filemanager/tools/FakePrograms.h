#pragma once
// Stand-ins for the programs a command starts: small scripts that write their arguments
// to a log, each ended by a NUL (so a newline inside an argument stays visible), and a
// test sees exactly what reached the program. The started programs run detached;
// waitForLog polls until the log is complete.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

// Writes an executable script at host path `script` that logs its arguments to `log`.
inline void writeFakeProgram(const QString& script, const QString& log)
{
    QDir().mkpath(QFileInfo(script).path());
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    // The log is written under another name and renamed, so a reader never sees half.
    f.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + QFile::encodeName(log) + ".part'\nmv '"
            + QFile::encodeName(log) + ".part' '" + QFile::encodeName(log) + "'\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A stand-in timedatectl in `folder`: logs its arguments to `log`, one a line, writes
// `answer` to its error output and exits with `code`.
inline void writeTimeService(const QString& folder, const QString& log, const QByteArray& answer,
                             int code)
{
    QDir().mkpath(folder);
    QFile f(folder + "/timedatectl");
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(log) + "'\necho '" + answer
            + "' >&2\nexit " + QByteArray::number(code) + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Polls for a file for up to ten seconds.
inline bool waitForFile(const QString& host)
{
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(host)) {
        if (t.elapsed() > 10000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The arguments a fake received; {"<not started>"} when its log never came.
inline QStringList waitForLog(const QString& log)
{
    if (!waitForFile(log))
        return {"<not started>"};
    QFile f(log);
    f.open(QIODevice::ReadOnly);
    QStringList lines = QFile::decodeName(f.readAll()).split(QChar(0));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Puts a folder first on PATH for the life of the object.
class PathFirst {
public:
    explicit PathFirst(const QString& folder) : old_(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(folder) + ":" + old_);
    }
    ~PathFirst() { qputenv("PATH", old_); }
private:
    QByteArray old_;
};
