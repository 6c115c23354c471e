// Running a system tool to its end, for the few callers that need its answer.

#include "Process.h"
#include "ProcessInternal.h"

#include <QFile>
#include <QProcess>

namespace platform::process {

// The steps can take up to 5000 ms to start, timeoutMs to run and 1000 ms to die after the kill,
// so a caller may wait about six seconds beyond its own limit.
ToolResult runTool(const QString& name, const QStringList& arguments, int timeoutMs)
{
    ToolResult r;
    const QByteArray host = detail::onPath(QFile::encodeName(name));
    if (host.isEmpty()) {
        r.output = name + QStringLiteral(" is not installed");
        return r;
    }
    QProcess p;
    p.setProgram(QFile::decodeName(host));
    p.setArguments(arguments);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A tool that reads standard input gets end of file at once instead of waiting there until the
    // time limit.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(5000)) {
        r.output = p.errorString();
        return r;
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        r.output = QString::fromLocal8Bit(p.readAll()).trimmed();
        if (r.output.isEmpty())
            r.output = name + QStringLiteral(" did not answer");
        return r;
    }
    r.output = QString::fromLocal8Bit(p.readAll()).trimmed();
    // After a crash exitCode() has no meaning, so -1 stands in for it.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

} // namespace platform::process
