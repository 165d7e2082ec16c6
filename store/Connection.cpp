#include "store/Connection.h"

#include "store/Dialect.h"
#include "store/ServerStatement.h"
#include "store/ServerWatch.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <optional>
#include <utility>
#include <vector>

namespace store {

namespace {

int nextConnectionNumber()
{
    static int counter = 0;
    return ++counter;
}

QString fileUri(const QString& file, const char* mode)
{
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=") + QString::fromLatin1(mode);
}

QString explainMissing(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return QCoreApplication::translate("Store", "The file does not exist.");
    if (!info.isFile())
        return QCoreApplication::translate("Store", "It is not a file.");
    if (!info.isReadable())
        return QCoreApplication::translate("Store", "The file cannot be read (permission denied).");
    // The engine would take an empty file for a new database and write one into it.
    if (info.size() == 0)
        return QCoreApplication::translate("Store", "The file is empty.");
    return {};
}

// The libpq connection behind a server connection's driver, or null.
PGconn* serverHandle(const QSqlDriver* driver)
{
    const QVariant handle = driver ? driver->handle() : QVariant();
    // The driver names the handle's type by the structure's tag, or by libpq's name for it.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

PGconn* serverHandle(const QSqlDatabase& db)
{
    return serverHandle(db.driver());
}

bool handleLost(const QSqlDriver* driver)
{
    const PGconn* handle = serverHandle(driver);
    return handle && PQstatus(handle) == CONNECTION_BAD;
}

// Whether the server connection behind `db` is gone, reading what waits on its socket first:
// a server that restarted or ended this desk's process while the connection sat idle has
// closed its end, and libpq finds that out only when it reads. Never used on the listening
// connection, whose notifications the driver reads itself.
bool connectionFoundLost(const QSqlDatabase& db)
{
    PGconn* handle = serverHandle(db);
    if (!handle)
        return false;
    if (PQstatus(handle) == CONNECTION_OK && PQtransactionStatus(handle) == PQTRANS_IDLE)
        PQconsumeInput(handle);
    return PQstatus(handle) == CONNECTION_BAD;
}

// How long a desk's write waits for another desk's lock, how long one of its statements may
// run, and how long its transaction may sit idle before the server ends it.
constexpr int LockWaitMs = 4000;
constexpr int StatementMs = 30000;
constexpr int IdleInActionMs = 10000;

StoreError serverError(const QString& server, const QSqlError& error, bool lost)
{
    const QString engine =
        (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
    // SQLSTATE class 08 is a broken connection, 57P01-57P03 a server shutting down; a
    // connection that broke while a statement was on its way has no SQLSTATE, only its text.
    const QString state = error.nativeErrorCode();
    lost = lost || error.type() == QSqlError::ConnectionError || state.startsWith(u"08") ||
           state == u"57P01" || state == u"57P02" || state == u"57P03" ||
           engine.contains(QLatin1String("server closed the connection")) ||
           engine.contains(QLatin1String("no connection to the server")) ||
           engine.contains(QLatin1String("terminating connection"));
    if (lost) {
        ServerWatch::instance().lost();
        return StoreError(
            server,
            QCoreApplication::translate("Store", "The database server cannot be reached (%1).")
                .arg(engine),
            true);
    }
    // A wait for another desk's lock that ran out (lock_timeout), or a statement that ran
    // past its time (statement_timeout): the other desk may be frozen mid-action.
    if (state == u"55P03" || state == u"57014")
        return StoreError(server, busyText());
    return StoreError(server, engine);
}

// A statement with values the server refused (see ServerStatement) as a StoreError.
StoreError statementFailure(const QString& server, const ServerStatement& failed)
{
    return serverError(
        server, QSqlError(failed.problem, failed.problem, QSqlError::StatementError, failed.state),
        failed.lost);
}

// Every connection to a hotel on a server holds this lock shared while it is open, and a
// restore holds it alone: the two-number form keeps it apart from the actions' lock.
constexpr int HotelInUseLock = 0x7e5a;
const QString HotelInUseKey = QStringLiteral("%1, hashtext(current_schema())").arg(HotelInUseLock);

// The engine's failure as a StoreError. A failure of the file itself says so in plain words
// before the engine's text; `opening` marks every failure as one of the file.
StoreError engineError(const QString& file, const QSqlError& error, bool opening = false)
{
    const QString engine = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    QString plain;
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        plain = QCoreApplication::translate("Store", "The file is in use by another program");
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        // The write-ahead log beside the file needs a folder that can be written, too.
        plain = QCoreApplication::translate("Store", "The file or its folder cannot be written");
        break;
    case SQLITE_CORRUPT:
        plain = QCoreApplication::translate("Store", "The file is damaged");
        break;
    case SQLITE_NOTADB:
        plain = QCoreApplication::translate("Store", "The file is not a database");
        break;
    case SQLITE_FULL:
        plain = QCoreApplication::translate("Store", "The disk is full");
        break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        plain = QCoreApplication::translate("Store", "The file cannot be read or written");
        break;
    case SQLITE_ERROR:
        // The tables were all there when the file was opened.
        if (engine.startsWith(QLatin1String("no such table")))
            plain = QCoreApplication::translate("Store", "The file is missing a table");
        break;
    default:
        break;
    }
    if (plain.isEmpty())
        return StoreError(file, error.text(), opening);
    return StoreError(file, QStringLiteral("%1 (%2).").arg(plain, engine), true);
}

// Whether the engine opened `db` for reading only (it does so, without failing, when the
// operating system refuses to let the file be written).
// The engine connection behind a file connection's driver, or null.
sqlite3* fileHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

bool openedReadOnly(const QSqlDatabase& db)
{
    sqlite3* engine = fileHandle(db);
    return engine && sqlite3_db_readonly(engine, "main") == 1;
}

// The file readers whose read view is pinned now. While any copy of the program holds a view,
// the write-ahead log can be written back only up to it and never start over, so it would grow
// for as long as that copy sits idle. A view therefore lasts until the program next waits for
// input: what one turn of the event loop reads (a screen's load, a click's work) sees one
// moment of the file, and the next read pins a new view.
QSet<QString>& pinnedReaders()
{
    static QSet<QString> names;
    return names;
}

void endPinnedViews()
{
    const QSet<QString> names = std::exchange(pinnedReaders(), {});
    for (const QString& name : names) {
        if (!QSqlDatabase::contains(name))
            continue; // its connection has closed meanwhile
        QSqlQuery q(QSqlDatabase::database(name, false));
        // COMMIT, not ROLLBACK: a statement still stepping (a list read as it scrolls) keeps
        // its rows and lets its view go when it is done.
        q.exec(QStringLiteral("COMMIT"));
    }
}

// Begins a read transaction on the file reader `reader` when none is open, so that the next
// read pins a view; throws StoreError. The view is ended when the program next waits for input
// (without an event loop, as in a command-line tool, it lasts as long as the connection).
void pinFileView(const QSqlDatabase& reader, const QString& file)
{
    sqlite3* engine = fileHandle(reader);
    if (engine && sqlite3_get_autocommit(engine) == 0)
        return; // a view is pinned already
    QSqlQuery q(reader);
    if (!q.exec(QStringLiteral("BEGIN")))
        throw engineError(file, q.lastError(), true);
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    if (pinnedReaders().isEmpty())
        QMetaObject::invokeMethod(
            application, [] { endPinnedViews(); }, Qt::QueuedConnection);
    pinnedReaders().insert(reader.connectionName());
}

} // namespace

// The one writing engine connection of a file, shared by every Connection to it.
class WriterLink {
public:
    WriterLink(const QString& file, const Location& location)
        : m_file(file), m_name(QStringLiteral("tesmar-writer-%1").arg(nextConnectionNumber())),
          m_server(location.onServer() ? location.server : QString())
    {
        if (!m_server.isEmpty()) {
            openWriter();
            return;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=3000"));
        db.setDatabaseName(fileUri(file, "rw"));
        if (!db.open())
            throw engineError(file, db.lastError(), true);
        if (openedReadOnly(db))
            throw StoreError(
                file,
                QCoreApplication::translate("Store", "The file cannot be written (read-only)."),
                true);
        QSqlQuery q(db);
        // WAL lets pinned readers keep their view while the writer commits; FULL makes every
        // commit durable before the call returns.
        // The log file is cut back to this size whenever it starts over, so one busy day
        // does not leave a large file behind it.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                                   "PRAGMA journal_size_limit=4194304"}) {
            if (!q.exec(QString::fromLatin1(pragma)))
                throw engineError(file, q.lastError(), true);
        }
        q.exec(QStringLiteral("PRAGMA journal_mode"));
        if (q.next() && q.value(0).toString().compare(u"wal", Qt::CaseInsensitive) != 0)
            throw StoreError(
                file,
                QCoreApplication::translate("Store", "The file cannot be written (read-only)."),
                true);
    }

