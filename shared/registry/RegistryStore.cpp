#include "RegistryStore.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace registry {
namespace {

// One connection per process, reopened when the store path changes.
constexpr int kBusyWaitMs = 3000;

struct Connection {
    sqlite3* db = nullptr;
    QString path;
    bool broken = false;      // opening failed for this path; don't retry on every call
    bool warned = false;
    int batchDepth = 0;
    bool batchFailed = false;
};

Connection& conn()
{
    static Connection c;
    return c;
}

void warnOnce(const QString& what)
{
    Connection& c = conn();
    if (c.warned)
        return;
    c.warned = true;
    std::fprintf(stderr, "vandor: settings store %s: %s; using defaults\n",
                 qPrintable(c.path), qPrintable(what));
}

bool exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Setting up the file races with other processes doing the same; SQLite answers such
// races with "busy" at once rather than waiting, so try a few times.
bool execRetrying(sqlite3* db, const char* sql)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return true;
        if ((rc & 0xFF) != SQLITE_BUSY && (rc & 0xFF) != SQLITE_LOCKED)
            return false;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_sleep(20);
    }
    return false;
}

// Answers one text of a single-row query, "" when there is none.
QByteArray queryText(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    QByteArray out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

// WAL and the table, touched only when missing: a store in use by another process is then
// opened with reads alone, which never wait for its writer.
bool prepareSchema(sqlite3* db)
{
    if (queryText(db, "PRAGMA journal_mode").toLower() != "wal" &&
        !execRetrying(db, "PRAGMA journal_mode=WAL"))
        return false;
    if (queryText(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'registry'")
            == "registry")
        return true;
    return execRetrying(db, "BEGIN IMMEDIATE;"
                            " CREATE TABLE IF NOT EXISTS registry ("
                            " key TEXT NOT NULL COLLATE NOCASE,"
                            " name TEXT NOT NULL COLLATE NOCASE,"
                            " value TEXT NOT NULL,"
                            " PRIMARY KEY (key, name));"
                            " COMMIT");
}

sqlite3* open()
{
    Connection& c = conn();
    const QString path = storePath();
    if (c.path != path) {
        if (c.db)
            sqlite3_close(c.db);
        c.db = nullptr;
        c.broken = false;
        c.path = path;
    }
    if (c.db)
        return c.db;
    if (c.broken)
        return nullptr;

    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        warnOnce(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        c.broken = true;
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyWaitMs);
    // A file that is not a database fails here; so does a folder we cannot write.
    if (!prepareSchema(db)) {
        warnOnce(QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        c.broken = true;
        return nullptr;
    }
    c.db = db;
    return db;
}

// Another process holds the store: wait for it once, then stop waiting, so that a store
// locked for good costs the program one pause rather than one per value.
void noteBusy(sqlite3* db, int rc)
{
    if ((rc & 0xFF) != SQLITE_BUSY && (rc & 0xFF) != SQLITE_LOCKED)
        return;
    warnOnce(QStringLiteral("the store is locked by another program"));
    sqlite3_busy_timeout(db, 20);
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (!db)
            return;
        const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
        if (rc != SQLITE_OK) {
            noteBusy(db, rc);
            warnOnce(QString::fromUtf8(sqlite3_errmsg(db)));
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    explicit operator bool() const { return stmt_ != nullptr; }
    Statement& bind(int i, const QString& text)
    {
        bytes_[i - 1] = text.toUtf8();
        sqlite3_bind_text(stmt_, i, bytes_[i - 1].constData(), bytes_[i - 1].size(), SQLITE_STATIC);
        return *this;
    }
    int step()
    {
        const int rc = sqlite3_step(stmt_);
        noteBusy(sqlite3_db_handle(stmt_), rc);
        return rc;
    }
    QString column(int i) const
    {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i));
    }
private:
    sqlite3_stmt* stmt_ = nullptr;
    QByteArray bytes_[3];
};

// Runs a write statement; inside a batch a failure spoils the whole batch.
bool write(Statement& st, sqlite3* db)
{
    const bool ok = st && st.step() == SQLITE_DONE;
    if (!ok) {
        warnOnce(QString::fromUtf8(sqlite3_errmsg(db)));
        if (conn().batchDepth > 0)
            conn().batchFailed = true;
    }
    return ok;
}

// Keys below a key: the key, a backslash, anything. LIKE would treat _ and % as wildcards,
// so compare the prefix directly, without case as the key column does.
const char* kBelow = "(key = ?1 OR (length(key) > length(?1) + 1"
                     " AND substr(key, 1, length(?1) + 1) COLLATE NOCASE = (?1 || '\\')))";

} // namespace

QString storePath()
{
    const QByteArray env = qgetenv("VANDOR_REGISTRY");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/vandor/registry.sqlite3");
}

std::optional<QString> readValue(const QString& key, const QString& name)
{
    sqlite3* db = open();
    Statement st(db, "SELECT value FROM registry WHERE key = ?1 AND name = ?2");
    if (!st)
        return std::nullopt;
    st.bind(1, key).bind(2, name);
    if (st.step() != SQLITE_ROW)
        return std::nullopt;
    return st.column(0);
}

bool writeValue(const QString& key, const QString& name, const QString& value)
{
    sqlite3* db = open();
    Statement st(db, "INSERT INTO registry (key, name, value) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (key, name) DO UPDATE SET value = excluded.value");
    if (!st)
        return false;
    st.bind(1, key).bind(2, name).bind(3, value);
    return write(st, db);
}

bool deleteValue(const QString& key, const QString& name)
{
    sqlite3* db = open();
    Statement st(db, "DELETE FROM registry WHERE key = ?1 AND name = ?2");
    if (!st)
        return false;
    st.bind(1, key).bind(2, name);
    return write(st, db) && sqlite3_changes(db) > 0;
}

bool deleteKey(const QString& key)
{
    sqlite3* db = open();
    const QByteArray sql = QByteArray("DELETE FROM registry WHERE ") + kBelow;
    Statement st(db, sql.constData());
    if (!st)
        return false;
    st.bind(1, key);
    return write(st, db) && sqlite3_changes(db) > 0;
}

bool keyExists(const QString& key)
{
    sqlite3* db = open();
    const QByteArray sql = QByteArray("SELECT 1 FROM registry WHERE ") + kBelow + " LIMIT 1";
    Statement st(db, sql.constData());
    if (!st)
        return false;
    st.bind(1, key);
    return st.step() == SQLITE_ROW;
}

WriteBatch::WriteBatch()
{
    Connection& c = conn();
    if (c.batchDepth++ == 0) {
        c.batchFailed = false;
        if (sqlite3* db = open())
            exec(db, "BEGIN IMMEDIATE");
    }
}

WriteBatch::~WriteBatch()
{
    Connection& c = conn();
    if (--c.batchDepth == 0 && c.db) {
        if (c.batchFailed || !exec(c.db, "COMMIT"))
            exec(c.db, "ROLLBACK");
    }
}

void closeStore()
{
    Connection& c = conn();
    if (c.db)
        sqlite3_close(c.db);
    c.db = nullptr;
    c.broken = false;
    c.batchDepth = 0;
    c.path.clear();
}

} // namespace registry
