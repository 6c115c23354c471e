// Queries, attributes, listings and the plain operations on a sandbox drive.
#include "Sandbox.h"

#include <QDir>
#include <cerrno>
#include <sys/xattr.h>

using namespace platform;
using namespace platform::fs;

namespace {

// Drives the file operations through classic paths such as C:\f and checks the result on the host
// side, in the directories c() and d() that stand for drives C: and D:. The fixture adds a probe
// for extended attributes, and two helpers that turn a thrown Error into its text or its category
// so that failures can be compared as plain values. Look-up ignores case, so many tests create a
// name in one spelling and use it in another. The two errno tables need no drive and run without
// the fixture. The last test works on an open folder and its listed items instead of on paths.
class Files : public Sandbox {
protected:
    // Whether the sandbox's file system keeps user extended attributes.
    bool xattrsSupported()
    {
        // Support depends on the file system, so the probe has to lie on the drive under test and
        // not in some other temporary place.
        const QByteArray probe = c() + "/.probe";
        writeFile(probe);
        // Size 1 stores the character without its terminator, and flags 0 would also accept an
        // attribute that is already there. The answer is kept before the unlink, so the probe goes
        // away whether or not the call worked.
        const bool ok = ::setxattr(probe.constData(), "user.vandor-probe", "1", 1, 0) == 0;
        ::unlink(probe.constData());
        return ok;
    }
    // Returns the text of the Error that f throws. A call that succeeds gives a marker that
    // matches none of the expected texts, so the caller's comparison fails and shows why.
    // Exceptions of other types pass through to the test.
    static QString describe(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Error& e) {
            return e.description();
        }
        return QStringLiteral("<no error>");
    }
    // Every category is a possible answer, so no return value could mark a missing error. The
    // failure is recorded here instead, and Other is returned only because the function must
    // return something.
    static Error::Category categoryOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Error& e) {
            return e.category();
        }
        ADD_FAILURE() << "no error";
        return Error::Category::Other;
    }
};

// Each name holds something that a layer could misread: bytes that are not UTF-8, the classic
// separator, a line break, the drive colon, a leading dash, a shell substitution and wildcards.
// None holds a slash, the one printable character a host name cannot contain.
const QByteArray kHostile[] = {
    "bad\xFF\xFEname", "back\\slash", "new\nline", "co:lon", "-rf", "$(touch x)", "star*?",
};

TEST_F(Files, HostileNamesSurviveEveryOperation)
{
    // The copy below needs this folder, since a missing target folder is an error.
    makeDir(d() + "/out");
    for (const QByteArray& name : kHostile) {
        writeFile(c() + "/" + name, "payload " + name);
        // The shown form has to work inside a classic path again. A raw backslash from back\slash
        // would split the name into two parts there.
        const QString shown = displayName(name);
        const QString src = QStringLiteral("C:\\") + shown;

        // The pattern has to find names without a dot as well, such as -rf.
        const std::vector<Entry> listed = listFiles(QStringLiteral("C:\\"), QStringLiteral("*.*"), false, false);
        // The name is reported in hex because some of these bytes would garble the test output.
        EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const Entry& e) { return e.name == shown; }))
            << name.toHex().constData();
        EXPECT_TRUE(exists(src));

        copyFile(src, QStringLiteral("D:\\out\\") + shown, false);
        EXPECT_EQ(readFile(d() + "/out/" + name), "payload " + name);

        rename(QStringLiteral("D:\\out\\") + shown, QStringLiteral("D:\\out\\") + shown + QStringLiteral(".2"));
        EXPECT_TRUE(hostExists(d() + "/out/" + name + ".2"));
        removeFile(QStringLiteral("D:\\out\\") + shown + QStringLiteral(".2"));
        // The source goes too, so the next name starts with no leftovers on either drive.
        removeFile(src);
        EXPECT_FALSE(hostExists(c() + "/" + name));
        EXPECT_FALSE(hostExists(d() + "/out/" + name + ".2"));
    }
    // Nothing was ever read by a shell.
    EXPECT_FALSE(hostExists(c() + "/x"));
    EXPECT_FALSE(hostExists(d() + "/out/x"));
    // A shell started by this process would inherit its current directory, so the x made by
    // $(touch x) could also land here.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));
}

