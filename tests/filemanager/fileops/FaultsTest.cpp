// Faults on the way: a file-size limit, a full or read-only destination, and names no
// shell could pass. In every case each source byte survives and each failure is said.
#include "CopyFixture.h"

#include "fileops/FileOps.h"
#include "fileops/PathOps.h"

#include "../../shared/ChildRun.h"

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = platform::fs;

namespace {

using namespace answers;

class Faults : public FileOpsTest {
protected:
    void SetUp() override
    {
        big = QByteArray(64 * 1024, 'b');
        file("SRC/big", big);
        file("SRC/small", "s");
        file("SRC/DIR/big", big);
        file("SRC/DIR/small", "s");
        file("DST/big", "old target");
        sb.makeFolder("EMPTY");
    }
    // Runs the command in a child that may not write files above 16 KiB.
    int underSizeLimit(const std::function<void()>& command)
    {
        return inChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);   // a refused write must fail, not kill
            rlimit lim{16 * 1024, 16 * 1024};
            if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
            command();
            WriteHostFile(sb.dir.path() + "/selected", selected().join('|').toUtf8());
            return 0;
        });
    }
    void expectSourcesWhole()
    {
        EXPECT_EQ(read("SRC/big"), big);
        EXPECT_EQ(read("SRC/DIR/big"), big);
        EXPECT_EQ(read("SRC/DIR/small"), "s");
        EXPECT_EQ(read("SRC/small"), "s");
    }
    QString tooBig(const QString& from, const QString& to) const
    {
        return "Can't copy " + from + " to " + to + "\r\n" + platform::errorDescription(EFBIG);
    }
    QByteArray big;
};

} // namespace

TEST_F(Faults, FileSizeLimit)
{
    // Single copy onto a new name, then over an existing target.
    panels("C:\\SRC\\", "C:\\DST\\");
    cursorOn("big");
    ui.expectInput("Copy big to:\r\n(If no path specified, C:\\SRC\\ will be used)", "Enter filename",
                   "C:\\DST\\big", QString("C:\\EMPTY\\"));
    ui.expectBox(tooBig("C:\\SRC\\big", "C:\\EMPTY\\big"), "Vandor", OkOnly, MsgIcon::None, Ok);
    EXPECT_EQ(underSizeLimit([&] { CopyEntries(st); }), 0);
    EXPECT_TRUE(listing("EMPTY").isEmpty()) << listing("EMPTY").join(",").toStdString();
    ui.script.clear();

    cursorOn("big");
    ui.expectInput("Copy big to:\r\n(If no path specified, C:\\SRC\\ will be used)", "Enter filename",
                   "C:\\DST\\big", QString("C:\\DST\\"));
    ui.expectBox(OverwriteText("C:\\DST\\big", "C:\\SRC\\big", "\r\n"), "File already exists",
                 MsgButtons::YesNo, MsgIcon::Question, Yes);
    ui.expectBox(tooBig("C:\\SRC\\big", "C:\\DST\\big"), "Vandor", OkOnly, MsgIcon::None, Ok);
    EXPECT_EQ(underSizeLimit([&] { CopyEntries(st); }), 0);
    EXPECT_EQ(read("DST/big"), "old target");
    EXPECT_EQ(listing("DST"), QStringList{"big"});
    ui.script.clear();

    // Multiple copy: the small one arrives, the big one is said and stays selected.
    open(1, "C:\\SRC\\");
    select({"big", "small"});
    ui.expectInput("Copy 2 files to:", "Copy multiple files", "C:\\DST\\", QString("C:\\EMPTY\\"));
    ui.expectBox(tooBig("C:\\SRC\\big", "C:\\EMPTY\\big"), "Vandor", OkOnly, MsgIcon::None, Ok);
    EXPECT_EQ(underSizeLimit([&] { CopyEntries(st); }), 0);
    EXPECT_EQ(listing("EMPTY"), QStringList{"small"});
    EXPECT_EQ(ReadHostFile(sb.dir.path() + "/selected"), "big");
    ui.script.clear();
    expectSourcesWhole();
}

