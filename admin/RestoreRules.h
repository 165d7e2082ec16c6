#pragma once

#include <QString>

// Putting a backup back in place of the hotel database.
namespace Restore {

inline const QString Activity = QStringLiteral("Database Restore");

// Why `file` cannot be restored (not a sound database, not a hotel database of this program,
// no account to sign in with, the database in use itself), or an empty text.
QString check(const QString& file);

// Where the database in use is saved before `backupFile` replaces it: today's backup name in
// the backup's folder, or, when that is the backup itself, a name that also carries the time.
QString safetyCopyName(const QString& backupFile);

struct Result {
    bool ok = false;
    QString error;   // why nothing was changed (when !ok)
    QString savedAs; // where the database as it was is kept (when ok)
    QString warning; // restored, but not everything after it could be done (when ok)
};

// Restores `backupFile` (administrators only): checks it, saves the database in use beside it
// as a backup, releases the store, puts a checked copy of the backup in place of the database
// file and logs "Database Restore" in the restored database. Every screen loaded before then
// shows the old data, so the program must be started again afterwards. On failure the
// database in use is as it was.
Result run(const QString& backupFile);

} // namespace Restore
