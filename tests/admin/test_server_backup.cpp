#include "AdminTestKit.h"

#include "admin/BackupRules.h"
#include "admin/RestoreRules.h"
#include "core/ProgramFolder.h"
#include "security/Security.h"
#include "store/ChangeNotifier.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "tools/NewHotel.h"

#include <QSqlError>
#include <QTemporaryDir>

// Backups and restores of a hotel kept on a database server.
class ServerBackupTest : public QObject {
    Q_OBJECT

    using Dump = QMap<QString, QList<QStringList>>;

    // Every table a hotel holds, the program's own and those of later features.
    static QStringList hotelTables()
    {
        QStringList names;
        for (const Schema::Table& table : Schema::tables())
            names << table.name;
        for (const Schema::AddedObject& object : Schema::addedObjects())
            if (object.createSql.startsWith(QLatin1String("CREATE TABLE")))
                names << object.name;
        return names;
    }

    // Every row of every table, values as text, in an order both engines give alike. Left
    // out: what a restore itself changes (its log row, the report's kept totals).
    static Dump dump(QSqlDatabase db, bool server)
    {
        Dump all;
        for (const QString& table : hotelTables()) {
            if (table == QLatin1String("ReportTotals"))
                continue;
            const Schema::Table* hotel = Schema::find(table);
            QSqlQuery probe(db);
            probe.exec(
                QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(server ? table.toLower() : table));
            int columns = probe.record().count();
            if (hotel)
                columns = int(hotel->columns.size()); // not the server's own row numbers
            QStringList order;
            for (int i = 1; i <= columns; ++i)
                order << QString::number(i);
            QSqlQuery q(db);
            const bool read =
                q.exec(hotel ? QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                   .arg(server ? table.toLower() : table)
                             : QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                   .arg(server ? table.toLower() : table, order.join(u", ")));
            if (!read)
                qFatal("%s: %s", qPrintable(table), qPrintable(q.lastError().text()));
            QList<QStringList> rows;
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < columns; ++i)
                    row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
                if (table == QLatin1String("userlog_Table") && row[1] == Restore::Activity)
                    continue;
                rows << row;
            }
            all.insert(table, rows);
        }
        return all;
    }

    static Dump dumpServer(const TestWorld& world)
    {
        Dump result;
        {
            const QSqlDatabase db =
                store::openServerDatabase(QStringLiteral("dump"), world.server());
            result = dump(db, true);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("dump"));
        return result;
    }

    static Dump dumpFile(const QString& file)
    {
        Dump result;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dump"));
            db.setDatabaseName(file);
            if (!db.open())
                qFatal("cannot open %s", qPrintable(file));
            result = dump(db, false);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("dump"));
        return result;
    }

    // A hotel of some days: guests in, one gone, payments, a booking, charges kept as written,
    // a room taken (a gap in its table's row numbers), values with quotes and beyond ASCII.
    static void fill(const TestWorld& world)
    {
        world.exec(
            QStringLiteral("INSERT INTO CheckIn_Table VALUES ('7/14/2009', 'GuID1', "
                           "'Zoë O''Neil', 'Addr', 'City', 'State', 'Country', '9:30:00 AM', "
                           "'Co', 'Des', '555', 'Double Room', '12', '100')"));
        world.exec(QStringLiteral("DELETE FROM DoubleRoom_Table WHERE RoomNo = '12'"));
        world.exec(QStringLiteral("INSERT INTO Payment_log (GuestID, Name, Payment_Type, Advance, "
                                  "payment, Payment_Date) VALUES ('GuID1', 'Zoë', 'Accomodation', "
                                  "'100', '1500.25', '2009-07-14')"));
        world.exec(
            QStringLiteral("INSERT INTO Bookings (Name, RoomType, Arrival, Departure, Guests, "
                           "Status) VALUES ('Ann', 'Single Room', '2009-08-01', '2009-08-03', "
                           "2, 'Booked')"));
        world.exec(
            QStringLiteral("INSERT INTO FolioCharges (GuestID, Kind, Description, Quantity, "
                           "UnitPrice, Amount, PostedOn) VALUES ('GuID1', 'Bar', 'Tea', '2', "
                           "'3.5', '7', '2009-07-14')"));
        world.exec(QStringLiteral("UPDATE Rate_Table SET SingleRoom = '1750.5'"));
    }

    static store::ActionResult backUpInto(const QString& folder, QString* file)
    {
        Backup::Made made;
        const store::ActionResult result = Backup::make({folder}, &made);
        *file = made.file;
        return result;
    }