    ~WriterLink()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen()) {
                if (m_depth > 0)
                    db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    static QHash<QString, std::weak_ptr<WriterLink>>& links()
    {
        static QHash<QString, std::weak_ptr<WriterLink>> every;
        return every;
    }

    static std::shared_ptr<WriterLink> forLocation(const QString& file, const Location& location)
    {
        QHash<QString, std::weak_ptr<WriterLink>>& links = WriterLink::links();
        const QString key = location.onServer() ? QStringLiteral("server:") + location.server
                                                : QFileInfo(file).absoluteFilePath();
        if (auto existing = links.value(key).lock())
            return existing;
        auto link = std::make_shared<WriterLink>(file, location);
        links.insert(key, link);
        return link;
    }

    bool onServer() const { return !m_server.isEmpty(); }

    // A server connection lost since the last action is made again before the next one, so
    // the desk carries on once the server is back.
    void reconnectIfLost()
    {
        if (!onServer() || m_depth > 0)
            return;
        // A connection that failed to open last time is closed; one the server dropped while
        // the desk was idle has its end of the socket waiting to be read.
        const QSqlDatabase current = db();
        if (!m_failedRollback && current.isOpen() && !connectionFoundLost(current))
            return;
        reconnect();
    }

    // Makes the engine connection anew; throws StoreError while the server cannot be reached,
    // and then the next call tries again.
    void reconnect()
    {
        m_failedRollback = false;
        m_schemaChecked = false;
        m_marksCleared = false;
        {
            QSqlDatabase lost = db();
            lost.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        openWriter();
    }

    // The writer's connection, with the limits that keep one frozen desk from holding the
    // others up: a wait for a lock (the hotel-wide one above all) ends after a few seconds,
    // a statement after some more, and a transaction left idle (its program stopped mid-action)
    // is ended by the server, which lets its locks go.
    void openWriter()
    {
        QSqlDatabase db = openServerDatabase(m_name, m_server);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT set_config('lock_timeout', '%1ms', false), "
                                   "set_config('statement_timeout', '%2ms', false), "
                                   "set_config('idle_in_transaction_session_timeout', '%3ms', "
                                   "false), pid, backend_start::text FROM pg_stat_activity "
                                   "WHERE pid = pg_backend_pid()")
                        .arg(LockWaitMs)
                        .arg(StatementMs)
                        .arg(IdleInActionMs)) ||
            !q.next())
            throw serverError(m_file, q.lastError(), connectionLost(db));
        m_process = q.value(3).toLongLong();
        m_processStart = q.value(4).toString();
    }

