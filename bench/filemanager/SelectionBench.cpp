// Select all, invert, deselect all and the info line with the selection's totals on a
// panel of 100,000 files, in milliseconds each (the goal is 50 ms each; there is no
// outside tool to set them beside). The panel is read as the program reads it.
#include "BenchFolders.h"
#include "fileops/select/Masks.h"
#include "panels/InfoLine.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "platform/Fs.h"
#include "core/VnState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void makeFolder(const QByteArray& dir, int count)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray path = dir + "/file_" + QByteArray::number(i) + ".txt";
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0) continue;
        if (i % 3) (void)::ftruncate(fd, off_t(i % 7919) * 1000);   // sparse
        ::close(fd);
    }
}

// Best of five, in milliseconds; prepare puts the panel into the state the step starts from.
double bestMs(const std::function<void()>& prepare, const std::function<void()>& step)
{
    double best = 1e18;
    for (int run = 0; run < 5; ++run) {
        prepare();
        QElapsedTimer t;
        t.start();
        step();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir tmp;
    const QByteArray dir = QFile::encodeName(tmp.path()) + "/big";
    ::mkdir(dir.constData(), 0755);
    std::printf("creating %d files...\n", count);
    makeFolder(dir, count);
    platform::fs::setDriveTable(QStringLiteral("C=") + tmp.path());

    VnState st;
    BenchPanel(st, QStringLiteral("C:\\big\\"));
    ReadPanel(st, 1);
    // The name order reads the lengths behind the listing: selecting everything at once
    // after the read waits for what is left of that.
    QElapsedTimer first;
    first.start();
    SelectAll(st);
    const double firstMs = first.nsecsElapsed() / 1e6;

    const auto none = [&] { DeselectAll(st); };
    const auto all = [&] { DeselectAll(st); SelectAll(st); };
    const auto half = [&] {
        DeselectAll(st);
        SelectAll(st);
        for (std::int64_t e = 1; e < std::int64_t(st.Panel[1].Record.Names.size()); e += 2)
            st.Panel[1].deselect(e);
    };
    struct Row { const char* what; double ms; };
    const Row rows[] = {
        {"select all", bestMs(none, [&] { SelectAll(st); })},
        {"invert (none selected)", bestMs(none, [&] { InvertSelection(st); })},
        {"invert (all selected)", bestMs(all, [&] { InvertSelection(st); })},
        {"invert (every second)", bestMs(half, [&] { InvertSelection(st); })},
        {"deselect all", bestMs(all, [&] { DeselectAll(st); })},
        {"info line, all selected", bestMs(all, [&] { UpdateInfoLine(st, 1); })},
    };
    // What selecting cost while each length was asked of the file system.
    const std::vector<std::int64_t> lengths = st.Panel[1].Record.Lengths;
    const double fromDisk = bestMs([&] { DeselectAll(st); st.Panel[1].Record.Lengths.clear(); },
                                   [&] { SelectAll(st); });
    st.Panel[1].Record.Lengths = lengths;
    std::printf("%-26s %10s %8s   (%zu entries)\n", "step", "time", "goal",
                st.Panel[1].Record.Names.size());
    for (const Row& r : rows)
        std::printf("%-26s %8.2fms %6.0fms  %s\n", r.what, r.ms, 50.0, r.ms <= 50 ? "ok" : "SLOW");
    std::printf("%-26s %8.2fms  (each length read from the disk)\n", "select all, by stat", fromDisk);
    std::printf("%-26s %8.2fms  (at once after the read, the lengths still being read)\n",
                "select all, first", firstMs);
    all();
    std::printf("totals: %lld selected, %lld bytes\n", (long long)st.Panel[1].selectedCount(),
                (long long)st.Panel[1].selectedBytes());
    return 0;
}
