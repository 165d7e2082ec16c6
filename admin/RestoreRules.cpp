#include "admin/RestoreRules.h"

#include "admin/BackupRules.h"
#include "admin/HotelFile.h"
#include "admin/ServerHotel.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "store/ChangeNotifier.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Location.h"
#include "store/SessionRights.h"
#include "store/StoreError.h"
#include "store/UserLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

#include <optional>

#include <sys/stat.h>

namespace Restore {

namespace {

// How long the restore waits for the database to become free: a moment, not the busy
// timeout of an action, because a window or a copy of the program that has it open keeps it.
constexpr int WaitForTheDatabaseMs = 250;
// What the restore needs besides the copy itself in the database's folder (the log row, the
// engine's journal).
constexpr qint64 Headroom = 4 * 1024 * 1024;

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

// Whether any engine connection of this process still has `file` open.
bool openHere(const QString& file)
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen())
            continue;
        QString path = db.databaseName();
        if (path.startsWith(QLatin1String("file:")))
            path = QUrl(path.section(u'?', 0, 0)).toLocalFile();
        if (!path.isEmpty() && sameFile(path, file))
            return true;
    }
    return false;
}

void reopenQuietly()
{
    try {
        Database::OpenDatabase();
    } catch (const store::StoreError&) {
        // The next screen to load reports it.
    }
}

QString notRestorable(const QString& file, const QString& problem)
{
    return QCoreApplication::translate("Restore",
                                       "%1 cannot be restored: %2.\n\nNothing was changed.")
        .arg(QDir::toNativeSeparators(file), problem);
}

QString notRestored(const QString& problem)
{
    return QCoreApplication::translate(
               "Restore", "The database could not be restored: %1.\n\nThe database in use is "
                          "unchanged.")
        .arg(problem);
}

QString megabytes(qint64 bytes)
{
    return QCoreApplication::translate("Restore", "%1 MB")
        .arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

dev_t deviceOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : dev_t(-1);
}

qint64 sizeOf(const QString& file)
{
    return QFileInfo(file).size();
}

// The free space the restore needs, folder by folder; the first shortfall, or an empty text.
QString spaceProblem(const QString& chosen, const QString& live, const QString& safetyFolder)
{
    const QString liveFolder = QFileInfo(live).absolutePath();
    const qint64 incoming = sizeOf(chosen);
    const qint64 liveLog = sizeOf(live + QStringLiteral("-wal"));
    // The copy arrives in a new file beside the database, whose log is first written back
    // into it; the safety copy of the database goes beside the chosen file.
    qint64 nearDatabase = incoming + liveLog + Headroom;
    qint64 nearSafety = sizeOf(live) + liveLog;
    if (deviceOf(liveFolder) == deviceOf(safetyFolder)) {
        nearDatabase += nearSafety;
        nearSafety = 0;
    }
    const qint64 free = DatabaseCopy::freeSpace(liveFolder);
    if (free >= 0 && nearDatabase > free)
        return QCoreApplication::translate(
                   "Restore", "it is %1, and putting it in place needs %2 free in %3, where "
                              "only %4 are free")
            .arg(megabytes(incoming), megabytes(nearDatabase), QDir::toNativeSeparators(liveFolder),
                 megabytes(free));
    const qint64 freeThere = DatabaseCopy::freeSpace(safetyFolder);
    if (nearSafety > 0 && freeThere >= 0 && nearSafety > freeThere)
        return QCoreApplication::translate(
                   "Restore", "the database in use (%1) is to be saved first in %2, where only %3 "
                              "are free")
            .arg(megabytes(nearSafety), QDir::toNativeSeparators(safetyFolder),
                 megabytes(freeThere));
    return {};
}