    // Whether the transaction that wrote `mark` into ActionMarks was committed, asked once
    // the server answers again (on a new connection); nullopt when it has not answered
    // within a few seconds.
    std::optional<bool> committed(const QString& mark)
    {
        QElapsedTimer waited;
        waited.start();
        bool anew = false;
        for (;;) {
            try {
                if (!anew || !db().isOpen() || connectionLost(db())) {
                    reconnect();
                    anew = true;
                }
                // The server process of the broken connection may still be at the COMMIT
                // (when the connection broke on the desk's side): its outcome is final only
                // once it has ended. It is given a few seconds to end by itself, then ended.
                const QString previous = QStringLiteral("FROM pg_stat_activity WHERE pid = %1 AND "
                                                        "backend_start::text = '%2'")
                                             .arg(m_lostProcess)
                                             .arg(m_lostProcessStart);
                QSqlQuery q(db());
                if (waited.elapsed() > LetItEndMs)
                    q.exec(QStringLiteral("SELECT pg_terminate_backend(pid, 2000) ") + previous);
                if (q.exec(QStringLiteral("SELECT count(*) ") + previous) && q.next() &&
                    q.value(0).toInt() == 0 &&
                    q.exec(QStringLiteral("SELECT count(*) FROM ActionMarks WHERE Mark = '%1'")
                               .arg(mark)) &&
                    q.next())
                    return q.value(0).toInt() > 0;
            } catch (const StoreError&) {
            }
            if (waited.elapsed() > AskAfterLossMs)
                return std::nullopt;
            QThread::msleep(RetryAfterLossMs);
        }
    }

