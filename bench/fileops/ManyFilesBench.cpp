// 100,000 one-byte files in one folder: copied as a selection (F5), deleted as a
// selection (F8) and as a folder (F8 on it), beside cp -a and rm -rf on the same data, in
// turns, best of the rounds. The commands run through the scripted window side, so an
// unexpected question (a file taken for its case twin, say) is reported, not answered.
//
//   many_files_bench [files = 100000] [rounds = 3]
#include "fileops/FileOps.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "platform/Fs.h"
#include "ScriptedPort.h"
#include "core/VnState.h"
#include "BenchClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

// Counts one level, hidden entries included. A folder that does not exist gives 0, the same as an
// empty one.
int countEntries(const QString& folder)
{
    return int(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size());
}

// Always our time over the tool's: 3.0 s beside 2.0 s prints 1.50, the highest value that still
// meets a goal of 1.5.
void report(const char* what, double ours, double theirs, const char* tool, double goal)
{
    std::printf("%-34s vn %8.3f s   %-6s %8.3f s   time ratio %.2f (goal <= %.2f)\n", what, ours, tool,
                theirs, ours / theirs, goal);
}

// Keeps one program state and one scripted window side for all rounds. Each measured method
// prepares panel 1, queues the one question it expects, times the command alone, and then lets
// check() compare the result on disk and empty the script for the next step.
class Bench {
public:
    // The drive table must be set before this runs, since panel 2 is read here through a C: path.
    // files is the number of entries in C:\src\many\, which the expected questions and the copy
    // check rely on.
    Bench(const QString& root, int files) : root_(root), files_(files)
    {
        st_.Ui = &ui_;
        st_.S.Pattern = "*.*";
        st_.S.Sort = "Name";
        st_.S.ReverseSort = "No";
        st_.S.ShowHiddenFiles = "Yes";
        st_.S.ClearReadOnly = "No";
        st_.S.SelectFolders = "No";
        st_.RowsPerColumn = 20;
        open(2, "C:\\out\\");
    }

    // Panel 1 on folder with every file selected.
    void selectAllIn(const QString& folder)
    {
        // The listing is read first because the selection goes by index into Record.Names.
        open(1, folder);
        st_.ActivePanel = 1;
        for (std::size_t i = 0; i < st_.Panel[1].Record.Names.size(); ++i)
            SelectEntryAt(st_, 1, std::int64_t(i));
    }

    // The folder named by to should not exist beforehand, as every entry in it is counted
    // afterwards. The queued question must match in full, for example "Copy 100000 files to:" with
    // panel 2's path as the suggested target.
    double copySelection(const QString& to)
    {
        selectAllIn("C:\\src\\many\\");
        ui_.expectInput(QString("Copy %1 files to:").arg(files_), "Copy multiple files", "C:\\out\\", to);
        const double t = seconds([&] { CopyEntries(st_); });
        check("copy", countEntries(host(to)) == files_);
        return t;
    }

    // folder needs its closing backslash: it serves as the panel path and appears as it stands in
    // the expected question.
    double deleteSelection(const QString& folder)
    {
        selectAllIn(folder);
        ui_.expectBox(QString("Sure to kill %1 files in %2?").arg(files_).arg(folder), "Confirm",
                      MsgButtons::YesNo, MsgIcon::Question, MsgResult::Yes);
        const double t = seconds([&] { DeleteEntries(st_); });
        check("selection delete", countEntries(host(folder)) == 0);
        // The command removed only the files; rmdir takes the folder, and only if it is empty, so
        // the next round copies to a fresh name.
        QDir().rmdir(host(folder));
        return t;
    }

