#pragma once

#include "admin/DatabaseCopy.h"
#include "store/Action.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Backups of the hotel database: where they go, what they are called, and what the program
// remembers of the last one.
namespace Backup {

inline const QString Activity = QStringLiteral("Database Backup");

// "Backup_Tesmar-03-15-2009.mdb" for 15 March 2009.
QString fileName(const QDate& day);
// The remembered date of a backup, "03 - 15 - 09".
QString dateText(const QDate& day);

// The full paths a copy made at `moment` may take in `folder`, best first: the day's name,
// then the day's name with the time of day, then with a counter after the time. A copy takes
// the first of them that does not exist, so no earlier copy is ever replaced.
QStringList namesFor(const QString& folder, const QDateTime& moment);

// The last backup as the settings store remembers it ("Settings" / "BackupPath",
// "BackupDate", "BackupTime"); a missing key reads as the empty text.
struct LastBackup {
    QString path;
    QString date;
    QString time;
};
LastBackup last();
// Remembers `file` as the last backup, made at `moment`. Returns the cause of a failure of
// the settings store, or an empty text.
QString remember(const QString& file, const QDateTime& moment);

struct Request {
    Request(QString folder, DatabaseCopy::Depth depth = DatabaseCopy::Depth::Quick,
            DatabaseCopy::Progress progress = {})
        : folder(std::move(folder)), depth(depth), progress(std::move(progress))
    {
    }
    QString folder;
    // The copy is checked once; the quick check proves every page sound, the full one also
    // every index against its table.
    DatabaseCopy::Depth depth = DatabaseCopy::Depth::Quick;
    DatabaseCopy::Progress progress; // may cancel the copy or its check
};

// What a backup that was done made.
struct Made {
    QString file;    // the backup's full path
    QString warning; // made and logged, but not everything after it could be done
};

// Copies the database, as of one moment, into a new file in the folder (through the engine's
// online backup; other copies of the program may go on working), checks the copy, flushes it
// to the disk, gives it the first free name and logs "Database Backup" in the same step, then
// remembers it. Temporary files of copies cut off earlier are removed first. Anything short
// of that leaves no file and no log row; the result's message says why in full.
store::ActionResult make(const Request& request, Made* made = nullptr);

} // namespace Backup