// A connection that has the database to itself: taken only when no other connection, of
// this process or any other, has the file open, and kept until it closes.
class ExclusiveHold {
public:
    explicit ExclusiveHold(const QString& file)
    {
        int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE,
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(m_db, WaitForTheDatabaseMs);
            rc = sqlite3_exec(m_db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT",
                              nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK) {
            m_busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
            m_problem = DatabaseCopy::engineError(m_db, rc);
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~ExclusiveHold()
    {
        if (m_db)
            sqlite3_close(m_db);
    }
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;

    sqlite3* handle() const { return m_db; }
    bool busy() const { return m_busy; }
    const QString& problem() const { return m_problem; }

private:
    sqlite3* m_db = nullptr;
    bool m_busy = false;
    QString m_problem;
};

QString exec(sqlite3* db, const char* sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? QString() : DatabaseCopy::engineError(db, rc);
}

// Appends the user-log row of the restore to the database open on `db`.
QString logRestore(sqlite3* db)
{
    const QVariantList row = UserLog::rowFor(Session::CurrentUserName, Activity);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "INSERT INTO userlog_Table VALUES (?, ?, ?, ?, ?)", -1,
                                &statement, nullptr);
    for (int i = 0; rc == SQLITE_OK && i < int(row.size()); ++i) {
        const QByteArray text = row[i].toString().toUtf8();
        rc = sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()),
                               SQLITE_TRANSIENT);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    sqlite3_finalize(statement);
    return rc == SQLITE_OK ? QString() : DatabaseCopy::engineError(db, rc);
}

// Whether any other engine connection of this process is connected to a server.
bool serverOpenHere(const QString& except)
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (name != except && db.isOpen() && db.driverName() == QLatin1String("QPSQL"))
            return true;
    }
    return false;
}

// A connection to the hotel on a server that has taken the hotel alone, when no other
// connection to it was open, and keeps it so until it closes.
class ServerHold {
public:
    explicit ServerHold(const store::Location& location)
    {
        static int counter = 0;
        m_name = QStringLiteral("tesmar-restore-%1").arg(++counter);
        try {
            const QSqlDatabase db = store::openServerDatabase(m_name, location.server);
            m_alone = store::holdHotelAlone(db, location.label());
        } catch (const store::StoreError& error) {
            m_problem = error.reason();
        }
    }
    ~ServerHold() { close(); }
    ServerHold(const ServerHold&) = delete;
    ServerHold& operator=(const ServerHold&) = delete;

    void close()
    {
        if (!QSqlDatabase::contains(m_name))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    const QString& name() const { return m_name; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    bool alone() const { return m_alone; }
    const QString& problem() const { return m_problem; }

private:
    QString m_name;
    QString m_problem;
    bool m_alone = false;
};

// The page size a database file declares in its header, or 0 when it cannot be read.
qint64 declaredPageSize(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(16))
        return 0;
    const QByteArray bytes = f.read(2);
    if (bytes.size() != 2)
        return 0;
    const int value = (quint8(bytes[0]) << 8) | quint8(bytes[1]);
    return value == 1 ? 65536 : value;
}

// Why the engine's log of the database could not take the file's pages, or an empty text.
QString pageSizeProblem(QSqlDatabase& db, const QString& live)
{
    QSqlQuery q(db);
    const qint64 ours = declaredPageSize(live);
    if (ours <= 0 || !q.exec(QStringLiteral("PRAGMA page_size")) || !q.next() ||
        q.value(0).toLongLong() == ours)
        return {};
    return QCoreApplication::translate(
               "Restore", "its pages are %1 bytes where the database's are %2; it was not made "
                          "by this program")
        .arg(q.value(0).toLongLong())
        .arg(ours);
}

store::ActionResult inUseByAnotherWindow()
{
    return store::ActionResult::refused(
        store::Refusal::NotAllowed,
        notRestored(QCoreApplication::translate(
            "Restore", "the database is still in use by another window; close the "
                       "other windows and try again")));
}

store::ActionResult cancelled()
{
    return store::ActionResult::refused(
        store::Refusal::Cancelled,
        QCoreApplication::translate(
            "Restore", "The restore was cancelled. The database in use is unchanged."));
}

} // namespace

Candidate::Candidate(const QString& file) : m_file(QFileInfo(file).absoluteFilePath()) {}

Candidate::~Candidate() = default;

