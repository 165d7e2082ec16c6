#include "../support/TestWorld.h"

#include "store/Database.h"

#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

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
        std::vector<std::unique_ptr<QProcess>> racers;
        for (int i = 0; i < Racers; ++i) {
            auto racer = std::make_unique<QProcess>();
            racer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Each wants nights that overlap every other racer's.
            racer->start(QStringLiteral(BOOKING_RACER),
                         {world.folder(), QStringLiteral("Racer %1").arg(i),
                          arrival.addDays(i % 2).toString(Qt::ISODate),
                          arrival.addDays(3).toString(Qt::ISODate)});
            QVERIFY2(racer->waitForStarted(), qPrintable(racer->errorString()));
            racers.push_back(std::move(racer));
        }
        for (auto& racer : racers) {
            while (!racer->canReadLine())
                QVERIFY2(racer->waitForReadyRead(20000), "a racer did not open the database");
            QCOMPARE(racer->readLine().trimmed(), QByteArray("ready"));
        }
        // QProcess writes when waited on: send every "go" before waiting for any racer.
        for (auto& racer : racers)
            racer->write("go\n");
        for (auto& racer : racers)
            QVERIFY(racer->waitForBytesWritten(10000));
        int done = 0;
        int refused = 0;
        for (auto& racer : racers) {
            QVERIFY(racer->waitForFinished(30000));
            const QByteArray said = racer->readAllStandardOutput().trimmed();
            if (said == "done")
                ++done;
            else if (said.startsWith("refused Room 101 (Single Room) is not free"))
                ++refused;
            else
                QFAIL(said.constData());
        }
        QCOMPARE(done, 1);
        QCOMPARE(refused, Racers - 1);
        QCOMPARE(world.count(QStringLiteral("Bookings")), 1);
        QCOMPARE(world.scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE "
                                             "Activity = 'Add Booking'"))
                     .toInt(),
                 1);
    }
};

QTEST_GUILESS_MAIN(BookingRaceTest)
#include "test_bookings_race.moc"
