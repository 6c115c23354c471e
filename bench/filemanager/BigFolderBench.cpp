// vn in very large folders, each figure beside its goal or its peer in the same run:
//  - start-up: vn's own start-up sequence (a fresh process, offscreen) with both panels in a
//    folder of 100,000 files, from the process's start to the first painted panel, beside
//    2 x sorted `ls` + 0.3 s;
//  - steps on that window: cursor down, page down, a full repaint of the panel, each under
//    16 ms;
//  - a folder of 1,000,000 files: reading it into a panel beside sorted `ls` (goal 1.2),
//    the bytes a panel holds per entry beside the names' own text (goal 200), and, in the
//    window, the longest pause of the event loop while it is read, with the busy pointer.
//
// big_folder_bench [entries]: the large folder holds that many files (1,000,000).
#include "../LoopWatch.h"
#include "BenchFolders.h"
#include "panels/PanelListing.h"
#include "platform/Fs.h"
#include "startup/Entry.h"
#include "startup/ui/Form1.h"
#include "startup/ui/QtUi.h"
#include "tools/tips/ui/Tip.h"
#include "core/VnState.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

double bestLs(const QString& dir)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) best = std::min(best, LsSeconds(dir));
    return best;
}

// Seconds since this process started (the kernel counts in clock ticks).
double sinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (f.size() < 20) return -1;
    const double started = f[19].toDouble() / double(::sysconf(_SC_CLK_TCK));
    timespec now {};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9 - started;
}

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    return statm.readAll().split(' ').value(1).toLong() * (::sysconf(_SC_PAGESIZE) / 1024);
}

long peakKiB()
{
    rusage u {};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Notes when a widget is first painted.
class FirstPaint : public QObject {
public:
    double at = -1;
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && at < 0) at = sinceProcessStart();
        return false;
    }
};


