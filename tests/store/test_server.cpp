#include "../support/TestWorld.h"

#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "security/Security.h"
#include "store/Action.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/StoreError.h"
#include "store/UserLog.h"
#include "tools/HotelLoad.h"
#include "tools/NewHotel.h"

#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// What only a hotel on a database server does: made and loaded by tesmar-newdb, and an
// action that loses the server on its way.
class ServerTest : public QObject {
    Q_OBJECT

    // A folder whose settings name an empty schema of the test server.
    static QString emptyServerFolder(const TestWorld& world, const QTemporaryDir& dir,
                                     const QString& schema)
    {
        world.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        world.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
        QSettings settings(QDir(dir.path()).filePath(QStringLiteral("Tesmar.ini")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("Database/Server"),
                          TestWorld::testServer() +
                              QStringLiteral(" options='-c search_path=%1'").arg(schema));
        return dir.path();
    }

    // Every row of every table of a hotel database, in row order, values as text.
    static QList<QStringList> contents(QSqlDatabase& db, const QString& table, bool server)
    {
        const Schema::Table* t = Schema::find(table);
        QStringList columns = t->columnNames();
        if (server)
            for (QString& c : columns)
                c = c.toLower();
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                   .arg(columns.join(u", "), server ? table.toLower() : table));
        QList<QStringList> rows;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < columns.size(); ++i)
                row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            rows << row;
        }
        return rows;
    }

