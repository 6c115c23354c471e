// The file commands as a user meets them: vn's own main window (offscreen), its stored
// defaults from a fresh store, the keys a user presses (Ctrl+A, F5, F6, F8, Enter on each
// box), each figure beside its peer tool on the same data in the same run, and the longest
// pause of the window's event loop meanwhile:
//  - F5 of many one-byte files to the other drive, beside cp -a (goal 1.2);
//  - F8 of them, beside rm -rf (goal 1.2);
//  - F6 of them to the other drive (another file system), beside mv (goal 1.3);
//  - F5 of one large file, its speed beside cp's (goal 0.95);
//  - the event loop's longest pause during each (goal 100 ms).
// C: is a folder in TMPDIR, D: one in /dev/shm (another file system), as two drives are.
//
//   fileops_window_bench [files = 100000] [MiB of the large file = 2048] [rounds = 2]
#include "../LoopWatch.h"
#include "panels/PanelListing.h"
#include "startup/Entry.h"
#include "startup/ui/Form1.h"
#include "startup/ui/QtUi.h"
#include "tools/tips/ui/Tip.h"
#include "core/VnState.h"
#include "BenchClock.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {


// Presses Enter on each box that comes up (OK on an input box, the default Yes on a
// question), noting when it answered the first one: the command's work starts there.
struct Answerer {
    QTimer timer;
    QPointer<QWidget> answered;
    QElapsedTimer sinceFirst;
    QStringList titles;
    Answerer()
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box == answered) return;
            answered = box;
            titles << box->windowTitle();
            if (titles.size() == 1) sinceFirst.start();
            QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(focus, Qt::Key_Return);
        });
    }
    void start()
    {
        titles.clear();
        answered = nullptr;
        timer.start();
    }
};

// The offscreen platform's notes on what it cannot do (raise a window...) say nothing here.
void quietOffscreen(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(text));
}

int countEntries(const QString& folder)
{
    return int(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size());
}

void makeFiles(const QString& folder, int count)
{
    QDir().mkpath(folder);
    const QByteArray dir = QFile::encodeName(folder);
    for (int i = 0; i < count; ++i) {
        const QByteArray path = dir + "/f" + QByteArray::number(i).rightJustified(6, '0') + ".txt";
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0) continue;
        (void)!::write(fd, "x", 1);
        ::close(fd);
    }
}

void makeLarge(const QString& path, qint64 mib)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray block(1 << 20, '\0');
    for (int i = 0; i < block.size(); ++i) block[i] = char(i * 7 + 3);
    for (qint64 i = 0; i < mib; ++i) f.write(block);
}

class Bench {
public:
    Bench(VnState& st, Form1& form, const QString& c, const QString& d)
        : st_(st), form_(form), c_(c), d_(d) {}

    // Panel p shows a classic folder.
    void show(int p, const QString& folder)
    {
        st_.Panel[p].PanelPath = folder;
        st_.Panel[p].PanelDrive = folder.left(1);
        ReadPanel(st_, p);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && f->window() == &form_ ? f : static_cast<QWidget*>(&form_), k, mods);
    }
    // Panel 1 active on `from`, panel 2 on `to`; Ctrl+A when all, then the command's key;
    // the seconds from the first answer to the command's end, and the longest pause.
    // Without all, the cursor goes to the entry named cursorOn.
    std::pair<double, qint64> command(const QString& from, const QString& to, Qt::Key k, bool all,
                                      const QString& cursorOn = {})
    {
        show(2, to);
        show(1, from);
        st_.ActivePanel = 1;
        if (!cursorOn.isEmpty()) {
            const auto& names = st_.Panel[1].Record.Names;
            const auto at = std::find(names.begin(), names.end(), cursorOn);
            st_.Panel[1].FirstColumn = 0;
            st_.Panel[1].CursorSlot = std::int64_t(at - names.begin());
        }
        QApplication::processEvents();
        if (all) key(Qt::Key_A, Qt::ControlModifier);
        ::sync();
        answerer_.start();
        watch_.start();
        key(k);
        const double s = answerer_.sinceFirst.nsecsElapsed() / 1e9;
        watch_.stop();
        answerer_.timer.stop();
        for (const QString& t : answerer_.titles)
            if (t != QLatin1String("Copy multiple files") && t != QLatin1String("Move selected files")
                && t != QLatin1String("Confirm") && t != QLatin1String("Enter filename"))
                std::fprintf(stderr, "unexpected box: %s\n", qPrintable(t));
        return {s, watch_.longest};
    }
    QString hostC(const QString& rel) const { return c_ + "/" + rel; }
    QString hostD(const QString& rel) const { return d_ + "/" + rel; }

