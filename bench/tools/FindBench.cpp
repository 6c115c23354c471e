// The "Find files" window of the real program (offscreen is fine) beside find(1), in the
// same run and on the same warm trees: 300,000 hits in 600 folders of 500 files beside
// `find DIR -type f`, 10,000 hits among 100,000 files beside `find DIR -name '*.log'`,
// and a single folder of 50,000 files,
// each measured from Start until the window's list holds every hit and the search is over;
// the main window's longest event-loop pause during a search; and Stop until "Start"
// shows again.
#include "../LoopWatch.h"
#include "core/VnState.h"
#include "startup/Entry.h"
#include "startup/ui/Form1.h"
#include "startup/ui/QtUi.h"
#include "tools/find/ui/Find.h"
#include "tools/tips/ui/Tip.h"

#include "platform/Fs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Creates folders d000, d001 and so on under root, each with empty files file0, file1 and so on.
// suffix picks the ending from the file's number, which is how a tree gets its share of matching
// names.
void makeTree(const QString& root, int folders, int files, const char* (*suffix)(int))
{
    for (int d = 0; d < folders; ++d) {
        const QString dir = QString("%1/d%2").arg(root).arg(d, 3, 10, QChar('0'));
        QDir().mkpath(dir);
        const QByteArray base = QFile::encodeName(dir);
        for (int f = 0; f < files; ++f) {
            const QByteArray name = base + "/file" + QByteArray::number(f) + suffix(f);
            const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            // A file that cannot be created is skipped silently. Both find and the window would
            // then miss it, so only the check against the fixed 50,000 could reveal a short tree.
            if (fd >= 0)
                ::close(fd);
        }
    }
}

// Returns the fastest of three runs, which damps disturbance from other load and a cold first
// pass. The time includes starting the process and collecting its output. lines receives the count
// from the last run, one line per hit; it stays 0 if find cannot be started.
double findSeconds(const QStringList& args, qint64* lines)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start("find", args);
        p.waitForFinished(-1);
        const QByteArray out = p.readAllStandardOutput();
        best = std::min(best, t.nsecsElapsed() / 1e9);
        *lines = out.count('\n');
    }
    return best;
}


// Borrowed pointers to the find window and its controls, which must stay alive while searches run.
struct Window {
    Find* find;
    QComboBox* spec;
    QComboBox* look;
    QPushButton* start;
    QAbstractItemModel* list;
};

