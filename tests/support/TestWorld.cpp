/*
 * Builds and takes down the surroundings of one test: folder, settings, clock, session, message
 * handler and a new hotel, kept in an SQLite file or in a schema on a PostgreSQL server. Much of
 * this is process-wide state, so two worlds alive at once would overwrite each other's. The SQL
 * helpers go round the program's own store: each call opens a short-lived connection, and a
 * statement that fails in rows, exec or execEach ends the process through qFatal. On a server,
 * exec also rewrites the SQLite trigger statements the tests use.
 */
#include "TestWorld.h"

#include "common/Application.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "security/Security.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "tools/NewHotel.h"

#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// A connection that lives as long as this object: to the server when a connection string is given,
// otherwise to the SQLite file. The counter gives each one its own name, because Qt would replace
// an open connection registered under the same name.
class ScopedReader {
public:
    ScopedReader(const QString& file, const QString& server)
        : m_name(QStringLiteral("testworld-reader-%1").arg(++counter))
    {
        if (!server.isEmpty()) {
            try {
                store::openServerDatabase(m_name, server);
            } catch (const store::StoreError& e) {
                qFatal("cannot reach %s: %s", qPrintable(server), qPrintable(e.cause()));
            }
            return;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(file));
    }
    // Qt wants no query or handle on a connection still alive when it is removed. Callers
    // therefore declare their QSqlQuery and QSqlDatabase after the ScopedReader, so that they are
    // destroyed before it.
    ~ScopedReader() { QSqlDatabase::removeDatabase(m_name); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    static inline int counter = 0;
    QString m_name;
};

// Turns a StoreError into qFatal, so a mistake in a test's own SQL stops the run at the statement
// instead of showing up later as a wrong result.
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    try {
        store::runPrepared(q, sql, values, db.databaseName());
    } catch (const store::StoreError& e) {
        qFatal("%s: %s", qPrintable(sql), qPrintable(e.cause()));
    }
    return q;
}

} // namespace

TestWorld::TestWorld()
{
    Application::setIdentity();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Security::useMinimumCostForTests();
    ProgramFolder::setPath(m_dir.path());
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_dir.filePath(QStringLiteral("settings")));
    QSettings().clear();
    Clock::set(QDateTime(QDate(2009, 7, 15), QTime(10, 0, 0)));
    // Comes after ProgramFolder::setPath, since it writes to that folder's settings file, and
    // before the hotel is created, so that the server is already named there.
    if (onServer())
        makeServerSchema();
    const QString error =
        NewHotel::create(m_dir.path(), {AdminUser, Security::EncodePassword(AdminPassword)});
    if (!error.isEmpty())
        qFatal("new hotel: %s", qPrintable(error));
    Session::CurrentUserName = AdminUser;
    Session::CurrentAccessType = Session::Administrator;
    // The box is recorded before it is answered, and each queued answer serves one box, in the
    // order queued. The handler captures this, so the destructor has to unset it.
    Messages::setHandler([this](const Messages::Message& message) {
        messages.append(message);
        if (!m_answers.empty()) {
            const auto answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        if (message.buttons & QMessageBox::Yes)
            return QMessageBox::Yes;
        return QMessageBox::Ok;
    });
}

TestWorld::~TestWorld()
{
    // Close every window the test left open before the store goes away.
    // Menus of a main window are top-level widgets too and die with it: guard each one.
    // Pop-up lists belong to what shows them (a completer deletes its own list).
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() != Qt::Popup)
            windows.append(w);
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    // The store goes before the schema and the folder: a connection still using the tables would
    // make DROP SCHEMA wait, and m_dir removes its files only after this body has run.
    Database::CloseDatabase();
    if (!m_schema.isEmpty())
        dropServerSchema();
    Messages::setHandler({});
    Clock::set({});
    ProgramFolder::setPath({});
}

QString TestWorld::testServer()
{
    return qEnvironmentVariable("TESMAR_TEST_SERVER");
}

void TestWorld::makeServerSchema()
{
    static int made = 0;
    // The process id keeps test programs running side by side apart, the counter the worlds within
    // one: the first world of process 4120 gets w4120_1. Process ids come round again, hence the
    // DROP before the CREATE.
    m_schema = QStringLiteral("w%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    // m_server is still empty here, so exec connects with the plain testServer() string, which
    // does not depend on the new schema.
    exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_schema));
    exec(QStringLiteral("CREATE SCHEMA %1").arg(m_schema));
    // With this option, libpq starts each session with the schema as its search path, so
    // unqualified table names lead to this world's tables.
    m_server = testServer() + QStringLiteral(" options='-c search_path=%1'").arg(m_schema);
    QSettings settings(ProgramFolder::settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Database/Server"), m_server);
    settings.sync();
}

void TestWorld::dropServerSchema()
{
    // A connection a test left open must not hold the next test up for long.
    const QString schema = m_schema;
    m_schema.clear();
    m_server.clear();
    ScopedReader admin(QString(), testServer());
    QSqlQuery q(admin.db());
    // After five seconds of waiting for a lock the server gives up the DROP. The result is not
    // checked, so the test still ends normally.
    q.exec(QStringLiteral("SET lock_timeout = '5s'"));
    q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
}

QString TestWorld::folder() const
{
    return m_dir.path();
}

QString TestWorld::databaseFile() const
{
    return ProgramFolder::databaseFile();
}

void TestWorld::setNow(const QDateTime& moment)
{
    Clock::set(moment);
}

