// The solve mode beside ries: for a few typical constants, `Formulon --solve VALUE
// --seconds 2` runs as a user runs it, on two cores (an affinity mask the child
// inherits), and so does `ries VALUE` at its default level when it is on the PATH.
// Prints for each: the time to the first line, the last (closest) deviation and its
// formula, and whether Formulon comes within 10 x of ries.
// Usage: formulon_solve_bench [VALUE...]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <sched.h>

#include <cmath>
#include <cstdio>

#ifndef FORMULON_PROGRAM
#define FORMULON_PROGRAM "Formulon"
#endif

namespace {

struct Run {
    bool Started = false;
    double FirstLine = -1;  // seconds to the first answer
    double Seconds = 0;
    double Deviation = HUGE_VAL;
    QString Formula;
};

// Runs a program and reads its output as it comes; parse tells the deviation of a line
// (false for lines that are no answer).
template <class Parse>
Run Measure(const QString& program, const QStringList& args, const Parse& parse)
{
    Run run;
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return run;
    run.Started = true;
    QByteArray pending;
    auto take = [&] {
        pending += p.readAllStandardOutput();
        for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0;) {
            const QString line = QString::fromLocal8Bit(pending.left(nl));
            pending.remove(0, nl + 1);
            double deviation;
            QString formula;
            if (!parse(line, deviation, formula))
                continue;
            if (run.FirstLine < 0)
                run.FirstLine = clock.nsecsElapsed() / 1e9;
            if (deviation <= run.Deviation) {
                run.Deviation = deviation;
                run.Formula = formula;
            }
        }
    };
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(100);
        take();
    }
    p.waitForFinished(-1);
    take();
    run.Seconds = clock.nsecsElapsed() / 1e9;
    return run;
}

bool ParseFormulon(const QString& line, double& deviation, QString& formula)
{
    const qsizetype tab = line.indexOf('\t');
    bool ok = false;
    if (tab > 0)
        deviation = line.left(tab).toDouble(&ok);
    formula = line.mid(tab + 1);
    return ok;
}

// "   (x+1)(e-2) = 3-tanpi(1/7)     for x = T - 1.588e-10   {128}"
bool ParseRies(const QString& line, double& deviation, QString& formula)
{
    static const QRegularExpression answer(
        QStringLiteral("^\\s*(.*?)\\s+for x = T(?:\\s*([+-])\\s*([0-9.eE+-]+))?\\s"));
    const QRegularExpressionMatch m = answer.match(line + ' ');
    if (!m.hasMatch())
        return false;
    formula = m.captured(1);
    deviation = m.captured(3).isEmpty() ? 0 : m.captured(3).toDouble();
    return true;
}

// Two of the processors this process may use, for itself and every child it starts.
int PinToTwo()
{
    cpu_set_t mine, two;
    CPU_ZERO(&two);
    if (sched_getaffinity(0, sizeof mine, &mine) != 0)
        return 0;
    int n = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && n < 2; ++cpu) {
        if (CPU_ISSET(cpu, &mine)) {
            CPU_SET(cpu, &two);
            ++n;
        }
    }
    return sched_setaffinity(0, sizeof two, &two) == 0 ? n : 0;
}

void Print(const char* who, const Run& r)
{
    if (!r.Started) {
        std::printf("  %-9s did not start\n", who);
        return;
    }
    std::printf("  %-9s first answer %.3f s, done %.2f s, closest %.4g  %s\n", who, r.FirstLine,
                r.Seconds, r.Deviation, qPrintable(r.Formula));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList values = app.arguments().mid(1);
    if (values.isEmpty())
        values = {QStringLiteral("2.50618"), QStringLiteral("1.6180339"), QStringLiteral("3.14159")};
    const int cores = PinToTwo();
    std::printf("Formulon --solve VALUE --seconds 2 beside ries VALUE (default level), on %d core%s\n",
                cores, cores == 1 ? "" : "s");
    const QString ries = QStandardPaths::findExecutable(QStringLiteral("ries"));
    if (ries.isEmpty())
        std::printf("ries not installed: only Formulon's figures\n");
    bool started = true;
    for (const QString& value : values) {
        std::printf("%s\n", qPrintable(value));
        const Run ours = Measure(QStringLiteral(FORMULON_PROGRAM),
                                 {QStringLiteral("--solve"), value, QStringLiteral("--seconds"),
                                  QStringLiteral("2")},
                                 ParseFormulon);
        Print("Formulon", ours);
        started = started && ours.Started;
        if (ries.isEmpty())
            continue;
        const Run theirs = Measure(ries, {value}, ParseRies);
        Print("ries", theirs);
        if (theirs.Started) {
            const bool within = ours.Deviation <= 10 * theirs.Deviation;
            std::printf("  Formulon's deviation is %.3g x ries's: %s\n",
                        theirs.Deviation > 0 ? ours.Deviation / theirs.Deviation : HUGE_VAL,
                        within ? "within 10 x" : "NOT within 10 x");
        }
    }
    // A figure off its goal is a figure; only a program that cannot be run is a failure.
    return started ? 0 : 1;
}