    // Selects nothing: the command acts on the folder under the cursor. name must be an entry of
    // C:\out\.
    double deleteFolder(const QString& name)
    {
        open(1, "C:\\out\\");
        st_.ActivePanel = 1;
        const auto& n = st_.Panel[1].Record.Names;
        // With the first column at 0 the slot equals the index in Names, so the entry at index 1
        // is at slot 1.
        st_.Panel[1].FirstColumn = 0;
        st_.Panel[1].CursorSlot = std::find(n.begin(), n.end(), name) - n.begin();
        ui_.expectBox("Do you wish to delete C:\\out\\" + name + "?", "Confirm delete", MsgButtons::YesNo,
                      MsgIcon::Question, MsgResult::Yes);
        const double t = seconds([&] { DeleteEntries(st_); });
        check("folder delete", !QFileInfo::exists(root_ + "/out/" + name));
        return t;
    }

private:
    void open(int p, const QString& path)
    {
        st_.Panel[p].PanelPath = path;
        st_.Panel[p].PanelDrive = path.left(1);
        ReadPanel(st_, p);
    }
    QString host(const QString& classic) const
    {
        // Drops the three characters "C:\" and turns the slashes: C:\out\vn1 becomes root/out/vn1.
        // This fits the drive table main sets, where C: is root.
        return root_ + "/" + QString(classic.mid(3)).replace('\\', '/');
    }
    void check(const char* what, bool whole)
    {
        if (!whole) std::fprintf(stderr, "%s: not every file went as asked\n", what);
        // An entry still in the script is a question that was expected but not asked.
        if (!ui_.script.empty()) std::fprintf(stderr, "%s: a question never came\n", what);
        for (const QString& b : ui_.boxes)
            if (!b.startsWith("Sure to kill") && !b.startsWith("Do you wish"))
                std::fprintf(stderr, "%s: unexpected box: %s\n", what, qPrintable(b));
        // Emptied even after a complaint, so one step's leftovers are not blamed on the next.
        ui_.script.clear();
        ui_.boxes.clear();
    }

    QString root_;
    int files_;
    // Declared before st_, which holds a pointer to it, so it is destroyed after st_.
    ScriptedUi ui_;
    VnState st_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is no number reads as 0 and is raised to 1, as are negative values.
    const int files = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QByteArray base = qgetenv("VANDOR_BENCH_DIR");
    QTemporaryDir dir(base.isEmpty() ? QDir::tempPath() + "/vn-many-bench-XXXXXX"
                                     : QString::fromLocal8Bit(base) + "/vn-many-bench-XXXXXX");
    const QString root = dir.path();
    QDir(root).mkpath("src/many");
    QDir(root).mkpath("out");
    platform::fs::setDriveTable("C=" + root);
    qputenv("VANDOR_REGISTRY", QFile::encodeName(root + "/registry.sqlite3"));
    const QByteArray many = QFile::encodeName(root + "/src/many/");
    for (int i = 0; i < files; ++i) {
        char name[32];
        // Zero padding makes name order follow number order: f000002.txt sorts before f000010.txt.
        std::snprintf(name, sizeof name, "f%06d.txt", i);
        const int fd = ::open((many + name).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, "x", 1) != 1) std::fprintf(stderr, "cannot write %s\n", name);
        ::close(fd);
    }

    Bench b(root, files);
    const QString src = root + "/src/many";
    double ours = 1e9, cpa = 1e9, oursSel = 1e9, rmSel = 1e9, oursDir = 1e9, rmDir = 1e9;
    for (int round = 0; round < rounds; ++round) {
        // Each round copies twice, once for each kind of delete, so three rounds give six copy
        // timings but three of each delete. Every target is gone again before its name is reused.
        cpa = std::min(cpa, seconds([&] { run("cp", {"-a", src, root + "/out/cpa1"}); }));
        ours = std::min(ours, b.copySelection("C:\\out\\vn1"));
        rmSel = std::min(rmSel, seconds([&] { run("rm", {"-rf", root + "/out/cpa1"}); }));
        oursSel = std::min(oursSel, b.deleteSelection("C:\\out\\vn1\\"));

        cpa = std::min(cpa, seconds([&] { run("cp", {"-a", src, root + "/out/cpa2"}); }));
        ours = std::min(ours, b.copySelection("C:\\out\\vn2"));
        rmDir = std::min(rmDir, seconds([&] { run("rm", {"-rf", root + "/out/cpa2"}); }));
        oursDir = std::min(oursDir, b.deleteFolder("vn2"));
    }
    std::printf("best of %d, in turns, %d one-byte files, in %s\n", rounds, files, qPrintable(root));
    report("copy the files as a selection", ours, cpa, "cp -a", 1.5);
    report("delete them as a selection", oursSel, rmSel, "rm -rf", 1.5);
    report("delete their folder", oursDir, rmDir, "rm -rf", 1.5);
    return 0;
}