void TestWorld::signIn(const QString& userName, const QString& accessType)
{
    // Every action checks the account signed in against the file: a name that no account
    // carries yet gets one of the access type, as a login would have needed.
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM Password_Table WHERE UserName = ?"), {userName})
            .toInt() == 0)
        addAccount(userName, userName, AdminPassword, accessType);
    // An account that already exists keeps its stored access type; only the session takes the one
    // given here.
    Session::CurrentUserName = userName;
    Session::CurrentAccessType = accessType;
}

void TestWorld::addAccount(const QString& fullName, const QString& userName,
                           const QString& password, const QString& accessType)
{
    exec(QStringLiteral("INSERT INTO Password_Table VALUES (?, ?, ?, ?)"),
         {fullName, userName, Security::EncodePassword(password), accessType});
}

QStringList TestWorld::messageTexts() const
{
    QStringList texts;
    for (const auto& m : messages)
        texts << m.text;
    return texts;
}

// With no message shown yet, this is a default-made Message, not an error.
Messages::Message TestWorld::lastMessage() const
{
    return messages.isEmpty() ? Messages::Message{} : messages.last();
}

void TestWorld::answerNext(QMessageBox::StandardButton answer)
{
    m_answers.push_back(answer);
}

QList<QVariantList> TestWorld::rows(const QString& sql, const QVariantList& values) const
{
    QList<QVariantList> result;
    {
        // Without a server both strings are empty, and ScopedReader opens the file. The values are
        // copied into result before the connection closes at the end of the block.
        ScopedReader reader(databaseFile(), m_server.isEmpty() ? testServer() : m_server);
        QSqlQuery q = run(reader.db(), sql, values);
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            result << row;
        }
    }
    return result;
}

QVariant TestWorld::scalar(const QString& sql, const QVariantList& values) const
{
    const auto all = rows(sql, values);
    // No row gives an invalid QVariant, whose toInt() is 0, so a caller that must tell "no row"
    // from a stored 0 has to check isValid().
    return all.isEmpty() || all.first().isEmpty() ? QVariant() : all.first().first();
}

int TestWorld::count(const QString& table) const
{
    return scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
}

namespace {

// The tests make a write fail with the embedded engine's trigger
//     CREATE TRIGGER name BEFORE INSERT ON table [WHEN condition] BEGIN SELECT RAISE(ABORT, 'why');
//     END
// On a server the same trigger is a function and a trigger that raises the same text.
QStringList failingTriggerOnServer(const QString& sql)
{
    // The pattern has single spaces because simplified() has already folded line breaks and
    // indents. "CREATE TRIGGER no_add BEFORE INSERT ON Receipts BEGIN SELECT RAISE(ABORT, 'full');
    // END" gives no_add, BEFORE, INSERT, Receipts, an empty condition and full. A statement of
    // another shape is passed on unchanged.
    static const QRegularExpression trigger(
        QStringLiteral("^CREATE TRIGGER (\\w+) (BEFORE|AFTER) (.+?) ON (\\w+)(?: WHEN (.+?))? "
                       "BEGIN SELECT RAISE\\(ABORT, '([^']*)'\\); END$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = trigger.match(sql.simplified());
    if (!m.hasMatch())
        return {sql};
    // exec builds the same name, trigger plus "_fails", when it handles DROP TRIGGER; the two must
    // stay alike.
    const QString function = m.captured(1) + QStringLiteral("_fails");
    return {QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "RAISE EXCEPTION '%2'; END $$")
                .arg(function, m.captured(6)),
            QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW %5 EXECUTE FUNCTION %6()")
                .arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4),
                     m.captured(5).isEmpty() ? QString()
                                             : QStringLiteral("WHEN (%1)").arg(m.captured(5)),
                     function)};
}

} // namespace

void TestWorld::exec(const QString& sql, const QVariantList& values) const
{
    static const QRegularExpression dropTrigger(QStringLiteral("^\\s*DROP TRIGGER (\\w+)\\s*$"));
    // Only on a server; SQLite gets the DROP as written. The replaced function returns NEW, or OLD
    // for a DELETE, where NEW is null: a BEFORE trigger that returned null would silently skip the
    // row.
    if (const auto m = dropTrigger.match(sql); !m_server.isEmpty() && m.hasMatch()) {
        ScopedReader writer(databaseFile(), m_server);
        // Dropping the trigger would wait for the program's pinned view of the table; the
        // trigger is made harmless instead, which takes no lock on it.
        run(writer.db(),
            QStringLiteral("CREATE OR REPLACE FUNCTION %1_fails() RETURNS trigger LANGUAGE plpgsql "
                           "AS $$ BEGIN RETURN coalesce(NEW, OLD); END $$")
                .arg(m.captured(1)),
            {});
        return;
    }
    if (!m_server.isEmpty() && sql.trimmed().startsWith(QLatin1String("CREATE TRIGGER"))) {
        ScopedReader writer(databaseFile(), m_server);
        // The function has to exist before the trigger that names it, so the order of the list
        // matters.
        for (const QString& statement : failingTriggerOnServer(sql))
            run(writer.db(), statement, values);
        return;
    }
    ScopedReader writer(databaseFile(), m_server.isEmpty() ? testServer() : m_server);
    run(writer.db(), sql, values);
}

void TestWorld::execEach(const QString& sql, const QList<QVariantList>& rows) const
{
    ScopedReader writer(databaseFile(), m_server.isEmpty() ? testServer() : m_server);
    QSqlDatabase db = writer.db();
    // One transaction spares a commit for each row. A failing row ends the process in run before
    // the commit, so a partly filled table is never kept.
    db.transaction();
    for (const QVariantList& values : rows)
        run(db, sql, values);
    db.commit();
}
