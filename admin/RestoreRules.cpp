#include "admin/RestoreRules.h"

#include "admin/BackupRules.h"
#include "admin/DatabaseCopy.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "store/UserLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace Restore {

namespace {

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

// Whether any engine connection of this process still has `file` open.
bool openByAnyConnection(const QString& file)
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen())
            continue;
        QString path = db.databaseName();
        if (path.startsWith(QLatin1String("file:")))
            path = QUrl(path).toLocalFile();
        if (!path.isEmpty() && sameFile(path, file))
            return true;
    }
    return false;
}

QString hasAnAccount(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM Password_Table")) || !q.next())
        return q.lastError().text();
    if (q.value(0).toInt() == 0)
        return QStringLiteral("it holds no user account, so nobody could sign in");
    return {};
}

void reopenQuietly()
{
    try {
        Database::OpenDatabase();
    } catch (const store::StoreError&) {
        // The next screen to load reports it.
    }
}

} // namespace

QString check(const QString& file)
{
    if (sameFile(file, ProgramFolder::databaseFile()))
        return QStringLiteral("it is the database in use");
    return DatabaseCopy::verify(file, hasAnAccount);
}

QString safetyCopyName(const QString& backupFile)
{
    const QDateTime now = Clock::now();
    const QDir folder = QFileInfo(backupFile).absoluteDir();
    const QString usual = folder.filePath(Backup::fileName(now.date()));
    if (!sameFile(usual, backupFile))
        return usual;
    QString timed = Backup::fileName(now.date());
    timed.insert(timed.lastIndexOf(u'.'), now.time().toString(QStringLiteral("-HH-mm-ss")));
    return folder.filePath(timed);
}

Result run(const QString& backupFile)
{
    Result result;
    if (Session::CurrentAccessType != Session::Administrator) {
        result.error = QStringLiteral("only an administrator may restore the database");
        return result;
    }
    if (const QString problem = check(backupFile); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    const QString live = ProgramFolder::databaseFile();

    // The chosen backup is copied and checked beside the database before anything changes.
    DatabaseCopy::StagedCopy incoming(live);
    if (const QString problem = incoming.writeFromFile(backupFile); !problem.isEmpty()) {
        result.error = QStringLiteral("the backup could not be copied: %1").arg(problem);
        return result;
    }

    try {
        if (!Database::cnHotel)
            Database::OpenDatabase();
    } catch (const store::StoreError& error) {
        result.error = error.reason();
        return result;
    }
    const QDateTime moment = Clock::now();
    const QString savedAs = safetyCopyName(backupFile);
    if (const QString problem = DatabaseCopy::copy(
            DatabaseCopy::handleOf(Database::cnHotel->writerDatabase()), savedAs);
        !problem.isEmpty()) {
        result.error = QStringLiteral("the database in use could not be saved first: %1").arg(problem);
        return result;
    }
    result.savedAs = savedAs;
    const QString notKept = Backup::remember(savedAs, moment);

    // The file may only be replaced once nothing of this program has it open.
    Database::CloseDatabase();
    if (openByAnyConnection(live)) {
        reopenQuietly();
        result.error = QStringLiteral("the database is still in use by another window; close "
                                      "the other windows and try again");
        return result;
    }
    // A journal left beside the old file must never be applied to the restored one.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(live + QLatin1String(suffix));
    const QString placed = incoming.commit();
    if (!incoming.committed()) {
        reopenQuietly();
        result.error = placed;
        return result;
    }
    result.ok = true;

    const store::WriteResult logged = store::atomically([] { UserLog::append(Activity); });
    QStringList warnings;
    if (!placed.isEmpty())
        warnings << QStringLiteral("The restored database may not be safely on the disk yet: %1.")
                        .arg(placed);
    if (!notKept.isEmpty())
        warnings << QStringLiteral("The copy of the database as it was could not be "
                                   "remembered as the last backup: %1.").arg(notKept);
    if (!logged)
        warnings << QStringLiteral("The restore could not be entered in the user log: %1.")
                        .arg(logged.error);
    result.warning = warnings.join(u'\n');
    return result;
}

} // namespace Restore
