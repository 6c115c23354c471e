// Copy and delete through the file manager's own commands (F5 and F8 answered by the
// tests' quiet window side) beside cp and rm -rf on the same data, in turns, best of three.
#include "fileops/FileOps.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "platform/Fs.h"
#include "core/VnState.h"
#include "BenchClock.h"
#include "ScriptedPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Answers the target question with a fixed text and every Yes/No with Yes; shows nothing.
struct BenchUi : QuietUi {
    // Read afresh at each inputBox call, so it has to be set before every CopyEntries; the timed
    // steps do that just ahead of the command.
    QString answer;
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return answer;
    }
    MsgResult messageBox(const QString& text, const QString&, MsgButtons b, MsgIcon, int) override
    {
        // A box with only an OK button reports something rather than asks, so its text goes to
        // stderr, where it shows up beside the timings.
        if (b == MsgButtons::OkOnly) std::fprintf(stderr, "report: %s\n", qPrintable(text));
        return b == MsgButtons::OkOnly ? MsgResult::Ok : MsgResult::Yes;
    }
};

// Writes whole blocks and cuts the last one to fit: for 3000 bytes the loop runs once with n =
// min(3000, 1048576) = 3000, and for 0 bytes it leaves an empty file.
void writeFile(const QByteArray& path, std::int64_t bytes, std::mt19937_64& rng)
{
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    std::vector<std::uint64_t> block(1 << 17);   // 1 MiB of noise, not sparse, not compressible
    for (std::int64_t done = 0; done < bytes;) {
        // A new fill for each block keeps the 1 GiB file from repeating its first MiB.
        for (auto& w : block) w = rng();
        const std::int64_t n = std::min<std::int64_t>(bytes - done, std::int64_t(block.size() * 8));
        if (::write(fd, block.data(), size_t(n)) != n) break;
        done += n;
    }
    ::close(fd);
}

// Panel 1 on folder, cursor on name.
void cursorOn(VnState& st, const QString& folder, const QString& name)
{
    // Path and drive come first because ReadPanel lists what they name, and the cursor can only be
    // placed in a listing that has been read. For "C:\src\" the drive is "C".
    st.Panel[1].PanelPath = folder;
    st.Panel[1].PanelDrive = folder.left(1);
    ReadPanel(st, 1);
    LocateEntryByPrefix(st, name, 1);
}