// A NUL cannot be part of a host name: a classic path holding one (as its escape) names
// nothing, so no operation reaches the file whose name it would be cut to.
TEST_F(Files, NulInANameNamesNothing)
{
    writeFile(c() + "/precious.txt", "keep");
    makeDir(c() + "/dir");
    writeFile(c() + "/dir/f", "keep");
    // Bytes that a classic name cannot carry are written as U+F000 plus the byte: a backslash,
    // 0x5C, becomes U+F05C, and so a NUL becomes U+F000 itself.
    const QChar nul(char16_t(0xF000));
    // The escape stands inside the last name, at its end, and in a folder name. Cut at the NUL,
    // the first two would reach precious.txt and the third would reach the folder dir.
    for (const QString& path : {QStringLiteral("C:\\precious.txt") + nul + QStringLiteral(".junk"),
                                QStringLiteral("C:\\precious.txt") + nul,
                                QStringLiteral("C:\\dir") + nul + QStringLiteral("x\\f")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(exists(path));
        // Queries treat such a path as missing and answer false or -1, while the operations below
        // throw.
        EXPECT_EQ(attributes(path), -1);
        EXPECT_THROW(hostPath(path), Error);
        EXPECT_THROW(removeFile(path), Error);
        EXPECT_THROW(setAttributes(path, ReadOnly), Error);
        EXPECT_THROW(copyFile(path, QStringLiteral("D:\\copy"), true), Error);
        EXPECT_THROW(rename(path, QStringLiteral("D:\\moved")), Error);
        // The path is refused as a target as well as a source; otherwise the copy would be written
        // to the shortened name.
        EXPECT_THROW(copyFile(QStringLiteral("C:\\dir\\f"), path, true), Error);
    }
    EXPECT_EQ(readFile(c() + "/precious.txt"), "keep");
    EXPECT_EQ(readFile(c() + "/dir/f"), "keep");
    EXPECT_FALSE(hostExists(d() + "/copy"));
    // The NUL is appended as a char because inside the literal it would end the string early. The
    // byte array keeps its full length, so classicPath sees the whole name and answers with an
    // empty string.
    EXPECT_EQ(classicPath(c() + "/precious.txt" + '\0' + ".junk"), QString());
}

TEST_F(Files, Queries)
{
    writeFile(c() + "/f.txt", "12345");
    makeDir(c() + "/sub");
    // The first entry sets the access time and the second the modification time, which is the one
    // lastWriteTime reports.
    const struct timespec t[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (c() + "/f.txt").constData(), t, 0), 0);

    EXPECT_TRUE(exists(QStringLiteral("C:\\F.TXT")));
    EXPECT_FALSE(isFolder(QStringLiteral("C:\\f.txt")));
    EXPECT_TRUE(isFolder(QStringLiteral("C:\\SUB")));
    // The root has no name of its own to look up, yet it counts as a folder.
    EXPECT_TRUE(isFolder(QStringLiteral("C:\\")));
    EXPECT_EQ(fileLength(QStringLiteral("C:\\f.txt")), 5);
    EXPECT_EQ(lastWriteTime(QStringLiteral("C:\\f.txt")).toSecsSinceEpoch(), 1000000000);

    // A missing file is an ordinary answer for the queries, not an error. The value -1 stays
    // distinct from 0, which is a plain file's attributes or an empty file's length.
    EXPECT_FALSE(exists(QStringLiteral("C:\\none")));
    EXPECT_EQ(attributes(QStringLiteral("C:\\none")), -1);
    EXPECT_EQ(fileLength(QStringLiteral("C:\\none")), -1);
    EXPECT_FALSE(lastWriteTime(QStringLiteral("C:\\none")).isValid());
    // A missing parent folder gives the same -1 as a missing file.
    EXPECT_EQ(attributes(QStringLiteral("C:\\none\\deeper")), -1);
}

