/*
 * Checks the list of room types and how guest IDs are numbered. Each ID case puts its SQL rows
 * into a fresh TestWorld before it builds a GuestIds::Sequence, because the sequence settles on
 * its first free ID while it is constructed. An ID is a prefix with the month, a serial and the
 * year; serials start at 100 in an empty house, and taken ones are passed over whatever their
 * letter case.
 */
#include "FrontdeskFixture.h"

#include "frontdesk/rules/GuestIds.h"
#include "frontdesk/rules/RoomTypes.h"
#include "store/Database.h"

// The guest-ID rule beyond what the screens show in a day.
class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void roomTypesAreTiedToTheirTablesAndRates()
    {
        // QStringList comparison also fixes the order, which the room type lists on the screens
        // follow.
        QCOMPARE(RoomTypes::texts(),
                 (QStringList{"Single Room", "Double Room", "Suite Room", "Deluxe Suite"}));
        // The lookup by text is case-sensitive, unlike the ID lookups below; a name it does not
        // know gives a null pointer.
        QCOMPARE(RoomTypes::find(QStringLiteral("suite room")), nullptr);
        QCOMPARE(RoomTypes::hotelRooms(), 100);
    }

    void idsPassOverEveryIdAGuestsRowsCarry_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("expected");
        const int checkIn = int(GuestIds::Series::CheckIn);
        const int reservation = int(GuestIds::Series::Reservation);
        QTest::newRow("empty house") << "" << checkIn << "GuID7-100-2009";
        QTest::newRow("empty house, 100 filed in another case")
            << "INSERT INTO CheckOut_Table (GuID) VALUES ('GUID7-100-2009')" << checkIn
            << "GuID7-101-2009";
        // Near misses: another month, another year, a longer serial that merely begins with 100,
        // and a serial that is no number. None of them may use up serial 100 of July 2009.
        QTest::newRow("other months and years do not count")
            << "INSERT INTO CheckOut_Table (GuID) VALUES ('GUID8-100-2009'), ('GUID7-100-2010'), "
               "('GUID7-1000-2009'), ('GUID7-x-2009')"
            << checkIn << "GuID7-100-2009";
        QTest::newRow("reservation, a run of taken serials")
            << "INSERT INTO Payment_log (GuestID) VALUES ('ReID7-100-2009'), ('reid7-101-2009'), "
               "('ReID7-102-2009')"
            << reservation << "ReID7-103-2009";
        // Files the 40 serials 100 to 139, odd ones as guid7- and even ones as GUID7-, so the
        // first free one is 140.
        QTest::newRow("a run of taken serials longer than one batch of lookups")
            << "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 139) "
               "INSERT INTO Payment_log (GuestID) SELECT CASE WHEN i % 2 = 1 THEN 'guid7-' "
               "ELSE 'GUID7-' END || i || '-2009' FROM n"
            << checkIn << "GuID7-140-2009";
        QTest::newRow("check-in IDs do not block reservation IDs")
            << "INSERT INTO Payment_Table (GuestID) VALUES ('GuID7-100-2009')" << reservation
            << "ReID7-100-2009";
    }

    void idsPassOverEveryIdAGuestsRowsCarry()
    {
        QFETCH(QString, setup);
        QFETCH(int, series);
        QFETCH(QString, expected);
        TestWorld world;
        if (!setup.isEmpty())
            world.exec(setup);
        Database::OpenDatabase();
        const GuestIds::Sequence ids(GuestIds::Series(series), QDate(2009, 7, 15));
        QCOMPARE(ids.current(), expected);
    }

    void theSerialIsNotLimitedTo16Bits()
    {
        TestWorld world;
        world.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < 40000) INSERT INTO CheckIn_Table (GuID, Name) "
                                  "SELECT 'old-' || i, 'Guest' FROM n"));
        Database::OpenDatabase();
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, QDate(2009, 12, 1));
        // With rows in CheckIn_Table the search starts at their count plus 101: 40000 + 101 =
        // 40101, which is above 32767.
        QCOMPARE(ids.current(), QStringLiteral("GUID12-40101-2009"));
        world.exec(QStringLiteral("INSERT INTO CheckIn_Table (GuID) VALUES ('GUID12-40101-2009')"));
        // The sequence does not notice the new row by itself; advance() moves it on to the next
        // free ID.
        ids.advance();
        QCOMPARE(ids.current(), QStringLiteral("GUID12-40102-2009"));
        QVERIFY(GuestIds::isUsed(QStringLiteral("guid12-40101-2009")));
    }
};

QTEST_MAIN(RulesTest)
#include "test_frontdesk_rules.moc"