private slots:
    void initTestCase() { QVERIFY2(TestWorld::onServer(), "these tests need TESMAR_TEST_SERVER"); }

    // A backup of a server is a hotel database file that restores on either engine: on a new
    // hotel file, and on the server after later work, every table as it was backed up.
    void backupRestoresOnAFileAndOnTheServer()
    {
        TestWorld world;
        fill(world);
        const Dump before = dumpServer(world);
        QTemporaryDir backups;
        QString backup;
        const store::ActionResult made = backUpInto(backups.path(), &backup);
        QVERIFY2(made.done(), qPrintable(made.message));
        QVERIFY(backup.endsWith(QStringLiteral("Backup_Tesmar-07-15-2009.mdb")));
        QCOMPARE(dumpFile(backup), before);
        QCOMPARE(
            world
                .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity = ?"),
                        {Backup::Activity})
                .toInt(),
            1);

        // On a hotel of one desk.
        QTemporaryDir fileHotel;
        QCOMPARE(
            NewHotel::create(fileHotel.path(), {QStringLiteral("boss"),
                                                Security::EncodePassword(QStringLiteral("pw"))}),
            QString());
        ProgramFolder::setPath(fileHotel.path());
        const store::ActionResult onFile = Restore::run({backup});
        QVERIFY2(onFile.done(), qPrintable(onFile.message));
        Database::CloseDatabase();
        QCOMPARE(dumpFile(ProgramFolder::databaseFile()), before);

        // On the server, after a day's more work; the hotel as it was is saved first.
        ProgramFolder::setPath(world.folder());
        world.exec(
            QStringLiteral("INSERT INTO Payment_log (GuestID, payment) VALUES ('GuID2', '80')"));
        world.exec(QStringLiteral("INSERT INTO FolioCharges (GuestID, Kind, Description, Quantity, "
                                  "UnitPrice, Amount, PostedOn) VALUES ('GuID2', 'Bar', 'Beer', "
                                  "'1', '4', '4', '2009-07-15')"));
        world.exec(QStringLiteral("DELETE FROM Bookings"));
        const Dump later = dumpServer(world);
        Restore::Restored restored;
        const store::ActionResult onServer = Restore::run({backup}, &restored);
        QVERIFY2(onServer.done(), qPrintable(onServer.message));
        QCOMPARE(dumpServer(world), before);
        QCOMPARE(
            world
                .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity = ?"),
                        {Restore::Activity})
                .toInt(),
            1);
        QCOMPARE(dumpFile(restored.savedAs), later);

        // New rows are numbered after the restored ones.
        QVERIFY(store::runAction([] {
                    Database::cnHotel->execute(QStringLiteral(
                        "INSERT INTO Bookings (RoomType, Arrival, Departure, Status) VALUES "
                        "('Single Room', '2009-09-01', '2009-09-02', 'Booked')"));
                    return store::ActionResult{};
                }).done());
        QCOMPARE(world.scalar(QStringLiteral("SELECT max(BookingID) FROM Bookings")).toInt(), 2);
    }

    // While another desk is connected nothing is replaced; while a restore runs no desk
    // connects.
    void restoreWaitsForEveryOtherDeskToLeave()
    {
        TestWorld world;
        QTemporaryDir backups;
        QString backup;
        QVERIFY(backUpInto(backups.path(), &backup).done());
        fill(world);
        const Dump before = dumpServer(world);
        const QStringList filesBefore = filesIn(backups.path());
        {
            Peer otherDesk(world.folder());
            QVERIFY(otherDesk.ready());
            const store::ActionResult refused = Restore::run({backup});
            QCOMPARE(refused.refusal, store::Refusal::NotAllowed);
            QVERIFY2(refused.message.contains(QStringLiteral("another desk is connected")),
                     qPrintable(refused.message));
            QCOMPARE(dumpServer(world), before);
            QCOMPARE(filesIn(backups.path()), filesBefore);
            // Both desks carry on.
            QCOMPARE(otherDesk.ask("write"), QStringLiteral("done"));
            QVERIFY(store::runAction([] { return store::ActionResult{}; }).done());
        }

        {
            const QSqlDatabase restoring =
                store::openServerDatabase(QStringLiteral("restoring"), world.server());
            Database::CloseDatabase();
            store::closeIdleConnections();
            store::ChangeNotifier::instance().stop();
            // The other desk's connection goes a moment after its program ends.
            QTRY_VERIFY(store::holdHotelAlone(restoring, world.server()));
            try {
                Database::OpenDatabase();
                QFAIL("a desk connected while the hotel was restored");
            } catch (const store::StoreError& error) {
                QVERIFY2(error.cause().contains(QStringLiteral("being restored")),
                         qPrintable(error.cause()));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("restoring"));
        // With the other desk gone, the restore is done.
        QVERIFY(Restore::run({backup}).done());
        QCOMPARE(world.count(QStringLiteral("Bookings")), 0);
    }

    // A file whose rows the server cannot take fails part way through the load: the hotel is
    // left exactly as it was, and no restore is logged.
    void aLoadThatFailsLeavesTheHotelAsItWas()
    {
        TestWorld world;
        fill(world);
        QTemporaryDir backups;
        QString backup;
        QVERIFY(backUpInto(backups.path(), &backup).done());
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("craft"));
            db.setDatabaseName(backup);
            QVERIFY(db.open());
            // The file keeps a text in a number column; a server does not.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("UPDATE Bookings SET Guests = 'two'")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("craft"));
        world.exec(
            QStringLiteral("INSERT INTO Payment_log (GuestID, payment) VALUES ('GuID2', '80')"));
        const Dump before = dumpServer(world);

        const store::ActionResult failed = Restore::run({backup});
        QCOMPARE(failed.outcome, store::ActionResult::Outcome::StoreFailed);
        QVERIFY2(failed.message.contains(QStringLiteral("The database in use is unchanged")),
                 qPrintable(failed.message));
        QCOMPARE(dumpServer(world), before);
        QCOMPARE(
            world
                .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity = ?"),
                        {Restore::Activity})
                .toInt(),
            0);
        // The desk carries on.
        QVERIFY(store::runAction([] { return store::ActionResult{}; }).done());
    }
};

QTEST_MAIN(ServerBackupTest)
#include "test_server_backup.moc"