TEST_F(Files, ReadOnlyIsTheWriteBit)
{
    writeFile(c() + "/f");
    makeDir(c() + "/dir");
    writeFile(c() + "/.dot");
    EXPECT_EQ(attributes(QStringLiteral("C:\\f")), 0);
    EXPECT_EQ(attributes(QStringLiteral("C:\\dir")), int(Directory));
    // Hidden comes from the leading dot alone; nothing was set on this file.
    EXPECT_EQ(attributes(QStringLiteral("C:\\.dot")), int(Hidden));

    ::chmod((c() + "/f").constData(), 0664);
    // The file starts at 0664 so that two write bits are set. Read-only clears both, 0664 to 0444,
    // and clearing it later adds only the owner's bit, 0444 to 0644, so the group's write bit is
    // not restored.
    setAttributes(QStringLiteral("C:\\f"), ReadOnly);
    struct stat st;
    ::stat((c() + "/f").constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0444u);  // every write bit goes
    EXPECT_EQ(attributes(QStringLiteral("C:\\f")), int(ReadOnly));

    // The value replaces the whole set of attributes, so 0 takes read-only away.
    setAttributes(QStringLiteral("C:\\f"), 0);
    ::stat((c() + "/f").constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0644u);  // only the owner's comes back
    EXPECT_EQ(attributes(QStringLiteral("C:\\f")), 0);

    // The name keeps a dot file hidden; clearing its attributes still succeeds.
    setAttributes(QStringLiteral("C:\\.dot"), 0);
    EXPECT_EQ(attributes(QStringLiteral("C:\\.dot")), int(Hidden));
    // Setting attributes on a missing file throws, whereas reading them answers -1.
    EXPECT_EQ(describe([] { setAttributes(QStringLiteral("C:\\none"), ReadOnly); }),
              QStringLiteral("File not found"));
}

TEST_F(Files, DosAttributesInTheExtendedAttribute)
{
    writeFile(c() + "/f");
    // Both outcomes are tested: without extended attributes the calls that need them must fail
    // loudly instead of dropping the attribute.
    if (!xattrsSupported()) {
        // A file system without them cannot hold system, hidden or archive.
        EXPECT_THROW(setAttributes(QStringLiteral("C:\\f"), System), Error);
        EXPECT_THROW(setAttributes(QStringLiteral("C:\\f"), Hidden), Error);
        setAttributes(QStringLiteral("C:\\f"), ReadOnly);  // the mode still works
        EXPECT_EQ(attributes(QStringLiteral("C:\\f")), int(ReadOnly));
        // The skip leaves the test body here, but failures recorded above still count.
        GTEST_SKIP() << "no user extended attributes here";
    }
    // Samba's text form, as a share would have written it.
    ASSERT_EQ(::setxattr((c() + "/f").constData(), "user.DOSATTRIB", "0x22", 4, 0), 0);
    // 0x22 is 0x20 for archive plus 0x02 for hidden.
    EXPECT_EQ(attributes(QStringLiteral("C:\\f")), Hidden | Archive);

    // The new set replaces the old one, so hidden and archive must be gone afterwards.
    setAttributes(QStringLiteral("C:\\f"), System | ReadOnly);
    EXPECT_EQ(attributes(QStringLiteral("C:\\f")), System | ReadOnly);
    char buf[64] = {};
    const ssize_t n = ::getxattr((c() + "/f").constData(), "user.DOSATTRIB", buf, sizeof buf - 1);
    // A failed read returns -1, which QByteArray would take as a request to measure the string
    // itself, so the length is checked first.
    ASSERT_GT(n, 0);
    // System is 0x04 and read-only 0x01, giving 0x5, written without a leading zero. Read-only is
    // therefore stored here as well as in the mode.
    EXPECT_EQ(QByteArray(buf, n), QByteArray("0x5"));

    // The file is read-only at this point. Linux lets an ordinary user change user attributes only
    // with write permission on the file, so the write bit has to be back before the stored text
    // can be changed.
    setAttributes(QStringLiteral("C:\\f"), 0);
    EXPECT_EQ(attributes(QStringLiteral("C:\\f")), 0);
    // A form that is not the text one is not misread.
    ASSERT_EQ(::setxattr((c() + "/f").constData(), "user.DOSATTRIB", "\0\0\x03\0", 4, 0), 0);
    // The length 4 is passed explicitly because the value begins with a NUL. An unreadable form
    // counts as no attributes and does not raise an error.
    EXPECT_EQ(attributes(QStringLiteral("C:\\f")), 0);
}

