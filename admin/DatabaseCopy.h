#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

struct sqlite3;

// Whole-file copies of an SQLite database that never leave a half-written file under the
// target's name: the copy is written under a temporary name beside the target, checked,
// flushed to the disk and only then renamed over the target.
namespace DatabaseCopy {

// The engine handle behind a QSQLITE connection, or nullptr.
sqlite3* handleOf(const QSqlDatabase& db);

// Opens the file read-only on a connection of its own and checks it: a sound SQLite file
// (PRAGMA integrity_check) whose tables and columns are the hotel's. Returns the cause of
// the first problem, or an empty text. `more` may look further on the same connection and
// return a problem of its own.
using Inspection = std::function<QString(QSqlDatabase& db)>;
QString verify(const QString& file, const Inspection& more = {});

// A copy in progress towards `target`. Nothing exists under the target's name until
// commit() succeeds; a copy never committed is removed with its temporary file.
class StagedCopy {
public:
    explicit StagedCopy(const QString& target);
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    // Writes a consistent copy of the database open on `source` (the engine's online
    // backup, so a database in use is copied as of one moment) into the temporary file,
    // leaves it a single self-contained file and verifies it. Returns the cause of a
    // failure (folder missing or not writable, disk full, ...) or an empty text.
    QString writeFrom(sqlite3* source);
    // The same from a database file, opened read-only.
    QString writeFromFile(const QString& sourceFile);

    // Flushes the copy to the disk and renames it over the target. Returns the cause of a
    // failure or an empty text; on failure an earlier file of the target's name is untouched.
    QString commit();

    const QString& target() const { return m_target; }
    // Whether the copy is under the target's name (commit() may still report that the
    // folder could not be flushed).
    bool committed() const { return m_committed; }

private:
    void discard();

    QString m_target;
    QString m_temporary;
    bool m_committed = false;
};

// Copies the database open on `source` to `target` in one go (stage, verify, commit).
QString copy(sqlite3* source, const QString& target);

} // namespace DatabaseCopy
