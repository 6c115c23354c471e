#pragma once
// The large folders the panel benchmarks read, and the peer they are read beside.

#include "core/VnState.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

// count files of the names real folders hold (words, numbers, common extensions in both
// cases). Sizes and dates repeat often (empty files, files unpacked together), as they do
// in real folders, so equal keys are well represented; the files are sparse.
inline void MakeBenchFolder(const QByteArray& dir, int count)
{
    static const char* const words[] = {"report", "Photo", "setup", "readme", "data", "IMG",
                                        "notes", "Backup", "track", "invoice", "log", "draft"};
    static const char* const exts[] = {".txt", ".jpg", ".exe", ".bat", ".zip", ".wav", ".doc",
                                       ".bmp", ".c", ".h", "", ".tar.gz", ".JPG", ".ini"};
    ::mkdir(dir.constData(), 0755);
    std::mt19937 rng(7);
    const time_t now = 1700000000;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = QByteArray(words[rng() % 12]) + "_" + QByteArray::number(rng() % 100000)
                                + "_" + QByteArray::number(i) + exts[rng() % 14];
        const QByteArray path = dir + "/" + name;
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0) continue;
        const off_t size = rng() % 10 < 3 ? 0 : off_t(rng() % 5000000);
        if (size) (void)::ftruncate(fd, size);
        // a fifth share one time (unpacked together), the rest spread over five years
        const time_t t = rng() % 5 == 0 ? now - 86400 : now - time_t(rng() % (5 * 365 * 86400));
        const timespec times[2] = {{t, 0}, {t, long(rng() % 1000) * 1000000}};
        ::futimens(fd, times);
        ::close(fd);
    }
}

// Seconds `ls` with these options takes to list the folder into nothing.
inline double LsSeconds(const QString& dir, const QStringList& options = {})
{
    QProcess ls;
    ls.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    ls.start(QStringLiteral("ls"), options + QStringList{dir});
    ls.waitForFinished(-1);
    return t.nsecsElapsed() / 1e9;
}

// The state a benchmark reads a folder into panel 1 with: every entry by name, hidden files
// left out, a panel of 30 rows.
inline void BenchPanel(VnState& st, const QString& path)
{
    st.WindowsFolder = QStringLiteral("C:\\");
    st.S.Pattern = QStringLiteral("*.*");
    st.S.Sort.setText(QStringLiteral("Name"));
    st.S.ReverseSort = false;
    st.S.ShowHiddenFiles = false;
    st.ActivePanel = 1;
    st.Panel[1].PanelDrive = QStringLiteral("C");
    st.Panel[1].PanelPath = path;
    st.Panel[1].View.Geometry = QRect(0, 0, 400, 400);
    st.RowsPerColumn = 30;
}