TEST_F(Files, ListingSwitchesAndPatterns)
{
    // The names mix upper and lower case, a name without an extension and a dot file, so that
    // matching, sorting and hiding can each go wrong visibly.
    for (const char* n : {"b.TXT", "a.txt", "c.doc", "README", ".hid.txt", "sys.txt"})
        writeFile(c() + "/" + n);
    // This folder matches *.txt by name but must stay out of the file listings.
    makeDir(c() + "/sub.txt");
    makeDir(c() + "/.hsub");
    const bool xattrs = xattrsSupported();
    if (xattrs) setAttributes(QStringLiteral("C:\\sys.txt"), System);

    // Joins the names in the order they were listed, so each comparison checks the sorting as well
    // as the contents.
    const auto names = [](const std::vector<Entry>& es) {
        QStringList out;
        for (const Entry& e : es) out.append(e.name);
        return out.join(u',');
    };
    // Where the system attribute cannot be stored, sys.txt is an ordinary file and appears at the
    // end of the plain listings.
    const QString sys = xattrs ? QString() : QStringLiteral(",sys.txt");
    EXPECT_EQ(names(listFiles(QStringLiteral("C:\\"), QStringLiteral("*.txt"), false, false)),
              QStringLiteral("a.txt,b.TXT") + sys);
    // The two switches add hidden and system files to the ordinary ones; they do not select only
    // those.
    EXPECT_EQ(names(listFiles(QStringLiteral("C:\\"), QStringLiteral("*.txt"), true, true)),
              QStringLiteral(".hid.txt,a.txt,b.TXT,sys.txt"));
    // Patterns are separated by semicolons, the space after one is ignored, and readme finds
    // README. Sorting ignores case: by byte value README would come before c.doc.
    EXPECT_EQ(names(listFiles(QStringLiteral("C:\\"), QStringLiteral("*.doc; readme"), false, false)),
              QStringLiteral("c.doc,README"));
    // The pattern *.* also matches README, which has no dot.
    EXPECT_EQ(names(listFiles(QStringLiteral("C:\\"), QStringLiteral("*.*"), false, false)),
              QStringLiteral("a.txt,b.TXT,c.doc,README") + sys);
    if (xattrs) {
        // With only the last switch on, system files are listed while hidden ones stay out.
        EXPECT_EQ(names(listFiles(QStringLiteral("C:\\"), QStringLiteral("s*"), false, true)),
                  QStringLiteral("sys.txt"));
    }

    const std::vector<Entry> folders = listFolders(QStringLiteral("c:\\"));
    // Folder listings take no switches: the hidden folder is returned and marked in its
    // attributes, which leaves the choice to the caller.
    EXPECT_EQ(names(folders), QStringLiteral(".hsub,sub.txt"));
    EXPECT_EQ(folders[0].attributes, Directory | Hidden);
    EXPECT_EQ(folders[1].attributes, int(Directory));
    EXPECT_TRUE(folders[1].lastWrite.isValid());
}

