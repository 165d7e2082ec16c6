#include "BookingsWorld.h"

#include "bookings/rules/AskFirst.h"
#include "bookings/rules/CleaningActions.h"
#include "bookings/rules/Overbooking.h"
#include "bookings/rules/RoomBoard.h"
#include "bookings/rules/StayActions.h"
#include "bookings/rules/TodayLists.h"
#include "core/Session.h"
#include "store/Database.h"

using namespace BookingsWorld;

namespace {

const QString Deluxe = QStringLiteral("Deluxe Suite");
const QString Single = QStringLiteral("Single Room");

// A walk-in (or reservation) through the desk's action, staying `nights` nights from today.
store::ActionResult walkInFor(const QString& name, const QString& roomType, const QString& roomNo,
                              int nights, const QString& agreed = {},
                              GuestIds::Series series = GuestIds::Series::CheckIn)
{
    GuestIds::Sequence ids(series, day(15));
    return StayActions::admit(ids, series, arriving(name, roomType, roomNo), day(15 + nights),
                              agreed);
}

QString idOf(const TestWorld& world, const QString& name)
{
    return world.scalar(QStringLiteral("SELECT GuID FROM CheckIn_Table WHERE Name = ?"), {name})
        .toString();
}

QString departureOf(const TestWorld& world, const QString& guestId)
{
    return world
        .scalar(QStringLiteral("SELECT Departure FROM StayDepartures WHERE GuestID = ?"), {guestId})
        .toString();
}

// Any-room bookings of one night taken until the type is full: how many were taken, and the
// refusal that stopped them.
std::pair<int, store::ActionResult> fillNight(const QString& roomType, const QDate& night)
{
    for (int taken = 0; taken <= 20; ++taken) {
        const store::ActionResult result =
            Bookings::book(entry(QStringLiteral("Filler %1").arg(taken), roomType, QString(),
                                 text(night), text(night.addDays(1))));
        if (!result.done())
            return {taken, result};
    }
    return {-1, {}};
}

// Two guests in the house: GUID7-901-2009 "Over Stayer" since the 12th, due on the 14th, and
// GUID7-902-2009 "Older Stay" since the 10th, begun before departures were kept.
void overStayerAndOlderStay(const TestWorld& world, const QString& roomType,
                            const QString& overStayerRoom, const QString& olderRoom)
{
    walkIn(world, QStringLiteral("GUID7-901-2009"), QStringLiteral("Over Stayer"), roomType,
           overStayerRoom, day(12));
    world.exec(QStringLiteral("INSERT INTO StayDepartures (GuestID, Departure) VALUES "
                              "('GUID7-901-2009', '2009-07-14')"));
    walkIn(world, QStringLiteral("GUID7-902-2009"), QStringLiteral("Older Stay"), roomType,
           olderRoom, day(10));
}

} // namespace

