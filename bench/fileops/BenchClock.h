// What both file-operation benchmarks time with: a step measured after the disk has
// settled, and a peer tool run to its end.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <unistd.h>

inline double seconds(const std::function<void()>& f)
{
    ::sync();
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

inline void run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
    if (p.exitCode() != 0) std::fprintf(stderr, "%s failed\n", qPrintable(program));
}