TEST_F(Files, ErrorsInClassicWords)
{
    writeFile(c() + "/f");
    // On the host, deleting needs write permission on the folder, not on the file, so an unlink of
    // this 0444 file would succeed. The refusal expected below has to come from removeFile itself.
    writeFile(c() + "/ro");
    ::chmod((c() + "/ro").constData(), 0444);
    makeDir(c() + "/full");
    writeFile(c() + "/full/x");
    using C = Error::Category;
    // A missing last name gives "File not found" when a file is meant, but a missing folder on the
    // way, or a missing folder that is itself the target, gives "Path not found". FULL and RO are
    // spelt in the other case to show that collisions are found without regard to case.
    const struct { const char* label; std::function<void()> call; const char* text; C category; } cases[] = {
        {"list missing", [] { listFiles(QStringLiteral("C:\\gone"), QStringLiteral("*"), true, true); }, "Path not found", C::PathNotFound},
        {"folders missing", [] { listFolders(QStringLiteral("C:\\gone")); }, "Path not found", C::PathNotFound},
        {"delete missing", [] { removeFile(QStringLiteral("C:\\gone")); }, "File not found", C::NotFound},
        {"delete in missing folder", [] { removeFile(QStringLiteral("C:\\gone\\f")); }, "Path not found", C::PathNotFound},
        {"delete read-only", [] { removeFile(QStringLiteral("C:\\ro")); }, "Permission denied", C::Denied},
        {"remove full folder", [] { removeFolder(QStringLiteral("C:\\full")); }, "Path/File access error", C::NotEmpty},
        {"remove missing folder", [] { removeFolder(QStringLiteral("C:\\gone")); }, "Path not found", C::PathNotFound},
        {"make existing", [] { makeFolder(QStringLiteral("C:\\FULL")); }, "File already exists", C::Exists},
        {"make in missing", [] { makeFolder(QStringLiteral("C:\\gone\\new")); }, "Path not found", C::PathNotFound},
        {"rename onto existing", [] { rename(QStringLiteral("C:\\f"), QStringLiteral("C:\\RO")); }, "File already exists", C::Exists},
        {"rename missing", [] { rename(QStringLiteral("C:\\gone"), QStringLiteral("C:\\g2")); }, "File not found", C::NotFound},
        {"copy missing", [] { copyFile(QStringLiteral("C:\\gone"), QStringLiteral("C:\\g2"), true); }, "File not found", C::NotFound},
        {"copy into missing folder", [] { copyFile(QStringLiteral("C:\\f"), QStringLiteral("C:\\gone\\f"), true); }, "Path not found", C::PathNotFound},
    };
    // The text is what the user reads; the category is what callers decide by, and the two
    // agree wherever the error is made.
    for (const auto& t : cases) {
        // Each call runs twice, here for the text and below for the category, so a case must fail
        // without changing anything the second run depends on.
        EXPECT_EQ(describe(t.call), QString::fromUtf8(t.text)) << t.label;
        EXPECT_EQ(categoryOf(t.call), t.category) << t.label;
    }
    EXPECT_TRUE(hostExists(c() + "/ro"));
    EXPECT_TRUE(hostExists(c() + "/full/x"));

    // A drive whose root has gone is not ready.
    setDriveTable(QStringLiteral("C=%1;D=%2/gone").arg(QString::fromUtf8(c()), QString::fromUtf8(root_)));
    // A missing folder such as C:\gone is "Path not found", but a missing drive root means the
    // drive itself is unavailable.
    EXPECT_EQ(describe([] { listFiles(QStringLiteral("D:\\"), QStringLiteral("*"), true, true); }),
              QStringLiteral("Device unavailable"));
    EXPECT_EQ(categoryOf([] { listFiles(QStringLiteral("D:\\"), QStringLiteral("*"), true, true); }),
              C::Unavailable);
    // A drive the table does not hold: its paths are not found.
    EXPECT_EQ(categoryOf([] { listFiles(QStringLiteral("Q:\\"), QStringLiteral("*"), true, true); }),
              C::PathNotFound);
}

