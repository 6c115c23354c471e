#pragma once
// The per-user store behind CRegSettings: one SQLite database of (key, name, value) rows,
// key and name compared without case. Shared by vn and vnstart, so several processes may
// use it at once (WAL, busy timeout). Every call is one transaction.
//
// The store never raises: when the database cannot be opened or used, reads answer
// "missing" and writes answer false, and the first such failure is said once on stderr.
// A store locked by another program is waited for once, briefly; after that calls fail at
// once until one gets through. Values are kept byte for byte, also where they are not UTF-8.

#include <QString>
#include <optional>

namespace registry {

// The database file: VANDOR_REGISTRY, else $XDG_CONFIG_HOME/vandor/registry.sqlite3.
QString storePath();

std::optional<QString> readValue(const QString& key, const QString& name);
bool writeValue(const QString& key, const QString& name, const QString& value);
// Deletes one value; false when it did not exist or the store failed.
bool deleteValue(const QString& key, const QString& name);
// Deletes a key with its values and every key below it; false when there was none.
bool deleteKey(const QString& key);
// Whether any value lives at the key or below it.
bool keyExists(const QString& key);

// Groups the writes made while it lives into one transaction, so a crash or a full disk
// never leaves part of a larger save. Nested scopes join the outer one.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
};

// Failures since the process started: reads that could not reach the store (a missing
// value is none) and writes that did not arrive, and the reason of the last one. A caller
// compares the counts before and after its work.
int readFailures();
int writeFailures();
QString lastFailure();

// Drops the cached connection (tests point VANDOR_REGISTRY elsewhere between cases).
void closeStore();

} // namespace registry
