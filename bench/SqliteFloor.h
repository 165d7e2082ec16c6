#pragma once

#include <QByteArrayList>
#include <QString>

struct sqlite3;

// The yardsticks the program is measured against: the same work done in this process through
// SQLite's own interface with prepared statements, as a program written only for that work
// would do it. Nothing here starts a process.
namespace SqliteFloor {

// A connection to a database file through the engine's own interface.
class Database {
public:
    explicit Database(const QString& file, bool readOnly = true);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    sqlite3* get() const { return m_db; }
    const QString& error() const { return m_error; }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

// Runs `sql` with `values` bound as texts and reads every column of at most `limit` rows
// (every row when negative) as text; returns the rows read, or -1 when the statement fails.
qint64 rows(sqlite3* db, const char* sql, const QByteArrayList& values = {}, qint64 limit = -1);

// Runs `sql` and writes every row to `file` as comma-separated text, each column as the
// engine gives it (quoted where it holds a comma, a quote or a line break), buffered by the C
// library; returns the rows written, or -1.
qint64 writeCsv(sqlite3* db, const char* sql, const QString& file);

// One pass over the payment log summing the report's three columns exactly (amount, 10 % and
// 5 %, in millionths); returns the entries summed, or -1.
qint64 sumPaymentLog(sqlite3* db);

// Copies `from` to `to` through the online backup in one step, unchecked.
bool copy(const QString& from, const QString& to, QString* error);
// Copies `from` to `to` through the online backup in one step and checks the copy with
// quick_check (as `sqlite3 FROM ".backup TO"` then a quick_check of TO).
bool backup(const QString& from, const QString& to, QString* error);
// Copies `backupFile` over `live` through the online backup in one step and checks the result
// with quick_check (as `sqlite3 LIVE ".restore BACKUP"` then a quick_check).
bool restore(const QString& backupFile, const QString& live, QString* error);

} // namespace SqliteFloor
