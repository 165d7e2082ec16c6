#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct sqlite3;

// Whole-database copies through the engine's online backup, and the checks made of them. A
// copy is written under a hidden temporary name beside its target, flushed to the disk and
// only then given its name, which never replaces an existing file.
namespace DatabaseCopy {

// The stages of a backup or a restore, in the order they run; progress reports name them.
enum class Stage {
    CheckingSource, // checking the file to be restored
    SavingCurrent,  // the safety copy of the database before a restore
    Copying,        // the backup copy, or the restore into place
    CheckingCopy,   // the check of a backup copy
    Finishing,      // flushing, naming and logging
};

// Told how far a stage has come (`done` of `total` pages; 0 of 0 when it cannot tell);
// returns false to cancel. Called between slices of work on the thread that runs it.
using Progress = std::function<bool(Stage stage, qint64 done, qint64 total)>;

// How deeply a database is checked: the quick check proves every page and record sound, the
// full check also that every index matches its table.
enum class Depth { Quick, Full };

// The text shown when the user cancels.
inline const QString Cancelled = QStringLiteral("cancelled");

// The engine handle behind a QSQLITE connection, or nullptr.
sqlite3* handleOf(const QSqlDatabase& db);

// The engine's text for a failed call on `db`, with the system's cause where there is one.
QString engineError(sqlite3* db, int rc);

// Checks the database open on `db`; returns "it is damaged (<first finding>)" or an empty
// text. `progress` may cancel between steps of the check (it returns Cancelled).
QString checkIntegrity(sqlite3* db, Depth depth, const Progress& progress = {},
                       Stage stage = Stage::CheckingCopy);

// Copies every page of `source` into `dest` with the online backup, a slice at a time,
// reporting progress. The source is read as of one moment (the caller holds a read
// transaction on it, or nothing else writes it); the destination changes in one transaction,
// so a copy cancelled, failed or cut off by a crash leaves the destination as it was.
QString copyPages(sqlite3* source, sqlite3* dest, Stage stage, const Progress& progress);

// Flushes a file or a folder to the disk; returns the cause of a failure or an empty text.
QString flush(const QString& path, bool folder = false);

// A copy in progress towards a name in `folder`. Nothing carries a final name until
// commit() succeeds; a copy never committed is removed with its temporary file. While the
// copy exists its temporary file is locked, so that removeLeftovers() run by another copy of
// the program leaves it alone.
class StagedCopy {
public:
    // `stem` is the name the temporary file is made from ("Backup_Tesmar-07-15-2009.mdb").
    StagedCopy(const QString& folder, const QString& stem);
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    // Makes the temporary file and opens it in the engine, private to its owner (it holds
    // the accounts). Returns the cause of a failure, or an empty text.
    QString open();
    sqlite3* handle() const { return m_db; }

    // Leaves the copy one self-contained file (a copy takes its source's journal mode).
    QString selfContained();
    // Closes the copy, flushes it to the disk and gives it
    // the first of `names` (full paths) that does not exist yet; an existing file is never
    // replaced. Returns the cause of a failure or an empty text.
    QString commit(const QStringList& names);

    // Closes the copy, flushes it to the disk and puts it in place of `target` in one step:
    // whoever opens `target` finds the file before or the copy, never a mix. Returns the cause
    // of a failure (`target` is then untouched) or an empty text.
    QString replace(const QString& target);

    // The temporary file the copy is made in, until commit() or replace() names it.
    const QString& temporary() const { return m_temporary; }
    // The name the copy was given by commit() or replace().
    const QString& target() const { return m_target; }

private:
    void discard();
    // Leaves the copy closed, self-contained and on the disk under its temporary name.
    QString finish();
    QString flushFolderOf(const QString& name) const;

    QString m_folder;
    QString m_stem;
    QString m_temporary;
    QString m_target;
    int m_lockFd = -1;
    sqlite3* m_db = nullptr;
};

// Removes the temporary files that copies cut off by a crash left in `folder` (their own
// hidden names, and only when no running copy holds them). Returns how many went.
int removeLeftovers(const QString& folder);

// Free space for new files in the folder, in bytes, or -1 when the system cannot tell.
qint64 freeSpace(const QString& folder);

} // namespace DatabaseCopy
