// The finder's walk on a generated tree of 100,000 files in 1,000 folders beside
// `find DIR -name PATTERN` on the same tree, in turns, best of five, warm cache. The
// patterns: one that few names match, one that every tenth matches, and one with a size
// condition (which needs each hit's length).
#include "tools/FindCriteria.h"
#include "tools/FindSearch.h"

#include "platform/Fs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

double best(int turns, const std::function<void()>& f)
{
    double b = 1e9;
    for (int i = 0; i < turns; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        b = std::min(b, t.nsecsElapsed() / 1e9);
    }
    return b;
}

// 10 levels of 10 folders below 10 top folders: 1,000 folders, 100 files each.
void makeTree(const QString& root)
{
    int folders = 0;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            for (int c = 0; c < 10; ++c) {
                const QString dir = QString("%1/top%2/mid%3/leaf%4").arg(root).arg(a).arg(b).arg(c);
                QDir().mkpath(dir);
                ++folders;
                const QByteArray d = QFile::encodeName(dir);
                for (int f = 0; f < 100; ++f) {
                    const QByteArray name = d + "/file" + QByteArray::number(f) + (f % 10 == 0 ? ".log" : ".dat");
                    const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
                    if (fd >= 0) {
                        if (f % 10 == 0 && ::write(fd, "hello", 5) < 0) {}
                        ::close(fd);
                    }
                }
            }
    std::printf("tree: %d folders, %d files\n", folders, folders * 100);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.path() + "/t";
    makeTree(root);
    platform::fs::setDriveTable("C=" + root);

    struct Case {
        const char* label;
        const char* pattern;
        const char* findArgs;   // beyond -name PATTERN
        const char* sizeSpec;
    } cases[] = {
        {"rare name", "file42.dat", "", "0"},
        {"ten per folder", "file7?.dat", "", "0"},
        {"every tenth", "*.log", "", "0"},
        {"*.log bigger than 1", "*.log", "-size +1c", "1"},
    };
    std::printf("%-22s %10s %10s %8s %8s\n", "case", "vn (s)", "find (s)", "hits", "ratio");
    bool ok = true;
    for (const Case& c : cases) {
        FindCriteria crit;
        crit.pattern = c.pattern;
        crit.sizeSpec = c.sizeSpec;
        ReadCriteriaTexts(crit);
        std::int64_t hits = 0;
        QStringList args{root, "-name", c.pattern};
        if (*c.findArgs)
            args += QString(c.findArgs).split(' ');
        QByteArray found;
        // Warm the cache once for both.
        FindInTree("C:\\", crit, [](const FindHit&) {});
        double tVn = 1e9, tFind = 1e9;
        for (int i = 0; i < 5; ++i) {
            tVn = std::min(tVn, best(1, [&] {
                hits = 0;
                FindInTree("C:\\", crit, [&](const FindHit&) { ++hits; });
            }));
            tFind = std::min(tFind, best(1, [&] {
                QProcess p;
                p.start("find", args);
                p.waitForFinished(-1);
                found = p.readAllStandardOutput();
            }));
        }
        const auto findHits = found.count('\n');
        if (findHits != hits) {
            std::printf("MISMATCH: find lists %lld, vn %lld\n", (long long)findHits, (long long)hits);
            ok = false;
        }
        std::printf("%-22s %10.4f %10.4f %8lld %8.2f\n", c.label, tVn, tFind, (long long)hits, tVn / tFind);
    }
    // Stop: the window is idle at once; this is how long the walk itself runs on after
    // it was told to stop (the destructor waits for it).
    {
        FindCriteria crit;
        crit.pattern = "*.dat";
        ReadCriteriaTexts(crit);
        double worst = 0;
        for (int i = 0; i < 5; ++i) {
            auto s = std::make_unique<FindSearch>();
            s->start("C:\\", crit);
            ::usleep(20000);
            QElapsedTimer t;
            t.start();
            s->stop();
            s.reset();
            worst = std::max(worst, t.nsecsElapsed() / 1e6);
        }
        std::printf("stop to end of walk: %.2f ms at worst (goal under 100 ms)\n", worst);
    }
    return ok ? 0 : 1;
}