TEST(ErrorWords, Table)
{
    // Several numbers share one text, so the text alone cannot tell a read-only file system from a
    // denied access.
    const struct { int e; const char* text; } cases[] = {
        {ENOENT, "File not found"}, {EACCES, "Permission denied"}, {EPERM, "Permission denied"},
        {EROFS, "Permission denied"}, {EEXIST, "File already exists"}, {ENOSPC, "Disk full"},
        {EBUSY, "Path/File access error"}, {ENOTEMPTY, "Path/File access error"},
        {EIO, "Device I/O error"}, {ENOMEDIUM, "Device unavailable"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorDescription(c.e), QString::fromUtf8(c.text)) << c.e;
    // A number outside the table falls back to the system's own message.
    EXPECT_EQ(errorDescription(EFBIG), QString::fromLocal8Bit(strerror(EFBIG)));
}

// The category of an errno, and the one a maker gives where the errno alone would mislead.
TEST(ErrorWords, Categories)
{
    using C = Error::Category;
    // EROFS and EACCES read the same to the user but differ here, and a full disk and an exceeded
    // quota fall together. Zero and unlisted numbers become Other.
    const struct { int e; C category; } cases[] = {
        {ENOENT, C::NotFound}, {ENOTDIR, C::PathNotFound}, {EACCES, C::Denied}, {EPERM, C::Denied},
        {EROFS, C::ReadOnly}, {EEXIST, C::Exists}, {ENOSPC, C::Full}, {EDQUOT, C::Full},
        {ENOTEMPTY, C::NotEmpty}, {EBUSY, C::Busy}, {ENAMETOOLONG, C::BadName}, {EIO, C::DeviceIo},
        {ENOMEDIUM, C::Unavailable}, {ENODEV, C::Unavailable}, {ENXIO, C::Unavailable},
        {EFBIG, C::Other}, {0, C::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorCategory(c.e), c.category) << c.e;
        // Without an explicit category the Error derives it from the number, whatever the words
        // say.
        EXPECT_EQ(Error(c.e, QStringLiteral("any words")).category(), c.category) << c.e;
    }
    // ENOENT alone would give NotFound. The third argument overrides that, while code() still
    // returns the original number.
    EXPECT_EQ(Error(ENOENT, QStringLiteral("Path not found"), C::PathNotFound).category(), C::PathNotFound);
    EXPECT_EQ(Error(ENOENT, QStringLiteral("Path not found"), C::PathNotFound).code(), ENOENT);
}

TEST_F(Files, RenameMovesAndChangesCase)
{
    writeFile(c() + "/a.txt", "A");
    makeDir(c() + "/into");
    // Look-up of the new name finds the file being renamed. That must not count as an existing
    // target, and the new spelling must be used instead of the one found.
    rename(QStringLiteral("C:\\a.txt"), QStringLiteral("C:\\A.TXT"));
    EXPECT_TRUE(hostExists(c() + "/A.TXT"));
    EXPECT_FALSE(hostExists(c() + "/a.txt"));
    // The source is now spelt A.TXT and is found without regard to case. INTO resolves to into,
    // while b.txt does not exist yet and is taken as written.
    rename(QStringLiteral("C:\\a.txt"), QStringLiteral("C:\\INTO\\b.txt"));
    EXPECT_EQ(readFile(c() + "/into/b.txt"), "A");
    rename(QStringLiteral("C:\\into"), QStringLiteral("C:\\moved"));
    EXPECT_EQ(readFile(c() + "/moved/b.txt"), "A");
}

TEST_F(Files, FoldersAndRemoveMatching)
{
    makeFolder(QStringLiteral("C:\\New"));
    EXPECT_TRUE(isFolder(QStringLiteral("C:\\new")));
    removeFolder(QStringLiteral("C:\\NEW"));
    EXPECT_FALSE(hostExists(c() + "/New"));

    for (const char* n : {"vn1.tmp", "VN2.TMP", ".vn3.tmp", "keep.tmp", "vn4.txt"}) writeFile(c() + "/" + n);
    // Only vn1.tmp and VN2.TMP count: keep.tmp fails on the prefix and vn4.txt on the extension.
    EXPECT_EQ(removeMatching(QStringLiteral("C:\\vn*.tmp")), 2);
    EXPECT_TRUE(hostExists(c() + "/keep.tmp"));
    EXPECT_TRUE(hostExists(c() + "/vn4.txt"));
    EXPECT_TRUE(hostExists(c() + "/.vn3.tmp"));  // its name starts with the dot
}

} // namespace

