#include "../support/Racers.h"
#include "../support/TestWorld.h"

#include "store/Database.h"

#include <QTest>

// Several copies of the program booking the same room for overlapping nights at the same
// moment: the availability check inside each transaction lets exactly one of them through.
class BookingRaceTest : public QObject {
    Q_OBJECT

private slots:
    void oneOfSeveralRacingBookingsWins()
    {
        TestWorld world;
        Database::CloseDatabase();
        // The racers run on the real clock: book nights a month from now.
        const QDate arrival = QDate::currentDate().addDays(30);
        constexpr int Racers = 4;
        std::vector<std::pair<QString, QStringList>> racers;
        for (int i = 0; i < Racers; ++i) // each wants nights that overlap every other racer's
            racers.push_back({QStringLiteral(BOOKING_RACER),
                              {world.folder(), QStringLiteral("Racer %1").arg(i),
                               arrival.addDays(i % 2).toString(Qt::ISODate),
                               arrival.addDays(3).toString(Qt::ISODate)}});
        const RaceOutcome outcome = race(racers);
        QVERIFY2(outcome.problem.isEmpty(), qPrintable(outcome.problem));
        int done = 0;
        int refused = 0;
        for (const QString& said : outcome.said) {
            if (said == u"done")
                ++done;
            else if (said.startsWith(u"refused Room 101 (Single Room) is not free"))
                ++refused;
            else
                QFAIL(qPrintable(said));
        }
        QCOMPARE(done, 1);
        QCOMPARE(refused, Racers - 1);
        QCOMPARE(world.count(QStringLiteral("Bookings")), 1);
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE "
                                            "Activity = 'Add Booking'"))
                     .toInt(),
                 1);
    }

    // A walk-in into room 101 for three nights and a booking of 101 from tomorrow, at the same
    // moment: never both. Either the walk-in is in and the booking refused, or the booking is
    // taken and the walk-in, checking inside its transaction, asks about it first.
    void aWalkInAndABookingOfTheSameRoomNeverBothGoThrough()
    {
        for (int round = 0; round < 3; ++round) {
            TestWorld world;
            Database::CloseDatabase();
            const QDate today = QDate::currentDate();
            const auto iso = [](const QDate& d) { return d.toString(Qt::ISODate); };
            const RaceOutcome outcome =
                race({{QStringLiteral(BOOKING_RACER),
                       {world.folder(), QStringLiteral("Walker"), iso(today), iso(today.addDays(3)),
                        QStringLiteral("walk-in")}},
                      {QStringLiteral(BOOKING_RACER),
                       {world.folder(), QStringLiteral("Booker"), iso(today.addDays(1)),
                        iso(today.addDays(4))}}});
            QVERIFY2(outcome.problem.isEmpty(), qPrintable(outcome.problem));
            const QString& walker = outcome.said.at(0);
            const QString& booker = outcome.said.at(1);
            if (walker == u"done") {
                QVERIFY2(booker.startsWith(u"refused Room 101 (Single Room) is not free"),
                         qPrintable(booker));
                QCOMPARE(world.count(QStringLiteral("Bookings")), 0);
                QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);
            } else {
                QCOMPARE(booker, QStringLiteral("done"));
                QVERIFY2(walker.startsWith(u"asked Room 101 is booked for Booker"),
                         qPrintable(walker));
                QCOMPARE(world.count(QStringLiteral("Bookings")), 1);
                QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);
            }
        }
    }
};

QTEST_GUILESS_MAIN(BookingRaceTest)
#include "test_bookings_race.moc"