// For a speed goal the ratio is the tool's time over ours; for a time goal ours over its.
void report(const char* what, double ours, double theirs, const char* tool, double goal, bool speed)
{
    // Ours 1.0 s against 0.9 s gives a speed ratio of 0.90, just meeting a goal of >= 0.9; ours
    // 1.2 s against 1.0 s gives a time ratio of 1.20, just meeting <= 1.2.
    const double ratio = speed ? theirs / ours : ours / theirs;
    std::printf("%-26s vn %8.3f s   %-6s %8.3f s   %s %.2f (goal %s %.2f)\n", what, ours, tool, theirs,
                speed ? "speed ratio" : "time ratio ", ratio, speed ? ">=" : "<=", goal);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Chooses the disk to measure; unset or empty, the system's temporary folder is used.
    // QTemporaryDir fills in the XXXXXX and removes the whole tree when main ends.
    const QByteArray base = qgetenv("VANDOR_BENCH_DIR");
    QTemporaryDir dir(base.isEmpty() ? QDir::tempPath() + "/vn-fileops-bench-XXXXXX"
                                     : QString::fromLocal8Bit(base) + "/vn-fileops-bench-XXXXXX");
    const QString root = dir.path();
    QDir(root).mkpath("src/tree");
    QDir(root).mkpath("out");
    platform::fs::setDriveTable("C=" + root);
    qputenv("VANDOR_REGISTRY", QFile::encodeName(root + "/registry.sqlite3"));

    BenchUi ui;
    VnState st;
    st.Ui = &ui;
    st.S.Pattern = "*.*";
    st.S.Sort = "Name";
    st.S.ReverseSort = "No";
    st.S.ShowHiddenFiles = "Yes";
    st.S.ClearReadOnly = "No";
    st.RowsPerColumn = 20;
    st.Panel[2].PanelPath = "C:\\out\\";
    ReadPanel(st, 2);

    // The fixed seed gives the same file sizes and contents on every run, so that runs can be
    // compared.
    std::mt19937_64 rng(1);
    const std::int64_t gib = std::int64_t(1) << 30;
    writeFile(QFile::encodeName(root + "/src/big.bin"), gib, rng);
    for (int i = 0; i < 10000; ++i) {
        // Spreads the files over 100 folders of 100: file 250 becomes d2/f250.txt.
        const QByteArray sub = QFile::encodeName(root + "/src/tree/d" + QString::number(i / 100));
        ::mkdir(sub.constData(), 0755);
        // Sizes run from 0 to 4095 bytes, so empty files can occur too.
        writeFile(sub + "/f" + QByteArray::number(i) + ".txt", std::int64_t(rng() % 4096), rng);
    }

    // Starting far above any real time lets the first round replace each value through std::min.
    double oursBig = 1e9, cpBig = 1e9, oursTree = 1e9, cpTree = 1e9, cpaTree = 1e9, oursDel = 1e9, rmDel = 1e9;
    for (int round = 0; round < 3; ++round) {
        const QString n = QString::number(round);
        cpBig = std::min(cpBig, seconds([&] { run("cp", {root + "/src/big.bin", root + "/out/cp-big" + n}); }));
        // Listing the panel and placing the cursor happen inside the clock, so our time covers
        // them as well as the copy.
        oursBig = std::min(oursBig, seconds([&] {
            cursorOn(st, "C:\\src\\", "big.bin");
            ui.answer = "C:\\out\\vn-big" + n;
            CopyEntries(st);
        }));
        // Removed outside the clock, so no more than two copies of the big file lie beside the
        // source at once.
        QFile::remove(root + "/out/cp-big" + n);
        QFile::remove(root + "/out/vn-big" + n);

        // cp-tree must not exist yet: cp -r into an existing folder would put the copy at
        // cp-tree/tree. The timed rm below clears it for the next round.
        cpTree = std::min(cpTree, seconds([&] { run("cp", {"-r", root + "/src/tree", root + "/out/cp-tree"}); }));
        oursTree = std::min(oursTree, seconds([&] {
            cursorOn(st, "C:\\src\\", "tree");
            ui.answer = "C:\\out\\vn-tree";
            CopyEntries(st);
        }));
        // cp -a keeps times, modes and extended attributes as the file manager does.
        cpaTree = std::min(cpaTree, seconds([&] { run("cp", {"-a", root + "/src/tree", root + "/out/cpa-tree"}); }));
        // Only cleared away, not timed; the delete comparison uses cp-tree and vn-tree.
        run("rm", {"-rf", root + "/out/cpa-tree"});
        rmDel = std::min(rmDel, seconds([&] { run("rm", {"-rf", root + "/out/cp-tree"}); }));
        oursDel = std::min(oursDel, seconds([&] {
            cursorOn(st, "C:\\out\\", "vn-tree");
            DeleteEntries(st);
        }));
        // A delete that stopped early would look fast, so what is left behind is reported.
        if (QFileInfo::exists(root + "/out/vn-tree")) std::fprintf(stderr, "vn-tree was not deleted\n");
    }
    std::printf("best of 3, in turns, in %s\n", qPrintable(root));
    report("copy 1 GiB file", oursBig, cpBig, "cp", 0.9, true);
    report("copy 10,000 small files", oursTree, cpTree, "cp -r", 1.2, false);
    report("  the same beside cp -a", oursTree, cpaTree, "cp -a", 1.2, false);
    report("delete 10,000 small files", oursDel, rmDel, "rm -rf", 1.2, false);
    return 0;
}
