#include "RegistryStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>

#include <sys/stat.h>

namespace registry {
namespace {

// One connection per process, reopened when the store path changes.
// Another program's lock is waited for once, at most this long; after such a wait ran out
// each call waits only a moment until one gets through, so a store locked for good costs
// one pause, while the moments our own processes hold it still let a call through.
// A lock under which others keep committing is contention among writers, not a store held
// for good: each commit seen extends the wait, up to a bound that keeps vn answering.
constexpr int kBusyWaitMs = 1000;
constexpr int kAfterGivingUpMs = 50;
constexpr int kLongestWaitMs = 10000;

struct Connection {
    sqlite3* db = nullptr;
    QString path;
    bool broken = false;      // opening failed for this path; don't retry on every call
    bool saidRead = false, saidWrite = false, saidLocked = false;
    int batchDepth = 0;
    bool batchFailed = false;
    bool waiting = false;     // a wait for a lock runs until waitEnds
    bool gaveUp = false;      // it ran out: later calls wait a moment only
    std::chrono::steady_clock::time_point waitEnds{}, waitBound{};
    QByteArray walPath;
    struct stat walSeen {};
    bool lastBusy = false;    // the last call failed on a lock
    int readFailures = 0;
    int writeFailures = 0;
    QString lastFailure;
};

Connection& conn()
{
    static Connection c;
    return c;
}

bool isBusy(int rc)
{
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

void say(bool& said, const QString& text)
{
    if (said)
        return;
    said = true;
    std::fprintf(stderr, "vandor: settings store %s%s\n", qPrintable(conn().path), qPrintable(text));
}

void sayLocked()
{
    say(conn().saidLocked, QStringLiteral(" is locked by another program; not waiting for it"
                                          " (defaults are used and nothing is saved while it stays locked)"));
}

// A read that could not reach the store (a missing value is no failure).
void readFailed(const QString& why)
{
    Connection& c = conn();
    ++c.readFailures;
    c.lastFailure = why;
    if (c.lastBusy)
        sayLocked();
    else
        say(c.saidRead, QStringLiteral(": ") + why + QStringLiteral("; using defaults"));
}

void writeFailed(const QString& why)
{
    Connection& c = conn();
    ++c.writeFailures;
    c.lastFailure = why;
    if (c.lastBusy)
        sayLocked();
    else
        say(c.saidWrite, QStringLiteral(" cannot be written: ") + why);
}

// Whether a wait for another program's lock may go on; starts the one wait when none runs.
bool keepWaiting()
{
    Connection& c = conn();
    const auto now = std::chrono::steady_clock::now();
    struct stat wal {};
    if (c.walPath.isEmpty() || ::stat(c.walPath.constData(), &wal) != 0)
        wal = {};
    if (!c.waiting) {
        c.waiting = true;
        c.waitEnds = now + std::chrono::milliseconds(c.gaveUp ? kAfterGivingUpMs : kBusyWaitMs);
        c.waitBound = now + std::chrono::milliseconds(kLongestWaitMs);
    } else if (wal.st_size != c.walSeen.st_size || wal.st_mtim.tv_sec != c.walSeen.st_mtim.tv_sec
               || wal.st_mtim.tv_nsec != c.walSeen.st_mtim.tv_nsec) {
        c.waitEnds = std::min(c.waitBound, now + std::chrono::milliseconds(kBusyWaitMs));
    }
    c.walSeen = wal;
    if (now >= c.waitEnds) {
        c.gaveUp = true;
        return false;
    }
    return true;
}

int onBusy(void*, int)
{
    if (!keepWaiting())
        return 0;
    sqlite3_sleep(10);
    return 1;
}

// Every call's outcome: one that got through ends any wait and lets the next lock be
// waited for again.
int settle(int rc)
{
    Connection& c = conn();
    c.lastBusy = isBusy(rc);
    c.waiting = false;
    if (c.lastBusy)
        c.gaveUp = true;
    else
        c.gaveUp = false;
    return rc;
}

bool exec(sqlite3* db, const char* sql)
{
    return settle(sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) == SQLITE_OK;
}

// Setting up the file races with other processes doing the same; SQLite answers such
// races with "busy" at once rather than waiting, so try again within the one wait.
bool execRetrying(sqlite3* db, const char* sql)
{
    for (;;) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK || !isBusy(rc))
            return settle(rc) == SQLITE_OK;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!keepWaiting()) {
            settle(rc);
            return false;
        }
        sqlite3_sleep(20);
    }
}

