// CRegSettings on a throw-away store: the default value, empty values, section deletion,
// a broken store, and several processes writing at once.
#include "CRegSettings.h"
#include "RegistryStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every test runs on a fixture object of its own, so it starts with a new folder and an empty
// store, and no value passes from one test to the next.
class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs without its
        // temporary folder.
        ASSERT_TRUE(dir.isValid());
        useStore(dir.filePath("reg.sqlite3"));
        reg.Key = "Software\\Vandor";
    }
    // Runs before the members are destroyed, so the store is closed by the time dir deletes the
    // folder that holds it.
    void TearDown() override { registry::closeStore(); }
    // Points the process at another store file. Nothing is opened here: the new path counts from
    // the next read or write on, which is why the store open until then is closed first.
    static void useStore(const QString& path)
    {
        registry::closeStore();
        qputenv("VANDOR_REGISTRY", QFile::encodeName(path));
    }
    QTemporaryDir dir;
    CRegSettings reg;
};

TEST_F(Registry, FreshInstanceReadsBelowTheShellKey)
{
    EXPECT_EQ(CRegSettings().Key, "Software\\Microsoft\\Windows");
}

TEST_F(Registry, SavedValuesReadBackAndNamesIgnoreCase)
{
    EXPECT_TRUE(reg.SaveSetting("Colors", "Cursor", "0 255 0"));
    EXPECT_EQ(reg.GetSetting("Colors", "Cursor", "x"), "0 255 0");
    EXPECT_EQ(reg.GetSetting("COLORS", "cursor", "x"), "0 255 0");
    // Another spelling of the same names replaces the stored value instead of adding a second one.
    EXPECT_TRUE(reg.SaveSetting("colors", "CURSOR", "1 2 3"));
    EXPECT_EQ(reg.GetSetting("Colors", "Cursor", "x"), "1 2 3");
    // Text beyond ASCII and quotes survive as they are.
    EXPECT_TRUE(reg.SaveSetting("Paths", "TextEditor", "C:\\Prüfung\\'; DROP TABLE registry; --"));
    EXPECT_EQ(reg.GetSetting("Paths", "TextEditor", ""), "C:\\Prüfung\\'; DROP TABLE registry; --");
    EXPECT_EQ(reg.GetSetting("Colors", "Cursor", "x"), "1 2 3");
}

TEST_F(Registry, EmptyAndMissingValuesBothGiveTheDefault)
{
    EXPECT_TRUE(reg.SaveSetting("General", "Font", ""));
    EXPECT_EQ(reg.GetSetting("General", "Font", "Arial"), "Arial");
    EXPECT_EQ(reg.GetSetting("General", "Nothing", "dflt"), "dflt");
    EXPECT_EQ(reg.GetSetting("Never Written", "Any", "dflt"), "dflt");
    // The read just before must not create the key it looked for.
    EXPECT_FALSE(registry::keyExists("Software\\Vandor\\Never Written"));
}

TEST_F(Registry, StarIsTheSectionsDefaultValue)
{
    EXPECT_TRUE(reg.SaveSetting("Sec", "*", "unnamed"));
    EXPECT_EQ(reg.GetSetting("Sec", "*", ""), "unnamed");
    // Read past CRegSettings, the value turns out to be stored under the empty name; the star is
    // only how callers spell it.
    EXPECT_EQ(*registry::readValue("Software\\Vandor\\Sec", ""), "unnamed");
    EXPECT_TRUE(reg.DeleteSetting("Sec", "*"));
    EXPECT_EQ(reg.GetSetting("Sec", "*", "gone"), "gone");
    // Nothing is left to delete, and that is reported as false.
    EXPECT_FALSE(reg.DeleteSetting("Sec", "*"));
}

