// The Trash: the home trash with its info files, unique names, links and folders moved
// whole, the trash at a mount's top folder, and what cannot be trashed.
#include "Sandbox.h"
#include "platform/Trash.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cstdlib>

namespace trash = platform::trash;

namespace {

// Moves real files, folders and links into trash folders and then checks the result on disk with
// raw system calls. XDG_DATA_HOME points into the sandbox, so the home trash is created there and
// the user's own is left alone. moveToTrash takes a classic path, moveHostToTrash the raw bytes of
// a host path, and moveIntoTrash a trash folder chosen by the caller, such as the one topdirTrash
// picks. The Outcome they return tells whether the entry moved, where it and its info file now
// are, or why it stayed.
class Trash : public Sandbox {
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        oldData_ = qgetenv("XDG_DATA_HOME");
        data_ = root_ + "/data";
        // The folder is only named here; the first move into the Trash has to create it.
        qputenv("XDG_DATA_HOME", data_);
    }
    void TearDown() override
    {
        if (oldData_.isEmpty()) qunsetenv("XDG_DATA_HOME"); else qputenv("XDG_DATA_HOME", oldData_);
        Sandbox::TearDown();
    }
    static bool present(const QByteArray& host)
    {
        // lstat looks at the name itself, so a link whose target is gone still counts as present.
        struct stat sb {};
        return ::lstat(host.constData(), &sb) == 0;
    }
    static int modeOf(const QByteArray& host)
    {
        struct stat sb {};
        return ::lstat(host.constData(), &sb) == 0 ? int(sb.st_mode & 07777) : -1;
    }
    // The info file's Path and DeletionDate, checked for the form the desktop reads.
    static QByteArray infoPath(const QByteArray& infoFile)
    {
        const QByteArray text = readFile(infoFile);
        // Anchored at both ends, so a further line or a missing last line break fails the match.
        // The captured path is still percent-encoded.
        const QRegularExpression form(QStringLiteral(
            "^\\[Trash Info\\]\nPath=([^\n]*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$"));
        // Latin-1 maps each byte to one character and back, so no byte of the file is lost on the
        // way.
        const auto m = form.match(QString::fromLatin1(text));
        EXPECT_TRUE(m.hasMatch()) << text.constData();
        return m.captured(1).toLatin1();
    }
    QByteArray oldData_, data_;
};

TEST_F(Trash, TheHomeTrashKeepsWhereEachEntryWasAndNamesEachOnce)
{
    writeFile(c() + "/a.txt", "first");
    const trash::Outcome first = trash::moveToTrash(QStringLiteral("C:\\a.txt"));
    ASSERT_TRUE(first.trashed) << first.failure.toStdString();
    const QByteArray home = data_ + "/Trash";
    EXPECT_EQ(first.trashedAs, home + "/files/a.txt");
    EXPECT_EQ(first.infoFile, home + "/info/a.txt.trashinfo");
    EXPECT_FALSE(present(c() + "/a.txt"));
    EXPECT_EQ(readFile(first.trashedAs), "first");
    // In the home trash the path is kept in full, from the root down.
    EXPECT_EQ(infoPath(first.infoFile), c() + "/a.txt");
    EXPECT_EQ(modeOf(home), 0700);

    // A second a.txt, a name whose info someone left, a name whose file someone left.
    writeFile(c() + "/a.txt", "second");
    // Either half of a pair makes a name taken: b.txt has only an info file, noext only a file.
    writeFile(home + "/info/b.txt.trashinfo", "not ours");
    writeFile(c() + "/b.txt");
    writeFile(home + "/files/noext");
    writeFile(c() + "/noext");
    // The number starts at 2 and goes before the extension, or to the end when there is none.
    const struct { const char* classic; QByteArray as; } cases[] = {
        {"C:\\a.txt", "a.2.txt"}, {"C:\\b.txt", "b.2.txt"}, {"C:\\noext", "noext.2"},
    };
    // Inside the loop c is the case and hides the fixture's c().
    for (const auto& c : cases) {
        const trash::Outcome o = trash::moveToTrash(QString::fromLatin1(c.classic));
        ASSERT_TRUE(o.trashed) << c.classic << ": " << o.failure.toStdString();
        EXPECT_EQ(o.trashedAs, home + "/files/" + c.as);
        EXPECT_EQ(o.infoFile, home + "/info/" + c.as + ".trashinfo");
    }
    EXPECT_EQ(readFile(home + "/files/a.2.txt"), "second");
    EXPECT_EQ(readFile(home + "/files/a.txt"), "first");
    EXPECT_EQ(readFile(home + "/info/b.txt.trashinfo"), "not ours");
    // The name noext was taken by the file alone, so trying it must leave no info file behind.
    EXPECT_FALSE(present(home + "/info/noext.trashinfo"));
}

