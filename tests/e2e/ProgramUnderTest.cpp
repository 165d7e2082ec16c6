/*
 * Runs the program in a process of its own and drives it over a local socket, while a separate
 * reader looks at the stored data through its own connection. The constructor has the database
 * made in the program's folder, or in a new PostgreSQL schema when a test server is set, and
 * start() launches the program and connects. After that each control method sends one JSON command
 * through send() and waits for its reply. An error while preparing or starting is kept in m_error,
 * and start() then refuses to run. The destructor ends the process before it drops the schema.
 */
#include "ProgramUnderTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include "store/Dialect.h"

#include <sqlite3.h>

namespace {

// Connection options for the PostgreSQL test server. Empty when the variable is not set, and then
// no schema is made and no server is written to the settings.
QString testServer()
{
    return qEnvironmentVariable("TESMAR_TEST_SERVER");
}

// Runs one statement on the test server as its owner; fails the run when it cannot.
void onTestServer(const QString& sql)
{
    // The name is fixed, so the connection has to be removed before the next call can use it
    // again.
    const QString name = QStringLiteral("e2e-admin");
    {
        // The inner block destroys the query and the handle first. Qt warns that a connection is
        // still in use when removeDatabase is called while either is alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setConnectOptions(testServer());
        QSqlQuery q(db);
        // When opening fails the statement is not tried, and the message comes from the
        // connection. Otherwise it comes from the query.
        if (!db.open() || !q.exec(sql))
            qFatal("%s: %s", qPrintable(sql),
                   qPrintable((db.isOpen() ? q.lastError() : db.lastError()).text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

ProgramUnderTest::ProgramUnderTest()
{
    if (!testServer().isEmpty()) {
        // The process id keeps test programs that run at the same time apart, for example e4711.
        // The leading letter is needed because an unquoted SQL name cannot begin with a digit.
        m_schema = QStringLiteral("e%1").arg(QCoreApplication::applicationPid());
        // Process ids are used again, so a schema left by a test that was killed may have this
        // name.
        onTestServer(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_schema));
        onTestServer(QStringLiteral("CREATE SCHEMA %1").arg(m_schema));
        // With this search path, table names without a schema resolve to this test's own schema.
        m_server = testServer() + QStringLiteral(" options='-c search_path=%1'").arg(m_schema);
        // The settings object is written out when it is destroyed at the end of this block, so the
        // file is complete before the database tool starts.
        QSettings settings(m_dir.filePath(QStringLiteral("Tesmar.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Database/Server"), m_server);
    }
    QProcess newdb;
    // Made at the desk the program then runs at, in its language (the hotel's date form).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    newdb.setProcessEnvironment(env);
    newdb.start(QStringLiteral(NEWDB_PATH), {m_dir.path()});
    // The tool gets the administrator's name and password on standard input, one to a line.
    // Closing the channel afterwards tells it that no more input follows.
    newdb.write((AdminUser + u'\n' + AdminPassword + u'\n').toUtf8());
    newdb.closeWriteChannel();
    newdb.waitForFinished(60000);
    // The constructor cannot return a failure, so the tool's error text is stored and makes
    // start() return false.
    if (newdb.exitCode() != 0)
        m_error = QString::fromUtf8(newdb.readAllStandardError());
}

ProgramUnderTest::~ProgramUnderTest()
{
    // The program goes first, because its open connection could hold locks that make DROP SCHEMA
    // wait.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    if (!m_schema.isEmpty())
        onTestServer(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_schema));
}

QString ProgramUnderTest::databaseFile() const
{
    return m_dir.filePath(QStringLiteral("Database/Tesmar.mdb"));
}

QString ProgramUnderTest::printFolder() const
{
    return m_dir.filePath(QStringLiteral("printed"));
}

// Can be called again after the program has ended, and then runs on the data already in the
// folder. Each environment entry has the form NAME=value.
bool ProgramUnderTest::start(const QStringList& environment)
{
    if (!m_error.isEmpty())
        return false;
    // A second run of the program in the same folder starts on a fresh connection.
    m_socket.abort();
    const QString socket = m_dir.filePath(QStringLiteral("driver.sock"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Home, configuration and program folder all point into the test's folder, so the run neither
    // reads nor changes the settings of the user who starts it.
    env.insert(QStringLiteral("TESMAR_HOME"), m_dir.path());
    env.insert(QStringLiteral("TESMAR_TEST_DRIVER"), socket);
    // Qt's offscreen platform draws without a display, so the test also runs on a machine that has
    // none.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    QDir().mkpath(printFolder());
    env.insert(QStringLiteral("TESMAR_TEST_PRINT_DIR"), printFolder());
    // Applied last, so a caller can override the values above. Only the first equals sign
    // separates: A=b=c sets A to b=c.
    for (const QString& setting : environment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    m_process.setProcessEnvironment(env);
    // The program's own folder is its working folder, so that a backup offered there stays in it.
    m_process.setWorkingDirectory(m_dir.path());
    QFile::remove(socket); // left by a run that was killed; the driver will not replace it
    m_process.start(QStringLiteral(TESTDRIVE_PATH), {});
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    // The socket appears some time after the process has started, so the connection is retried. A
    // try takes at most 100 ms plus a 50 ms pause, which limits the wait to about 30 seconds.
    for (int attempt = 0; attempt < 200; ++attempt) {
        m_socket.connectToServer(socket);
        if (m_socket.waitForConnected(100))
            return true;
        // A program that has already ended will never answer, so its error output is reported at
        // once.
        if (m_process.state() == QProcess::NotRunning)
            break;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("the driver socket never answered: ") +
              QString::fromUtf8(m_process.readAllStandardError());
    return false;
}

// False when the time runs out, and also when the process was already known to have ended before
// the call.
bool ProgramUnderTest::waitForExit(int ms)
{
    return m_process.waitForFinished(ms);
}

// Waits for the end, so that the caller can start the program again or read its data straight
// afterwards.
void ProgramUnderTest::kill()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

// One command and one reply, each a single line of JSON. The call blocks until the reply is there,
// so commands never overlap.
QJsonObject ProgramUnderTest::send(const QJsonObject& command)
{
    // Compact JSON contains no line feed, so the one added here marks the end of the command.
    m_socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    m_socket.flush();
    // A long reply can arrive in several pieces, and each wait may last up to 30 seconds. After a
    // timeout the caller gets an ordinary reply with ok = false.
    while (!m_socket.canReadLine()) {
        if (!m_socket.waitForReadyRead(30000))
            return {{QStringLiteral("ok"), false},
                    {QStringLiteral("error"), QStringLiteral("no reply")}};
    }
    // A line that is not valid JSON becomes an empty object, in which ok reads as false and texts
    // read as empty.
    return QJsonDocument::fromJson(m_socket.readLine()).object();
}

namespace {
// The window is left out when it is empty, so the driver receives no window field at all.
QJsonObject command(const char* name, const QString& target, const QString& window)
{
    QJsonObject c{{QStringLiteral("cmd"), QString::fromLatin1(name)},
                  {QStringLiteral("target"), target}};
    if (!window.isEmpty())
        c.insert(QStringLiteral("window"), window);
    return c;
}
// Prints the driver's reason, because the callers pass on only true or false and a failed test
// would not show why.
bool okOrWarn(const QJsonObject& reply)
{
    const bool ok = reply.value(QStringLiteral("ok")).toBool();
    if (!ok)
        qWarning("driver: %s", qPrintable(reply.value(QStringLiteral("error")).toString()));
    return ok;
}
} // namespace

// Returns the result of the click itself. The sync command only adds a second round trip before
// the test goes on, and its reply is ignored.
bool ProgramUnderTest::click(const QString& control, const QString& window)
{
    const bool ok = okOrWarn(send(command("click", control, window)));
    send({{QStringLiteral("cmd"), QStringLiteral("sync")}});
    return ok;
}

bool ProgramUnderTest::type(const QString& control, const QString& text, const QString& window)
{
    QJsonObject c = command("type", control, window);
    c.insert(QStringLiteral("text"), text);
    return okOrWarn(send(c));
}

// The item travels in the same text field that type() uses; the command name tells the two apart.
bool ProgramUnderTest::choose(const QString& control, const QString& item, const QString& window)
{
    QJsonObject c = command("choose", control, window);
    c.insert(QStringLiteral("text"), item);
    return okOrWarn(send(c));
}

bool ProgramUnderTest::trigger(const QString& action)
{
    const bool ok = okOrWarn(send(command("trigger", action, {})));
    send({{QStringLiteral("cmd"), QStringLiteral("sync")}});
    return ok;
}

bool ProgramUnderTest::close(const QString& control)
{
    const bool ok = okOrWarn(send(command("close", control, {})));
    send({{QStringLiteral("cmd"), QStringLiteral("sync")}});
    return ok;
}

// The repeat count goes to the driver in one command, so many calls cost one round trip and one
// sync.
bool ProgramUnderTest::call(const QString& control, const QString& method, int times,
                            const QString& window)
{
    QJsonObject c = command("call", control, window);
    c.insert(QStringLiteral("method"), method);
    c.insert(QStringLiteral("times"), times);
    const bool ok = okOrWarn(send(c));
    send({{QStringLiteral("cmd"), QStringLiteral("sync")}});
    return ok;
}

bool ProgramUnderTest::grab(const QString& control, const QString& file)
{
    QJsonObject c = command("grab", control, {});
    c.insert(QStringLiteral("file"), file);
    return okOrWarn(send(c));
}

// A failed command gives false without a warning, so it looks the same as an action that is not
// available.
bool ProgramUnderTest::available(const QString& action)
{
    return send(command("action", action, {})).value(QStringLiteral("available")).toBool();
}

// An empty result can mean empty text or a failed command, since no warning is printed here.
QString ProgramUnderTest::read(const QString& control, const QString& window)
{
    return send(command("read", control, window)).value(QStringLiteral("text")).toString();
}

QStringList ProgramUnderTest::items(const QString& control, const QString& window)
{
    QStringList list;
    for (const auto& v :
         send(command("read", control, window)).value(QStringLiteral("items")).toArray())
        list << v.toString();
    return list;
}

// Uses the same read command as read() and items(), and takes a different field of the reply. A
// missing field counts as not enabled.
bool ProgramUnderTest::enabled(const QString& control, const QString& window)
{
    return send(command("read", control, window)).value(QStringLiteral("enabled")).toBool();
}

QStringList ProgramUnderTest::windows()
{
    QStringList names;
    const QJsonObject reply = send({{QStringLiteral("cmd"), QStringLiteral("windows")}});
    for (const auto& w : reply.value(QStringLiteral("windows")).toArray())
        names << w.toObject().value(QStringLiteral("name")).toString();
    return names;
}

QStringList ProgramUnderTest::messages()
{
    QStringList texts;
    const QJsonObject reply = send({{QStringLiteral("cmd"), QStringLiteral("messages")}});
    for (const auto& m : reply.value(QStringLiteral("messages")).toArray())
        texts << m.toObject().value(QStringLiteral("text")).toString();
    return texts;
}

void ProgramUnderTest::answer(const QString& button)
{
    send({{QStringLiteral("cmd"), QStringLiteral("answer")}, {QStringLiteral("button"), button}});
}

void ProgramUnderTest::setClock(const QString& isoMoment)
{
    send({{QStringLiteral("cmd"), QStringLiteral("clock")}, {QStringLiteral("at"), isoMoment}});
}

// Opens one of two sources: the server when its options are given, otherwise the SQLite file. A
// connection that cannot be opened ends the test program.
IndependentReader::IndependentReader(const QString& file, const QString& server)
{
    if (!server.isEmpty()) {
        // The name is fixed, so only one server reader may exist at a time. A second would replace
        // the connection of the first.
        m_serverConnection = QStringLiteral("e2e-reader");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_serverConnection);
        db.setConnectOptions(server);
        if (!db.open())
            qFatal("cannot reach %s: %s", qPrintable(server), qPrintable(db.lastError().text()));
        return;
    }
    // Read-only access means that the check cannot alter what it checks, and that a missing file
    // is an error.
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        qFatal("cannot read %s", qPrintable(file));
    // The program may be writing at the same moment, so a locked file is waited for up to 5
    // seconds.
    sqlite3_busy_timeout(m_db, 5000);
}

IndependentReader::~IndependentReader()
{
    if (!m_serverConnection.isEmpty()) {
        // The handle is a temporary that is gone after this statement, so none is left when the
        // connection is removed. The false keeps Qt from opening the connection just to close it.
        QSqlDatabase::database(m_serverConnection, false).close();
        QSqlDatabase::removeDatabase(m_serverConnection);
    }
    sqlite3_close(m_db);
}

// Returns all rows in memory from either source. Values are bound as text in both, so in SQLite a
// number compares properly with a numeric column but never equals a bare expression such as
// count(*).
QList<QVariantList> IndependentReader::rows(const QString& sql, const QVariantList& values)
{
    if (!m_serverConnection.isEmpty()) {
        QSqlQuery q(QSqlDatabase::database(m_serverConnection, false));
        q.setForwardOnly(true);
        // Only the server path passes the statement through Dialect::forServer; the SQLite path
        // below runs it as written.
        if (!q.prepare(store::Dialect::forServer(sql)))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        for (const QVariant& value : values)
            q.addBindValue(value.toString());
        if (!q.exec())
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        QList<QVariantList> result;
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c);
            result << row;
        }
        return result;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(m_db));
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray text = values[i].toString().toUtf8();
        // SQLite numbers its parameters from 1, hence i + 1. The bytes are copied by SQLite
        // because text is destroyed at the end of each turn.
        sqlite3_bind_text(stmt, i + 1, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    QList<QVariantList> result;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // SQLite stores a type with each value and not just with the column, so one column can
            // give a number in one row and text in the next. Values of other kinds are returned as
            // text.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                row << QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, c)));
                break;
            case SQLITE_FLOAT:
                row << QVariant(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_NULL:
                row << QVariant();
                break;
            default:
                row << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            }
        }
        result << row;
    }
    sqlite3_finalize(stmt);
    return result;
}

// First column of the first row. A null QVariant means that there was no row or that the value was
// NULL.
QVariant IndependentReader::scalar(const QString& sql, const QVariantList& values)
{
    const auto all = rows(sql, values);
    return all.isEmpty() ? QVariant() : all.first().value(0);
}

// A table name cannot be bound as a value, so it is put into the statement, in quotes that keep
// its capitals. A table that does not exist ends the test program in rows().
int IndependentReader::count(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
}