private slots:
    void initTestCase() { QVERIFY2(TestWorld::onServer(), "these tests need TESMAR_TEST_SERVER"); }

    void newHotelOnAServerThatHoldsOneIsRefused()
    {
        TestWorld world;
        QCOMPARE(world.count(QStringLiteral("SingleRoom_Table")), 40);
        const int accounts = world.count(QStringLiteral("Password_Table"));
        const QString error =
            NewHotel::create(world.folder(), {QStringLiteral("other"),
                                              Security::EncodePassword(QStringLiteral("pw"))});
        QVERIFY2(error.contains(QStringLiteral("already holds a hotel")), qPrintable(error));
        QCOMPARE(world.count(QStringLiteral("Password_Table")), accounts);
        QCOMPARE(world.count(QStringLiteral("SingleRoom_Table")), 40);
    }

    void settingWithAPasswordIsRefused()
    {
        TestWorld world;
        QSettings(ProgramFolder::settingsFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Database/Server"),
                      world.server() + QStringLiteral(" password=secret"));
        try {
            Database::OpenDatabase();
            QFAIL("a password in the settings was taken");
        } catch (const store::StoreError& error) {
            QVERIFY2(error.cause().contains(QStringLiteral("password file")),
                     qPrintable(error.cause()));
            QVERIFY(!error.message().contains(QStringLiteral("secret")));
        }
    }

    // A hotel of several years moves to a server whole: every table row for row, in order,
    // and the program then goes on numbering after the rows it brought along.
    void hotelFileMovesToAServerWhole()
    {
        TestWorld world;
        QTemporaryDir fileHotel;
        QCOMPARE(
            NewHotel::create(fileHotel.path(), {QStringLiteral("boss"),
                                                Security::EncodePassword(QStringLiteral("pw"))}),
            QString());
        const QString file = QDir(fileHotel.path()).filePath(QStringLiteral("Database/Tesmar.mdb"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Rows left by years of use: removed rows between kept ones, numbers stored as
            // numbers and as texts, empty values and NULLs, quotes and letters beyond ASCII.
            QVERIFY(q.exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
                "INSERT INTO Payment_log (GuestID, Name, Room_Type, Advance, payment, Payment_Date) "
                "SELECT 'GuID' || i, 'Gäst O''Neil ' || i, CASE WHEN i % 3 = 0 THEN 'Single Room' END, "
                "CASE WHEN i % 2 = 0 THEN i * 10 ELSE (i || '.25') END, '', '2009-07-15' FROM n")));
            QVERIFY(q.exec(QStringLiteral("DELETE FROM Payment_log WHERE rowid % 7 = 0")));
            QVERIFY(q.exec(QStringLiteral("DELETE FROM SingleRoom_Table WHERE RoomNo = '105'")));
            QVERIFY(q.exec(
                QStringLiteral("INSERT INTO Bookings (RoomType, Arrival, Departure, Status) "
                               "VALUES ('Single Room', '2009-08-01', '2009-08-03', 'Booked')")));
            QVERIFY(q.exec(QStringLiteral("UPDATE Rate_Table SET SingleRoom = 1750.5")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));

        QTemporaryDir desks;
        const QString folder = emptyServerFolder(world, desks, QStringLiteral("moved_hotel"));
        const HotelLoad::Outcome loaded = HotelLoad::loadIntoServer(file, folder);
        QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
        QVERIFY(loaded.notes.contains(QStringLiteral("Payment_log: 600 rows")));

        const store::Location server = store::hotelLocation(folder);
        {
            QSqlDatabase source =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("src"));
            source.setDatabaseName(file);
            QVERIFY(source.open());
            QSqlDatabase target = store::openServerDatabase(QStringLiteral("dst"), server.server);
            QCOMPARE(Schema::firstMismatch(target, store::Engine::PostgreSQL), QString());
            for (const Schema::Table& table : Schema::tables())
                QCOMPARE(contents(target, table.name, true), contents(source, table.name, false));
            QSqlQuery booking(target);
            QVERIFY(booking.exec(QStringLiteral("SELECT BookingID, Status FROM Bookings")) &&
                    booking.next());
            QCOMPARE(booking.value(1).toString(), QStringLiteral("Booked"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("src"));
        QSqlDatabase::removeDatabase(QStringLiteral("dst"));

        // The loaded hotel is in use: new rows come after the loaded ones.
        ProgramFolder::setPath(folder);
        // Its own Administrator works there; every action reads the account from the hotel.
        Session::CurrentUserName = QStringLiteral("boss");
        Session::CurrentAccessType = Session::Administrator;
        const store::ActionResult used = store::runAction([] {
            UserLog::append(QStringLiteral("Log In"));
            Database::cnHotel->execute(QStringLiteral(
                "INSERT INTO Payment_log (GuestID, Advance) VALUES ('GuID-new', '5')"));
            return store::ActionResult{};
        });
        QVERIFY2(used.done(), qPrintable(used.message));
        QCOMPARE(
            store::numberNow(QStringLiteral("SELECT count(*) FROM Payment_log WHERE rowid > 699")),
            qint64(1));
        Database::CloseDatabase();

        // A second load finds the hotel there and leaves it alone.
        const HotelLoad::Outcome again = HotelLoad::loadIntoServer(file, folder);
        QVERIFY2(again.error.contains(QStringLiteral("already holds a hotel")),
                 qPrintable(again.error));
        ProgramFolder::setPath(world.folder());
        QCOMPARE(
            world.scalar(QStringLiteral("SELECT count(*) FROM moved_hotel.Payment_log")).toInt(),
            601);
        world.exec(QStringLiteral("DROP SCHEMA moved_hotel CASCADE"));
    }

    void loadRefusesWhatIsNotAHotelAndLeavesTheServerEmpty()
    {
        TestWorld world;
        QTemporaryDir dir;
        const QString bogus = QDir(dir.path()).filePath(QStringLiteral("other.db"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bogus"));
            db.setDatabaseName(bogus);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Password_Table (x)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bogus"));
        QTemporaryDir desks;
        const QString folder = emptyServerFolder(world, desks, QStringLiteral("not_loaded"));
        const HotelLoad::Outcome outcome = HotelLoad::loadIntoServer(bogus, folder);
        QVERIFY2(outcome.error.contains(QStringLiteral("not a hotel database")),
                 qPrintable(outcome.error));
        QCOMPARE(world
                     .scalar(QStringLiteral(
                         "SELECT count(*) FROM pg_tables WHERE schemaname = 'not_loaded'"))
                     .toInt(),
                 0);
        world.exec(QStringLiteral("DROP SCHEMA not_loaded CASCADE"));
    }

    // Every screen opens a new view; the desk keeps the server connections of closed views
    // for the next ones. A view on a kept connection still shows what other desks committed
    // meanwhile, and a kept connection the server dropped is replaced without a word.
    void keptConnectionsShowTheLatestAndAreReplacedWhenDropped()
    {
        TestWorld world;
        const auto readerProcess = [] {
            QSqlQuery q =
                Database::cnHotel->selectPinned(QStringLiteral("SELECT pg_backend_pid()"));
            return q.next() ? q.value(0).toLongLong() : 0;
        };
        Database::OpenDatabase();
        const qint64 first = readerProcess();
        Database::OpenDatabase(); // the first view's connection is now idle
        world.exec(QStringLiteral("INSERT INTO userlog_Table (UserName) VALUES ('other desk')"));
        Database::OpenDatabase();
        QCOMPARE(readerProcess(), first);
        QCOMPARE(Database::rsUserLog->recordCount(), 1);

        Database::OpenDatabase(); // idle again
        world.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {first});
        world.exec(QStringLiteral("INSERT INTO userlog_Table (UserName) VALUES ('again')"));
        Database::OpenDatabase();
        QVERIFY(readerProcess() != first);
        QCOMPARE(Database::rsUserLog->recordCount(), 2);
    }

    // The server goes away in the middle of an action (here: its connection is cut): the
    // desk is told so plainly, nothing of the action stays, and the next action works.
    void lostServerMidActionLeavesNothingHalfWritten()
    {
        TestWorld world;
        Database::OpenDatabase();
        const store::ActionResult lost = store::runAction([&world] {
            UserLog::append(QStringLiteral("Check Out"));
            const qint64 backend = store::numberNow(QStringLiteral("SELECT pg_backend_pid()"));
            world.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {backend});
            UserLog::append(QStringLiteral("Add Guest Record"));
            return store::ActionResult{};
        });
        QCOMPARE(lost.outcome, store::ActionResult::Outcome::StoreFailed);
        QVERIFY2(lost.message.contains(QStringLiteral("cannot be reached")),
                 qPrintable(lost.message));
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 0);

        QVERIFY(store::runAction([] {
                    UserLog::append(QStringLiteral("Log In"));
                    return store::ActionResult{};
                }).done());
        QCOMPARE(world.rows(QStringLiteral("SELECT Activity FROM userlog_Table")),
                 (QList<QVariantList>{{QStringLiteral("Log In")}}));
    }
};

QTEST_MAIN(ServerTest)
#include "test_server.moc"