// Answers one text of a single-row query, "" when there is none. While another process
// sets the file up, SQLite answers "busy" without waiting: try again within the one wait.
QByteArray queryText(sqlite3* db, const char* sql)
{
    for (;;) {
        sqlite3_stmt* st = nullptr;
        QByteArray out;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
        if (!isBusy(rc) || !keepWaiting()) {
            settle(rc);
            return out;
        }
        sqlite3_sleep(20);
    }
}

// WAL and the table, touched only when missing: a store in use by another process is then
// opened with reads alone, which never wait for its writer.
bool prepareSchema(sqlite3* db)
{
    if (queryText(db, "PRAGMA journal_mode").toLower() != "wal" &&
        (conn().lastBusy || !execRetrying(db, "PRAGMA journal_mode=WAL")))
        return false;
    if (queryText(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'registry'")
            == "registry")
        return true;
    if (conn().lastBusy)
        return false;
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
        c.walPath = QFile::encodeName(path + QStringLiteral("-wal"));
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
        c.lastBusy = false;
        readFailed(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        c.broken = true;
        return nullptr;
    }
    sqlite3_busy_handler(db, onBusy, nullptr);
    // A file that is not a database fails here; so does a folder we cannot write. A store
    // locked by another program is tried again at the next call.
    if (!prepareSchema(db)) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        c.broken = !c.lastBusy;
        if (c.broken) {
            readFailed(why);
        } else {
            c.lastFailure = QStringLiteral("the store is locked by another program");
            sayLocked();
        }
        return nullptr;
    }
    c.db = db;
    return db;
}

// Values are kept byte for byte: bytes that are not UTF-8 come back as U+F000 + byte, the
// platform's lossless form for names, and go back into the store as those bytes.
QString fromStored(const char* p, int n)
{
    QString out;
    out.reserve(n);
    int i = 0;
    while (i < n) {
        const auto b = [&](int k) { return static_cast<unsigned char>(p[k]); };
        const unsigned char c = b(i);
        int len = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        if (i + len > n)
            len = 0;
        for (int k = 1; k < len; ++k) {
            if ((b(i + k) & 0xC0) != 0x80) {
                len = 0;
                break;
            }
            cp = (cp << 6) | (b(i + k) & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))
            || (len > 1 && cp >= 0xD800 && cp <= 0xDFFF))
            len = 0;
        if (len == 0) {
            out += QChar(char16_t(0xF000 + c));
            ++i;
            continue;
        }
        out += QString::fromUcs4(&cp, 1);
        i += len;
    }
    return out;
}

QByteArray toStored(const QString& text)
{
    QByteArray out;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0xF080 && c <= 0xF0FF) {
            out += text.mid(runStart, i - runStart).toUtf8();
            out += char(c - 0xF000);
            runStart = i + 1;
        }
    }
    if (runStart == 0)
        return text.toUtf8();
    out += text.mid(runStart).toUtf8();
    // Escapes that would not read back as themselves are characters of the text's own.
    return fromStored(out.constData(), int(out.size())) == text ? out : text.toUtf8();
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (!db)
            return;
        // A prepared statement has not yet got through a lock; only its step tells.
        const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
        if (rc != SQLITE_OK) {
            settle(rc);
            error_ = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    explicit operator bool() const { return stmt_ != nullptr; }
    // Why preparing failed; "" when the store could not be opened.
    const QString& error() const { return error_; }
    Statement& bind(int i, const QString& text)
    {
        return bindBytes(i, text.toUtf8());
    }
    Statement& bindValue(int i, const QString& text)
    {
        return bindBytes(i, toStored(text));
    }
    int step()
    {
        return settle(sqlite3_step(stmt_));
    }
    QString value(int i) const
    {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return fromStored(p, sqlite3_column_bytes(stmt_, i));
    }
private:
    Statement& bindBytes(int i, const QByteArray& bytes)
    {
        bytes_[i - 1] = bytes;
        sqlite3_bind_text(stmt_, i, bytes_[i - 1].constData(), int(bytes_[i - 1].size()), SQLITE_STATIC);
        return *this;
    }
    sqlite3_stmt* stmt_ = nullptr;
    QString error_;
    QByteArray bytes_[3];
};