    // How long an action whose commit lost the server waits for it to learn the outcome,
    // trying again this often.
    static constexpr int AskAfterLossMs = 12000;
    static constexpr int RetryAfterLossMs = 300;
    static constexpr int LetItEndMs = 3000;
    // The server process of the writer's connection and when it started, which together
    // name it (a number alone may be given to another process after a restart).
    qint64 m_process = 0;
    QString m_processStart;
    // Those of the connection lost during a COMMIT.
    qint64 m_lostProcess = 0;
    QString m_lostProcessStart;

    QString m_file;
    QString m_name;
    QString m_server;
    // The hotel holds ActionMarks (every added object was found or made), and whether old
    // marks were cleared away since this engine connection opened.
    bool m_marksKept = false;
    bool m_marksCleared = false;
    // A rollback the server did not answer: its connection is taken for lost.
    bool m_failedRollback = false;
    // The database was found to have every added table and index while this engine
    // connection has been open.
    bool m_schemaChecked = false;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    std::vector<std::function<void()>> m_undo;
};

void runPrepared(QSqlQuery& query, const QString& sql, const QVariantList& values,
                 const QString& file)
{
    const QSqlDriver* driver = query.driver();
    if (driver && driver->dbmsType() == QSqlDriver::PostgreSQL) {
        // The server prepares only queries and row changes, so a statement without values
        // (a CREATE, a SET) is sent as it is.
        const QString serverSql = Dialect::forServer(sql);
        if (!values.isEmpty()) {
            const ServerStatement ran =
                runWithValues(driver, serverHandle(driver), serverSql, values);
            if (!ran.problem.isEmpty())
                throw statementFailure(file, ran);
            query = ran.query;
            return;
        }
        if (!query.exec(serverSql))
            throw serverError(file, query.lastError(), handleLost(driver));
        return;
    }
    if (!query.prepare(sql))
        throw engineError(file, query.lastError());
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw engineError(file, query.lastError());
}