// One search in the window: Start, then the event loop runs until it is over.
double search(const Window& w, const QString& folder, const QString& pattern, LoopWatch& watch,
              qint64* hits)
{
    double best = 1e9;
    // The best of three, as in findSeconds, so both sides of the comparison are measured alike.
    // The fields are filled again each round, before the clock starts.
    for (int i = 0; i < 3; ++i) {
        w.spec->setEditText(pattern);
        w.look->setEditText(folder);
        watch.start();
        QElapsedTimer t;
        t.start();
        w.start->click();
        // The window works on this thread's event loop, so the loop has to be turned here for the
        // search to report its end. This relies on searching() being true as soon as click()
        // returns; otherwise the wait would end at once.
        while (w.find->searching())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        best = std::min(best, t.nsecsElapsed() / 1e9);
        watch.stop();
        *hits = w.list->rowCount();
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is read when QApplication is constructed, so this must come before it. A
    // display or platform the user has set is left in charge.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application and the windows, so it is destroyed after them and the trees
    // outlast everything that uses them.
    QTemporaryDir tmp;
    const QString root = tmp.path();
    qputenv("VANDOR_DRIVES", QFile::encodeName("C=" + root));
    qputenv("VANDOR_REGISTRY", QFile::encodeName(root + "/registry.sqlite3"));
    qputenv("HOME", QFile::encodeName(root + "/home"));
    QDir().mkpath(root + "/home");
    std::printf("making 300,000 files in 600 folders, 100,000 in 100 and 50,000 in one...\n");
    std::fflush(stdout);
    makeTree(root + "/wide", 600, 500, [](int) { return ".dat"; });
    // Every tenth file is a .log: 100 of the 1,000 in each folder, so 10,000 hits over 100
    // folders.
    makeTree(root + "/mixed", 100, 1000, [](int f) { return f % 10 == 0 ? ".log" : ".dat"; });
    makeTree(root + "/one", 1, 50000, [](int) { return ".dat"; });

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    VnState st;
    OpenerUi opener;
    // Stands in as the user interface during the entry procedure, until the main form exists and
    // replaces it.
    st.Ui = &opener;
    const EntryOutcome outcome = RunEntryProcedure(st.ManagerMode, QStringLiteral("C:\\"), [](const QString&) {});
    if (!outcome.managerMode) {
        std::fprintf(stderr, "not in manager mode: %s\n", qPrintable(outcome.message));
        return 1;
    }
    Form1 form(st);
    st.Ui = &form;
    form.load();
    if (Tip* tip = form.tipWindow())
        tip->close();
    st.ui().showFindWindow();
    // The find window is looked up among the top-level widgets by its type, so it must already
    // have been created by the call above.
    Find* find = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Find*>(top))
            find = f;
    if (!find) {
        std::fprintf(stderr, "no find window\n");
        return 1;
    }
    const Window w{find, find->findChild<QComboBox*>("FileSpec"), find->findChild<QComboBox*>("LookIn"),
                   find->findChild<QPushButton*>("Start"), find->findChild<QListView*>("List1")->model()};
    LoopWatch watch(2);
    bool ok = true;

    qint64 findHits = 0, vnHits = 0;
    const double findAll = findSeconds({root + "/wide", "-type", "f"}, &findHits);
    const double vnAll = search(w, "C:\\wide\\", "*.*", watch, &vnHits);
    // The fixed half second keeps the goal meaningful when find is very quick: 0.2 s for find
    // allows the window 1.3 s.
    const double goalAll = 4 * findAll + 0.5;
    std::printf("300,000 hits: the window lists %lld in %.3f s beside find -type f %lld in %.3f s;"
                " goal 4 x find + 0.5 s = %.3f s  %s; longest event-loop pause %lld ms (goal 100)  %s\n",
                (long long)vnHits, vnAll, (long long)findHits, findAll, goalAll,
                vnAll <= goalAll ? "ok" : "MISSED", (long long)watch.longest, watch.longest <= 100 ? "ok" : "MISSED");
    // Only a wrong hit count makes the program fail; a missed time goal is printed and leaves ok
    // as it is.
    ok = ok && vnHits == findHits;

    const double findSome = findSeconds({root + "/mixed", "-name", "*.log"}, &findHits);
    const double vnSome = search(w, "C:\\mixed\\", "*.log", watch, &vnHits);
    std::printf("10,000 hits: the window lists %lld in %.3f s beside find -name %lld in %.3f s: %.2f x"
                " (goal 1.2)  %s; longest event-loop pause %lld ms  %s\n",
                (long long)vnHits, vnSome, (long long)findHits, findSome, vnSome / findSome,
                vnSome <= 1.2 * findSome ? "ok" : "MISSED", (long long)watch.longest,
                watch.longest <= 100 ? "ok" : "MISSED");
    ok = ok && vnHits == findHits;

    const double vnOne = search(w, "C:\\one\\", "*.*", watch, &vnHits);
    std::printf("one folder of 50,000 files: the window lists %lld in %.3f s; longest event-loop pause %lld ms"
                " (goal 100)  %s\n", (long long)vnHits, vnOne, (long long)watch.longest,
                watch.longest <= 100 ? "ok" : "MISSED");
    ok = ok && vnHits == 50000;

    // Stop during the big search: until the button reads "Start" and the loop turns again.
    double worstStop = 0;
    // The waits grow from 150 to 350 ms in steps of 50, so Stop is pressed at different stages of
    // the search.
    for (int i = 0; i < 5; ++i) {
        w.spec->setEditText("*.*");
        w.look->setEditText("C:\\wide\\");
        w.start->click();
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 150 + 50 * i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QElapsedTimer t;
        t.start();
        w.start->click();
        // A single turn of the loop is part of the measured time. After it the search must be over
        // and the button must read "Start" again, or the whole run fails.
        QCoreApplication::processEvents();
        const double ms = t.nsecsElapsed() / 1e6;
        if (find->searching() || w.start->text() != "Start")
            ok = false;
        worstStop = std::max(worstStop, ms);
    }
    std::printf("Stop: \"Start\" again after %.1f ms at worst (goal 100)  %s\n", worstStop,
                worstStop <= 100 ? "ok" : "MISSED");
    find->close();
    form.close();
    return ok ? 0 : 1;
}