// Stays with a planned departure, and availability that counts every guest in the house,
// every booking with a room and every booking for any room of a type, night by night.
class StayNightsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Session::CurrentUserName = QStringLiteral("clerk"); }

    // The ten Deluxe Suites on the 15th (today) and after:
    //   601 a walk-in leaving on the 17th, 602 a walk-in leaving on the 16th,
    //   603 over-staying (due on the 14th), 604 a stay begun before departures were kept,
    //   607 a guest checked in from a booking that ended on the 14th, still in the house,
    //   605 booked 15-18, 606 booked 16-20, two bookings of any suite 16-17, one 17-19.
    void everyoneCountsOnEveryNight_data()
    {
        QTest::addColumn<QDate>("night");
        QTest::addColumn<int>("free");
        QTest::newRow("tonight: five in the house, one booked") << day(15) << 4;
        QTest::newRow("16th: 602 and the late ones leave as 606 and two any arrive")
            << day(16) << 5;
        QTest::newRow("17th: 601 and both any leave as another any arrives") << day(17) << 7;
        QTest::newRow("18th: 605 leaves") << day(18) << 8;
        QTest::newRow("19th: only 606") << day(19) << 9;
        QTest::newRow("20th: all free") << day(20) << 10;
    }
    void everyoneCountsOnEveryNight()
    {
        QFETCH(QDate, night);
        QFETCH(int, free);
        TestWorld world;
        Database::OpenDatabase();
        QVERIFY(walkInFor(QStringLiteral("Two Nights"), Deluxe, QStringLiteral("601"), 2).done());
        QVERIFY(walkInFor(QStringLiteral("One Night"), Deluxe, QStringLiteral("602"), 1).done());
        overStayerAndOlderStay(world, Deluxe, QStringLiteral("603"), QStringLiteral("604"));
        walkIn(world, QStringLiteral("GUID7-903-2009"), QStringLiteral("Booked Earlier"), Deluxe,
               QStringLiteral("607"), day(11));
        world.exec(QStringLiteral("INSERT INTO Bookings (Name, RoomType, RoomNo, Arrival, "
                                  "Departure, Status, GuestID) VALUES ('Booked Earlier', ?, "
                                  "'607', '2009-07-11', '2009-07-14', 'Checked In', "
                                  "'GUID7-903-2009')"),
                   {Deluxe});
        Database::OpenDatabase();
        book(QStringLiteral("Room 605"), Deluxe, QStringLiteral("605"), day(15), day(18));
        book(QStringLiteral("Room 606"), Deluxe, QStringLiteral("606"), day(16), day(20));
        book(QStringLiteral("Any A"), Deluxe, QString(), day(16), day(17));
        book(QStringLiteral("Any B"), Deluxe, QString(), day(16), day(17));
        book(QStringLiteral("Any C"), Deluxe, QString(), day(17), day(19));

        const auto [taken, refusal] = fillNight(Deluxe, night);
        QCOMPARE(taken, free);
        QCOMPARE(refusal.refusal, store::Refusal::Taken);
        QCOMPARE(refusal.field, Bookings::Field::RoomType);
        QVERIFY2(
            refusal.message.contains(
                QStringLiteral("all 10 are booked or in use on the night of %1.").arg(text(night))),
            qPrintable(refusal.message));
    }

    // Ten bookings of any suite for tonight leave no suite for a walk-in, a reservation, a
    // move or a longer stay; the refusal names the night and nothing is written.
    void aFullTypeRefusesEveryPromiseNamingTheNight()
    {
        TestWorld world;
        Database::OpenDatabase();
        QVERIFY(walkInFor(QStringLiteral("Sam Single"), Single, QStringLiteral("101"), 1).done());
        QVERIFY(walkInFor(QStringLiteral("Dee Deluxe"), Deluxe, QStringLiteral("601"), 1).done());
        for (int i = 0; i < 9; ++i)
            book(QStringLiteral("Any %1").arg(i), Deluxe, QString(), day(15), day(16));
        book(QStringLiteral("Tomorrow"), Deluxe, QString(), day(16), day(17));
        for (int i = 0; i < 9; ++i)
            book(QStringLiteral("Later %1").arg(i), Deluxe, QString(), day(16), day(17));
        const int stays = world.count(QStringLiteral("CheckIn_Table"));
        const int logged = world.count(QStringLiteral("userlog_Table"));

        for (const GuestIds::Series series :
             {GuestIds::Series::CheckIn, GuestIds::Series::Reservation}) {
            const store::ActionResult refused =
                walkInFor(QStringLiteral("Late"), Deluxe, QStringLiteral("602"), 1, {}, series);
            QCOMPARE(refused.refusal, store::Refusal::Taken);
            QVERIFY2(refused.message.contains(QStringLiteral("on the night of 7/15/2009")),
                     qPrintable(refused.message));
        }
        GuestActions::GuestChange move;
        move.shown =
            *Guests::recordNow(idOf(world, QStringLiteral("Sam Single")), Guests::Pick::Last);
        move.edited = move.shown;
        move.newRoomType = Deluxe;
        move.newRoomNo = QStringLiteral("603");
        const store::ActionResult moved = StayActions::update(move, day(16), {}, {});
        QCOMPARE(moved.refusal, store::Refusal::Taken);
        QVERIFY2(moved.message.contains(QStringLiteral("on the night of 7/15/2009")),
                 qPrintable(moved.message));
        // The suite guest may stay a second night only if one suite is free on the 16th.
        const QString dee = idOf(world, QStringLiteral("Dee Deluxe"));
        const store::ActionResult longer = StayActions::changeDeparture(dee, day(16), day(17), {});
        QCOMPARE(longer.refusal, store::Refusal::Taken);
        QCOMPARE(longer.field, StayActions::NightsBox);
        QVERIFY2(longer.message.contains(QStringLiteral("on the night of 7/16/2009")),
                 qPrintable(longer.message));

        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), stays);
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), logged);
        QCOMPARE(departureOf(world, dee), QStringLiteral("2009-07-16"));
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT RoomNo FROM CheckIn_Table WHERE Name = ?"),
                             {QStringLiteral("Sam Single")})
                     .toString(),
                 QStringLiteral("101"));
    }

    // Where the hotel over-books, the same promises are asked about first; only an
    // Administrator switches it.
    void overBookingAsksFirst()
    {
        TestWorld world;
        Database::OpenDatabase();
        for (int i = 0; i < 10; ++i)
            book(QStringLiteral("Any %1").arg(i), Deluxe, QString(), day(15), day(16));
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        QCOMPARE(Overbooking::setAllowed(true).refusal, store::Refusal::NotAllowed);
        QVERIFY(!Overbooking::allowed());
        world.addAccount(QStringLiteral("Ada Admin"), QStringLiteral("ada"),
                         QStringLiteral("Secret#2"), Session::Administrator);
        world.signIn(QStringLiteral("ada"), Session::Administrator);
        QVERIFY(Overbooking::setAllowed(true).done());
        QVERIFY(Overbooking::allowed());
        QCOMPARE(logRows(world, Overbooking::AllowedActivity), 1);

        const store::ActionResult asked =
            walkInFor(QStringLiteral("Eleventh"), Deluxe, QStringLiteral("601"), 1);
        QVERIFY(AskFirst::isQuestion(asked));
        QVERIFY2(asked.message.contains(QStringLiteral("on the night of 7/15/2009")) &&
                     asked.message.endsWith(
                         QStringLiteral("Check the guest into this room all the same?")),
                 qPrintable(asked.message));
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);
        QVERIFY(
            walkInFor(QStringLiteral("Eleventh"), Deluxe, QStringLiteral("601"), 1, asked.message)
                .done());

        // A booking over the full night is asked about too; declined, nothing is taken.
        int asks = 0;
        const store::ActionResult declined = AskFirst::run(
            [&](const QString& agreed) {
                return Bookings::book(entry(QStringLiteral("Twelfth"), Deluxe, QString(),
                                            text(day(15)), text(day(16))),
                                      nullptr, agreed);
            },
            [&](const QString&) { return ++asks < 0; });
        QCOMPARE(asks, 1);
        QVERIFY(AskFirst::declined(declined));
        QCOMPARE(world.count(QStringLiteral("Bookings")), 10);

        QVERIFY(Overbooking::setAllowed(false).done());
        QCOMPARE(walkInFor(QStringLiteral("Thirteenth"), Deluxe, QStringLiteral("602"), 1).refusal,
                 store::Refusal::Taken);
    }

    // The walk-in's question was asked before another desk booked the room for tomorrow: the
    // action finds a different question inside its transaction and asks again.
    void bookingWalkInRaceAsksAgainInsideTheTransaction()
    {
        TestWorld world;
        Database::OpenDatabase();
        QVERIFY(CleaningActions::mark(Single, QStringLiteral("101"), Housekeeping::Cleaning::Dirty,
                                      Housekeeping::Cleaning::Clean)
                    .done());
        QStringList asked;
        const store::ActionResult result = AskFirst::run(
            [&](const QString& agreed) {
                return walkInFor(QStringLiteral("Walter"), Single, QStringLiteral("101"), 3,
                                 agreed);
            },
            [&](const QString& question) {
                asked << question;
                if (asked.size() == 1) // while the clerk reads, another desk books the room
                    book(QStringLiteral("Other Desk"), Single, QStringLiteral("101"), day(16),
                         day(18));
                return asked.size() == 1;
            });
        QCOMPARE(asked.size(), 2);
        QVERIFY2(asked[0].startsWith(QStringLiteral("Room 101 (Single Room) has not been "
                                                    "cleaned")) &&
                     !asked[0].contains(QStringLiteral("booked")),
                 qPrintable(asked[0]));
        QVERIFY2(asked[1].contains(QStringLiteral("Room 101 is booked for Other Desk from "
                                                  "7/16/2009 to 7/18/2009.")),
                 qPrintable(asked[1]));
        QVERIFY(AskFirst::declined(result));
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);

        // A one-night stay leaves before the booking: only the cleaning is asked about.
        QVERIFY(
            walkInFor(QStringLiteral("Walter"), Single, QStringLiteral("101"), 1, asked[0]).done());
    }

    // A move asked about the rate before another desk booked the new room from tonight: the
    // move checks the room's nights inside its own transaction.
    void moveBookingRaceIsCheckedInsideTheTransaction()
    {
        TestWorld world;
        Database::OpenDatabase();
        QVERIFY(walkInFor(QStringLiteral("Mover"), Single, QStringLiteral("101"), 2).done());
        GuestActions::GuestChange move;
        move.shown = *Guests::recordNow(idOf(world, QStringLiteral("Mover")), Guests::Pick::Last);
        move.edited = move.shown;
        move.newRoomType = Single;
        move.newRoomNo = QStringLiteral("102");
        // The screen has read the room list and the rate; now another desk books 102.
        book(QStringLiteral("Other Desk"), Single, QStringLiteral("102"), day(16), day(19));

        const store::ActionResult asked = StayActions::update(move, day(17), {}, {});
        QVERIFY(AskFirst::isQuestion(asked));
        QVERIFY2(asked.message.contains(QStringLiteral("Room 102 is booked for Other Desk")) &&
                     asked.message.endsWith(
                         QStringLiteral("Move the guest into this room all the same?")),
                 qPrintable(asked.message));
        QCOMPARE(world.scalar(QStringLiteral("SELECT RoomNo FROM CheckIn_Table")).toString(),
                 QStringLiteral("101"));
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM SingleRoom_Table WHERE "
                                            "RoomNo = '102'"))
                     .toInt(),
                 1);
        // Agreed, the move is filed.
        QVERIFY(StayActions::update(move, day(17), {}, asked.message).done());
        QCOMPARE(world.scalar(QStringLiteral("SELECT RoomNo FROM CheckIn_Table")).toString(),
                 QStringLiteral("102"));
    }

    // Departures kept, changed and shown: today's lists, the board, check-out.
    void departuresAreKeptChangedAndShown()
    {
        TestWorld world;
        Database::OpenDatabase();
        QVERIFY(walkInFor(QStringLiteral("Walter"), Single, QStringLiteral("101"), 2).done());
        const QString walter = idOf(world, QStringLiteral("Walter"));
        QCOMPARE(departureOf(world, walter), QStringLiteral("2009-07-17"));
        overStayerAndOlderStay(world, Single, QStringLiteral("103"), QStringLiteral("104"));
        Database::OpenDatabase();

        TodayLists::Lists lists = TodayLists::read(day(15));
        QStringList leaving;
        for (const TodayLists::Line& line : lists.departures)
            leaving << TodayLists::cells(line).at(TodayLists::Name) + u' ' +
                           TodayLists::cells(line).at(TodayLists::Departure);
        QCOMPARE(leaving, (QStringList{QStringLiteral("Over Stayer 7/14/2009 (over-staying)"),
                                       QStringLiteral("Older Stay 7/15/2009")}));
        QCOMPARE(TodayLists::read(day(17)).departures.size(), 3);

        const RoomBoard::Board board = RoomBoard::load(day(15), 3);
        const auto kinds = [&](const QString& room) {
            QList<RoomBoard::CellKind> row;
            for (int d = 0; d < board.days; ++d)
                row << board.cell(board.rowOf(Single, room), d).kind;
            return row;
        };
        using K = RoomBoard::CellKind;
        QCOMPARE(kinds(QStringLiteral("101")), (QList<K>{K::InHouse, K::Departing, K::Free}));
        QCOMPARE(kinds(QStringLiteral("103")), (QList<K>{K::OverStaying, K::Free, K::Free}));
        QCOMPARE(kinds(QStringLiteral("104")), (QList<K>{K::InHouse, K::Free, K::Free}));

        // Longer, shorter, and not before today; a departure changed meanwhile is refused.
        QVERIFY(StayActions::changeDeparture(walter, day(17), day(19), {}).done());
        QCOMPARE(departureOf(world, walter), QStringLiteral("2009-07-19"));
        QCOMPARE(logRows(world, QStringLiteral("Departure of guest %1 changed from 7/17/2009 to "
                                               "7/19/2009")
                                    .arg(walter)),
                 1);
        QCOMPARE(StayActions::changeDeparture(walter, day(17), day(18), {}).refusal,
                 store::Refusal::Changed);
        const store::ActionResult past = StayActions::changeDeparture(walter, day(19), day(14), {});
        QCOMPARE(past.refusal, store::Refusal::InvalidInput);
        QCOMPARE(past.field, StayActions::NightsBox);
        QVERIFY(StayActions::changeDeparture(walter, day(19), day(16), {}).done());
        // The over-staying guest is given a departure and is due then.
        QVERIFY(StayActions::changeDeparture(QStringLiteral("GUID7-901-2009"), day(14), day(16), {})
                    .done());
        lists = TodayLists::read(day(15));
        QCOMPARE(lists.departures.size(), 1);
        QCOMPARE(lists.departures[0].name, QStringLiteral("Older Stay"));

        checkOut(walter);
        QVERIFY(departureOf(world, walter).isEmpty());
        QCOMPARE(StayActions::changeDeparture(walter, day(16), day(17), {}).refusal,
                 store::Refusal::NotFound);
    }

    // A booked guest checked in brings the booking's departure, or the nights the desk gives.
    void aBookedCheckInKeepsTheNightsItIsGiven()
    {
        TestWorld world;
        Database::OpenDatabase();
        const qint64 id =
            book(QStringLiteral("Ann"), Single, QStringLiteral("105"), day(15), day(18));
        const qint64 other =
            book(QStringLiteral("Bob"), Single, QStringLiteral("106"), day(15), day(17));
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, day(15));
        QVERIFY(Bookings::checkIn(id, ids, GuestIds::Series::CheckIn,
                                  arriving(QStringLiteral("Ann"), Single, QStringLiteral("105")))
                    .done());
        QCOMPARE(departureOf(world, idOf(world, QStringLiteral("Ann"))),
                 QStringLiteral("2009-07-18"));
        // Bob's room is booked from the 17th by someone else: four nights are asked about.
        book(QStringLiteral("Cy"), Single, QStringLiteral("106"), day(17), day(20));
        const GuestRecord bob = arriving(QStringLiteral("Bob"), Single, QStringLiteral("106"));
        const store::ActionResult asked =
            Bookings::checkIn(other, ids, GuestIds::Series::CheckIn, bob, day(19), {});
        QVERIFY(AskFirst::isQuestion(asked));
        QVERIFY2(asked.message.contains(QStringLiteral("Room 106 is booked for Cy")),
                 qPrintable(asked.message));
        QVERIFY(Bookings::checkIn(other, ids, GuestIds::Series::CheckIn, bob, {}, {}).done());
        QCOMPARE(departureOf(world, idOf(world, QStringLiteral("Bob"))),
                 QStringLiteral("2009-07-17"));
    }
};

QTEST_GUILESS_MAIN(StayNightsTest)
#include "test_stay_nights.moc"