QSqlDatabase openServerDatabase(const QString& name, const QString& server)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (!db.isValid()) {
        QSqlDatabase::removeDatabase(name);
        throw StoreError(QStringLiteral("server: ") + server,
                         QCoreApplication::translate(
                             "Store", "The program cannot reach database servers: the "
                                      "PostgreSQL driver of Qt (package libqt6sql6-psql) is "
                                      "not installed."),
                         true);
    }
    // The driver hands its options to libpq as they stand, so the setting is the whole
    // connection string.
    // TCP keepalives find a server gone off the network (no reply at all) within about ten
    // seconds, and a server that does not answer at all is given up after a few; the
    // setting's own values, coming later, override these.
    db.setConnectOptions(QStringLiteral("connect_timeout=5 keepalives=1 keepalives_idle=5 "
                                        "keepalives_interval=2 keepalives_count=3 ") +
                         server + QStringLiteral(" application_name=tesmar"));
    const auto failure = [&](const QSqlError& error) {
        const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        // A login the server refuses is no lost server: retrying will not help.
        if (text.contains(QLatin1String("password")) ||
            text.contains(QLatin1String("authentication")) ||
            text.contains(QLatin1String("pg_hba.conf")) ||
            text.contains(QLatin1String("permission denied"))) {
            db.close();
            return StoreError(QStringLiteral("server: ") + server,
                              QCoreApplication::translate(
                                  "Store",
                                  "The database server refused this desk's login (%1). The "
                                  "login's password belongs in the password file (~/.pgpass) of "
                                  "the desk's user; the server's pg_hba.conf must let the desk in.")
                                  .arg(text.trimmed()),
                              true);
        }
        const StoreError problem = serverError(QStringLiteral("server: ") + server, error, true);
        db.close();
        return problem;
    };
    if (!db.open())
        throw failure(db.lastError());
    QSqlQuery q(db);
    // Notices of objects that exist already ("IF NOT EXISTS") are not for the desk. The
    // hotel is marked in use by this connection at the same time (see holdHotelAlone).
    if (!q.exec(QStringLiteral("SELECT set_config('client_min_messages', 'warning', false), "
                               "pg_try_advisory_lock_shared(%1)")
                    .arg(HotelInUseKey)) ||
        !q.next())
        throw failure(q.lastError());
    if (!q.value(1).toBool()) {
        db.close();
        throw StoreError(QStringLiteral("server: ") + server,
                         QStringLiteral("The hotel is being restored from a backup at another "
                                        "desk. Try again when the restore is done."),
                         true);
    }
    ServerWatch::instance().found();
    return db;
}

bool readListening(const QSqlDatabase& db, bool& told)
{
    PGconn* handle = serverHandle(db);
    if (!handle || PQstatus(handle) == CONNECTION_BAD)
        return false;
    PQconsumeInput(handle);
    // The driver takes notifications only when its socket turns readable; those read here
    // would wait in libpq until the next one, so they are taken here.
    while (PGnotify* notification = PQnotifies(handle)) {
        told = true;
        PQfreemem(notification);
    }
    return PQstatus(handle) != CONNECTION_BAD;
}

void reconnectWriters()
{
    for (const std::weak_ptr<WriterLink>& weak : WriterLink::links()) {
        const std::shared_ptr<WriterLink> link = weak.lock();
        if (link && link->onServer() && link->m_depth == 0)
            link->reconnectIfLost();
    }
}

bool connectionLost(const QSqlDatabase& db)
{
    return handleLost(db.driver());
}

bool holdHotelAlone(const QSqlDatabase& db, const QString& label)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(HotelInUseKey)) || !q.next())
        throw serverError(label, q.lastError(), connectionLost(db));
    return q.value(0).toBool();
}

QString changeChannel()
{
    return QStringLiteral("'tesmar_' || md5(current_schema())");
}

namespace {

// Reader connections to a server that a closed view gave back, kept for the next view: every
// screen opens a view, and a new server connection costs a server process, its start-up and
// the hotel's in-use mark each time. An idle one has ended its read transaction and still
// holds the in-use mark, as the desk is still using the hotel.
class IdleReaders {
public:
    static IdleReaders& instance()
    {
        static IdleReaders idle;
        return idle;
    }

    // The name of an idle connection to `server`, taken out of the pool, or an empty text.
    QString take(const QString& server)
    {
        QStringList& names = m_names[server];
        return names.isEmpty() ? QString() : names.takeLast();
    }

    // Keeps the connection `name` for `server` when it ended its transaction cleanly and the
    // pool has room; closes it otherwise.
    void giveBack(const QString& server, const QString& name)
    {
        QStringList& names = m_names[server];
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery q(db);
        if (QCoreApplication::instance() && names.size() < Kept && db.isOpen() &&
            q.exec(QStringLiteral("ROLLBACK"))) {
            names << name;
            return;
        }
        close(name);
    }

    void closeAll()
    {
        for (const QStringList& names : std::as_const(m_names))
            for (const QString& name : names)
                close(name);
        m_names.clear();
    }

    static void close(const QString& name)
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    IdleReaders()
    {
        // The connections go while the application, whose driver they use, is still there.
        qAddPostRoutine([] { instance().closeAll(); });
    }