private:
    VnState& st_;
    Form1& form_;
    QString c_, d_;
    LoopWatch watch_;
    Answerer answerer_;
};

void line(const char* what, double ours, double theirs, const char* tool, double goal, qint64 pause)
{
    const double ratio = ours / theirs;
    std::printf("%-38s vn %7.3f s  %-6s %7.3f s  ratio %.2f (goal <= %.2f) %-6s  longest pause %3lld ms%s\n",
                what, ours, tool, theirs, ratio, goal, ratio <= goal ? "ok" : "MISSED", pause,
                pause <= 100 ? "" : " (goal 100: MISSED)");
}

} // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    const qint64 mib = argc > 2 ? std::atoll(argv[2]) : 2048;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 2;

    QTemporaryDir cTmp, dTmp(QStringLiteral("/dev/shm/vandor-bench-XXXXXX"));
    if (!cTmp.isValid() || !dTmp.isValid()) {
        std::fprintf(stderr, "no temporary folders (TMPDIR and /dev/shm)\n");
        return 1;
    }
    const QString c = cTmp.path(), d = dTmp.path();
    std::printf("C: %s, D: %s\n", qPrintable(c), qPrintable(d));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VANDOR_DRIVES", ("C=" + c + ";D=" + d).toLocal8Bit());
    qputenv("VANDOR_REGISTRY", (c + "/registry.sqlite3").toLocal8Bit());
    qputenv("VANDOR_MUTE", "1");
    QDir().mkpath(c + "/home");
    qputenv("HOME", (c + "/home").toLocal8Bit());

    std::printf("creating %d one-byte files and a file of %lld MiB...\n", files, mib);
    std::fflush(stdout);
    makeFiles(c + "/many", files);
    makeLarge(c + "/large.bin", mib);

    qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    VnState st;
    OpenerUi opener;
    st.Ui = &opener;
    const EntryOutcome outcome = RunEntryProcedure(st.ManagerMode, QString(), [](const QString&) {});
    if (!outcome.managerMode) {
        std::fprintf(stderr, "not in manager mode: %s\n", qPrintable(outcome.message));
        return 1;
    }
    Form1 form(st);
    st.Ui = &form;
    form.load();
    QTest::qWait(200);
    if (Tip* tip = form.tipWindow()) tip->close();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    std::printf("stored defaults: ClearReadOnly %s\n", qPrintable(st.S.ClearReadOnly.text()));

    Bench b(st, form, c, d);
    double f5 = 1e9, cp = 1e9, f8 = 1e9, rm = 1e9, f6 = 1e9, mv = 1e9, big = 1e9, cpBig = 1e9;
    qint64 f5Pause = 0, f8Pause = 0, f6Pause = 0, bigPause = 0;
    // VANDOR_BENCH_ONLY=f5, f8, f6 or big runs that part alone (for a profiler).
    const QByteArray only = qgetenv("VANDOR_BENCH_ONLY");
    const auto wanted = [&](const char* part) { return only.isEmpty() || only == part; };
    for (int r = 0; r < rounds; ++r) {
        // F5 of the files to D:, beside cp -a.
        QDir().mkpath(b.hostD("out"));
        auto [t5, p5] = wanted("f5") || wanted("f8") ? b.command("C:\\many\\", "D:\\out\\", Qt::Key_F5, true)
                                                      : std::pair<double, qint64>{1e9, 0};
        if ((wanted("f5") || wanted("f8")) && countEntries(b.hostD("out")) != files) std::fprintf(stderr, "F5: not every file arrived\n");
        f5 = std::min(f5, t5);
        f5Pause = std::max(f5Pause, p5);
        QDir().mkpath(b.hostD("peer"));
        cp = std::min(cp, seconds([&] { run("cp", {"-a", b.hostC("many/."), b.hostD("peer")}); }));

        // F8 of them, beside rm -rf of the peer's copy.
        auto [t8, p8] = wanted("f8") ? b.command("D:\\out\\", "C:\\", Qt::Key_F8, true)
                                     : std::pair<double, qint64>{1e9, 0};
        if (wanted("f8") && countEntries(b.hostD("out")) != 0) std::fprintf(stderr, "F8: not every file went\n");
        f8 = std::min(f8, t8);
        f8Pause = std::max(f8Pause, p8);
        rm = std::min(rm, seconds([&] { run("rm", {"-rf", b.hostD("peer")}); }));

        // F6 of them to D:, beside mv of a copy of the folder; then back for the next round.
        QDir().mkpath(b.hostD("moved"));
        run("cp", {"-a", b.hostC("many"), b.hostC("peer")});
        auto [t6, p6] = wanted("f6") ? b.command("C:\\many\\", "D:\\moved\\", Qt::Key_F6, true)
                                     : std::pair<double, qint64>{1e9, 0};
        if (wanted("f6") && countEntries(b.hostD("moved")) != files) std::fprintf(stderr, "F6: not every file arrived\n");
        f6 = std::min(f6, t6);
        f6Pause = std::max(f6Pause, p6);
        mv = std::min(mv, seconds([&] { run("mv", {b.hostC("peer"), b.hostD("peer")}); }));
        if (wanted("f6")) {
            run("rm", {"-rf", b.hostD("peer"), b.hostC("many")});
            run("mv", {b.hostD("moved"), b.hostC("many")});
        } else {
            run("rm", {"-rf", b.hostD("peer"), b.hostC("peer"), b.hostD("moved")});
        }
        QDir(b.hostD("out")).removeRecursively();

        // F5 of the large file (the cursor on it, no selection), beside cp.
        if (!wanted("big")) continue;
        // Both read the large file from the page cache, not the first of them from the disk.
        run("cp", {b.hostC("large.bin"), "/dev/null"});
        auto [tb, pb] = b.command("C:\\", "D:\\", Qt::Key_F5, false, QStringLiteral("large.bin"));
        if (QFileInfo(b.hostD("large.bin")).size() != mib << 20) std::fprintf(stderr, "F5: the large file did not arrive\n");
        big = std::min(big, tb);
        bigPause = std::max(bigPause, pb);
        QFile::remove(b.hostD("large.bin"));
        cpBig = std::min(cpBig, seconds([&] { run("cp", {b.hostC("large.bin"), b.hostD("large.cp")}); }));
        QFile::remove(b.hostD("large.cp"));
    }
    char what[96];
    std::snprintf(what, sizeof what, "F5 of %d one-byte files to D:", files);
    if (wanted("f5")) line(what, f5, cp, "cp -a", 1.2, f5Pause);
    std::snprintf(what, sizeof what, "F8 of them");
    if (wanted("f8")) line(what, f8, rm, "rm -rf", 1.2, f8Pause);
    std::snprintf(what, sizeof what, "F6 of %d files to D:", files);
    if (wanted("f6")) line(what, f6, mv, "mv", 1.3, f6Pause);
    const double speed = double(mib) / big, cpSpeed = double(mib) / cpBig;
    if (wanted("big"))
        std::printf("F5 of one %lld MiB file to D:            vn %7.0f MiB/s  cp %7.0f MiB/s  speed ratio %.2f"
                " (goal >= 0.95) %-6s  longest pause %3lld ms%s\n",
                mib, speed, cpSpeed, speed / cpSpeed, speed / cpSpeed >= 0.95 ? "ok" : "MISSED", bigPause,
                bigPause <= 100 ? "" : " (goal 100: MISSED)");
    form.close();
    return 0;
}
