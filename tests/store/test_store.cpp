/*
 * Checks the store layer against a fresh hotel per test: which settings name a server, what
 * snapshots see, how edits, searches and actions reach the database, and how opening copes with
 * older or damaged files. OpenDatabase fills global snapshots such as rsCheckIn1 and the
 * connection cnHotel; the tests edit through these and read the result back through the TestWorld,
 * which sees the database from outside. Since those globals are replaced at each opening, a test
 * that needs an earlier view copies the pointer first. Changes that must succeed or fail as a
 * whole go through store::runAction, whose result tells done, refused and failed apart. Tests
 * about the embedded file's write-ahead log skip themselves on a server.
 */
#include "../support/TestWorld.h"

#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "store/Action.h"
#include "store/Columns.h"
#include "store/Database.h"
#include "store/Location.h"
#include "store/Schema.h"
#include "store/StoreError.h"
#include "store/UserLog.h"

#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace Database;

// Runs `work` as one action that writes and is done unless the store fails.
template <typename Work>
store::ActionResult asAction(Work work)
{
    // A failure inside the work comes back as the result's outcome and message, so callers check
    // done() and need no try block.
    return store::runAction([&] {
        work();
        // A result left at its defaults counts as done; a throw from the work skips this line, so
        // it cannot be reported as a success.
        return store::ActionResult{};
    });
}

// Qt Test runs each private slot as a test, except that a slot ending in _data only supplies rows
// to the slot of the same name. Each test that touches the store makes its own TestWorld before
// opening, so no rows carry over from one to the next.
class StoreTest : public QObject {
    Q_OBJECT

private slots:
    // What the settings may name as the database server, and what they may not.
    void serverSettingIsAConnectionStringWithoutPassword_data()
    {
        // The rows below stream their values in the order in which the columns are added, and
        // QFETCH looks them up by these names.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("problem");
        QTest::newRow("service name") << "tesmar"
                                      << "service=tesmar"
                                      << "";
        // Blanks around the text are cut off, while the parts inside are passed on unchanged.
        QTest::newRow("connection string")
            << " host=desk1.example dbname=hotel sslmode=verify-full "
            << "host=desk1.example dbname=hotel sslmode=verify-full"
            << "";
        // The key is recognised in any mix of case and with blanks around the equals sign; a plain
        // search for "password=" would let this one through.
        QTest::newRow("password") << "host=h passWord = x"
                                  << ""
                                  << "password file";
        QTest::newRow("URI") << "postgresql://u:x@h/db"
                             << ""
                             << "not as a URI";
        QTest::newRow("semicolon") << "host=h;password=x"
                                   << ""
                                   << "';'";
        // Two words without an equals sign are neither a service name nor a connection string, so
        // they must not be turned into "service=my hotel".
        QTest::newRow("not a name") << "my hotel"
                                    << ""
                                    << "not a service name";
        QTest::newRow("empty") << "  "
                               << ""
                               << "empty";
    }
    void serverSettingIsAConnectionStringWithoutPassword()
    {
        QFETCH(QString, setting);
        QFETCH(QString, connection);
        QFETCH(QString, problem);
        const store::ServerSetting read = store::readServerSetting(setting);
        QCOMPARE(read.connection, connection);
        // Every text contains the empty text, so a plain contains() would pass even if a problem
        // were reported where none is expected.
        QVERIFY2(problem.isEmpty() ? read.problem.isEmpty() : read.problem.contains(problem),
                 qPrintable(read.problem));
    }

    void snapshotsSeeRowsOfTheirMomentOnly()
    {
        TestWorld world;
        OpenDatabase();
        // Copying the shared pointer keeps this snapshot alive when the second OpenDatabase
        // replaces the global one.
        auto earlierCheckIn2 = rsCheckIn2;
        QCOMPARE(earlierCheckIn2->recordCount(), 0);
        auto openBeforeWrite = rsCheckIn3; // opened, never read before the write
        // addNew starts a row that only update() writes; until then the values are held by the
        // recordset. Fields can be set by position or by name.
        rsCheckIn1->addNew();
        rsCheckIn1->setValue(1, QStringLiteral("GuID7-100-2009"));
        rsCheckIn1->setValue(QStringLiteral("Name"), QStringLiteral("Ann"));
        rsCheckIn1->update();
        // After update() the recordset stands on the row it has just added.
        QCOMPARE(rsCheckIn1->text(QStringLiteral("GuID")), QStringLiteral("GuID7-100-2009"));
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1); // in the file at once
        // This is its first read, and it comes after the write, yet it shows no row: the moment
        // that counts is the opening, as long as the event loop has not run in between.
        QCOMPARE(openBeforeWrite->recordCount(), 0);
        QCOMPARE(earlierCheckIn2->recordCount(), 0);