    // A screen, its search and the lists that read "now" hold a few views at once.
    static constexpr int Kept = 4;
    QHash<QString, QStringList> m_names;
};

// Begins the read-only transaction whose first read pins the view on the server connection
// `reader`, and returns the hotel's tables as of that view; throws StoreError.
QStringList pinServerView(const QSqlDatabase& reader, const QString& label)
{
    QSqlQuery q(reader);
    if (!q.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")) ||
        !q.exec(QStringLiteral("SELECT relname FROM pg_class WHERE relkind IN ('r', 'p') AND "
                               "relnamespace = (SELECT oid FROM pg_namespace WHERE "
                               "nspname = current_schema())")))
        throw serverError(label, q.lastError(), connectionLost(reader));
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    return tables;
}

} // namespace

void closeIdleConnections()
{
    IdleReaders::instance().closeAll();
}

Connection::Connection(const QString& file, Engine engine)
    : m_file(file), m_engine(engine),
      m_readerName(QStringLiteral("tesmar-reader-%1").arg(nextConnectionNumber()))
{
}

std::shared_ptr<Connection> Connection::open(const Location& location)
{
    if (!location.problem.isEmpty())
        throw StoreError(location.label(), location.problem, true);
    if (!location.onServer())
        return open(location.file);

    const QString label = location.label();
    std::shared_ptr<Connection> connection(new Connection(label, Engine::PostgreSQL));
    connection->m_writer = WriterLink::forLocation(label, location);
    connection->m_writer->reconnectIfLost();
    connection->m_server = location.server;
    // An idle connection may have been dropped meanwhile (server restarted, network gone);
    // then a new one is made, and only its failure counts.
    const QString idle = IdleReaders::instance().take(location.server);
    if (!idle.isEmpty()) {
        try {
            connection->m_tables = pinServerView(QSqlDatabase::database(idle, false), label);
            connection->m_readerName = idle;
            return connection;
        } catch (const StoreError&) {
            IdleReaders::close(idle);
        }
    }
    const QSqlDatabase reader = openServerDatabase(connection->m_readerName, location.server);
    connection->m_tables = pinServerView(reader, label);
    return connection;
}

std::shared_ptr<Connection> Connection::open(const QString& file)
{
    const QString problem = explainMissing(file);
    if (!problem.isEmpty())
        throw StoreError(file, problem, true);

    std::shared_ptr<Connection> connection(new Connection(file, Engine::SQLite));
    Location location;
    location.file = file;
    connection->m_writer = WriterLink::forLocation(file, location);

    QSqlDatabase reader =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->m_readerName);
    reader.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=3000"));
    reader.setDatabaseName(fileUri(file, "rw"));
    if (!reader.open())
        throw engineError(file, reader.lastError(), true);
    pinFileView(reader, file);
    QSqlQuery q(reader);
    // The first read starts the read transaction and so pins the view.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        throw engineError(file, q.lastError(), true);
    while (q.next())
        connection->m_tables << q.value(0).toString();
    return connection;
}

Connection::~Connection()
{
    if (!m_server.isEmpty()) {
        if (QSqlDatabase::contains(m_readerName))
            IdleReaders::instance().giveBack(m_server, m_readerName);
        return;
    }
    {
        QSqlDatabase reader = QSqlDatabase::database(m_readerName, false);
        if (reader.isOpen()) {
            reader.rollback();
            reader.close();
        }
    }
    QSqlDatabase::removeDatabase(m_readerName);
    // While this view was pinned the log could not be written back past it; now it can. A
    // passive checkpoint never waits for anyone, and once the log is all written back the
    // next write starts it over from the beginning, so it stays small.
    if (m_writer && m_writer->m_depth == 0 && !m_writer->onServer()) {
        QSqlQuery q(m_writer->db());
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    }
}

void Connection::fail(const QString& cause) const
{
    throw StoreError(m_file, cause);
}

int Connection::execute(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = executeOnWriter(sql, values);
    return q.numRowsAffected();
}