store::ActionResult Candidate::examine(DatabaseCopy::Depth depth,
                                       const DatabaseCopy::Progress& progress)
{
    using store::ActionResult;
    using store::Refusal;
    m_examined = false;
    m_source.reset();
    // Who restores is checked against the accounts as they are now.
    try {
        if (auto refusal = SessionRights::refusalUnlessAccountHolds())
            return *refusal;
    } catch (const store::StoreError& error) {
        return ActionResult::storeFailed(error.reason());
    }
    if (Session::CurrentAccessType != Session::Administrator)
        return ActionResult::refused(
            Refusal::NotAllowed, notRestorable(m_file, QCoreApplication::translate(
                                                           "Restore", "only an administrator "
                                                                      "may restore the database")));
    const QFileInfo info(m_file);
    const store::Location location = store::hotelLocation();
    const QString live = ProgramFolder::databaseFile();
    QString problem;
    if (!info.exists())
        problem = QCoreApplication::translate("Restore", "the file does not exist");
    else if (!info.isFile())
        problem = QCoreApplication::translate("Restore", "it is not a file");
    else if (!location.onServer() && sameFile(m_file, live))
        problem = QCoreApplication::translate("Restore", "it is the database in use");
    else if (!location.onServer())
        problem = spaceProblem(m_file, live, info.absolutePath());
    if (problem.isEmpty()) {
        m_source = std::make_unique<HotelFile::ReadOnly>(m_file);
        problem = m_source->problem();
    }
    if (problem.isEmpty()) {
        // Held from here on: the file cannot change under the read until the copy is made.
        QSqlDatabase db = m_source->db();
        QSqlQuery hold(db);
        hold.exec(QStringLiteral("BEGIN"));
        if (!location.onServer())
            problem = pageSizeProblem(db, live);
        if (problem.isEmpty())
            problem = HotelFile::examine(db, depth, progress);
    }
    if (problem == DatabaseCopy::Cancelled) {
        m_source.reset();
        return ActionResult::refused(
            Refusal::Cancelled,
            QCoreApplication::translate("Restore", "The check of %1 was cancelled. Nothing was "
                                                   "changed.")
                .arg(QDir::toNativeSeparators(m_file)));
    }
    if (!problem.isEmpty()) {
        m_source.reset();
        return ActionResult::refused(Refusal::InvalidInput, notRestorable(m_file, problem));
    }
    m_examined = true;
    return {};
}

QString Candidate::safetyCopyName() const
{
    for (const QString& name : Backup::namesFor(QFileInfo(m_file).absolutePath(), Clock::now()))
        if (!QFileInfo::exists(name))
            return name;
    return {};
}