// Times one step and the repaint it asks for, in milliseconds.
double stepMs(QWidget* panel, const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    panel->repaint();
    QApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

void report(const char* what, std::vector<double> ms)
{
    const std::size_t worst = std::size_t(std::max_element(ms.begin(), ms.end()) - ms.begin());
    const std::size_t steps = ms.size();
    std::sort(ms.begin(), ms.end());
    std::printf("  %-28s median %6.2f ms, slowest %6.2f ms (step %zu of %zu; goal under 16 ms)  %s\n",
                what, ms[ms.size() / 2], ms.back(), worst + 1, steps, ms.back() < 16 ? "ok" : "MISSED");
}

// The child: vn's own start-up with both panels in the folder, then steps and the large
// folder in its window.
int window(int argc, char** argv, const QString& folder, const QString& large)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    VnState st;
    OpenerUi opener;
    st.Ui = &opener;
    const EntryOutcome outcome = RunEntryProcedure(st.ManagerMode, folder, [](const QString&) {});
    if (!outcome.managerMode) {
        std::fprintf(stderr, "not in manager mode: %s\n", qPrintable(outcome.message));
        return 1;
    }
    Form1 form(st);
    st.Ui = &form;
    FirstPaint paint;
    form.panelWidget(1)->installEventFilter(&paint);
    form.load();
    if (!QTest::qWaitFor([&] { return paint.at >= 0; }, 5000))
        std::fprintf(stderr, "no first paint within 5 s\n");
    std::printf("first paint %.3f\n", paint.at);
    if (Tip* tip = form.tipWindow()) tip->close();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    QWidget* panel = form.panelWidget(1);
    const auto key = [&](Qt::Key k) {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : &form, k);
    };

    std::vector<double> down, page, repaint;
    for (int i = 0; i < 200; ++i) down.push_back(stepMs(panel, [&] { key(Qt::Key_Down); }));
    for (int i = 0; i < 100; ++i) page.push_back(stepMs(panel, [&] { key(Qt::Key_PageDown); }));
    key(Qt::Key_End);
    for (int i = 0; i < 50; ++i) repaint.push_back(stepMs(panel, [] {}));
    std::printf("steps on a panel of %zu entries:\n", st.Panel[1].Record.Names.size());
    report("cursor down", down);
    report("page down", page);
    report("repaint of the panel", repaint);

    if (!large.isEmpty()) {
        LoopWatch watch(10);
        st.Panel[1].PanelPath = large;
        watch.start();
        QElapsedTimer t;
        t.start();
        ReadPanel(st, 1);
        const double read = t.nsecsElapsed() / 1e9;
        watch.stop();
        std::printf("window read %.3f %lld %d %d\n", read, watch.longest, watch.turns,
                    watch.busySeen ? 1 : 0);
        std::vector<double> bigDown;
        for (int i = 0; i < 100; ++i) bigDown.push_back(stepMs(panel, [&] { key(Qt::Key_Down); }));
        std::vector<double> bigEnd{stepMs(panel, [&] { key(Qt::Key_End); }),
                                   stepMs(panel, [&] { key(Qt::Key_Home); })};
        std::printf("steps on a panel of %zu entries:\n", st.Panel[1].Record.Names.size());
        report("cursor down", bigDown);
        report("end, home", bigEnd);
    }
    form.close();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && QByteArray(argv[1]) == "--window")
        return window(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir tmp;
    const QByteArray root = QFile::encodeName(tmp.path());
    std::printf("creating 100,000 and %d files...\n", count);
    std::fflush(stdout);
    MakeBenchFolder(root + "/hundred", 100000);
    MakeBenchFolder(root + "/large", count);

    // The large folder read into a panel, as the program reads it.
    platform::fs::setDriveTable(QStringLiteral("C=") + tmp.path());
    VnState st;
    BenchPanel(st, QStringLiteral("C:\\"));
    ReadPanel(st, 1);
    malloc_trim(0);
    const long before = residentKiB(), peakBefore = peakKiB();
    st.Panel[1].PanelPath = QStringLiteral("C:\\large\\");
    ReadPanel(st, 1);   // also warms the caches
    malloc_trim(0);
    const long held = residentKiB() - before, peak = peakKiB() - peakBefore;
    const std::size_t entries = st.Panel[1].Record.Names.size();
    double nameBytes = 0;
    for (const QString& n : st.Panel[1].Record.Names) nameBytes += 16 + 2.0 * (n.size() + 1);
    double read = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        ReadPanel(st, 1);
        read = std::min(read, t.nsecsElapsed() / 1e9);
    }
    const double ls = bestLs(tmp.path() + "/large");
    std::printf("reading %zu entries into a panel: %.3f s beside ls %.3f s: %.2fx (goal 1.2)  %s\n",
                entries, read, ls, read / ls, read / ls <= 1.2 ? "ok" : "MISSED");
    const double perEntry = (held * 1024.0 - nameBytes) / double(entries);
    std::printf("a panel holds %.0f bytes per entry beside the names' own %.0f (goal 200)  %s;"
                " the read's peak %.0f bytes per entry\n",
                perEntry, nameBytes / double(entries), perEntry <= 200 ? "ok" : "MISSED",
                peak * 1024.0 / double(entries));
    st = VnState();   // the window below measures from a quiet process

    // vn's start-up in a fresh process, best of three.
    const QString self = QCoreApplication::applicationFilePath();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANDOR_DRIVES"), QStringLiteral("C=") + tmp.path());
    env.insert(QStringLiteral("VANDOR_REGISTRY"), tmp.path() + "/registry.sqlite3");
    env.insert(QStringLiteral("HOME"), tmp.path() + "/home");
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QDir().mkpath(tmp.path() + "/home");
    double first = 1e9;
    QByteArray last;
    for (int run = 0; run < 3; ++run) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(self, {QStringLiteral("--window"), QStringLiteral("C:\\hundred"),
                           run == 2 ? QStringLiteral("C:\\large\\") : QString()});
        child.waitForFinished(-1);
        last = child.readAllStandardOutput();
        for (const QByteArray& line : last.split('\n'))
            if (line.startsWith("first paint ")) first = std::min(first, line.mid(12).toDouble());
    }
    const double lsHundred = bestLs(tmp.path() + "/hundred");
    const double goal = 2 * lsHundred + 0.3;
    std::printf("vn started in a folder of 100,000 files paints in %.3f s beside 2 x ls (%.3f s)"
                " + 0.3 s = %.3f s  %s\n", first, lsHundred, goal, first <= goal ? "ok" : "MISSED");
    for (const QByteArray& line : last.split('\n')) {
        if (line.startsWith("window read ")) {
            const QList<QByteArray> f = line.mid(12).split(' ');
            std::printf("in the window, the %d-file folder is read in %.3f s; the event loop"
                        " turned %d times, its longest pause %lld ms; busy pointer: %s\n",
                        count, f.value(0).toDouble(), f.value(2).toInt(), f.value(1).toLongLong(),
                        f.value(3) == "1" ? "yes" : "no");
        } else if (!line.startsWith("first paint ") && !line.isEmpty()) {
            std::printf("%s\n", line.constData());
        }
    }
    return 0;
}
