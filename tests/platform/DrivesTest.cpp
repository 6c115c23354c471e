// The drive table, drive queries and the current drive and folders.
#include "Sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <sys/vfs.h>

using namespace platform;
using namespace platform::fs;

namespace {

// Maps drive letters to host folders and checks what follows from the mapping: roots, free space,
// drive types and current folders. The drive table is state shared by the whole process:
// setDriveTable replaces it, and later queries answer from the new one. The DriveTable tests
// therefore finish with loadDriveTable, which takes the table from VANDOR_DRIVES or, without that
// variable, makes C: the host root. The Drives tests begin with the sandbox's folders as C: and D:
// and set a table of their own where they need another folder.
QByteArray programDir()
{
    return QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

struct TableCase {
    const char* spec;
    const char* letters;  // the letters of the table itself, in order
    const char* rootOfFirst;
};

TEST(DriveTable, Parsing)
{
    const TableCase cases[] = {
        {"C=/nonexistent-vn/a;D=/nonexistent-vn/b", "CD", "/nonexistent-vn/a"},
        {"d=/nonexistent-vn/b;c=/nonexistent-vn/a/", "CD", "/nonexistent-vn/a"},  // sorted, case, slash
        {"C:=/nonexistent-vn/a", "C", "/nonexistent-vn/a"},
        {"C=/nonexistent-vn/a;;CD=/x;E=relative;=/y", "C", "/nonexistent-vn/a"},   // junk ignored
        {"C=/nonexistent-vn/old;C=/nonexistent-vn/a", "C", "/nonexistent-vn/a"},    // last wins
    };
    for (const TableCase& c : cases) {
        setDriveTable(QString::fromUtf8(c.spec));
        const QString letters = QString::fromUtf8(c.letters);
        // Only the start is compared, because the program's own folder may add a letter after
        // those of the table.
        EXPECT_TRUE(driveLetters().startsWith(letters)) << c.spec << ": " << driveLetters().toStdString();
        EXPECT_EQ(driveRoot(letters[0]), QByteArray(c.rootOfFirst)) << c.spec;
        EXPECT_EQ(driveRoot(letters[0].toLower()), QByteArray(c.rootOfFirst)) << c.spec;
    }
    EXPECT_TRUE(driveRoot(u'Q').isEmpty());
    loadDriveTable();
}

TEST(DriveTable, ProgramFolderGetsTheNextFreeLetter)
{
    setDriveTable(QStringLiteral("C=/nonexistent-vn/a;F=/nonexistent-vn/b"));
    const QString program = classicPath(programDir());
    ASSERT_FALSE(program.isEmpty());
    // F is the highest letter taken, so the program gets G; the gap at D and E is not filled.
    EXPECT_EQ(program, QStringLiteral("G:\\"));
    EXPECT_EQ(driveRoot(u'G'), programDir());

    // A table that covers it gives no extra letter for it.
    setDriveTable(QStringLiteral("C=/"));
    // The root folder contains the program folder, so C: already reaches it.
    EXPECT_EQ(driveLetters(), QStringLiteral("C"));
    EXPECT_EQ(hostPath(classicPath(programDir())), programDir());
    loadDriveTable();
}

TEST(DriveTable, EnvironmentVariableReplacesTheDefault)
{
    qputenv("VANDOR_DRIVES", "C=/nonexistent-vn/a;D=/nonexistent-vn/b");
    loadDriveTable();
    EXPECT_EQ(driveRoot(u'D'), QByteArray("/nonexistent-vn/b"));
    qunsetenv("VANDOR_DRIVES");
    loadDriveTable();
    EXPECT_EQ(driveRoot(u'C'), QByteArray("/"));  // the default: C: is the host root
}

class Drives : public Sandbox {};

TEST_F(Drives, FreeAndTotalBytes)
{
    EXPECT_GT(freeBytes(u'C'), 0);
    EXPECT_GT(totalBytes(u'C'), 0);
    EXPECT_LE(freeBytes(u'C'), totalBytes(u'C'));
    // -1 stands for unknown, as 0 could be the answer for a full disk.
    EXPECT_EQ(freeBytes(u'Q'), -1);
    // D: is in the table but its folder does not exist, and must answer like the letter Q that has
    // no entry.
    setDriveTable(QStringLiteral("C=%1;D=%2/gone").arg(QString::fromUtf8(c()), QString::fromUtf8(root_)));
    EXPECT_EQ(freeBytes(u'D'), -1);
    EXPECT_EQ(totalBytes(u'D'), -1);
    EXPECT_EQ(driveType(u'D'), DriveNoRoot);
    EXPECT_EQ(driveType(u'Q'), DriveNoRoot);
}

TEST_F(Drives, TypeFollowsTheFileSystem)
{
    struct statfs s;
    ASSERT_EQ(::statfs(c().constData(), &s), 0);
    // The sandbox may lie on a RAM disk or a real one, so the expected type is taken from statfs.
    const int t = driveType(u'C');
    if (s.f_type == 0x01021994 /* tmpfs */) EXPECT_EQ(t, DriveRamDisk);
    else EXPECT_TRUE(t == DriveFixed || t == DriveRemovable) << t;

    // /dev/shm is a RAM disk wherever it exists as tmpfs.
    if (::statfs("/dev/shm", &s) == 0 && s.f_type == 0x01021994) {
        setDriveTable(QStringLiteral("C=%1;D=/dev/shm").arg(QString::fromUtf8(c())));
        EXPECT_EQ(driveType(u'D'), DriveRamDisk);
    }
}

TEST_F(Drives, CurrentFolderPerDrive)
{
    makeDir(c() + "/Docs");
    makeDir(d() + "/x");
    writeFile(c() + "/file");
    EXPECT_EQ(currentDrive(), QChar(u'C'));
    EXPECT_EQ(currentFolder(), QStringLiteral("C:\\"));

    setCurrentFolder(QStringLiteral("c:\\DOCS"));
    EXPECT_EQ(currentFolder(), QStringLiteral("C:\\Docs"));  // on-disk spelling
    EXPECT_EQ(hostPath(QStringLiteral("new.txt")), c() + "/Docs/new.txt");

    setCurrentFolder(QStringLiteral("D:\\x"));
    EXPECT_EQ(currentDrive(), QChar(u'D'));
    EXPECT_EQ(currentFolder(u'C'), QStringLiteral("C:\\Docs"));  // kept per drive
    EXPECT_EQ(hostPath(QStringLiteral("C:a")), c() + "/Docs/a");  // drive-relative
    EXPECT_EQ(hostPath(QStringLiteral("\\a")), d() + "/a");        // root of current drive

    // Switching back by letter alone, in lower case, returns to the folder last set on C:.
    setCurrentDrive(u'c');
    EXPECT_EQ(currentFolder(), QStringLiteral("C:\\Docs"));
    setCurrentFolder(QStringLiteral(".."));
    EXPECT_EQ(currentFolder(), QStringLiteral("C:\\"));

    // Three ways to fail: no such entry, a file where a folder is needed, and a letter without a
    // drive.
    const struct { const char* path; const char* text; } bad[] = {
        {"C:\\missing", "Path not found"},
        {"C:\\file", "Path not found"},
        {"Q:\\", "Path not found"},
    };
    for (const auto& b : bad) {
        try {
            setCurrentFolder(QString::fromUtf8(b.path));
            ADD_FAILURE() << b.path;
        } catch (const Error& e) {
            EXPECT_EQ(e.description(), QString::fromUtf8(b.text)) << b.path;
        }
    }
    // None of the failed changes may have moved the current folder.
    EXPECT_EQ(currentFolder(), QStringLiteral("C:\\"));
    EXPECT_THROW(setCurrentDrive(u'Q'), Error);
    EXPECT_TRUE(currentFolder(u'Q').isEmpty());
}

} // namespace