// A tree taken apart through open folders: links go as links, their targets stay, and
// file attributes come only when asked for.
TEST_F(Files, OpenFolderListsAndRemovesByName)
{
    makeDir(c() + "/t");
    makeDir(c() + "/t/sub");
    makeDir(c() + "/kept");
    writeFile(c() + "/kept/k");
    writeFile(c() + "/t/b");
    writeFile(c() + "/t/.a");
    writeFile(c() + "/t/sub/ro");
    ::chmod((c() + "/t/sub/ro").constData(), 0444);
    ASSERT_EQ(::symlink((c() + "/kept").constData(), (c() + "/t/tolink").constData()), 0);
    // The target does not exist, so this link cannot be classified by what it leads to.
    ASSERT_EQ(::symlink("nowhere", (c() + "/t/dangling").constData()), 0);

    const OpenFolder t(QStringLiteral("C:\\T"));
    std::vector<OpenFolder::Item> files, folders;
    t.list(files, folders, true);
    // Sorting fixes the positions that the checks below index by.
    sortByName(files);
    sortByName(folders);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name(), QStringLiteral(".a"));
    EXPECT_EQ(files[0].attributes, int(Hidden));
    EXPECT_EQ(files[1].name(), QStringLiteral("b"));
    // A link that leads nowhere is listed among the files, while tolink, which leads to a folder,
    // is listed among the folders. Both carry the link flag.
    EXPECT_EQ(files[2].name(), QStringLiteral("dangling"));
    EXPECT_TRUE(files[2].link);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].name(), QStringLiteral("sub"));
    EXPECT_FALSE(folders[0].link);
    EXPECT_EQ(folders[1].name(), QStringLiteral("tolink"));
    EXPECT_TRUE(folders[1].link);

    {
        // The subfolder is opened from its parent and the listed item, not from a path.
        const OpenFolder sub(t, folders[0]);
        std::vector<OpenFolder::Item> f2, d2;
        sub.list(f2, d2, true);
        ASSERT_EQ(f2.size(), 1u);
        EXPECT_EQ(f2[0].attributes, int(ReadOnly));
        // The same vectors are passed again and still hold one item, so list replaces their
        // contents instead of appending.
        sub.list(f2, d2, false);
        ASSERT_EQ(f2.size(), 1u);
        EXPECT_EQ(f2[0].attributes, 0);   // not asked for
        sub.remove(f2[0]);                // read-only goes too: the caller asked first
    }
    EXPECT_THROW(OpenFolder(t, folders[1]), Error);   // never through a link
    // A link to a folder is removed like a file; removeFolder is kept for real folders.
    t.remove(folders[1]);
    for (const OpenFolder::Item& f : files) t.remove(f);
    // This works only because ro was removed above, which left the folder empty.
    t.removeFolder(folders[0]);
    EXPECT_THROW(t.removeFolder(folders[0]), Error);
    // QDir leaves out dot files without Hidden and broken links without System, so a leftover .a
    // or dangling would otherwise go unnoticed.
    EXPECT_TRUE(QDir(QString::fromLocal8Bit(c() + "/t")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(exists(QStringLiteral("C:\\kept\\k")));
}
