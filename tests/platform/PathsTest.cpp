// Classic paths to host paths and back, with case-insensitive look-up.
#include "Sandbox.h"

using namespace platform;
using namespace platform::fs;

namespace {

class Paths : public Sandbox {};

TEST_F(Paths, RoundTrips)
{
    const struct { QString classic; QByteArray host; QString back; } cases[] = {
        {QStringLiteral("C:\\"), "", QStringLiteral("C:\\")},
        {QStringLiteral("C:\\a\\b"), "/a/b", QStringLiteral("C:\\a\\b")},
        {QStringLiteral("c:/a/b/"), "/a/b", QStringLiteral("C:\\a\\b")},
        {QStringLiteral("C:\\a\\..\\b"), "/b", QStringLiteral("C:\\b")},
        {QStringLiteral("C:\\..\\..\\x"), "/x", QStringLiteral("C:\\x")},   // never above the root
        {QStringLiteral("C:\\a\\.\\b"), "/a/b", QStringLiteral("C:\\a\\b")},
        {QStringLiteral(u"C:\\a\uF05Cb"), "/a\\b", QStringLiteral(u"C:\\a\uF05Cb")},
        {QStringLiteral(u"C:\\\uF0FF\uF00A"), "/\xFF\n", QStringLiteral(u"C:\\\uF0FF\uF00A")},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(hostPath(t.classic), c() + t.host) << t.classic.toStdString();
        EXPECT_EQ(classicPath(c() + t.host), t.back) << t.classic.toStdString();
    }
    EXPECT_EQ(hostPath(QStringLiteral("D:\\x")), d() + "/x");
    EXPECT_EQ(classicPath(QByteArray("/proc/self")), QString());
    EXPECT_EQ(classicPath(QByteArray("relative")), QString());
}

TEST_F(Paths, LongestRootWins)
{
    setDriveTable(QStringLiteral("C=%1;D=%2").arg(QString::fromUtf8(root_), QString::fromUtf8(d())));
    EXPECT_EQ(classicPath(d() + "/x"), QStringLiteral("D:\\x"));
    EXPECT_EQ(classicPath(root_ + "/dx"), QStringLiteral("C:\\dx"));  // a prefix, not a folder
}

TEST_F(Paths, UnknownDriveIsPathNotFound)
{
    try {
        hostPath(QStringLiteral("Q:\\x"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Path not found"));
    }
    EXPECT_FALSE(exists(QStringLiteral("Q:\\x")));
}

TEST_F(Paths, CaseInsensitiveLookUp)
{
    makeDir(c() + "/Docs");
    writeFile(c() + "/Docs/ReadMe.txt");
    writeFile(c() + "/abc");
    writeFile(c() + "/ABC");
    writeFile(c() + "/Twin");
    writeFile(c() + "/TWIN");

    const struct { const char* classic; QByteArray host; } cases[] = {
        {"C:\\DOCS\\README.TXT", "/Docs/ReadMe.txt"},
        {"C:\\docs\\new\\x", "/Docs/new/x"},   // missing parts are taken as written
        {"C:\\abc", "/abc"},                   // exact spelling wins over the other case
        {"C:\\ABC", "/ABC"},
        {"C:\\twin", "/twin"},                 // two candidates, none exact: none is chosen
    };
    for (const auto& t : cases)
        EXPECT_EQ(hostPath(QString::fromUtf8(t.classic)), c() + t.host) << t.classic;
    EXPECT_EQ(canonicalSpelling(QStringLiteral("c:\\docs\\readme.TXT")),
              QStringLiteral("C:\\Docs\\ReadMe.txt"));
    EXPECT_TRUE(exists(QStringLiteral("C:\\DOCS\\README.TXT")));
    EXPECT_FALSE(exists(QStringLiteral("C:\\twin")));
}

// Inside a folder a command fills, a name that is not spelt exactly matches only what
// was there before, and only while it is still there; what the command made never does.
TEST_F(Paths, TargetFolderMatchesOnlyWhatWasThereBefore)
{
    makeDir(c() + "/T");
    writeFile(c() + "/T/Old.txt", "old");
    writeFile(c() + "/T/Gone.txt");
    writeFile(c() + "/S", "new");
    {
        const TargetFolder into(QStringLiteral("c:\\t"));
        EXPECT_EQ(hostPath(QStringLiteral("C:\\T\\OLD.TXT")), c() + "/T/Old.txt");
        copyFile(QStringLiteral("C:\\S"), QStringLiteral("C:\\T\\Made.txt"), false);
        EXPECT_FALSE(exists(QStringLiteral("C:\\T\\MADE.TXT")));   // made by this command
        EXPECT_TRUE(exists(QStringLiteral("C:\\T\\Made.txt")));    // the exact name still is
        copyFile(QStringLiteral("C:\\S"), QStringLiteral("C:\\T\\made.TXT"), false);
        EXPECT_EQ(readFile(c() + "/T/made.TXT"), "new");
        // Replaced by the command, the old file is its own making from then on.
        rename(QStringLiteral("C:\\T\\Made.txt"), QStringLiteral("C:\\T\\Old.txt.new"));
        removeFile(QStringLiteral("C:\\T\\Old.txt"));
        rename(QStringLiteral("C:\\T\\Old.txt.new"), QStringLiteral("C:\\T\\Old.txt"));
        EXPECT_FALSE(exists(QStringLiteral("C:\\T\\old.txt")));
        ::unlink((c() + "/T/Gone.txt").constData());
        EXPECT_FALSE(exists(QStringLiteral("C:\\T\\GONE.TXT")));
        writeFile(c() + "/T/Late", "by another program");
        EXPECT_FALSE(exists(QStringLiteral("C:\\T\\LATE")));
        EXPECT_TRUE(exists(QStringLiteral("C:\\T\\Late")));
        // Other folders are looked up as ever.
        EXPECT_TRUE(exists(QStringLiteral("C:\\s")));
    }
    EXPECT_TRUE(exists(QStringLiteral("C:\\T\\LATE")));
    EXPECT_TRUE(exists(QStringLiteral("C:\\T\\old.txt")));
    const TargetFolder missing(QStringLiteral("C:\\NONE"));   // nothing to hold
    EXPECT_TRUE(exists(QStringLiteral("c:\\s")));
}

// A held folder changes where nothing is looked for, only how often: names inside it
// resolve as they would without it, case-insensitively too, and a file made there by
// the command is found by another spelling, unlike in a target folder.
TEST_F(Paths, HeldFolderResolvesAsWithoutIt)
{
    makeDir(c() + "/H");
    makeDir(c() + "/H/Sub");
    writeFile(c() + "/H/File");
    writeFile(c() + "/S", "s");
    const HeldFolder in(QStringLiteral("C:\\H"));
    EXPECT_EQ(hostPath(QStringLiteral("C:\\H\\FILE")), c() + "/H/File");
    EXPECT_EQ(hostPath(QStringLiteral("C:\\h\\file")), c() + "/H/File");
    EXPECT_EQ(hostPath(QStringLiteral("C:\\H\\sub\\new")), c() + "/H/Sub/new");
    EXPECT_EQ(hostPath(QStringLiteral("C:\\H")), c() + "/H");
    copyFile(QStringLiteral("C:\\S"), QStringLiteral("C:\\H\\Made"), false);
    EXPECT_TRUE(exists(QStringLiteral("C:\\H\\MADE")));
    EXPECT_EQ(attributes(QStringLiteral("C:\\H\\Sub")), int(Directory));
    removeFile(QStringLiteral("C:\\H\\made"));
    EXPECT_FALSE(exists(QStringLiteral("C:\\H\\Made")));
}

} // namespace