TEST_F(Trash, FoldersLinksAndAnyNameGoWhole)
{
    ASSERT_EQ(::mkdir((c() + "/Docs").constData(), 0755), 0);
    writeFile(c() + "/Docs/inner.txt", "kept");
    writeFile(c() + "/target.txt", "target");
    // The link's target is relative, so it no longer resolves once the link lies in the Trash.
    // That is why lstat checks it below.
    ASSERT_EQ(::symlink("target.txt", (c() + "/link").constData()), 0);
    const QByteArray odd = "b\xff%# x.txt";
    writeFile(c() + "/" + odd);

    // The slash at the end must not become part of the name or leave it empty.
    const trash::Outcome folder = trash::moveHostToTrash(c() + "/Docs/");
    ASSERT_TRUE(folder.trashed) << folder.failure.toStdString();
    EXPECT_EQ(readFile(folder.trashedAs + "/inner.txt"), "kept");
    EXPECT_FALSE(present(c() + "/Docs"));

    const trash::Outcome link = trash::moveHostToTrash(c() + "/link");
    ASSERT_TRUE(link.trashed);
    struct stat sb {};
    ASSERT_EQ(::lstat(link.trashedAs.constData(), &sb), 0);
    EXPECT_TRUE(S_ISLNK(sb.st_mode));
    EXPECT_EQ(readFile(c() + "/target.txt"), "target");

    const trash::Outcome named = trash::moveHostToTrash(c() + "/" + odd);
    ASSERT_TRUE(named.trashed);
    // The file keeps its raw bytes as its name; only the path in the info file is encoded.
    EXPECT_EQ(named.trashedAs, data_ + "/Trash/files/" + odd);
    // Byte FF becomes %FF, the percent sign %25, the hash %23 and the blank %20, while the slashes
    // stay.
    EXPECT_TRUE(infoPath(named.infoFile).endsWith("/c/b%FF%25%23%20x.txt")) << infoPath(named.infoFile).constData();
}