        OpenDatabase();
        // Pointers to the globals are used so that the loop reads the snapshots that the second
        // opening has put there.
        for (auto* rs : {&rsCheckIn2, &rsCheckIn3, &rsCheckIn4}) {
            QCOMPARE((*rs)->recordCount(), 1);
            QCOMPARE((*rs)->text(2), QStringLiteral("Ann"));
        }
        // A requery moves an old snapshot on to the present without opening the whole store again.
        openBeforeWrite->requery();
        QCOMPARE(openBeforeWrite->recordCount(), 1);
    }

    void reopeningLeavesOneLiveSetAndEarlierWalksFinish()
    {
        TestWorld world;
        OpenDatabase();
        // Weak pointers watch the first set without keeping it alive; shared ones would themselves
        // hold up the release tested below.
        std::weak_ptr<store::Connection> firstConnection = cnHotel;
        std::weak_ptr<store::Recordset> firstRate = rsRate;
        auto walking = rsSingleRoom;
        int seen = 0;
        walking->moveFirst();
        while (!walking->eof()) {
            // The store is reopened in mid-walk, after three rows are counted. The walk must still
            // reach 40, neither starting over nor jumping to the new set.
            if (seen == 3)
                OpenDatabase();
            ++seen;
            walking->moveNext();
        }
        QCOMPARE(seen, 40);
        // Nobody but the global held the first rate snapshot, so replacing the global was enough
        // to free it.
        QVERIFY(firstRate.expired());
        QVERIFY(!firstConnection.expired()); // kept alive by the snapshot still held
        // This was the last holder of anything from the first opening, so its connection must go
        // with it.
        walking.reset();
        QVERIFY(firstConnection.expired());
        OpenDatabase();
        // A use count of 1 means that the global alone holds the snapshot. A higher one would
        // point to a hidden owner that keeps old views alive after the next opening.
        for (const auto& slot : snapshotSlots())
            QCOMPARE(slot.snapshot->use_count(), 1L);
    }

    void emptySnapshotAndEdits()
    {
        TestWorld world;
        OpenDatabase();
        // A reference does not share ownership, so the store must not be reopened while log or
        // rooms is in use.
        auto& log = *rsPayrollLog;
        QVERIFY(log.eof());
        // Moving about in an empty set must neither throw nor leave the end position.
        log.moveFirst();
        log.moveLast();
        log.moveNext();
        QVERIFY(log.eof());
        QCOMPARE(log.recordCount(), 0);
        QVERIFY(!log.find(QStringLiteral("EmpID"), QStringLiteral("E")));

        auto& rooms = *rsDoubleRoom;
        rooms.moveFirst();
        QVERIFY(rooms.find(QStringLiteral("RoomNo"), QStringLiteral("312")));
        // The removed row keeps its place until the next move, so moveNext goes from 312 to 313.
        // If the delete itself stepped on, 313 would be passed over.
        rooms.deleteCurrent();
        rooms.moveNext();
        QCOMPARE(rooms.text(0), QStringLiteral("313"));
        QCOMPARE(
            world.scalar(QStringLiteral("SELECT count(*) FROM DoubleRoom_Table WHERE RoomNo='312'"))
                .toInt(),
            0);
        // Without addNew before it, setValue edits the current row, here 313, and update() writes
        // the change in its place.
        rooms.setValue(0, QStringLiteral("313A"));
        rooms.update();
        QCOMPARE(
            world
                .scalar(QStringLiteral("SELECT count(*) FROM DoubleRoom_Table WHERE RoomNo='313A'"))
                .toInt(),
            1);
        // One of 40 rooms was removed and another only renamed, which leaves 39 in the snapshot
        // too.
        QCOMPARE(rooms.recordCount(), 39);
    }

    void findMatchesLiterally_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quote") << "O'B"
                               << "O'Brien";
        QTest::newRow("percent") << "50%"
                                 << "50% Off";
        QTest::newRow("underscore") << "a_b"
                                    << "a_b";
        QTest::newRow("brackets") << "[x"
                                  << "[x] Smith";
        QTest::newRow("case ignored") << "o'b"
                                      << "O'Brien";
        // As a wildcard this would match Ann, the first row. Taken as a plain character it begins
        // none of the names, since in "50% Off" it stands third.
        QTest::newRow("no wildcard") << "%"
                                     << "";
        // Same idea as above: "a_b" holds the character, but not at its beginning, so nothing may
        // be found.
        QTest::newRow("no single-char wildcard") << "_"
                                                 << "";
    }
    void findMatchesLiterally()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, expected);
        TestWorld world;
        for (const char* name : {"Ann", "O'Brien", "50% Off", "axb", "a_b", "[x] Smith"})
            world.exec(QStringLiteral("INSERT INTO CheckIn_Table (GuID, Name) VALUES ('g', ?)"),
                       {QString::fromUtf8(name)});
        world.exec(QStringLiteral("UPDATE CheckIn_Table SET Name = 'Ann' WHERE Name = 'axb'"));
        OpenDatabase();
        rsCheckIn3->moveFirst();
        const bool found = rsCheckIn3->find(QStringLiteral("Name"), prefix);
        // An empty expectation stands for "no row found", so one column serves both kinds of case.
        QCOMPARE(found, !expected.isEmpty());
        if (found)
            QCOMPARE(rsCheckIn3->text(2), expected);
        // A search without a match ends at eof, whereas a match leaves the set on the row found;
        // callers can rely on either sign.
        QCOMPARE(rsCheckIn3->eof(), !found);
    }

    void findStepsOnFromBookmark()
    {
        TestWorld world;
        for (const char* name : {"Jo", "Major", "John", "Joseph"})
            world.exec(QStringLiteral("INSERT INTO PresentEmp_Table (EmpID, Name) VALUES ('e', ?)"),
                       {QString::fromUtf8(name)});
        OpenDatabase();
        auto& rs = *rsEmployee3;
        QStringList found;
        rs.moveFirst();
        int start = -1;
        // The first call skips no row, so the one it stands on counts. Later calls pass the last
        // match's bookmark and skip 1; with 0 they would find that same row again without end. The
        // walk goes Jo, John, Joseph and passes Major, which has "jo" only in its middle.
        while (rs.find(QStringLiteral("Name"), QStringLiteral("jo"), start < 0 ? 0 : 1, start)) {
            found << rs.text(1);
            start = rs.bookmark();
        }
        QCOMPARE(found, (QStringList{"Jo", "John", "Joseph"}));
    }

    void staleRowIsNeverMistakenForANewOne()
    {
        TestWorld world;
        OpenDatabase();
        auto& rooms = *rsDeluxeSuite;
        rooms.moveLast();
        QCOMPARE(rooms.text(0), QStringLiteral("610"));
        // Another screen frees 610's place and a new row takes its row id.
        world.exec(QStringLiteral("DELETE FROM DeluxeSuite_Table WHERE RoomNo = '610'"));
        // SQLite normally numbers a new row one past the largest rowid, so once the last row is
        // gone its number is given out again.
        world.exec(QStringLiteral("INSERT INTO DeluxeSuite_Table VALUES ('699')"));
        QCOMPARE(world.scalar(
                     QStringLiteral("SELECT rowid FROM DeluxeSuite_Table WHERE RoomNo = '699'")),
                 world.scalar(QStringLiteral("SELECT max(rowid) FROM DeluxeSuite_Table")));
        // A delete that went by the row id alone would remove room 699, which this snapshot has
        // never seen.
        QVERIFY_THROWS_EXCEPTION(store::StoreError, rooms.deleteCurrent());
        rooms.setValue(0, QStringLiteral("611"));
        // Likewise an update by row id alone would rename 699 to 611.
        QVERIFY_THROWS_EXCEPTION(store::StoreError, rooms.update());
        rooms.moveFirst(); // the failed edit is dropped, not written again
        QCOMPARE(world
                     .scalar(QStringLiteral(
                         "SELECT count(*) FROM DeluxeSuite_Table WHERE RoomNo = '699'"))
                     .toInt(),
                 1);
        // There are still ten rooms: 610 was taken out and 699 came in, and neither refused edit
        // changed that.
        QCOMPARE(world.count(QStringLiteral("DeluxeSuite_Table")), 10);

        // Rows the snapshot still sees as they are can be changed and removed.
        rooms.moveFirst();
        rooms.setValue(0, QStringLiteral("601A"));
        rooms.update();
        // The delete has to accept the row as this snapshot has just written it; measured against
        // the 601 read at first, its own change would look like someone else's.
        rooms.deleteCurrent();
        QCOMPARE(world.count(QStringLiteral("DeluxeSuite_Table")), 9);
    }

    void writeAheadLogStaysSmallOverADay()
    {
        TestWorld world;
        if (TestWorld::onServer())
            QSKIP("the write-ahead log is the embedded file's own");
        // Each round replaces all snapshots and commits one small write, so a view left open by
        // any round would keep the log from being reused.
        for (int action = 0; action < 120; ++action) {
            OpenDatabase(); // every screen's load
            QVERIFY(asAction([] { UserLog::append(QStringLiteral("Check Out")); }).done());
        }
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 120);
        // Made only after the loop, because QFileInfo remembers what it first learns about a file.
        const QFileInfo log(ProgramFolder::databaseFile() + QStringLiteral("-wal"));
        // The log may be gone altogether, as SQLite can remove it when the last connection closes.
        // Otherwise 120 actions must stay under 163,840 bytes.
        QVERIFY2(!log.exists() || log.size() < 160 * 1024, qPrintable(QString::number(log.size())));
    }

    // Another copy of the program that keeps its view over lunch holds the log back; once it
    // lets go, the log is written back and cut down again, though this copy never closes.
    void writeAheadLogShrinksOnceAHeldViewIsReleased()
    {
        TestWorld world;
        if (TestWorld::onServer())
            QSKIP("the write-ahead log is the embedded file's own");
        // The ticker may already hold rows, so the final check counts from here.
        const int news = world.count(QStringLiteral("Ticker"));
        const QString other = QStringLiteral("other-copy");
        {
            // The handle and the query end with this block, but the connection stays open under
            // its name, and so does its transaction.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
            db.setDatabaseName(ProgramFolder::databaseFile());
            QVERIFY(db.open());
            QSqlQuery view(db);
            QVERIFY(view.exec(QStringLiteral("BEGIN")));
            // A plain BEGIN takes no view yet in SQLite; the first read does. Without this SELECT
            // nothing would hold the log back.
            QVERIFY(view.exec(QStringLiteral("SELECT count(*) FROM Ticker")) && view.next());
        }
        const QFileInfo log(ProgramFolder::databaseFile() + QStringLiteral("-wal"));
        for (int action = 0; action < 8; ++action) {
            OpenDatabase();
            QVERIFY(
                store::runAction([] {
                    // The statement goes through readNow although it writes. It adds 200 rows of
                    // 4,000 hex digits each, about 800,000 bytes per action and 6,400,000 over the
                    // eight.
                    store::readNow(QStringLiteral(
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                        "i < 200) INSERT INTO Ticker SELECT 'News', hex(randomblob(2000)) FROM n"));
                    return store::ActionResult{};
                }).done());
        }
        // The new text alone is more than the 6,291,456 bytes asked for here, so a smaller log
        // would mean that the held view did not hold it back. A new QFileInfo is made for each
        // reading, since the one above keeps its first answer.
        QVERIFY2(QFileInfo(log.filePath()).size() > 6 * 1024 * 1024,
                 qPrintable(QString::number(QFileInfo(log.filePath()).size())));

        // The other copy ends its view but keeps running.
        QSqlDatabase::database(other).rollback();
        // The log does not shrink by the rollback alone; this copy's next opening and action are
        // what get it written back and cut down.
        OpenDatabase();
        QVERIFY(asAction([] { UserLog::append(QStringLiteral("Check Out")); }).done());
        QVERIFY2(QFileInfo(log.filePath()).size() <= 4 * 1024 * 1024,
                 qPrintable(QString::number(QFileInfo(log.filePath()).size())));
        // Eight actions of 200 rows make 1600, so cutting the log down has lost none of them.
        QCOMPARE(world.count(QStringLiteral("Ticker")), news + 1600);
        // The temporary handle is gone at the end of this statement; removing a connection while a
        // handle to it exists draws a warning from Qt.
        QSqlDatabase::database(other).close();
        QSqlDatabase::removeDatabase(other);
    }

    // A copy of the program sitting idle (its store opened and read as its main window reads it,
    // then waiting for input) holds no view: while another copy files a thousand payments the log
    // is written back and starts over, and a checkpoint from outside finds no reader in its way.
    // A snapshot first read after the wait reads the file as it is then, its own rows once.
    void idleCopyLetsTheLogBeWrittenBack()
    {
        TestWorld world;
        if (TestWorld::onServer())
            QSKIP("the write-ahead log is the embedded file's own");
        OpenDatabase();
        // Any count will do here: the point is to make the snapshot read, as the main window does.
        QVERIFY(rsTicker->recordCount() >= 0);
        QCOMPARE(rsCheckIn1->recordCount(), 0);
        // This one is written to but not read before the wait, so it has not yet taken in any rows
        // of its own.
        auto unread = rsPaymentLog;
        unread->addNew();
        unread->setValue(QStringLiteral("GuestID"), QStringLiteral("GuID7-1-2009"));
        unread->update();
        // Views taken by the reads above must be let go in this turn of the event loop; otherwise
        // the thousand payments below would pile up in the log.
        QCoreApplication::processEvents(); // waiting for input

        const QString file = ProgramFolder::databaseFile();
        // Opens the file under a connection name of its own, as a second program would. The handle
        // is returned even if opening fails, so callers check isOpen() first.
        const auto outside = [&file](const QString& name, const QStringList& pragmas) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            // A blocked statement gives up after 200 milliseconds, so a reader in the way shows as
            // a failure rather than a long wait.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
            db.setDatabaseName(file);
            // These settings belong to a connection and not to the file, so each outside copy has
            // to set its own.
            if (db.open())
                for (const QString& pragma : pragmas)
                    QSqlQuery(db).exec(pragma);
            return db;
        };
        const QString paying = QStringLiteral("paying-copy");
        {
            // The other copy files as the program does, one payment per transaction.
            QSqlDatabase db =
                outside(paying, {QStringLiteral("PRAGMA synchronous=NORMAL"),
                                 QStringLiteral("PRAGMA journal_size_limit=4194304")});
            QVERIFY(db.isOpen());
            QSqlQuery pay(db);
            QVERIFY(pay.prepare(QStringLiteral(
                "INSERT INTO Payment_log (GuestID, Name, Payment_Type, payment, Payment_Date, "
                "User_Name) VALUES (?, 'Payer', 'Cash', '100', '2009-07-15', 'admin')")));
            // No transaction is begun, so each exec commits by itself. The guest numbers run from
            // 2 to 1001 and stay clear of the 1 used above.
            for (int payment = 0; payment < 1000; ++payment) {
                pay.addBindValue(QStringLiteral("GuID7-%1-2009").arg(payment + 2));
                QVERIFY2(pay.exec(), qPrintable(pay.lastError().text()));
            }
        }
        QSqlDatabase::removeDatabase(paying);
        // Measured after the paying copy has gone, while this copy still has the store open.
        const qint64 logSize = QFileInfo(file + QStringLiteral("-wal")).size();
        QVERIFY2(logSize <= 4 * 1024 * 1024, qPrintable(QString::number(logSize)));

        // The 1000 payments and its own one make 1001. Counting the added row both from memory and
        // from the file would give 1002.
        QCOMPARE(unread->recordCount(), 1001); // the file as it is now, the row added once
        // That count took a view again; it has to be released before the checkpoint below.
        QCoreApplication::processEvents();
        const QString checking = QStringLiteral("checking-copy");
        {
            QSqlDatabase db = outside(checking, {});
            QVERIFY(db.isOpen());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && q.next());
            QCOMPARE(q.value(0).toInt(), 0); // not kept busy by a reader
            // The TRUNCATE form cuts the log to zero bytes once everything is written back, which
            // a remaining reader would have prevented.
            QCOMPARE(QFileInfo(file + QStringLiteral("-wal")).size(), 0);
        }
        QSqlDatabase::removeDatabase(checking);
    }

    // Rows read or written by position use these enumerations; each must follow its table.
    void columnEnumerationsFollowTheTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        using namespace Columns;
        // The table's name also serves as the row's name, so a failure tells at once which
        // enumeration is off.
        const auto row = [](const char* table, int count, int position, const char* name) {
            QTest::newRow(table) << QString::fromLatin1(table) << count << position
                                 << QString::fromLatin1(name);
        };
        row("Password_Table", at(Password::Count), at(Password::AccessType), "AccessType");
        // Spelled out in full because UserLog is also the name that append is called through, and
        // the using directive above would leave the short form ambiguous.
        row("userlog_Table", at(Columns::UserLog::Count), at(Columns::UserLog::LogTime), "LogTime");
        row("Company_Table", at(Company::Count), at(Company::Website), "Website");
        row("Ticker", at(Ticker::Count), at(Ticker::MsgText), "msgText");
        row("Rate_Table", at(Rate::Count), at(Rate::SuiteRoom), "SuiteRoom");
        row("SingleRoom_Table", at(Room::Count), at(Room::RoomNo), "RoomNo");
        row("CheckIn_Table", at(CheckIn::Count), at(CheckIn::TOChk), "TOChk");
        row("CheckOut_Table", at(CheckOut::Count), at(CheckOut::PrevPayment), "PrevPayment");
        row("Reservation_Table", at(Reservation::Count), at(Reservation::ArrivalDate),
            "ArrivalDate");
        row("Payment_Table", at(Payment::Count), at(Payment::DateModified), "Date_Modified");
        row("Payment_log", at(PaymentLog::Count), at(PaymentLog::PaymentDate), "Payment_Date");
        row("Drinks", at(Drinks::Count), at(Drinks::DrinkCategory), "Drink_Category");
        row("Drink_price", at(DrinkPrice::Count), at(DrinkPrice::Price), "Price");
        row("PresentEmp_Table", at(PresentEmp::Count), at(PresentEmp::DOJ), "DOJ");
        row("DeletedEmp_Table", at(DeletedEmp::Count), at(DeletedEmp::DOJ), "DOJ");
        row("Payroll_Table", at(Payroll::Count), at(Payroll::NetPay), "NetPay");
        row("Payroll_log", at(PayrollLog::Count), at(PayrollLog::ResetDate), "ResetDate");
    }

    void columnEnumerationsFollowTheTables()
    {
        QFETCH(QString, table);
        QFETCH(int, count);
        QFETCH(int, position);
        QFETCH(QString, name);
        const Schema::Table* defined = Schema::find(table);
        // An unknown table gives a null pointer, which must be caught before the columns are read.
        QVERIFY(defined);
        // The count catches a column added to or dropped from one side only.
        QCOMPARE(int(defined->columns.size()), count);
        // The position catches a shift that leaves the count alone, such as a column moved from
        // behind this one to before it.
        QCOMPARE(defined->columns.at(size_t(position)).name, name);
    }

    void companyRowAndHotelName()
    {
        TestWorld world;
        // With a second company row present, the name must still come from the first.
        world.exec(QStringLiteral(
            "INSERT INTO Company_Table (HotelName, Address) VALUES ('Second', 'B')"));
        OpenDatabase();
        QCOMPARE(HotelName, QStringLiteral("Quorvel Tesmar Hotel"));
        // Without a WHERE clause both rows change, so the old name is nowhere left to be found.
        world.exec(QStringLiteral("UPDATE Company_Table SET HotelName = '', Address = NULL"));
        OpenDatabase();
        // The globals must be refilled at each opening; a name kept from the last one would show
        // here.
        QCOMPARE(HotelName, QString());
        QCOMPARE(HotelAddress, QString());
    }

    void transactionIsWholeOrAbsent()
    {
        TestWorld world;
        OpenDatabase();
        const int rooms = rsSingleRoom->recordCount();
        // A delete through a snapshot, a log entry and a plain statement share one transaction, so
        // the failure of the last must undo the two before it.
        const store::ActionResult failed = asAction([] {
            rsSingleRoom->moveFirst();
            rsSingleRoom->deleteCurrent();
            UserLog::append(QStringLiteral("Add Guest Record"));
            cnHotel->execute(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
        });
        QVERIFY(!failed.done());
        QVERIFY(failed.message.contains(QStringLiteral("NoSuchTable")));
        QCOMPARE(world.count(QStringLiteral("SingleRoom_Table")), 40);
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 0);
        QCOMPARE(rsSingleRoom->recordCount(), rooms); // the snapshot is back as it was

        // The failed action must not leave its transaction open, or this one could not be written.
        QVERIFY(asAction([] { UserLog::append(QStringLiteral("Log In")); }).done());
        const auto rows = world.rows(QStringLiteral("SELECT * FROM userlog_Table"));
        QCOMPARE(rows.size(), 1);
        // Only the activity is handed to append; the user, date, time and result in this row are
        // filled in for it.
        QCOMPARE(rows[0], (QVariantList{TestWorld::AdminUser, "Log In", "2009-07-15", "10:00:00",
                                        "Successful"}));
    }

    // A refusal leaves nothing written; inside the action, reads see what another
    // connection committed after the screen's snapshot was taken.
    void actionRereadsTheFileAndRefusesWhole()
    {
        TestWorld world;
        OpenDatabase();
        // The screen's snapshot is read with all 40 rooms before another connection takes one
        // away.
        QCOMPARE(rsSingleRoom->recordCount(), 40);
        world.exec(QStringLiteral("DELETE FROM SingleRoom_Table WHERE RoomNo = '101'"));

        const store::ActionResult refused = store::runAction([] {
            // The log entry comes before the check on purpose: the refusal then has something
            // written to take back.
            UserLog::append(QStringLiteral("Add Guest Record"));
            // A read from the snapshot would still find room 101; numberNow asks the database and
            // gets 0.
            const qint64 free = store::numberNow(
                QStringLiteral("SELECT count(*) FROM SingleRoom_Table WHERE RoomNo = ?"),
                {QStringLiteral("101")});
            if (free == 0)
                return store::ActionResult::refused(store::Refusal::Taken,
                                                    QStringLiteral("Room 101 is taken."),
                                                    QStringLiteral("cboRoomNo"));
            return store::ActionResult{};
        });
        QCOMPARE(refused.outcome, store::ActionResult::Outcome::Refused);
        QCOMPARE(refused.refusal, store::Refusal::Taken);
        // The refusal carries the name of the input at fault along with its text.
        QCOMPARE(refused.field, QStringLiteral("cboRoomNo"));
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 0);

        // A statement that cannot run is a failure of the store and must not look like a refusal,
        // which is an answer about the data.
        const store::ActionResult failed = store::runAction([] {
            store::readNow(QStringLiteral("SELECT * FROM NoSuchTable"));
            return store::ActionResult{};
        });
        QCOMPARE(failed.outcome, store::ActionResult::Outcome::StoreFailed);
        QVERIFY(failed.message.contains(QStringLiteral("NoSuchTable")));

        // The "now" reads work outside an action too. With 101 gone, the first room is 102.
        const auto row = store::firstRowNow(
            QStringLiteral("SELECT RoomNo FROM SingleRoom_Table ORDER BY rowid LIMIT 1"));
        QVERIFY(row);
        QCOMPARE(row->at(0).toString(), QStringLiteral("102"));
    }

    // Statements written as the embedded engine reads them give the same answer on a server.
    void statementsReadTheSameOnEitherEngine_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariantList>("expected");
        // With several arguments SQLite's max and min compare values within a row, while
        // PostgreSQL knows them only as aggregates.
        QTest::newRow("max and min of a row")
            << "SELECT max(3, 7), MIN(3, 7, 5)" << QVariantList{} << QVariantList{7, 3};
        // The comma that counts is the outer one: count(*) gives 40, so the results are max(40, 5)
        // and min(40, 99).
        QTest::newRow("aggregate inside, row outside")
            << "SELECT max(count(*), 5), min((SELECT count(*) FROM SingleRoom_Table), 99) "
               "FROM SingleRoom_Table"
            << QVariantList{} << QVariantList{40, 40};
        // With a single argument they are true aggregates on both engines and must be left as they
        // are.
        QTest::newRow("aggregates stay")
            << "SELECT max(length(RoomNo)), min(length(RoomNo)) FROM SingleRoom_Table"
            << QVariantList{} << QVariantList{3, 3};
        // Commas and brackets inside quotes do not divide arguments. "a,b" is the larger text
        // because a comma sorts after an opening bracket, and "m" is smaller than any longer text
        // it begins.
        QTest::newRow("commas and brackets in texts")
            << "SELECT max('a,b', 'a('), min('max(1, 2)', 'm')" << QVariantList{}
            << QVariantList{"a,b", "m"};
        // SQLite's total gives 0 over no rows where sum gives NULL. Forty rooms with three-digit
        // numbers add up to 120; the CASE turns the sums into words, so the way an engine prints a
        // fraction does not matter.
        QTest::newRow("total over rows and over none")
            << "SELECT CASE WHEN total(length(RoomNo)) = 120 THEN 'yes' END, "
               "(SELECT CASE WHEN total(length(RoomNo)) = 0 THEN 'none' END FROM "
               "SingleRoom_Table WHERE RoomNo = 'x') FROM SingleRoom_Table"
            << QVariantList{} << QVariantList{"yes", "none"};
        // In SQLite the plus sign only keeps the column from using an index, but PostgreSQL has no
        // such operator for texts.
        QTest::newRow("column kept off its index")
            << "SELECT count(*) FROM SingleRoom_Table WHERE +RoomNo BETWEEN ? AND ?"
            << QVariantList{"101", "110"} << QVariantList{10};
        // The list is bound as one JSON text. Room 999 matches nothing, which leaves 101 and 105,
        // and the quoted '(101)' must pass through unchanged.
        QTest::newRow("rows by their numbers from a bound list")
            << "SELECT count(*) FROM SingleRoom_Table WHERE rowid IN (SELECT room.rowid FROM "
               "json_each(?) AS wanted JOIN SingleRoom_Table AS room ON room.RoomNo = "
               "wanted.value) AND RoomNo <> '(101)'"
            << QVariantList{"[\"101\", \"105\", \"999\"]"} << QVariantList{2};
        // A search's beginning, either case, its wildcards escaped to match themselves.
        const QString names = QStringLiteral(
            "SELECT count(*) FROM (SELECT 'McDonald' AS Name UNION ALL SELECT 'Mc_Intyre' "
            "UNION ALL SELECT 'MCXaver' UNION ALL SELECT 'Smith') n ");
        // SQLite's LIKE ignores the case of ASCII letters and PostgreSQL's does not, yet McDonald,
        // Mc_Intyre and MCXaver must all count.
        QTest::newRow("beginning in either case")
            << names + "WHERE Name LIKE ? ESCAPE '\\'" << QVariantList{"mc%"} << QVariantList{3};
        // The backslash makes the underscore stand for itself, so only Mc_Intyre is left; as a
        // wildcard it would match all three again.
        QTest::newRow("wildcard escaped") << names + "WHERE n.Name LIKE ? ESCAPE '\\'"
                                          << QVariantList{"mc\\_%"} << QVariantList{1};
        QTest::newRow("not beginning")
            << names + "WHERE Name NOT LIKE ?" << QVariantList{"MC%"} << QVariantList{1};
    }
    void statementsReadTheSameOnEitherEngine()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QVariantList, expected);
        TestWorld world;
        OpenDatabase();
        QSqlQuery q = cnHotel->selectPinned(sql, values);
        QVERIFY(q.next());
        // Values are compared as texts because the engines may hand back the same number in
        // different types.
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(q.value(i).toString(), expected[i].toString());
    }

    // A file made before an index or table was added gets it when it is opened.
    void olderFileGainsWhatLaterVersionsAdd()
    {
        TestWorld world;
        // The first added object has to be an index, since it is removed with DROP INDEX.
        const Schema::AddedObject& first = Schema::addedObjects().front();
        world.exec(QStringLiteral("DROP INDEX \"%1\"").arg(first.name));
        OpenDatabase();
        QSqlDatabase db = cnHotel->writerDatabase();
        // The names found in the database are in lower case, so the defined name is lowered before
        // the search.
        QVERIFY(Schema::objectNames(db, cnHotel->engine()).contains(first.name.toLower()));
        QCOMPARE(rsCheckIn1->recordCount(), 0); // the snapshots work on the reopened view
    }

    void missingBrokenOrIncompleteFileGivesClearError_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing") << "remove"
                                 << "does not exist";
        QTest::newRow("not a database") << "garbage"
                                        << "not a database";
        QTest::newRow("missing table") << "drop"
                                       << "\"Ticker\" is missing";
    }
    void missingBrokenOrIncompleteFileGivesClearError()
    {
        QFETCH(QString, damage);
        QFETCH(QString, cause);
        TestWorld world;
        // Only the dropped table can be tried on a server, where the same check must report it.
        if (TestWorld::onServer() && damage != u"drop")
            QSKIP("a server has no file to lose or damage");
        const QString file = ProgramFolder::databaseFile();
        if (damage == u"remove") {
            QFile::remove(file);
        } else if (damage == u"garbage") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // An SQLite file begins with a fixed header, so a page full of the letter x cannot
            // pass for one.
            f.write(QByteArray(4096, 'x'));
        } else {
            world.exec(QStringLiteral("DROP TABLE Ticker"));
        }
        try {
            OpenDatabase();
            QFAIL("OpenDatabase accepted a broken database");
        } catch (const store::StoreError& error) {
            // The message has to tell the user which store is meant, by file path or server
            // setting; the cause checked next tells what is wrong with it.
            QVERIFY2(error.message().contains(TestWorld::onServer() ? world.server() : file),
                     qPrintable(error.message()));
            QVERIFY2(error.cause().contains(cause), qPrintable(error.cause()));
        }
        QVERIFY(damage != u"remove" || !QFile::exists(file)); // never creates a file
        // A failed opening leaves no connection behind, so later code cannot go on with a store
        // that was only half opened.
        QVERIFY(!cnHotel);
    }
};

// Supplies main() with an application object, which the processEvents calls above need. The class
// is declared in a .cpp file, so the generated moc code has to be included after it.
QTEST_MAIN(StoreTest)
#include "test_store.moc"