// Runs a write statement; inside a batch a failure spoils the whole batch, and once it is
// spoilt the rest of it is not tried.
bool write(Statement& st, sqlite3* db)
{
    Connection& c = conn();
    if (c.batchDepth > 0 && c.batchFailed)
        return false;
    if (!db) {
        ++c.writeFailures;   // said when opening failed
        return false;
    }
    const bool ok = st && st.step() == SQLITE_DONE;
    if (!ok) {
        writeFailed(st ? QString::fromUtf8(sqlite3_errmsg(db)) : st.error());
        if (c.batchDepth > 0)
            c.batchFailed = true;
    }
    return ok;
}

// A read that got no row: a failure unless the query simply found nothing.
void readMissed(const Statement& st, sqlite3* db, int rc)
{
    if (!db) {
        ++conn().readFailures;   // said when opening failed
        return;
    }
    if (!st)
        readFailed(st.error());
    else if (rc != SQLITE_DONE)
        readFailed(QString::fromUtf8(sqlite3_errmsg(db)));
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
    if (!st) {
        readMissed(st, db, SQLITE_ERROR);
        return std::nullopt;
    }
    st.bind(1, key).bind(2, name);
    const int rc = st.step();
    if (rc != SQLITE_ROW) {
        readMissed(st, db, rc);
        return std::nullopt;
    }
    return st.value(0);
}

bool writeValue(const QString& key, const QString& name, const QString& value)
{
    sqlite3* db = open();
    Statement st(db, "INSERT INTO registry (key, name, value) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (key, name) DO UPDATE SET value = excluded.value");
    if (!st)
        return false;
    st.bind(1, key).bind(2, name).bindValue(3, value);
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
    if (!st) {
        readMissed(st, db, SQLITE_ERROR);
        return false;
    }
    st.bind(1, key);
    const int rc = st.step();
    if (rc != SQLITE_ROW)
        readMissed(st, db, rc);
    return rc == SQLITE_ROW;
}

WriteBatch::WriteBatch()
{
    Connection& c = conn();
    if (c.batchDepth++ == 0) {
        c.batchFailed = false;
        sqlite3* db = open();
        if (!db) {
            c.batchFailed = true;   // said when opening failed
            ++c.writeFailures;
        } else if (!exec(db, "BEGIN IMMEDIATE")) {
            c.batchFailed = true;
            writeFailed(QString::fromUtf8(sqlite3_errmsg(db)));
        }
    }
}

WriteBatch::~WriteBatch()
{
    Connection& c = conn();
    if (--c.batchDepth == 0 && c.db) {
        // Rolling back says nothing about another program's lock: not settled.
        if (c.batchFailed) {
            if (!sqlite3_get_autocommit(c.db))
                sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else if (!exec(c.db, "COMMIT")) {
            // A full disk shows here, when the pages reach the file.
            writeFailed(QString::fromUtf8(sqlite3_errmsg(c.db)));
            if (!sqlite3_get_autocommit(c.db))
                sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
}

int readFailures() { return conn().readFailures; }
int writeFailures() { return conn().writeFailures; }
QString lastFailure() { return conn().lastFailure; }

void closeStore()
{
    Connection& c = conn();
    if (c.db)
        sqlite3_close(c.db);
    c.db = nullptr;
    c.broken = false;
    c.batchDepth = 0;
    c.path.clear();
    c.saidRead = c.saidWrite = c.saidLocked = false;
    c.waiting = c.gaveUp = c.lastBusy = false;
}

} // namespace registry
