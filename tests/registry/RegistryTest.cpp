// CRegSettings on a throw-away store: the default value, empty values, section deletion,
// a broken store, and several processes writing at once.
#include "CRegSettings.h"
#include "RegistryStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exercises the settings store, an SQLite file in a new temporary folder for each test, both
// through CRegSettings and through direct SQLite access. An environment variable names the file,
// so a test can move to another store by closing the current one and changing the variable.
// Settings made through reg lie below Software\Vandor, with the section appended to that key.
// Second connections, forked children, file modes and a size limit bring about the conflicts and
// failures. The failure counters outlast a single test, so they are compared with values taken
// beforehand.
class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        useStore(dir.filePath("reg.sqlite3"));
        reg.Key = "Software\\Vandor";
    }
    // The store is closed here, before the member dir is destroyed and takes the folder with it.
    void TearDown() override { registry::closeStore(); }
    static void useStore(const QString& path)
    {
        // Closed before the path changes, so nothing goes on using the connection to the earlier
        // file.
        registry::closeStore();
        qputenv("VANDOR_REGISTRY", QFile::encodeName(path));
    }
    QTemporaryDir dir;
    CRegSettings reg;
};

TEST_F(Registry, FreshInstanceReadsBelowTheShellKey)
{
    // A new instance does not start at the program's own key, which is why the tests set Key on
    // each one they make.
    EXPECT_EQ(CRegSettings().Key, "Software\\Microsoft\\Windows");
}

TEST_F(Registry, SavedValuesReadBackAndNamesIgnoreCase)
{
    EXPECT_TRUE(reg.SaveSetting("Colors", "Cursor", "0 255 0"));
    EXPECT_EQ(reg.GetSetting("Colors", "Cursor", "x"), "0 255 0");
    EXPECT_EQ(reg.GetSetting("COLORS", "cursor", "x"), "0 255 0");
    // Saving under another spelling must replace the value, not add a second one beside it.
    EXPECT_TRUE(reg.SaveSetting("colors", "CURSOR", "1 2 3"));
    EXPECT_EQ(reg.GetSetting("Colors", "Cursor", "x"), "1 2 3");
    // Text beyond ASCII and quotes survive as they are.
    EXPECT_TRUE(reg.SaveSetting("Paths", "TextEditor", "C:\\Prüfung\\'; DROP TABLE registry; --"));
    // The quote and the SQL behind it must be stored as data. The earlier value, read next, shows
    // that the table survived.
    EXPECT_EQ(reg.GetSetting("Paths", "TextEditor", ""), "C:\\Prüfung\\'; DROP TABLE registry; --");
    EXPECT_EQ(reg.GetSetting("Colors", "Cursor", "x"), "1 2 3");
}

TEST_F(Registry, EmptyAndMissingValuesBothGiveTheDefault)
{
    // The save succeeds, yet reading treats the empty text as missing, so a caller cannot tell the
    // two apart.
    EXPECT_TRUE(reg.SaveSetting("General", "Font", ""));
    EXPECT_EQ(reg.GetSetting("General", "Font", "Arial"), "Arial");
    EXPECT_EQ(reg.GetSetting("General", "Nothing", "dflt"), "dflt");
    EXPECT_EQ(reg.GetSetting("Never Written", "Any", "dflt"), "dflt");
    // Reading a section that does not exist must not create it.
    EXPECT_FALSE(registry::keyExists("Software\\Vandor\\Never Written"));
}

TEST_F(Registry, StarIsTheSectionsDefaultValue)
{
    EXPECT_TRUE(reg.SaveSetting("Sec", "*", "unnamed"));
    EXPECT_EQ(reg.GetSetting("Sec", "*", ""), "unnamed");
    // The star exists only at the level of CRegSettings; in the store the default value has an
    // empty name.
    EXPECT_EQ(*registry::readValue("Software\\Vandor\\Sec", ""), "unnamed");
    EXPECT_TRUE(reg.DeleteSetting("Sec", "*"));
    EXPECT_EQ(reg.GetSetting("Sec", "*", "gone"), "gone");
    // The value is already gone; a delete that finds nothing reports false.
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
    parent.Key = "Software";
    // Key "Software" with section "Vandor" is the same place as reg's own Key, so this value sits
    // directly above the section to be deleted.
    parent.SaveSetting("Vandor", "Top", "4");

    // An empty name means the whole section, including the sections below it such as Deeper.
    EXPECT_TRUE(reg.DeleteSetting("User Menu", ""));
    EXPECT_EQ(reg.GetSetting("User Menu", "Count", "none"), "none");
    EXPECT_EQ(reg.GetSetting("User Menu\\Deeper", "X", "none"), "none");
    EXPECT_EQ(reg.GetSetting("User Menu Extra", "Y", "none"), "2");
    EXPECT_EQ(reg.GetSetting("User_Menu", "Z", "none"), "3");
    EXPECT_EQ(parent.GetSetting("Vandor", "Top", "none"), "4");
    // Nothing is left of the section, not even an empty key, so a second delete reports false.
    EXPECT_FALSE(reg.DeleteSetting("User Menu", ""));
    // An empty section would be Key itself: refused.
    EXPECT_FALSE(reg.DeleteSetting("", ""));
    EXPECT_EQ(parent.GetSetting("Vandor", "Top", "none"), "4");
}