TEST_F(Registry, DeletingASectionLeavesEverythingAboveAndBesideIt)
{
    reg.SaveSetting("User Menu", "Count", "2");
    reg.SaveSetting("User Menu", "Option2", "a@b");
    reg.SaveSetting("User Menu\\Deeper", "X", "1");
    reg.SaveSetting("User Menu Extra", "Y", "2");   // shares the prefix, not the key
    reg.SaveSetting("User_Menu", "Z", "3");          // LIKE would have matched this
    CRegSettings parent;
    // Section "Vandor" below "Software" is the very key that reg works under, so Top sits directly
    // above the section deleted next.
    parent.Key = "Software";
    parent.SaveSetting("Vandor", "Top", "4");

    // An empty value name means the whole section, together with the keys below it.
    EXPECT_TRUE(reg.DeleteSetting("User Menu", ""));
    EXPECT_EQ(reg.GetSetting("User Menu", "Count", "none"), "none");
    EXPECT_EQ(reg.GetSetting("User Menu\\Deeper", "X", "none"), "none");
    EXPECT_EQ(reg.GetSetting("User Menu Extra", "Y", "none"), "2");
    EXPECT_EQ(reg.GetSetting("User_Menu", "Z", "none"), "3");
    EXPECT_EQ(parent.GetSetting("Vandor", "Top", "none"), "4");
    EXPECT_FALSE(reg.DeleteSetting("User Menu", ""));
    // An empty section would be Key itself: refused.
    EXPECT_FALSE(reg.DeleteSetting("", ""));
    // Top is a value of Key itself, so it would be gone had the empty section been accepted.
    EXPECT_EQ(parent.GetSetting("Vandor", "Top", "none"), "4");
}

TEST_F(Registry, BrokenStoresReadDefaultsAndRefuseWrites)
{
    // Not a database.
    QFile junk(dir.filePath("junk.sqlite3"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, '\x5a'));
    junk.close();
    // A folder that cannot be made: its parent is a file.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    // The first path exists but holds no database, the second cannot even be created. A file
    // standing where a folder is needed stops root too, which a missing permission would not.
    for (const QString& path : {dir.filePath("junk.sqlite3"), dir.filePath("plain/sub/reg.sqlite3")}) {
        SCOPED_TRACE(path.toStdString());
        useStore(path);
        EXPECT_EQ(reg.GetSetting("General", "PlaySound", "Yes"), "Yes");
        EXPECT_FALSE(reg.SaveSetting("General", "PlaySound", "No"));
        EXPECT_FALSE(reg.DeleteSetting("General", ""));
        { registry::WriteBatch batch; EXPECT_FALSE(reg.SaveSetting("A", "B", "C")); }
    }
}

TEST_F(Registry, ABatchThatFailsLeavesNoPartOfIt)
{
    reg.SaveSetting("General", "Sort", "Name");
    {
        // The write stays private to this process until batch is destroyed at the end of the
        // block.
        registry::WriteBatch batch;
        reg.SaveSetting("General", "Sort", "Size");
        // A second process cannot see the uncommitted write.
        pid_t pid = fork();
        if (pid == 0) {
            // Without this the child would go on with the store handle inherited from the parent,
            // whose open batch already holds "Size".
            registry::closeStore();
            CRegSettings other;
            other.Key = "Software\\Vandor";
            // The child reports through its exit code. _exit keeps it from running on into the
            // rest of the test and skips the exit handlers and buffered output copied by fork.
            _exit(other.GetSetting("General", "Sort", "") == "Name" ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(reg.GetSetting("General", "Sort", ""), "Size");
}

TEST_F(Registry, SeveralProcessesWriteAtOnce)
{
    constexpr int kProcesses = 6, kValues = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        if (pid == 0) {
            registry::closeStore();
            CRegSettings r;
            r.Key = "Software\\Vandor";
            bool ok = true;
            // Each pass is one batch of two writes with a read between them. The processes write
            // to sections of their own but all fight over Shared\Counter. &= does not
            // short-circuit, so a failed write does not skip the calls after it.
            for (int i = 0; i < kValues; ++i) {
                registry::WriteBatch batch;
                ok &= r.SaveSetting(QString("P%1").arg(p), QString("V%1").arg(i), QString::number(i));
                ok &= r.GetSetting("Shared", "Counter", "0").size() > 0;
                ok &= r.SaveSetting("Shared", "Counter", QString::number(p));
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Waiting starts only after all the forks, otherwise the children would run one after another.
    // WEXITSTATUS has a meaning only once WIFEXITED holds.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // All 6 * 40 = 240 values must be there. Counter is not compared, since its last writer
    // depends on timing.
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kValues; ++i)
            ASSERT_EQ(reg.GetSetting(QString("P%1").arg(p), QString("V%1").arg(i), ""), QString::number(i));
}

} // namespace