store::ActionResult Candidate::putInPlace(const DatabaseCopy::Progress& progress,
                                          Restored* restored)
{
    using store::ActionResult;
    if (!m_examined || !m_source)
        return ActionResult::refused(
            store::Refusal::InvalidInput,
            notRestored(QCoreApplication::translate("Restore", "the file was not checked")));
    const store::Location location = store::hotelLocation();
    if (location.onServer())
        return putOnServer(location, progress, restored);
    const QString live = ProgramFolder::databaseFile();
    const QString folder = QFileInfo(m_file).absolutePath();
    DatabaseCopy::removeLeftovers(folder);
    DatabaseCopy::removeLeftovers(QFileInfo(live).absolutePath());

    // Every connection of this program lets go first; then the engine's own lock proves that
    // nothing else has the file open, and keeps it so until the restore is over.
    Database::CloseDatabase();
    std::optional<ExclusiveHold> hold(std::in_place, live);
    if (!hold->handle()) {
        const bool here = openHere(live);
        const bool busy = hold->busy();
        const QString cause = hold->problem();
        hold.reset();
        reopenQuietly();
        if (here)
            return inUseByAnotherWindow();
        if (busy)
            return ActionResult::refused(
                store::Refusal::NotAllowed,
                notRestored(
                    QCoreApplication::translate(
                        "Restore",
                        "another copy of the program (or another program) has the database open. "
                        "Close every other copy of Quorvel Tesmar that uses %1, on this computer "
                        "and any other, then restore again")
                        .arg(QDir::toNativeSeparators(live))));
        return ActionResult::storeFailed(
            notRestored(store::StoreError(live, cause, true).reason()));
    }

    sqlite3* source = DatabaseCopy::handleOf(m_source->db());
    const QDateTime moment = Clock::now();
    auto giveUp = [&hold](const QString& problem) {
        hold.reset();
        reopenQuietly();
        return problem == DatabaseCopy::Cancelled
                   ? cancelled()
                   : ActionResult::storeFailed(notRestored(
                         QCoreApplication::translate(
                             "Restore", "the database in use could not be saved first: %1")
                             .arg(problem)));
    };

    // The database is made one self-contained file first: the restored file takes its name,
    // and the engine's log of the old one must not outlive it.
    if (const QString problem = exec(hold->handle(), "PRAGMA journal_mode=DELETE");
        !problem.isEmpty())
        return giveUp(problem);
    // The safety copy: a backup of the database as it is, under a name no file has yet.
    DatabaseCopy::StagedCopy safety(folder, Backup::fileName(moment.date()));
    QString problem = safety.open();
    if (problem.isEmpty())
        problem = DatabaseCopy::copyPages(hold->handle(), safety.handle(),
                                          DatabaseCopy::Stage::SavingCurrent, progress);
    if (problem.isEmpty())
        problem = safety.commit(Backup::namesFor(folder, moment));
    if (safety.target().isEmpty())
        return giveUp(problem);
    const QString savedAs = safety.target();
    QStringList warnings;
    if (!problem.isEmpty())
        warnings << QCoreApplication::translate(
                        "Restore", "The copy of the database as it was may not be safely on the "
                                   "disk yet: %1.")
                        .arg(problem);

    // The one copy: the chosen file into a new file beside the database, with the restore's
    // row in its user log, which then takes the database's name in one step. A crash at any
    // moment leaves the old database or the restored one, whole and logged.
    auto keptAnyway = [&](const QString& problem) {
        hold.reset();
        reopenQuietly();
        if (problem == DatabaseCopy::Cancelled)
            return ActionResult::refused(
                store::Refusal::Cancelled,
                QCoreApplication::translate(
                    "Restore", "The restore was cancelled. The database in use is unchanged; "
                               "a copy of it was saved as %1.")
                    .arg(QDir::toNativeSeparators(savedAs)));
        return ActionResult::storeFailed(notRestored(problem));
    };
    const QFileInfo liveInfo(live);
    DatabaseCopy::StagedCopy incoming(liveInfo.absolutePath(), liveInfo.fileName());
    problem = incoming.open();
    if (problem.isEmpty())
        problem = DatabaseCopy::copyPages(source, incoming.handle(), DatabaseCopy::Stage::Copying,
                                          progress);
    if (!problem.isEmpty())
        return keptAnyway(problem);
    m_source.reset();
    m_examined = false;
    if (progress)
        progress(DatabaseCopy::Stage::Finishing, 0, 0);
    if (const QString notLogged = logRestore(incoming.handle()); !notLogged.isEmpty())
        warnings << QCoreApplication::translate(
                        "Restore", "The restore could not be entered in the user log: %1.")
                        .arg(notLogged);
    // Totals the report kept in the chosen file are not taken on trust: it sums the log afresh.
    exec(incoming.handle(), "DELETE FROM ReportTotals");
    // Sign-in tries that were under way when the chosen file was saved are over.
    exec(incoming.handle(), "DELETE FROM SignInTries");
    if (const QString notInPlace = incoming.replace(live); !notInPlace.isEmpty()) {
        if (incoming.target().isEmpty())
            return keptAnyway(notInPlace);
        warnings << QCoreApplication::translate(
                        "Restore", "The restored database may not be safely on the disk yet: %1.")
                        .arg(notInPlace);
    }
    if (progress)
        progress(DatabaseCopy::Stage::Finishing, 0, 0);
    hold.reset();
    reopenQuietly();

    if (const QString notKept = Backup::remember(savedAs, moment); !notKept.isEmpty())
        warnings << QCoreApplication::translate("Restore",
                                                "The copy of the database as it was could not be "
                                                "remembered as the last backup: %1.")
                        .arg(notKept);
    if (restored)
        *restored = {savedAs, warnings.join(u'\n')};
    return {};
}

