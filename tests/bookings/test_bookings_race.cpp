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
};

QTEST_GUILESS_MAIN(BookingRaceTest)
#include "test_bookings_race.moc"