TEST_F(Faults, FolderMovedToAnotherDriveStaysWhenItsCopyFails)
{
    panels("C:\\SRC\\", "D:\\");
    cursorOn("DIR");
    ui.expectInput("Rename DIR to:\r\nD:\\DIR\r\n(If no path specified, path C:\\SRC\\ will be used)",
                   "Rename file", "D:\\DIR", QString("D:\\DIR"));
    // The entry left out is named.
    ui.expectBox("Can't copy 1 entry of C:\\SRC\\DIR to D:\\DIR:\r\nC:\\SRC\\DIR\\big: "
                     + platform::errorDescription(EFBIG),
                 "Vandor", OkOnly, MsgIcon::None, Ok);
    EXPECT_EQ(underSizeLimit([&] { MoveEntries(st); }), 0);
    ui.script.clear();

    open(1, "C:\\SRC\\");
    select({"DIR", "small"});
    ui.expectInput("Move 2 files to: \n\r(Specify destination folder)", "Move selected files", "D:\\",
                   QString("D:\\M"));
    ui.expectBox("Can't copy 1 entry of C:\\SRC\\DIR to D:\\M\\DIR:\r\nC:\\SRC\\DIR\\big: "
                     + platform::errorDescription(EFBIG),
                 "Vandor", OkOnly, MsgIcon::None, Ok);
    EXPECT_EQ(underSizeLimit([&] { MoveEntries(st); }), 0);
    EXPECT_EQ(ReadHostFile(sb.dir.path() + "/selected"), "DIR");
    EXPECT_EQ(ReadHostFile(sb.dir.path() + "/d/M/small"), "s");
    ui.script.clear();
    file("SRC/small", "s");
    expectSourcesWhole();
}

