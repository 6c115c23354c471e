// Many files of one folder on a few threads: each goes as a single copy, move or removal
// would take it, never over what is there, and every one that did not go says why, in the
// order the files were added.
#include "Sandbox.h"

#include "platform/FileBatch.h"

#include <QTemporaryDir>

#include <atomic>
#include <cerrno>

using namespace platform;
using namespace platform::fs;

namespace {

// Both tests put files on the host under c(), name them to FileBatch by drive paths such as C:\s\,
// and then check the host folders directly. A batch takes names through add(), and wait() returns
// one errno value per name, in the order added, with 0 for a file that went. The drive table,
// progress callback and stop check are set outside the batch, so each has to be in place before it
// is built, and the last two are cleared again after it has gone.
class Batch : public Sandbox {
protected:
    static QByteArray name(int i) { return "f" + QByteArray::number(i).rightJustified(3, '0'); }
};

} // namespace

TEST_F(Batch, EachFileGoesOrSaysWhyInItsPlace)
{
    constexpr int kFiles = 200;
    // The two lists and kLink share no index, and f000 is in neither, because the link points at
    // it. So a copy should take 200 - 2 - 3 = 195 files, a move 194 (the link stays too) and a
    // removal 198, since clashes do not matter there.
    const QList<int> clashes{3, 77, 150}, missing{40, 199};
    constexpr int kLink = 120;   // a link: a copy follows it, a move leaves it to the one-by-one path
    QTemporaryDir other(QStringLiteral("/dev/shm/vn-batch-XXXXXX"));
    struct stat a, b;
    const bool across = other.isValid() && ::stat(c().constData(), &a) == 0
                        && ::stat(QFile::encodeName(other.path()).constData(), &b) == 0 && a.st_dev != b.st_dev;
    struct Case {
        const char* name;
        FileBatch::Kind kind;
        bool acrossFileSystems;
    };
    const Case cases[] = {{"copy", FileBatch::Kind::Copy, false},
                          {"move within a file system", FileBatch::Kind::Move, false},
                          {"move to another file system", FileBatch::Kind::Move, true},
                          {"remove", FileBatch::Kind::Remove, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Only this case is passed over; a skip of the whole test would lose the removal case
        // after it.
        if (k.acrossFileSystems && !across) continue;   // no second file system here
        const QByteArray to = k.acrossFileSystems ? QFile::encodeName(other.path()) + "/t" : d() + "/t";
        // Left-overs of the previous case would turn up as extra clashes or as files that should
        // be missing.
        removeTree(c() + "/s");
        removeTree(to);
        makeDir(c() + "/s");
        makeDir(to);
        setDriveTable(QStringLiteral("C=%1;D=%2").arg(QString::fromUtf8(c()), QString::fromUtf8(to)));
        // A fixed past time, so a target stamped with the moment of copying fails the check below.
        const struct timespec t[2] = {{978307200, 0}, {978307200, 0}};
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray src = c() + "/s/" + name(i);
            if (i == kLink) {
                ASSERT_EQ(::symlink("f000", src.constData()), 0);
                continue;
            }
            if (!missing.contains(i)) {
                writeFile(src, "new " + name(i));
                ::utimensat(AT_FDCWD, src.constData(), t, 0);
            }
            if (clashes.contains(i)) writeFile(to + "/" + name(i), "old");
        }
        // Atomic because the callback may run on several of the batch's threads at once; it adds
        // up increments, not running totals.
        std::atomic<std::int64_t> counted{0};
        setCopyProgress([&](std::int64_t, std::int64_t entries) { counted += entries; });
        std::vector<int> errors;
        {
            FileBatch batch(QStringLiteral("C:\\s\\"), k.kind == FileBatch::Kind::Remove ? QString() : QStringLiteral("D:\\"),
                            k.kind);
            for (int i = 0; i < kFiles; ++i) batch.add(QString::fromUtf8(name(i)));
            errors = batch.wait();
        }
        setCopyProgress({});
        // The loop below indexes errors by file number, so a wrong size must end the test here.
        ASSERT_EQ(errors.size(), std::size_t(kFiles));
        const bool remove = k.kind == FileBatch::Kind::Remove, move = k.kind == FileBatch::Kind::Move;
        int went = 0;
        for (int i = 0; i < kFiles; ++i) {
            SCOPED_TRACE(name(i).constData());
            const QByteArray src = c() + "/s/" + name(i), dst = to + "/" + name(i);
            if (missing.contains(i)) {
                EXPECT_EQ(errors[std::size_t(i)], ENOENT);
            } else if (i == kLink && move) {
                EXPECT_EQ(errors[std::size_t(i)], EOPNOTSUPP);
                struct stat st;
                // lstat looks at the link itself: f000 has been moved away by now, so stat would
                // fail on the dangling link.
                EXPECT_EQ(::lstat(src.constData(), &st), 0);
            } else if (clashes.contains(i) && !remove) {
                EXPECT_EQ(errors[std::size_t(i)], EEXIST);
                EXPECT_EQ(readFile(dst), "old");
                EXPECT_EQ(readFile(src), "new " + name(i));
            } else {
                EXPECT_EQ(errors[std::size_t(i)], 0);
                ++went;
                if (remove) {
                    struct stat st;
                    EXPECT_NE(::lstat(src.constData(), &st), 0);
                    continue;
                }
                // Its content is that of f000, "new f000", which the name-based check below would
                // reject.
                if (i == kLink) continue;   // a copy follows it
                EXPECT_EQ(readFile(dst), "new " + name(i));
                EXPECT_EQ(hostExists(src), !move);
                struct stat st;
                ASSERT_EQ(::stat(dst.constData(), &st), 0);
                EXPECT_EQ(st.st_mtim.tv_sec, 978307200);
            }
        }
        // Every file that went is counted (a rename too); nothing temporary stays.
        EXPECT_EQ(counted.load(), went);
        if (!remove) {
            DIR* dir = ::opendir(to.constData());
            while (dirent* e = dir ? ::readdir(dir) : nullptr)
                EXPECT_NE(std::strncmp(e->d_name, ".vandor", 7), 0) << e->d_name;
            if (dir) ::closedir(dir);
        }
    }
}

// Stopped before it starts, a batch does nothing and says so for every file.
TEST_F(Batch, AStopLeavesEveryFileWhereItWas)
{
    makeDir(c() + "/s");
    for (int i = 0; i < 50; ++i) writeFile(c() + "/s/" + name(i), "x");
    // Set before the batch exists, so no file can go ahead of the stop.
    setThreadStop([] { return true; });
    std::vector<int> errors;
    {
        FileBatch batch(QStringLiteral("C:\\s\\"), QStringLiteral("D:\\"), FileBatch::Kind::Move);
        for (int i = 0; i < 50; ++i) batch.add(QString::fromUtf8(name(i)));
        errors = batch.wait();
    }
    setThreadStop({});
    EXPECT_EQ(errors, std::vector<int>(50, ECANCELED));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(readFile(c() + "/s/" + name(i)), "x");
    DIR* dir = ::opendir(d().constData());
    // Names with a leading dot are not counted, which leaves out "." and "..".
    int entries = 0;
    while (dirent* e = dir ? ::readdir(dir) : nullptr) entries += e->d_name[0] != '.';
    if (dir) ::closedir(dir);
    EXPECT_EQ(entries, 0);
}
