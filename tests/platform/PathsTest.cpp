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

} // namespace
