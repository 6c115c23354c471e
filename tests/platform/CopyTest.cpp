// Copying files and trees, and moves across file systems.
#include "Sandbox.h"

#include "../shared/ChildRun.h"

#include <QDir>
#include <csignal>
#include <dirent.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

using namespace platform;
using namespace platform::fs;

namespace {

// Copies and moves files and folder trees between drives that Sandbox backs with host folders,
// then checks the host side directly for contents, times, modes and links. The tests speak to the
// platform in drive paths but prepare and inspect the same files through c() and d(). After a
// refused, stopped or killed copy they look for an untouched old target and use strays to find
// files left behind. Progress callback and stop request outlast a copy call, so the test that sets
// them in this process clears them again.
class Copy : public Sandbox {
protected:
    // Names in a host folder other than the expected ones: left-over temporary files.
    static QStringList strays(const QByteArray& folder, const QStringList& expected)
    {
        QStringList out;
        // readdir also returns names that start with a dot, so hidden temporary files count as
        // strays; a folder that cannot be opened yields an empty list.
        DIR* dir = ::opendir(folder.constData());
        while (dirent* e = dir ? ::readdir(dir) : nullptr) {
            const QString n = QString::fromUtf8(e->d_name);
            if (n != u"." && n != u".." && !expected.contains(n)) out.append(n);
        }
        if (dir) ::closedir(dir);
        return out;
    }
};

TEST_F(Copy, KeepsTimeAndMode)
{
    writeFile(c() + "/src", "content");
    ::chmod((c() + "/src").constData(), 0750);
    // Element 0 is the access time, element 1 the modification time. The half second in the latter
    // shows up a copy that keeps whole seconds only.
    const struct timespec t[2] = {{978307200, 0}, {978307200, 500000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (c() + "/src").constData(), t, 0), 0);

    copyFile(QStringLiteral("C:\\SRC"), QStringLiteral("D:\\dst"), false);
    struct stat st;
    ASSERT_EQ(::stat((d() + "/dst").constData(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 978307200);
    EXPECT_EQ(st.st_mtim.tv_nsec, 500000000);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    EXPECT_EQ(readFile(d() + "/dst"), "content");
    EXPECT_EQ(strays(d(), {QStringLiteral("dst")}), QStringList());
}

TEST_F(Copy, OverwriteRules)
{
    writeFile(c() + "/src", "new");
    writeFile(c() + "/old", "old");
    try {
        // OLD names the existing old, so the clash has to be found without regard to case.
        copyFile(QStringLiteral("C:\\src"), QStringLiteral("C:\\OLD"), false);
        ADD_FAILURE() << "copied over an existing file";
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("File already exists"));
    }
    EXPECT_EQ(readFile(c() + "/old"), "old");

    copyFile(QStringLiteral("C:\\src"), QStringLiteral("C:\\OLD"), true);
    EXPECT_EQ(readFile(c() + "/old"), "new");  // replaced under its on-disk name
    EXPECT_FALSE(hostExists(c() + "/OLD"));

    // A read-only target refuses, as the classic copy did.
    writeFile(c() + "/ro", "kept");
    ::chmod((c() + "/ro").constData(), 0444);
    // Renaming over a file needs write permission on its folder and not on the file, so the rename
    // alone would not refuse here.
    EXPECT_THROW(copyFile(QStringLiteral("C:\\src"), QStringLiteral("C:\\ro"), true), Error);
    EXPECT_EQ(readFile(c() + "/ro"), "kept");
    EXPECT_THROW(copyFile(QStringLiteral("C:\\"), QStringLiteral("C:\\x"), true), Error);
    EXPECT_EQ(strays(c(), {QStringLiteral("src"), QStringLiteral("old"), QStringLiteral("ro")}),
              QStringList());
}

TEST_F(Copy, FailedCopyLeavesTheOldTarget)
{
    // Root ignores permission bits, so the failure comes from a file-size limit in a
    // child process: writing past it fails with EFBIG.
    writeFile(c() + "/big", QByteArray(256 * 1024, 'b'));
    writeFile(d() + "/target", "old target");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit of 64 KB stops the 256 KB copy partway and holds in the child alone. SIGXFSZ
        // is ignored first because its default action would end the process before the write could
        // return EFBIG.
        const struct rlimit lim{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        int code = 1;
        try {
            copyFile(QStringLiteral("C:\\big"), QStringLiteral("D:\\target"), true);
        } catch (const Error& e) {
            code = e.code() == EFBIG ? 0 : 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error raised, 2: another error";
    EXPECT_EQ(readFile(d() + "/target"), "old target");
    EXPECT_EQ(strays(d(), {QStringLiteral("target")}), QStringList());
}

TEST_F(Copy, FolderTree)
{
    makeDir(c() + "/tree");
    makeDir(c() + "/tree/sub");
    writeFile(c() + "/tree/a", "a");
    // Byte 0xFF never occurs in valid UTF-8, so this name survives only if the copy passes names
    // on without a lossy conversion.
    writeFile(c() + "/tree/sub/bad\xFFname", "b");
    ASSERT_EQ(::symlink("a", (c() + "/tree/link").constData()), 0);
    // The target exists already: its files are overwritten, others kept.
    makeDir(d() + "/tree");
    writeFile(d() + "/tree/a", "stale");
    writeFile(d() + "/tree/other", "other");

    copyFolderTree(QStringLiteral("C:\\TREE"), QStringLiteral("D:\\tree"));
    EXPECT_EQ(readFile(d() + "/tree/a"), "a");
    EXPECT_EQ(readFile(d() + "/tree/sub/bad\xFFname"), "b");
    EXPECT_EQ(readFile(d() + "/tree/other"), "other");
    char buf[16] = {};
    // readlink returns the length of the link text, 1 for "a", and fails with -1 on a regular
    // file. It adds no NUL, which is why buf starts zeroed.
    EXPECT_EQ(::readlink((d() + "/tree/link").constData(), buf, sizeof buf), 1);  // still a link
    EXPECT_EQ(QByteArray(buf), "a");

    copyFolderTree(QStringLiteral("C:\\tree"), QStringLiteral("C:\\copy"));  // target created
    EXPECT_EQ(readFile(c() + "/copy/sub/bad\xFFname"), "b");
    // A target inside the source would make the copy meet its own output, so it is refused before
    // the folder is made.
    EXPECT_THROW(copyFolderTree(QStringLiteral("C:\\tree"), QStringLiteral("C:\\tree\\sub\\again")), Error);
    EXPECT_FALSE(hostExists(c() + "/tree/sub/again"));
}

// /dev/shm is another file system than the sandbox wherever it exists: moves there cannot
// be plain renames.
TEST_F(Copy, MoveAcrossFileSystems)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/vn-move-XXXXXX"));
    struct stat a, b;
    // Different st_dev values mean different file systems, where the system's rename fails with
    // EXDEV and the move has to copy and delete.
    if (!other.isValid() || ::stat(c().constData(), &a) != 0
        || ::stat(QFile::encodeName(other.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to move to";
    const QByteArray e = QFile::encodeName(other.path());
    setDriveTable(QStringLiteral("C=%1;E=%2").arg(QString::fromUtf8(c()), other.path()));

    writeFile(c() + "/file", "moved");
    const struct timespec t[2] = {{978307200, 0}, {978307200, 0}};
    ::utimensat(AT_FDCWD, (c() + "/file").constData(), t, 0);
    rename(QStringLiteral("C:\\file"), QStringLiteral("E:\\file"));
    EXPECT_FALSE(hostExists(c() + "/file"));
    EXPECT_EQ(readFile(e + "/file"), "moved");
    struct stat st;
    ::stat((e + "/file").constData(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, 978307200);

    makeDir(c() + "/dir");
    makeDir(c() + "/dir/in");
    writeFile(c() + "/dir/in/x", "x");
    rename(QStringLiteral("C:\\dir"), QStringLiteral("E:\\dir"));
    EXPECT_FALSE(hostExists(c() + "/dir"));
    EXPECT_EQ(readFile(e + "/dir/in/x"), "x");

    // A host rename would silently replace the target; here the clash must leave both files as
    // they were.
    writeFile(c() + "/clash", "source");
    writeFile(e + "/clash", "existing");
    EXPECT_THROW(rename(QStringLiteral("C:\\clash"), QStringLiteral("E:\\clash")), Error);
    EXPECT_EQ(readFile(c() + "/clash"), "source");
    EXPECT_EQ(readFile(e + "/clash"), "existing");
}

// A stop request ends a tree copy between files and abandons a file being written: what
// arrived is whole, nothing half-written shows, no temporary file stays.
TEST_F(Copy, StopRequest)
{
    makeDir(c() + "/tree");
    for (int i = 0; i < 300; ++i)
        writeFile(c() + "/tree/f" + QByteArray::number(i), "content " + QByteArray::number(i));
    int reports = 0;
    // The callback refers to the local reports, so it has to be removed before this test returns.
    // It asks for the stop at the first report only.
    setCopyProgress([&](std::int64_t, std::int64_t) {
        if (++reports == 1) requestStop();
    });
    try {
        copyFolderTree(QStringLiteral("C:\\tree"), QStringLiteral("D:\\tree"));
        ADD_FAILURE() << "the copy ran to its end";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ECANCELED);
    }
    EXPECT_TRUE(stopRequested());
    QStringList copied = strays(d() + "/tree", {});
    EXPECT_GT(copied.size(), 0);
    EXPECT_LT(copied.size(), 300);
    for (const QString& n : copied) {
        ASSERT_TRUE(n.startsWith(u'f')) << n.toStdString();
        // The number in the name gives the expected text: f17 must hold "content 17".
        EXPECT_EQ(readFile(d() + "/tree/" + n.toUtf8()), "content " + n.mid(1).toUtf8());
    }

    // Over an existing target, stopped in the middle of the data.
    clearStop();
    // Back to 0, or the callback would never see its first report again and the second copy would
    // run through.
    reports = 0;
    writeFile(c() + "/big", QByteArray(24 << 20, 'b'));
    writeFile(d() + "/big", "old");
    EXPECT_THROW(copyFile(QStringLiteral("C:\\big"), QStringLiteral("D:\\big"), true), Error);
    EXPECT_EQ(readFile(d() + "/big"), "old");
    EXPECT_EQ(strays(d(), {QStringLiteral("tree"), QStringLiteral("big")}), QStringList());
    setCopyProgress({});
    clearStop();
}

// A copy killed while it overwrites leaves the old target and no file of its own; such
// files of older versions, or of copies without unnamed files, go at the next clean-up,
// unless a running copy still holds them.
TEST_F(Copy, KilledOverwriteLeavesNothing)
{
    writeFile(c() + "/big", QByteArray(24 << 20, 'b'));
    writeFile(d() + "/target", "old target");
    fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // SIGKILL cannot be caught, so no clean-up code runs in the child; bytes above 0 puts the
        // kill after copying has begun.
        setCopyProgress([](std::int64_t bytes, std::int64_t) {
            if (bytes > 0) ::kill(::getpid(), SIGKILL);
        });
        copyFile(QStringLiteral("C:\\big"), QStringLiteral("D:\\target"), true);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(readFile(d() + "/target"), "old target");
    EXPECT_EQ(strays(d(), {QStringLiteral("target")}), QStringList());

    writeFile(d() + "/.vandor-copy-0badf00d", "dead");
    writeFile(d() + "/.vandor-copy-11ve0000", "running");
    writeFile(d() + "/.vandor-other", "not ours");
    const int held = ::open((d() + "/.vandor-copy-11ve0000").constData(), O_RDONLY);
    // flock ties the lock to this open file description, so another open of the file conflicts
    // even within one process and the test can play the running copy.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(removeCopyLeftovers(QStringLiteral("D:\\")), 0);   // too fresh to tell
    // Age 0 lifts the wait. Of the three files one goes: the second is locked and the third has
    // another prefix.
    EXPECT_EQ(removeCopyLeftovers(QStringLiteral("D:\\"), 0), 1);
    ::close(held);
    EXPECT_EQ(strays(d(), {QStringLiteral("target")}),
              (QStringList{QStringLiteral(".vandor-copy-11ve0000"), QStringLiteral(".vandor-other")}));
}

// Each entry a tree copy cannot take is named: here a file whose place holds a folder and
// a folder whose place holds a file (the target is named: that is where it failed).
TEST_F(Copy, TreeFailuresNamed)
{
    makeDir(c() + "/tree");
    makeDir(c() + "/tree/sub");
    writeFile(c() + "/tree/a", "a");
    writeFile(c() + "/tree/sub/b", "b");
    writeFile(c() + "/tree/c", "c");
    makeDir(d() + "/tree");
    makeDir(d() + "/tree/c");
    writeFile(d() + "/tree/sub", "a file");
    std::vector<TreeFailure> failures;
    EXPECT_THROW(copyFolderTree(QStringLiteral("C:\\tree"), QStringLiteral("D:\\tree"), failures), Error);
    QStringList named;
    for (const TreeFailure& f : failures) {
        named << f.path;
        EXPECT_NE(f.code, 0);
    }
    named.sort();
    EXPECT_EQ(named, (QStringList{QStringLiteral("C:\\tree\\c"), QStringLiteral("D:\\tree\\sub")}));
    EXPECT_EQ(readFile(d() + "/tree/a"), "a");
    EXPECT_EQ(readFile(d() + "/tree/sub"), "a file");
}

// A folder copied into a folder the user cannot write: the target is named as what
// failed, not the source (in a child as an ordinary user, below an open root).
TEST_F(Copy, AnUnwritableTargetIsNamed)
{
    childrun::OpenRoot open;
    ASSERT_TRUE(open.valid());
    for (const char* f : {"c", "c/DIR", "d", "d/RO"})
        ASSERT_TRUE(open.folder(f, 0755));
    writeFile(open / "c/DIR/f", "f");
    if (::geteuid() != 0) ASSERT_EQ(::chmod((open / "d/RO").constData(), 0555), 0);
    setDriveTable(QStringLiteral("C=%1;D=%2").arg(QString::fromUtf8(open / "c"), QString::fromUtf8(open / "d")));
    const childrun::Outcome out = childrun::run(
        [&] {
            std::vector<TreeFailure> failures;
            try {
                copyFolderTree(QStringLiteral("C:\\DIR"), QStringLiteral("D:\\RO\\DIR"), failures);
                return 10;
            } catch (const Error&) {
            }
            if (failures.size() != 1) return 11;
            std::fprintf(stderr, "%s\n", failures[0].path.toUtf8().constData());
            return failures[0].path == QStringLiteral("D:\\RO\\DIR") && failures[0].code == EACCES ? 0 : 12;
        },
        true);
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.code, 0);
    EXPECT_FALSE(hostExists(open / "d/RO/DIR"));
}

namespace {

mode_t kindAndMode(const QByteArray& host)
{
    struct stat st;
    return ::lstat(host.constData(), &st) == 0 ? st.st_mode : 0;
}

#define CHILD_CHECK(cond, code)                                                  \
    do {                                                                         \
        if (!(cond)) {                                                           \
            std::fprintf(stderr, "failed in child: %s (%d)\n", #cond, code);    \
            return code;                                                         \
        }                                                                        \
    } while (0)

} // namespace

// FIFOs and sockets are copied as nodes of their kind and mode, as cp -a does, by a file
// copy (also through a link and over an old target), a tree copy and a move to another
// file system; none is ever opened, so nothing waits for a writer. The copies run in a
// child with a deadline: one that waits fails the test.
TEST_F(Copy, SpecialFilesAreMadeNeverRead)
{
    ASSERT_EQ(::mkfifo((c() + "/pipe").constData(), 0640), 0);
    ASSERT_EQ(::mknod((c() + "/sock").constData(), S_IFSOCK | 0600, 0), 0);
    ASSERT_EQ(::symlink("pipe", (c() + "/link").constData()), 0);
    writeFile(d() + "/old", "old target");
    makeDir(c() + "/tree");
    ASSERT_EQ(::mkfifo((c() + "/tree/pipe").constData(), 0600), 0);
    ASSERT_EQ(::mknod((c() + "/tree/sock").constData(), S_IFSOCK | 0644, 0), 0);
    writeFile(c() + "/tree/file", "f");
    QTemporaryDir other(QStringLiteral("/dev/shm/vn-move-XXXXXX"));
    struct stat a, b;
    const bool across = other.isValid() && ::stat(c().constData(), &a) == 0
                        && ::stat(QFile::encodeName(other.path()).constData(), &b) == 0 && a.st_dev != b.st_dev;
    const QByteArray e = QFile::encodeName(other.path());
    if (across) setDriveTable(QStringLiteral("C=%1;D=%2;E=%3").arg(QString::fromUtf8(c()), QString::fromUtf8(d()), other.path()));

    const childrun::Outcome out = childrun::run([&] {
        try {
            copyFile(QStringLiteral("C:\\pipe"), QStringLiteral("D:\\pipe"), false);
            CHILD_CHECK(kindAndMode(d() + "/pipe") == (S_IFIFO | 0640), 10);
            copyFile(QStringLiteral("C:\\sock"), QStringLiteral("D:\\sock"), false);
            CHILD_CHECK(kindAndMode(d() + "/sock") == (S_IFSOCK | 0600), 11);
            copyFile(QStringLiteral("C:\\link"), QStringLiteral("D:\\link"), false);
            CHILD_CHECK(S_ISFIFO(kindAndMode(d() + "/link")), 12);
            copyFile(QStringLiteral("C:\\pipe"), QStringLiteral("D:\\old"), true);
            CHILD_CHECK(S_ISFIFO(kindAndMode(d() + "/old")), 13);
            bool refused = false;
            try {
                copyFile(QStringLiteral("C:\\pipe"), QStringLiteral("D:\\pipe"), false);
            } catch (const Error& err) {
                refused = err.code() == EEXIST;
            }
            CHILD_CHECK(refused, 14);
            copyFolderTree(QStringLiteral("C:\\tree"), QStringLiteral("D:\\tree"));
            CHILD_CHECK(kindAndMode(d() + "/tree/pipe") == (S_IFIFO | 0600), 15);
            CHILD_CHECK(kindAndMode(d() + "/tree/sock") == (S_IFSOCK | 0644), 16);
            CHILD_CHECK(readFile(d() + "/tree/file") == "f", 17);
            if (across) {
                rename(QStringLiteral("C:\\pipe"), QStringLiteral("E:\\pipe"));
                CHILD_CHECK(S_ISFIFO(kindAndMode(e + "/pipe")) && !hostExists(c() + "/pipe"), 18);
                rename(QStringLiteral("C:\\tree"), QStringLiteral("E:\\tree"));
                CHILD_CHECK(S_ISFIFO(kindAndMode(e + "/tree/pipe")) && !hostExists(c() + "/tree"), 19);
            }
        } catch (const Error& err) {
            std::fprintf(stderr, "failed in child: %s\n", err.what());
            return 2;
        }
        return 0;
    });
    ASSERT_TRUE(out.finished) << "a copy waited on a FIFO";
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(strays(d(), {"pipe", "sock", "link", "old", "tree"}), QStringList());
}

// A device is made as a device where the system lets the user make one (root), never
// read: a copy of /dev/zero's kind would fill the disk. An ordinary user is refused,
// and nothing is left in the target folder.
TEST_F(Copy, DevicesAreMadeOrRefusedNeverRead)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a device to copy";
    childrun::OpenRoot open;
    ASSERT_TRUE(open.valid());
    ASSERT_TRUE(open.folder("c", 0755));
    ASSERT_TRUE(open.folder("d", 0755, true));
    if (::mknod((open / "c/zero").constData(), S_IFCHR | 0644, makedev(1, 5)) != 0)
        GTEST_SKIP() << "devices cannot be made here";
    setDriveTable(QStringLiteral("C=%1;D=%2").arg(QString::fromUtf8(open / "c"), QString::fromUtf8(open / "d")));

    const childrun::Outcome asRoot = childrun::run([&] {
        try {
            copyFile(QStringLiteral("C:\\zero"), QStringLiteral("D:\\zero"), false);
        } catch (const Error& err) {
            // A container may refuse even root; then it must say so and make nothing.
            return err.code() == EPERM && !hostExists(open / "d/zero") ? 0 : 2;
        }
        struct stat st;
        CHILD_CHECK(::lstat((open / "d/zero").constData(), &st) == 0, 10);
        CHILD_CHECK(S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 5) && (st.st_mode & 0777) == 0644, 11);
        return ::unlink((open / "d/zero").constData()) == 0 ? 0 : 12;
    });
    ASSERT_TRUE(asRoot.finished) << "the device was read";
    EXPECT_EQ(asRoot.code, 0);

    const childrun::Outcome asUser = childrun::run(
        [&] {
            try {
                copyFile(QStringLiteral("C:\\zero"), QStringLiteral("D:\\zero"), false);
                return 10;
            } catch (const Error& err) {
                CHILD_CHECK(err.description() == QStringLiteral("Permission denied"), 11);
            }
            return 0;
        },
        true);
    ASSERT_TRUE(asUser.finished) << "the device was read";
    EXPECT_EQ(asUser.code, 0);
    EXPECT_EQ(strays(open / "d", {}), QStringList());
}

} // namespace