QSqlQuery Connection::executeOnWriter(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(m_writer->db());
    runPrepared(q, sql, values, m_file);
    return q;
}

namespace {

// The reader connection `name` with its view pinned (a server's reader pins its own, once).
QSqlDatabase pinnedView(const QString& name, const QString& file, bool onServer)
{
    QSqlDatabase reader = QSqlDatabase::database(name, false);
    if (!onServer)
        pinFileView(reader, file);
    return reader;
}

} // namespace

QSqlQuery Connection::selectPinned(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(pinnedView(m_readerName, m_file, onServer()));
    q.setForwardOnly(true);
    runPrepared(q, sql, values, m_file);
    return q;
}

QString Connection::declareCursor(const QString& sql, const QVariantList& values)
{
    static int counter = 0;
    const QString name = QStringLiteral("tesmar_rows_%1").arg(++counter);
    const QSqlDatabase reader = QSqlDatabase::database(m_readerName, false);
    const ServerStatement declared = runWithValues(
        reader.driver(), serverHandle(reader),
        QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(name) + Dialect::forServer(sql),
        values, false);
    if (!declared.problem.isEmpty())
        throw statementFailure(m_file, declared);
    return name;
}

QSqlQuery Connection::selectPinnedWhole(const QString& sql)
{
    QSqlQuery q(pinnedView(m_readerName, m_file, onServer()));
    runPrepared(q, sql, {}, m_file);
    return q;
}

void Connection::beginTransaction()
{
    if (m_writer->m_depth++ > 0)
        return;
    m_writer->m_rollbackOnly = false;
    m_writer->m_undo.clear();
    if (m_writer->onServer()) {
        beginOnServer();
        return;
    }
    QSqlQuery q(m_writer->db());
    // IMMEDIATE takes the write lock now, so a locked file fails before anything is changed.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        --m_writer->m_depth;
        throw engineError(m_file, q.lastError());
    }
}

void Connection::beginOnServer()
{
    try {
        m_writer->m_depth = 0;
        m_writer->reconnectIfLost();
        m_writer->m_depth = 1;
    } catch (...) {
        m_writer->m_depth = 0;
        throw;
    }
    // Every action of every desk on this hotel takes the same lock first, as the embedded
    // engine's write lock, so that what an action reads stays so until it commits: two
    // desks taking the same room one after the other, the second sees the first's row. The
    // lock goes with the transaction, also when the connection breaks.
    const auto begin = [](QSqlQuery& q) {
        return q.exec(QStringLiteral("BEGIN")) &&
               q.exec(QStringLiteral(
                   "SELECT pg_advisory_xact_lock(hashtext('tesmar:' || current_schema()))"));
    };
    auto q = std::make_unique<QSqlQuery>(m_writer->db());
    if (begin(*q))
        return;
    // Nothing was done yet: a connection that turns out to be gone (the server restarted
    // since the last action) is made anew and the action begins once more.
    if (connectionLost(m_writer->db())) {
        q.reset(); // the connection goes with its last query
        try {
            m_writer->m_depth = 0;
            m_writer->reconnect();
            m_writer->m_depth = 1;
        } catch (...) {
            m_writer->m_depth = 0;
            throw;
        }
        q = std::make_unique<QSqlQuery>(m_writer->db());
        if (begin(*q))
            return;
    }
    const StoreError failure = serverError(m_file, q->lastError(), connectionLost(m_writer->db()));
    q->exec(QStringLiteral("ROLLBACK"));
    m_writer->m_depth = 0;
    throw failure;
}