// A destination that refuses: a full small file system, or a read-only bind mount, each
// in the child's own mount namespace. Skipped where the machine allows neither.
TEST_F(Faults, FullOrReadOnlyDestination)
{
    struct Case { const char* name; bool full; int err; };
    for (const Case& c : {Case{"full", true, ENOSPC}, Case{"read-only", false, EROFS}}) {
        SCOPED_TRACE(c.name);
        panels("C:\\SRC\\", "D:\\");
        select({"big", "DIR", "small"});
        ui.expectInput("Copy 3 files to:", "Copy multiple files", "D:\\", QString("D:\\"));
        const int code = inChild([&] {
            const QByteArray d = QFile::encodeName(sb.dir.path() + "/d");
            if (::unshare(CLONE_NEWNS | (::geteuid() ? CLONE_NEWUSER : 0)) != 0) return 77;
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
            if (c.full ? ::mount("tmpfs", d.constData(), "tmpfs", 0, "size=48k") != 0
                       : ::mount(d.constData(), d.constData(), nullptr, MS_BIND, nullptr) != 0
                             || ::mount(nullptr, d.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return 77;
            if (c.full)   // the small tmpfs is below what the selection needs
                ui.script.insert(ui.script.begin(),
                                 {false, "Sorry, but there is not enough space on the destination drive. Continue anyway?",
                                  "Not enough disk space", {}, MsgButtons::YesNo, MsgIcon::Question, std::nullopt, Yes});
            ui.lenientReports = true;   // the reports are counted below
            CopyEntries(st);
            int reports = 0;
            for (const QString& b : ui.boxes)
                if (b.contains(platform::errorDescription(c.err))) ++reports;
            EXPECT_GE(reports, 1);
            // Nothing half-written is left on the destination.
            for (const QString& n : QDir(sb.dir.path() + "/d").entryList(QDir::Files | QDir::Hidden))
                EXPECT_FALSE(n.startsWith(".vandor")) << n.toStdString();
            if (QFileInfo::exists(sb.dir.path() + "/d/big")) {
                EXPECT_EQ(ReadHostFile(sb.dir.path() + "/d/big"), big);
            }
            return 0;
        });
        if (code == 77) GTEST_SKIP() << "mount namespaces are not permitted here";
        EXPECT_EQ(code, 0);
        ui.script.clear();
        expectSourcesWhole();
    }
}

// A folder moved to another drive whose source cannot be removed afterwards (here it lies
// on a read-only bind mount, in the child's own mount namespace) says so and why; its
// entry stays selected, the copy at the target is whole and the source keeps everything.
TEST_F(Faults, MoveAcrossDrivesSaysWhenItsSourceCannotBeRemoved)
{
    panels("C:\\SRC\\", "D:\\");
    select({"DIR", "small"});
    ui.expectInput("Move 2 files to: \n\r(Specify destination folder)", "Move selected files", "D:\\",
                   QString("D:\\"));
    const int code = inChild([&] {
        const QByteArray dir = QFile::encodeName(host("SRC/DIR"));
        if (::unshare(CLONE_NEWNS | (::geteuid() ? CLONE_NEWUSER : 0)) != 0) return 77;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
        if (::mount(dir.constData(), dir.constData(), nullptr, MS_BIND, nullptr) != 0
            || ::mount(nullptr, dir.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return 77;
        ui.lenientReports = true;
        MoveEntries(st);
        EXPECT_EQ(ui.boxes.size(), 1) << ui.boxes.join("|").toStdString();
        if (!ui.boxes.isEmpty()) {
            EXPECT_TRUE(ui.boxes.first().startsWith("Can't remove C:\\SRC\\DIR\r\n")) << ui.boxes.first().toStdString();
            EXPECT_TRUE(ui.boxes.first().contains(platform::errorDescription(EROFS))) << ui.boxes.first().toStdString();
        }
        EXPECT_EQ(selected(), QStringList{"DIR"});
        EXPECT_EQ(ReadHostFile(sb.dir.path() + "/d/DIR/big"), big);
        EXPECT_EQ(ReadHostFile(sb.dir.path() + "/d/small"), "s");
        return 0;
    });
    if (code == 77) GTEST_SKIP() << "mount namespaces are not permitted here";
    EXPECT_EQ(code, 0);
    ui.script.clear();
    EXPECT_EQ(read("SRC/DIR/big"), big);
    EXPECT_EQ(read("SRC/DIR/small"), "s");
}

TEST_F(Faults, NamesNoShellCouldPass)
{
    const QList<QByteArray> raw = {"back\\slash", "new\nline", "bad\xff\xfeutf8", "-rf",
                                   "$(touch x)", "; rm -rf ~"};
    sb.makeFolder("H");
    for (const QByteArray& n : raw) MakeRawFile(sb, "H/" + n, "content of " + n);
    const QString cwd = QDir::currentPath();

    panels("C:\\H\\", "D:\\");
    for (std::size_t i = 1; i < st.Panel[1].Record.Names.size(); ++i) st.Panel[1].select(std::int64_t(i));
    ASSERT_EQ(st.Panel[1].selectedCount(), raw.size());
    ui.expectInput(QString("Copy %1 files to:").arg(raw.size()), "Copy multiple files", "D:\\", QString("D:\\H\\"));
    CopyEntries(st);
    for (const QByteArray& n : raw) EXPECT_EQ(RawRead(sb, "../d/H/" + n), "content of " + n) << n.toStdString();

    // Moved back to another folder, then deleted there.
    panels("D:\\H\\", "C:\\");
    for (std::size_t i = 1; i < st.Panel[1].Record.Names.size(); ++i) st.Panel[1].select(std::int64_t(i));
    ui.expectInput(QString("Move %1 files to: \n\r(Specify destination folder)").arg(raw.size()),
                   "Move selected files", "C:\\", QString("C:\\H2"));
    MoveEntries(st);
    for (const QByteArray& n : raw) {
        EXPECT_EQ(RawRead(sb, "H2/" + n), "content of " + n) << n.toStdString();
        EXPECT_EQ(RawRead(sb, "H/" + n), "content of " + n) << n.toStdString();
    }
    panels("C:\\H2\\", "C:\\");
    for (std::size_t i = 1; i < st.Panel[1].Record.Names.size(); ++i) st.Panel[1].select(std::int64_t(i));
    ui.expectBox(QString("Sure to kill %1 files in C:\\H2\\?").arg(raw.size()), "Confirm", MsgButtons::YesNo,
                 MsgIcon::Question, Yes);
    DeleteEntries(st);
    const QByteArray c = QFile::encodeName(sb.dir.path()) + "/c/";
    EXPECT_TRUE(RawNames(c + "H2").isEmpty());
    EXPECT_TRUE(RawNames(QFile::encodeName(sb.dir.path()) + "/d/H").isEmpty());
    EXPECT_EQ(RawNames(c + "H").size(), raw.size());
    EXPECT_FALSE(QFileInfo::exists(cwd + "/x"));
    EXPECT_FALSE(there("x"));
    EXPECT_FALSE(QFileInfo::exists(sb.dir.path() + "/d/H/x"));
    EXPECT_TRUE(ui.notices.isEmpty()) << ui.notices.join("|").toStdString();
    for (const QByteArray& n : raw) ::unlink((c + "H/" + n).constData());   // Qt cannot remove them
}

// Entries a tree copy cannot take (here files an ordinary user may not read, so the move
// runs in a child as one, on folders below an open root) are each named, the first ten
// and a count of the rest; a move keeps its source.
TEST_F(Faults, EntriesLeftOutOfATreeAreNamed)
{
    struct Case { const char* name; int locked; QString tail; };
    for (const Case& c : {Case{"one", 1, ""}, Case{"twelve", 12, "\r\n... and 2 more"}}) {
        SCOPED_TRACE(c.name);
        childrun::OpenRoot open;
        ASSERT_TRUE(open.valid());
        for (const char* f : {"c", "d", "c/SRC", "c/SRC/DIR", "c/SRC/DIR/P"})
            ASSERT_TRUE(open.folder(f, 0777));
        ASSERT_TRUE(WriteHostFile(QFile::decodeName(open / "c/SRC/DIR/big"), big));
        ASSERT_TRUE(WriteHostFile(QFile::decodeName(open / "c/SRC/small"), "s"));
        for (int i = 0; i < c.locked; ++i) {
            const QByteArray f = open / QString("c/SRC/DIR/P/pipe%1").arg(i, 2, 10, QChar('0')).toUtf8().constData();
            ASSERT_TRUE(WriteHostFile(QFile::decodeName(f), "locked"));
            ASSERT_EQ(::chmod(f.constData(), 0), 0);
        }
        const QString text = QString("Can't copy %1 entr%2 of C:\\SRC\\DIR to D:\\DIR:")
                                 .arg(c.locked).arg(c.locked == 1 ? "y" : "ies");
        const childrun::Outcome out = childrun::run(
            [&] {
                fs::setDriveTable(QString("C=%1;D=%2").arg(QFile::decodeName(open / "c"), QFile::decodeName(open / "d")));
                panels("C:\\SRC\\", "D:\\");
                select({"DIR", "small"});
                ui.expectInput("Move 2 files to: \n\r(Specify destination folder)", "Move selected files", "D:\\",
                               QString("D:\\"));
                ui.lenientReports = true;
                MoveEntries(st);
                EXPECT_EQ(ui.boxes.size(), 1);
                if (ui.boxes.size() != 1) return 1;
                // The order is the file system's: the names are checked, not their sequence.
                const QStringList lines = ui.boxes.last().split("\r\n");
                EXPECT_EQ(lines.first(), text);
                EXPECT_EQ(lines.size(), 1 + std::min(c.locked, 10) + (c.locked > 10 ? 1 : 0));
                for (int i = 1; i <= std::min(c.locked, 10) && i < lines.size(); ++i)
                    EXPECT_TRUE(lines[i].startsWith("C:\\SRC\\DIR\\P\\pipe")
                                && lines[i].endsWith(": " + platform::errorDescription(EACCES)))
                        << lines[i].toStdString();
                if (!c.tail.isEmpty())
                    EXPECT_TRUE(ui.boxes.last().endsWith(c.tail));
                EXPECT_EQ(selected(), QStringList{"DIR"});   // stays selected, whole, where it was
                return ::testing::Test::HasFailure() ? 1 : 0;
            },
            true);
        ASSERT_TRUE(out.finished);
        EXPECT_EQ(out.code, 0);
        EXPECT_EQ(ReadHostFile(QFile::decodeName(open / "c/SRC/DIR/big")), big);
        EXPECT_EQ(QDir(QFile::decodeName(open / "c/SRC/DIR/P")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), c.locked);
        EXPECT_EQ(ReadHostFile(QFile::decodeName(open / "d/DIR/big")), big);
        EXPECT_EQ(ReadHostFile(QFile::decodeName(open / "d/small")), "s");
    }
}

// A stop request (SIGTERM) heard as a command's job starts ends it before the next entry:
// nothing more is asked, and what was not yet copied or moved stays in the source.
TEST_F(Faults, StopRequestEndsTheCommandAtAnEntry)
{
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        panels("C:\\SRC\\", "C:\\DST\\");
        select({"DIR", "big", "small"});
        if (move)
            ui.expectInput("Move 3 files to: \n\r(Specify destination folder)", "Move selected files",
                           "C:\\DST\\", QString("C:\\DST\\"));
        else
            ui.expectInput("Copy 3 files to:", "Copy multiple files", "C:\\DST\\", QString("C:\\DST\\"));
        ui.onJob = [] { fs::requestStop(); };
        move ? MoveEntries(st) : CopyEntries(st);
        ui.onJob = nullptr;
        fs::clearStop();
        EXPECT_TRUE(ui.script.empty());
        EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join("|").toStdString();   // big's question never came
        EXPECT_FALSE(there("DST/DIR"));
        EXPECT_EQ(read("DST/big"), "old target");
        EXPECT_FALSE(there("DST/small"));
        EXPECT_TRUE(there("SRC/DIR"));
        EXPECT_EQ(selected(), (QStringList{"DIR", "big", "small"}));   // none was reached
    }
    expectSourcesWhole();
}