TEST_F(Trash, WhatCannotBeTrashedIsSaidAndStays)
{
    // Missing, or the Trash itself.
    EXPECT_FALSE(trash::moveToTrash(QStringLiteral("C:\\missing.txt")).trashed);
    // Q: is not one of the drives the sandbox sets up.
    EXPECT_FALSE(trash::moveToTrash(QStringLiteral("Q:\\x.txt")).trashed);
    writeFile(c() + "/a.txt");
    ASSERT_TRUE(trash::moveHostToTrash(c() + "/a.txt").trashed);
    // What already lies in the Trash is not trashed a second time, and the refusal has to give a
    // reason.
    const trash::Outcome again = trash::moveHostToTrash(data_ + "/Trash/files/a.txt");
    EXPECT_FALSE(again.trashed);
    EXPECT_FALSE(again.failure.isEmpty());
    EXPECT_TRUE(present(data_ + "/Trash/files/a.txt"));

    // A trash folder on another file system: never copied, and no info is left behind.
    struct stat here {}, shm {};
    // Equal device numbers mean a single file system, where the move could succeed and would prove
    // nothing.
    if (::stat(root_.constData(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev
        || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system to try";
    char tmpl[] = "/dev/shm/vandor-trash-test-XXXXXX";
    ASSERT_TRUE(::mkdtemp(tmpl));
    const QByteArray elsewhere(tmpl);
    writeFile(c() + "/b.txt", "stays");
    const trash::Outcome far = trash::moveIntoTrash(c() + "/b.txt", elsewhere + "/trash", "b.txt",
                                                    QDateTime::currentDateTime());
    // A rename cannot cross file systems, so the move fails and the source must stay complete.
    EXPECT_FALSE(far.trashed);
    EXPECT_FALSE(far.failure.isEmpty());
    EXPECT_EQ(readFile(c() + "/b.txt"), "stays");
    EXPECT_FALSE(present(elsewhere + "/trash/info/b.txt.trashinfo"));
    // This folder lies outside the sandbox, so TearDown would leave it behind.
    removeTree(elsewhere);
}

// At the top of another mount: the shared .Trash when it is a sticky folder and no link,
// else the user's own .Trash-UID; paths in the info are relative to the top folder.
TEST_F(Trash, TheTrashAtTheTopOfAMount)
{
    const QByteArray uid = QByteArray::number(::geteuid());
    const QByteArray top = root_ + "/top";
    ASSERT_EQ(::mkdir(top.constData(), 0755), 0);
    EXPECT_EQ(trash::topdirTrash(top), top + "/.Trash-" + uid);
    EXPECT_EQ(modeOf(top + "/.Trash-" + uid), 0700);
    // Removed after each check, so that the next call has to choose and create its folder afresh.
    removeTree(top + "/.Trash-" + uid);

    ASSERT_EQ(::mkdir((top + "/.Trash").constData(), 0755), 0);
    EXPECT_EQ(trash::topdirTrash(top), top + "/.Trash-" + uid);   // not sticky
    removeTree(top + "/.Trash-" + uid);
    // Set with chmod because the umask may take bits away from the mode given to mkdir.
    ASSERT_EQ(::chmod((top + "/.Trash").constData(), 01777), 0);
    EXPECT_EQ(trash::topdirTrash(top), top + "/.Trash/" + uid);
    removeTree(top + "/.Trash");

    ASSERT_EQ(::mkdir((root_ + "/sticky").constData(), 01777), 0);
    ASSERT_EQ(::chmod((root_ + "/sticky").constData(), 01777), 0);
    // The target is read from the folder that holds the link, so from top it leads to
    // root_/sticky.
    ASSERT_EQ(::symlink("../sticky", (top + "/.Trash").constData()), 0);
    EXPECT_EQ(trash::topdirTrash(top), top + "/.Trash-" + uid);   // a link is passed over
    // Nothing may have been created through the link either.
    EXPECT_FALSE(present(root_ + "/sticky/" + uid));
    removeTree(top + "/.Trash-" + uid);
    ASSERT_EQ(::symlink("../sticky", (top + "/.Trash-" + uid).constData()), 0);
    // With both places ruled out there is no trash for this mount, which an empty path reports.
    EXPECT_EQ(trash::topdirTrash(top), QByteArray());               // and never followed
    ::unlink((top + "/.Trash-" + uid).constData());

    writeFile(top + "/z.txt");
    // A fixed time, on a leap day, lets the whole info file be compared.
    const QDateTime at(QDate(2024, 2, 29), QTime(23, 59, 1));
    // The link at .Trash is still there, so topdirTrash creates the user's own folder again and
    // the file goes into it.
    const trash::Outcome o = trash::moveIntoTrash(top + "/z.txt", trash::topdirTrash(top), "z.txt", at);
    ASSERT_TRUE(o.trashed) << o.failure.toStdString();
    EXPECT_EQ(readFile(o.infoFile), "[Trash Info]\nPath=z.txt\nDeletionDate=2024-02-29T23:59:01\n");
}

} // namespace
