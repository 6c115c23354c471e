// Reads a folder of 100,000 files into a panel with every sort key and prints the time
// beside `ls` on the same folder in the same order (sorted by name, or `ls -l` by size or
// time).
#include "BenchFolders.h"
#include "panels/PanelListing.h"
#include "platform/Fs.h"
#include "core/VnState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// The tool a user would reach for to see the folder in the same order: a sorted `ls` for
// the name orders, `ls -l` sorted by size or time for those.
QStringList peerOf(const QString& sort)
{
    if (sort == QLatin1String("Size"))
        return {QStringLiteral("-l"), QStringLiteral("--sort=size")};
    if (sort == QLatin1String("Date"))
        return {QStringLiteral("-l"), QStringLiteral("--sort=time")};
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // panels_bench [count [sort]]: a second argument measures that order only.
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir tmp;
    const QByteArray dir = QFile::encodeName(tmp.path()) + "/big";
    std::printf("creating %d files...\n", count);
    MakeBenchFolder(dir, count);
    platform::fs::setDriveTable(QStringLiteral("C=") + tmp.path());

    VnState st;
    BenchPanel(st, QStringLiteral("C:\\big\\"));

    ReadPanel(st, 1);   // warm the caches
    LsSeconds(tmp.path() + "/big", {QStringLiteral("-l")});
    std::printf("%-10s %-8s %10s %-18s %10s %7s\n", "Sort", "Reverse", "ReadPanel", "peer", "peer", "ratio");
    for (const char* sort : {"Name", "Extension", "Size", "Date", "Special"})
        for (const char* reverse : {"No", "Yes"}) {
            if (!only.isEmpty() && only != QLatin1String(sort))
                continue;
            st.S.Sort.setText(QString::fromLatin1(sort));
            st.S.ReverseSort.setText(QString::fromLatin1(reverse));
            // Best of three each, taken in turns, so both see the same load on the machine.
            double read = 1e9, ls = 1e9;
            for (int run = 0; run < 3; ++run) {
                QElapsedTimer t;
                t.start();
                ReadPanel(st, 1);
                read = std::min(read, t.nsecsElapsed() / 1e9);
                ls = std::min(ls, LsSeconds(tmp.path() + "/big", peerOf(st.S.Sort.text())));
            }
            const QString peer = (QStringList{QStringLiteral("ls")} + peerOf(st.S.Sort.text())).join(u' ');
            std::printf("%-10s %-8s %9.3fs %-18s %9.3fs %6.2fx  (%zu entries)\n", sort, reverse, read,
                        qPrintable(peer), ls, read / ls, st.Panel[1].Record.Names.size());
        }
    return 0;
}