TEST_F(Registry, BrokenStoresReadDefaultsAndRefuseWrites)
{
    // Not a database.
    QFile junk(dir.filePath("junk.sqlite3"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // SQLite expects its own signature at the start of the file and rejects one filled with a
    // single byte.
    junk.write(QByteArray(4096, '\x5a'));
    junk.close();
    // A folder that cannot be made: its parent is a file.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    // The first path fails on the file's content, the second because its folder cannot be created;
    // callers must see the same behaviour from both.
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
        // The batch keeps its writes in one open transaction until the end of this block, which
        // commits them.
        registry::WriteBatch batch;
        reg.SaveSetting("General", "Sort", "Size");
        // A second process cannot see the uncommitted write.
        pid_t pid = fork();
        if (pid == 0) {
            // The child needs a connection of its own: the inherited one belongs to the parent's
            // open batch and would show "Size".
            registry::closeStore();
            CRegSettings other;
            other.Key = "Software\\Vandor";
            // The result travels in the exit status. _exit keeps the child from running on as a
            // second copy of the test, whose clean-up would delete the folder under the parent.
            _exit(other.GetSetting("General", "Sort", "") == "Name" ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // Once the block has ended, the new value is committed and stays readable.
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
            for (int i = 0; i < kValues; ++i) {
                // One batch for each round lets go of the store between rounds, so the processes
                // really take turns: 6 times 40 makes 240 batches competing for it.
                registry::WriteBatch batch;
                ok &= r.SaveSetting(QString("P%1").arg(p), QString("V%1").arg(i), QString::number(i));
                ok &= r.GetSetting("Shared", "Counter", "0").size() > 0;
                // All processes write this same value. Which of them is last is a matter of
                // chance, so the final number is not checked.
                ok &= r.SaveSetting("Shared", "Counter", QString::number(p));
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Every child has to be finished before the values are read, and an exit by a signal counts as
    // a failure too.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // All 240 values must be there; one lost to a collision between writers would read as empty.
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kValues; ++i)
            ASSERT_EQ(reg.GetSetting(QString("P%1").arg(p), QString("V%1").arg(i), ""), QString::number(i));
}

// Raw access beside the store's own connection, as another program would have it.
class RawStore {
public:
    explicit RawStore(const QString& path)
    {
        // Opened without the flag that creates a file, so the store must already exist.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~RawStore() { sqlite3_close(db_); }
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Stores the bytes exactly as given. The length is passed along and SQLite does not check that
    // bound text is valid UTF-8, which makes broken values possible.
    void put(const QByteArray& key, const QByteArray& name, const QByteArray& value)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO registry (key, name, value) VALUES (?1, ?2, ?3)",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    // Returns the stored bytes without decoding them. A missing row and an empty value both give
    // an empty result.
    QByteArray get(const QByteArray& key, const QByteArray& name)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM registry WHERE key = ?1 AND name = ?2", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        QByteArray out;
        if (sqlite3_step(st) == SQLITE_ROW)
            out = QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        // The bytes were copied before this, because SQLite's pointer to them ends with the
        // statement. An unfinished statement would also keep sqlite3_close from closing the
        // connection.
        sqlite3_finalize(st);
        return out;
    }
private:
    sqlite3* db_ = nullptr;
};

TEST_F(Registry, ValuesThatAreNotUtf8SurviveASave)
{
    ASSERT_TRUE(reg.SaveSetting("Paths", "Init", "x"));   // the store and its table
    const QByteArray key = "Software\\Vandor\\Paths";
    const QByteArray odd[] = {
        "C:\\caf\xE9\\",                 // Latin-1
        "\xFF\xFE",                      // no UTF-8 at all
        "a\xC3",                         // cut short
        "\xC0\xAF and \xED\xA0\x80",     // overlong, surrogate
        "pr\xC3\xBC" "f \xE9 mixed",     // valid and invalid side by side
    };
    for (const QByteArray& bytes : odd) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        {
            // The block closes this second connection before the value is read through the
            // settings.
            RawStore raw(dir.filePath("reg.sqlite3"));
            raw.put(key, "Odd", bytes);
        }
        const QString read = reg.GetSetting("Paths", "Odd", "");
        // A replacement character would no longer tell which byte it stood for, and the save could
        // not restore it.
        EXPECT_FALSE(read.contains(QChar::ReplacementCharacter));
        ASSERT_TRUE(reg.SaveSetting("Paths", "Copy", read));
        RawStore raw(dir.filePath("reg.sqlite3"));
        // Compared as raw bytes, since reading back through the settings could hide a change made
        // the same way in both directions.
        EXPECT_EQ(raw.get(key, "Copy"), bytes);
    }
    // Texts of our own keep their characters, escapes of host names included.
    const QString texts[] = {
        QString("C:\\a") + QChar(0xF03A) + "b\\",        // a colon in a host name
        QString("C:\\caf") + QChar(0xF0E9) + "\\",        // a Latin-1 byte in a host name
        QString(QChar(0xF0C3)) + QChar(0xF0A9),          // would read back as one letter
        QStringLiteral("Prüfung ✓ 😀"),
    };
    // The third text is the hard one: its two characters stand for the bytes C3 and A9, which
    // together are the UTF-8 form of é. Writing them as bare bytes would turn two characters into
    // one.
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        ASSERT_TRUE(reg.SaveSetting("Paths", "Text", t));
        EXPECT_EQ(reg.GetSetting("Paths", "Text", ""), t);
    }
}

TEST_F(Registry, ALockedStoreIsWaitedForOnceAndLeftAlone)
{
    ASSERT_TRUE(reg.SaveSetting("General", "Sort", "Name"));
    // The store has to be closed here so that the other connection can take it for itself.
    registry::closeStore();
    const int reads = registry::readFailures(), writes = registry::writeFailures();
    {
        // Another program takes the store for itself before it is opened.
        RawStore other(dir.filePath("reg.sqlite3"));
        // An ordinary write transaction would still let readers in, as the second half of this
        // test shows; exclusive locking shuts them out as well.
        ASSERT_TRUE(other.exec("PRAGMA locking_mode=EXCLUSIVE"));
        ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
        // Sets each value to itself: a real write that changes nothing, so "Name" must still be
        // there afterwards.
        ASSERT_TRUE(other.exec("UPDATE registry SET value = value"));

        EXPECT_EQ(reg.GetSetting("General", "Sort", "dflt"), "dflt");
        // Every further call gives up at once; a hundred of them still end.
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(reg.GetSetting("General", QString("V%1").arg(i), "d"), "d");
        EXPECT_FALSE(reg.SaveSetting("General", "Sort", "Size"));
        {
            registry::WriteBatch batch;
            EXPECT_FALSE(reg.SaveSetting("General", "Sort", "Size"));
            EXPECT_FALSE(reg.SaveSetting("General", "Other", "1"));
        }
        // A locked store looks to the caller like a missing value; only the counters and the
        // failure text tell the two apart.
        EXPECT_GT(registry::readFailures(), reads);
        EXPECT_GT(registry::writeFailures(), writes);
        EXPECT_TRUE(registry::lastFailure().contains("locked")) << registry::lastFailure().toStdString();
        // In exclusive mode a commit does not give up the lock; the connection does so when it
        // closes at the end of this block.
        ASSERT_TRUE(other.exec("COMMIT"));
    }
    // Free again: the stored value is there, untouched, and writes arrive.
    EXPECT_EQ(reg.GetSetting("General", "Sort", "dflt"), "Name");
    EXPECT_TRUE(reg.SaveSetting("General", "Sort", "Size"));
    EXPECT_EQ(reg.GetSetting("General", "Sort", ""), "Size");

    {
        // While the store is open another program writes for a long time: reads go on,
        // writes give up after one wait.
        RawStore other(dir.filePath("reg.sqlite3"));
        // Takes the right to write at once but leaves readers alone.
        ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
        ASSERT_TRUE(other.exec("UPDATE registry SET value = 'Date' WHERE name = 'Sort'"));
        // The other program's "Date" is not committed, so the last committed value, "Size", is
        // what counts.
        EXPECT_EQ(reg.GetSetting("General", "Sort", ""), "Size");
        for (int i = 0; i < 100; ++i)
            EXPECT_FALSE(reg.SaveSetting("General", QString("W%1").arg(i), "1"));
        registry::WriteBatch batch;
        EXPECT_FALSE(reg.SaveSetting("General", "Sort", "Name"));
        // Rolled back while the batch still exists: the batch, declared later, is destroyed first
        // and finds the store free. Its only save was already refused, so it has nothing to bring
        // in.
        ASSERT_TRUE(other.exec("ROLLBACK"));
    }
    EXPECT_TRUE(reg.SaveSetting("General", "Sort", "Name"));
    EXPECT_EQ(reg.GetSetting("General", "Sort", ""), "Name");
}

// A folder another user can reach: every folder above it lets others pass, which the
// test's own temporary folder (in the build tree, under a clone that may be private)
// need not. Made below the system's temporary folder, removed with everything in it.
class OpenRoot {
public:
    OpenRoot()
    {
        QByteArray base = "/tmp";
        if (const char* t = std::getenv("TMPDIR"); t && *t && othersPass(t))
            base = t;
        QByteArray name = base + "/vandor-open-XXXXXX";
        if (::mkdtemp(name.data()) && ::chmod(name.constData(), 0755) == 0)
            path_ = QFile::decodeName(name);
    }
    ~OpenRoot()
    {
        if (!path_.isEmpty())
            QDir(path_).removeRecursively();
    }
    OpenRoot(const OpenRoot&) = delete;
    OpenRoot& operator=(const OpenRoot&) = delete;
    bool isValid() const { return !path_.isEmpty(); }
    QString filePath(const QString& name) const { return path_ + '/' + name; }

private:
    // Every folder from the root down to path lets others search it.
    static bool othersPass(const QByteArray& path)
    {
        const QByteArray real = QFile::encodeName(QFileInfo(QFile::decodeName(path)).canonicalFilePath());
        if (real.isEmpty())
            return false;
        QByteArray upTo;
        for (const QByteArray& part : real.split('/')) {
            upTo += part.isEmpty() && upTo.isEmpty() ? QByteArray("/") : part + '/';
            struct stat st {};
            if (::stat(upTo.constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
                return false;
        }
        return true;
    }
    QString path_;
};

TEST_F(Registry, AReadOnlyStoreReadsItsValuesAndSaysWritesFail)
{
    // As root the check runs as another user, who needs a way to the store and a folder it
    // may write its log in.
    OpenRoot root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath("store");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Root writes whatever the modes say: the check runs as another user then.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString storePath = folder + "/reg.sqlite3";
    useStore(storePath);
    ASSERT_TRUE(reg.SaveSetting("General", "Sort", "Name"));
    registry::closeStore();
    const QByteArray store = QFile::encodeName(storePath);
    {
        RawStore raw(storePath);
        raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    ASSERT_EQ(::chmod(store.constData(), 0444), 0);
    const QByteArray log = QFile::encodeName(folder + "/stderr.log");
    const int reads = registry::readFailures(), writes = registry::writeFailures();
    pid_t pid = fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            _exit(2);
        if (!std::freopen(log.constData(), "w", stderr))
            _exit(3);
        CRegSettings r;
        r.Key = "Software\\Vandor";
        const QString a = r.GetSetting("General", "Sort", "");
        const bool saved = r.SaveSetting("General", "Sort", "Size");
        const bool ok = a == "Name" && !saved
                        && registry::readFailures() == reads && registry::writeFailures() > writes
                        && r.GetSetting("General", "Sort", "") == "Name";
        std::fflush(stderr);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ::chmod(store.constData(), 0644);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    QFile said(folder + "/stderr.log");
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    const QByteArray text = said.readAll();
    EXPECT_TRUE(text.contains("cannot be written")) << text.toStdString();
    EXPECT_FALSE(text.contains("using defaults")) << text.toStdString();
}

TEST_F(Registry, AFullDiskFailsTheBatchAndSaysSo)
{
    ASSERT_TRUE(reg.SaveSetting("General", "Sort", "Name"));
    const int writes = registry::writeFailures();
    // No file of this process may grow beyond its size now, as on a full disk.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the size limit raises this signal, which ends the process by default. When it is
    // ignored the write just returns an error, as on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = old;
    // Only the soft limit is lowered. The hard one stays, so the old value can be restored without
    // special rights.
    full.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    {
        // The saves' results are not checked, since the failure may first show when the batch
        // commits. The block ends while the limit still holds, so the commit meets it too: 200
        // values of 500 characters have to be written.
        registry::WriteBatch batch;
        for (int i = 0; i < 200; ++i)
            reg.SaveSetting("Big", QString("V%1").arg(i), QString(500, 'x'));
    }
    // Lifted before the checks, whose output may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_GT(registry::writeFailures(), writes);
    EXPECT_FALSE(registry::lastFailure().isEmpty());
    // Nothing of the batch arrived; what was there is still there.
    EXPECT_EQ(reg.GetSetting("Big", "V0", "none"), "none");
    EXPECT_EQ(reg.GetSetting("General", "Sort", ""), "Name");
}

} // namespace
