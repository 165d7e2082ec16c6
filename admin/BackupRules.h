#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Backups of the hotel database: where they go, what they are called, and what the program
// remembers of the last one.
namespace Backup {

inline const QString Activity = QStringLiteral("Database Backup");

// "Backup_Tesmar-03-15-2009.mdb" for 15 March 2009.
QString fileName(const QDate& day);
// The remembered date of a backup, "03 - 15 - 09".
QString dateText(const QDate& day);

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

struct Result {
    bool ok = false;
    QString file;    // the backup's full path
    QString error;   // why nothing was made (when !ok)
    QString warning; // made and logged, but not remembered (when ok)
};

// Copies the open database, as of this moment, to today's backup file in `folder` (a file of
// that name is replaced only by a complete, checked copy), logs "Database Backup" and
// remembers it. On any failure nothing is logged or remembered and an earlier backup of that
// name stays as it was.
Result make(const QString& folder);

} // namespace Backup