store::ActionResult Candidate::putOnServer(const store::Location& location,
                                           const DatabaseCopy::Progress& progress,
                                           Restored* restored)
{
    using store::ActionResult;
    const QString label = location.label();
    const QString folder = QFileInfo(m_file).absolutePath();
    DatabaseCopy::removeLeftovers(folder);

    // Every connection of this desk lets go first; then the hotel's in-use mark, taken alone,
    // proves that no other desk is connected, and keeps every desk out until it is over.
    Database::CloseDatabase();
    store::closeIdleConnections();
    store::ChangeNotifier::instance().stop();
    ServerHold hold(location);
    if (!hold.problem().isEmpty()) {
        hold.close();
        reopenQuietly();
        return ActionResult::storeFailed(notRestored(hold.problem()));
    }
    if (!hold.alone()) {
        const bool here = serverOpenHere(hold.name());
        hold.close();
        reopenQuietly();
        if (here)
            return inUseByAnotherWindow();
        return ActionResult::refused(
            store::Refusal::NotAllowed,
            notRestored(QCoreApplication::translate(
                            "Restore", "another desk is connected to the hotel on the database "
                                       "server. Close Quorvel Tesmar on every other desk that "
                                       "uses %1, then restore again")
                            .arg(label)));
    }

    // The safety copy: a backup of the hotel as it is, under a name no file has yet.
    const QDateTime moment = Clock::now();
    DatabaseCopy::StagedCopy safety(folder, Backup::fileName(moment.date()));
    QString problem = safety.open();
    if (problem.isEmpty())
        problem = ServerHotel::writeInto(
            hold.db(), label, safety, [&](DatabaseCopy::Stage, qint64 done, qint64 total) {
                return !progress || progress(DatabaseCopy::Stage::SavingCurrent, done, total);
            });
    if (problem.isEmpty())
        problem = safety.commit(Backup::namesFor(folder, moment));
    if (!problem.isEmpty() && safety.target().isEmpty()) {
        hold.close();
        reopenQuietly();
        if (problem == DatabaseCopy::Cancelled)
            return cancelled();
        return ActionResult::storeFailed(
            notRestored(QCoreApplication::translate(
                            "Restore", "the database in use could not be saved first: %1")
                            .arg(problem)));
    }
    QStringList warnings;
    if (!problem.isEmpty())
        warnings << QCoreApplication::translate(
                        "Restore", "The copy of the database as it was may not be safely on the "
                                   "disk yet: %1.")
                        .arg(problem);

    // The one load: one transaction of the server, whole or not at all.
    problem = ServerHotel::replaceWith(hold.db(), label, m_source->db(), m_file,
                                       Session::CurrentUserName, progress);
    hold.close();
    reopenQuietly();
    if (problem == DatabaseCopy::Cancelled)
        return ActionResult::refused(
            store::Refusal::Cancelled,
            QCoreApplication::translate(
                "Restore", "The restore was cancelled. The database in use is unchanged; a copy "
                           "of it was saved as %1.")
                .arg(QDir::toNativeSeparators(safety.target())));
    if (!problem.isEmpty())
        return ActionResult::storeFailed(notRestored(problem));
    m_source.reset();
    m_examined = false;

    if (const QString notKept = Backup::remember(safety.target(), moment); !notKept.isEmpty())
        warnings << QCoreApplication::translate("Restore",
                                                "The copy of the database as it was could not be "
                                                "remembered as the last backup: %1.")
                        .arg(notKept);
    if (restored)
        *restored = {safety.target(), warnings.join(u'\n')};
    return {};
}

store::ActionResult run(const Request& request, Restored* restored)
{
    Candidate candidate(request.file);
    const store::ActionResult examined = candidate.examine(request.depth, request.progress);
    if (!examined.done())
        return examined;
    return candidate.putInPlace(request.progress, restored);
}

} // namespace Restore
