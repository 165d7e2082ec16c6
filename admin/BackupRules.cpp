/*
 * Makes a backup of the hotel database, from a local SQLite file or from a server, and notes the
 * last one in the settings. make() opens a source that holds one moment of the data, fills a
 * staged copy in the chosen folder, checks it, then logs and names it in one action. The copy
 * keeps a temporary name until that step, so an early return leaves nothing under a backup's name.
 * Problems travel as texts: an empty one means success, and DatabaseCopy::Cancelled means the user
 * stopped the work.
 */
#include "admin/BackupRules.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "admin/ServerHotel.h"
#include "core/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Location.h"
#include "store/Schema.h"
#include "store/StoreError.h"
#include "store/UserLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace Backup {

namespace {

const QString Group = QStringLiteral("Settings");
const QString PathKey = QStringLiteral("BackupPath");
const QString DateKey = QStringLiteral("BackupDate");
const QString TimeKey = QStringLiteral("BackupTime");

// Counters after the time of day before the names run out (a hundred copies in one second).
constexpr int MostCounted = 99;

// The cause lands inside a sentence, so it starts in lower case and has no full stop: "no folder
// is chosen" gives "The backup could not be made: no folder is chosen."
QString notMade(const QString& cause)
{
    return QCoreApplication::translate("Backup",
                                       "The backup could not be made: %1.\n\nNothing was recorded.")
        .arg(cause);
}

store::ActionResult failed(const QString& cause)
{
    return store::ActionResult::storeFailed(notMade(cause));
}

// The hotel on a server as of one moment: a connection of its own in a read-only
// transaction that sees one snapshot for as long as the copy takes, while every desk goes on.
class ServerSource {
public:
    explicit ServerSource(const store::Location& location)
    {
        static int counter = 0;
        m_name = QStringLiteral("tesmar-backup-server-%1").arg(++counter);
        try {
            QSqlDatabase db = store::openServerDatabase(m_name, location.server);
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")))
                m_problem =
                    store::StoreError(location.label(), q.lastError().text(), true).reason();
        } catch (const store::StoreError& error) {
            m_problem = error.reason();
        }
    }
    ~ServerSource()
    {
        {
            // The inner block lets go of this QSqlDatabase before removeDatabase(), which needs
            // that no object still uses the connection.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen()) {
                db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    ServerSource(const ServerSource&) = delete;
    ServerSource& operator=(const ServerSource&) = delete;

    const QString& problem() const { return m_problem; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    QString m_problem;
};

// The database as of one moment: a connection of its own that holds a read transaction for
// as long as the copy takes, while every other connection goes on reading and writing.
class Source {
public:
    explicit Source(const QString& file)
    {
        static int counter = 0;
        m_name = QStringLiteral("tesmar-backup-source-%1").arg(++counter);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=3000"));
        // The path is encoded so that a '?' or '#' in it is not read as part of the address. With
        // mode=rw a missing file is an error instead of a new, empty database.
        db.setDatabaseName(
            QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?mode=rw"));
        QSqlQuery q(db);
        // BEGIN alone takes no lock in SQLite; the first read does. The count on sqlite_master is
        // there to fix the moment the copy will show, and its result is not used.
        if (!db.open()) {
            m_problem = store::StoreError(file, db.lastError().text(), true).reason();
        } else if (!q.exec(QStringLiteral("BEGIN")) ||
                   !q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            m_problem = store::StoreError(file, q.lastError().text(), true).reason();
        } else if (const QString mismatch = Schema::firstMismatch(db); !mismatch.isEmpty()) {
            // A file that lost a table since it was opened is refused as such.
            m_problem = store::StoreError(file, mismatch, true).reason();
        }
    }
    ~Source()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen()) {
                db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    const QString& problem() const { return m_problem; }
    sqlite3* handle() const
    {
        return DatabaseCopy::handleOf(QSqlDatabase::database(m_name, false));
    }

private:
    QString m_name;
    QString m_problem;
};

} // namespace

// StagedCopy builds its temporary name from this one, and removeLeftovers() knows it by the
// "Backup_Tesmar-" start and the ".mdb" end, so the three must change together.
QString fileName(const QDate& day)
{
    return QStringLiteral("Backup_Tesmar-%1.mdb").arg(day.toString(QStringLiteral("MM-dd-yyyy")));
}

QString dateText(const QDate& day)
{
    return day.toString(QStringLiteral("MM - dd - yy"));
}

// A copy made at 14:05:09 on 15 March 2009 may be called Backup_Tesmar-03-15-2009.mdb, then
// Backup_Tesmar-03-15-2009-14-05-09.mdb, then the same with -2 to -99 before the ending: 1 + 1 +
// 98 = 100 names.
QStringList namesFor(const QString& folder, const QDateTime& moment)
{
    const QDir dir(QFileInfo(folder).absoluteFilePath());
    QString stem = fileName(moment.date());
    stem.chop(4); // ".mdb"
    const QString timed = stem + moment.time().toString(QStringLiteral("-HH-mm-ss"));
    QStringList names{dir.filePath(stem + QStringLiteral(".mdb")),
                      dir.filePath(timed + QStringLiteral(".mdb"))};
    for (int counter = 2; counter <= MostCounted; ++counter)
        names << dir.filePath(QStringLiteral("%1-%2.mdb").arg(timed).arg(counter));
    return names;
}

LastBackup last()
{
    QSettings settings;
    settings.beginGroup(Group);
    return {settings.value(PathKey).toString(), settings.value(DateKey).toString(),
            settings.value(TimeKey).toString()};
}

QString remember(const QString& file, const QDateTime& moment)
{
    QSettings settings;
    settings.beginGroup(Group);
    settings.setValue(PathKey, QDir::toNativeSeparators(file));
    settings.setValue(DateKey, dateText(moment.date()));
    settings.setValue(TimeKey, DateText::twelveHourTime(moment.time()));
    settings.endGroup();
    // QSettings may hold values back in memory; sync() writes them now, so that status() can tell
    // whether they were stored.
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return QCoreApplication::translate("Backup", "the settings file cannot be written");
    case QSettings::FormatError:
        return QCoreApplication::translate("Backup", "the settings file is damaged");
    }
    return {};
}

store::ActionResult make(const Request& request, Made* made)
{
    if (request.folder.trimmed().isEmpty())
        return store::ActionResult::refused(
            store::Refusal::MissingInput,
            notMade(QCoreApplication::translate("Backup", "no folder is chosen")),
            QStringLiteral("txtFolder"));
    const QString folder = QFileInfo(request.folder).absoluteFilePath();
    const store::Location location = store::hotelLocation();
    const QString live = location.onServer() ? location.label() : ProgramFolder::databaseFile();
    DatabaseCopy::removeLeftovers(folder);
    if (!location.onServer())
        DatabaseCopy::removeLeftovers(QFileInfo(live).absolutePath());

    // Read once: the file names and the remembered date and time all come from it, so they agree
    // even when the copy runs past midnight.
    const QDateTime moment = Clock::now();
    // Declared outside the source blocks because the copy outlives its source; its destructor
    // removes the temporary file on each return before the commit.
    DatabaseCopy::StagedCopy copy(folder, fileName(moment.date()));
    // A source that cannot be read fails; a folder that cannot take the copy is refused.
    QString sourceProblem;
    QString folderProblem;
    QString copyProblem;
    if (location.onServer()) {
        // The source lives in this block alone, so its transaction ends before the long check and
        // the log row. The copy is opened only once the source is readable, which means at most
        // one of the three problems is set.
        const ServerSource source(location);
        sourceProblem = source.problem();
        if (sourceProblem.isEmpty() && (folderProblem = copy.open()).isEmpty())
            copyProblem = ServerHotel::writeInto(source.db(), live, copy, request.progress);
    } else {
        const Source source(live);
        sourceProblem = source.problem();
        if (sourceProblem.isEmpty() && (folderProblem = copy.open()).isEmpty()) {
            copyProblem = DatabaseCopy::copyPages(source.handle(), copy.handle(),
                                                  DatabaseCopy::Stage::Copying, request.progress);
            if (copyProblem.isEmpty())
                copyProblem = copy.selfContained();
        }
    }
    if (!sourceProblem.isEmpty())
        return failed(sourceProblem);
    if (!folderProblem.isEmpty())
        return store::ActionResult::refused(store::Refusal::InvalidInput, notMade(folderProblem),
                                            QStringLiteral("txtFolder"));
    // Cancelled is a text like the other problems, so it is compared first; otherwise a cancel
    // would be reported as a failure.
    if (copyProblem == DatabaseCopy::Cancelled)
        return store::ActionResult::refused(
            store::Refusal::Cancelled,
            QCoreApplication::translate(
                "Backup", "The backup was cancelled. Nothing was written or recorded."));
    if (!copyProblem.isEmpty())
        return failed(copyProblem);
    // The one check of the copy. Pages are copied as they are, so a damaged page of the
    // database shows here and no damaged backup is ever taken for a good one.
    const QString check =
        DatabaseCopy::checkIntegrity(copy.handle(), request.depth, request.progress);
    if (check == DatabaseCopy::Cancelled)
        return store::ActionResult::refused(
            store::Refusal::Cancelled,
            QCoreApplication::translate(
                "Backup", "The backup was cancelled. Nothing was written or recorded."));
    if (!check.isEmpty())
        return failed(QCoreApplication::translate(
                          "Backup", "the copy of the hotel database \"%1\" failed its check: %2. "
                                    "The database itself is probably damaged")
                          .arg(QDir::toNativeSeparators(live), check));
    // The answer is not looked at: from here on a press of Cancel no longer stops the backup.
    if (request.progress)
        request.progress(DatabaseCopy::Stage::Finishing, 0, 0);

    // The log row and the named file go together.
    QString warning;
    store::ActionResult result = store::runAction([&] {
        UserLog::append(Activity);
        const QString problem = copy.commit(namesFor(folder, moment));
        // commit() returns a text in two cases. Without a target the file got no name, and the
        // throw ends the action; with a target the file is in place and the text only warns that
        // its folder was not flushed.
        if (copy.target().isEmpty())
            throw store::StoreError(folder, problem);
        warning = problem;
        return store::ActionResult{};
    });
    if (!result.done()) {
        // Without a target commit() has already removed the temporary file. With one, the file has
        // its final name, which the copy's destructor does not remove.
        if (!copy.target().isEmpty())
            QFile::remove(copy.target()); // its log row did not reach the file
        result.message = notMade(result.message);
        return result;
    }
    if (!warning.isEmpty())
        warning = QCoreApplication::translate("Backup",
                                              "The backup may not be safely on the disk yet: %1.")
                      .arg(warning);
    // Done last and outside the action: by now the backup is made and logged, so a failure here is
    // only a warning and the result stays done.
    if (const QString notKept = remember(copy.target(), moment); !notKept.isEmpty())
        warning = QCoreApplication::translate(
                      "Backup", "The backup was made, but where and when it was made could "
                                "not be remembered: %1.")
                      .arg(notKept);
    if (made)
        *made = {copy.target(), warning};
    return result;
}

} // namespace Backup