namespace {

// Commits the transaction open on the server writer `writer` of `connection`.
void commitOnServer(Connection& connection, WriterLink& writer, const QString& file)
{
    auto q = std::make_unique<QSqlQuery>(writer.db());
    // Desks listening to the hotel hear of the change when it commits, not before; a
    // change that is rolled back is never told. The transaction also files a mark of its own,
    // so that when the connection breaks during the COMMIT, the desk can ask the server
    // afterwards whether the change was stored, and say so, rather than guess.
    QString mark;
    QString sql = QStringLiteral("SELECT pg_notify(%1, '')").arg(changeChannel());
    if (writer.m_marksKept) {
        mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
        sql += QStringLiteral("; INSERT INTO ActionMarks (Mark) VALUES ('%1')").arg(mark);
        if (!writer.m_marksCleared)
            sql += QStringLiteral(
                "; DELETE FROM ActionMarks WHERE MadeAt < now() - interval '2 days'");
    }
    if (!q->exec(sql)) {
        const StoreError failure = serverError(file, q->lastError(), connectionLost(writer.db()));
        connection.rollback();
        throw failure;
    }
    if (q->exec(QStringLiteral("COMMIT"))) {
        writer.m_marksCleared = writer.m_marksCleared || !mark.isEmpty();
        writer.m_depth = 0;
        writer.m_undo.clear();
        return;
    }
    const StoreError failure = serverError(file, q->lastError(), connectionLost(writer.db()));
    // A refusal of the COMMIT itself is an answer: nothing was stored.
    if (mark.isEmpty() || !failure.aboutTheFile()) {
        connection.rollback();
        throw failure;
    }
    // The COMMIT was sent and no answer came: it may have been stored or not.
    q.reset(); // the connection is made anew below, and goes with its last query
    writer.m_depth = 0;
    writer.m_lostProcess = writer.m_process;
    writer.m_lostProcessStart = writer.m_processStart;
    auto undo = std::move(writer.m_undo);
    writer.m_undo.clear();
    const std::optional<bool> stored = writer.committed(mark);
    if (stored.value_or(false))
        return;
    for (auto it = undo.rbegin(); it != undo.rend(); ++it)
        (*it)();
    if (!stored)
        throw StoreError(file, outcomeUnknownText());
    throw failure;
}

} // namespace

void Connection::commit()
{
    if (m_writer->m_depth == 0)
        return;
    if (m_writer->m_depth > 1) {
        --m_writer->m_depth;
        return;
    }
    if (m_writer->m_rollbackOnly) {
        rollback();
        fail(QCoreApplication::translate("Store",
                                         "The change was undone because a part of it failed."));
    }
    if (m_writer->onServer()) {
        commitOnServer(*this, *m_writer, m_file);
        return;
    }
    QSqlQuery q(m_writer->db());
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const StoreError failure = engineError(m_file, q.lastError());
        rollback();
        throw failure;
    }
    m_writer->m_depth = 0;
    m_writer->m_undo.clear();
}

void Connection::rollback()
{
    if (m_writer->m_depth == 0)
        return;
    if (m_writer->m_depth > 1) {
        --m_writer->m_depth;
        m_writer->m_rollbackOnly = true;
        return;
    }
    m_writer->m_depth = 0;
    QSqlQuery q(m_writer->db());
    if (!q.exec(QStringLiteral("ROLLBACK")) && m_writer->onServer())
        m_writer->m_failedRollback = true;
    auto undo = std::move(m_writer->m_undo);
    m_writer->m_undo.clear();
    for (auto it = undo.rbegin(); it != undo.rend(); ++it)
        (*it)();
}

bool Connection::inTransaction() const
{
    return m_writer->m_depth > 0;
}

void Connection::onRollback(std::function<void()> undo)
{
    if (m_writer->m_depth > 0)
        m_writer->m_undo.push_back(std::move(undo));
}

qint64 Connection::insert(const QString& sql, const QVariantList& values, const QString& key)
{
    if (!onServer())
        return executeOnWriter(sql, values).lastInsertId().toLongLong();
    QSqlQuery q = executeOnWriter(sql + QStringLiteral(" RETURNING ") + key, values);
    return q.next() ? q.value(0).toLongLong() : 0;
}

bool Connection::schemaChecked() const
{
    return m_writer->m_schemaChecked;
}

void Connection::setSchemaChecked()
{
    m_writer->m_schemaChecked = true;
    m_writer->m_marksKept = true;
}

QSqlDatabase Connection::writerDatabase() const
{
    return m_writer->db();
}

} // namespace store
