/*
 * Runs the booking rules against a small hotel built afresh for each test or data row, where today
 * is 15 July 2009 until a test moves the clock. A test seeds it through `book`, `walkIn` or plain
 * SQL, calls a rule, then checks both the returned result and the rows left in the tables. Calls
 * that alter a booking carry the version the caller last saw: a new booking is at 1 and a change
 * that goes through adds one, so the numbers passed on depend on the order of the calls before
 * them.
 */
#include "BookingsWorld.h"
#include "../support/PseudoTranslator.h"

#include "bookings/rules/Availability.h"
#include "bookings/rules/CleaningActions.h"
#include "bookings/rules/RoomBoard.h"
#include "bookings/rules/ReturningGuests.h"
#include "bookings/rules/TodayLists.h"
#include "core/Session.h"
#include "frontdesk/rules/GuestActions.h"
#include "store/Database.h"

using namespace BookingsWorld;

// Bookings by date: availability, the checks of every booking action, and the board.
class BookingRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so the actions run under the
    // same user name whichever test ran before.
    void init() { Session::CurrentUserName = QStringLiteral("clerk"); }

    // Room 101 is booked 20 to 25 July; 102 holds a walk-in with no departure; 103 had a
    // booking for 20 to 25 July that was cancelled.
    void availabilityOverNights_data()
    {
        // The values streamed into a row must come in this column order and with these types, and
        // QFETCH in the test looks them up by these names.
        QTest::addColumn<QString>("room");
        QTest::addColumn<QDate>("arrival");
        QTest::addColumn<QDate>("departure");
        QTest::addColumn<bool>("free");
        // A stay takes the nights from its arrival up to, but not including, its departure. 18 to
        // 20 July takes the nights of the 18th and 19th, and the booking's first night is the
        // 20th.
        QTest::newRow("leaves the day the booking arrives") << "101" << day(18) << day(20) << true;
        // The booking's last night is the 24th, so the room can be taken again from the 25th.
        QTest::newRow("arrives the day the booking leaves") << "101" << day(25) << day(27) << true;
        // One shared night is enough to refuse: 18 to 21 July takes the 18th, 19th and 20th, and
        // the 20th is booked.
        QTest::newRow("overlaps the first night") << "101" << day(18) << day(21) << false;
        QTest::newRow("overlaps the last night") << "101" << day(24) << day(26) << false;
        QTest::newRow("inside the booking") << "101" << day(21) << day(22) << false;
        // Neither end of this stay falls inside the booking, so a check that looked only at the
        // arrival and departure days would miss the clash.
        QTest::newRow("around the booking") << "101" << day(16) << day(30) << false;
        QTest::newRow("same nights") << "101" << day(20) << day(25) << false;
        // A stay begun before departures were kept is due today: it keeps the room tonight
        // only (see test_stay_nights for stays with a departure).
        QTest::newRow("older walk-in does not hold next year")
            << "102" << day(3, 1, 2010) << day(5, 1, 2010) << true;
        // Today is the 15th, and a guest with no departure on file is still in the room for this
        // one night.
        QTest::newRow("walk-in holds tonight") << "102" << day(15) << day(16) << false;
        QTest::newRow("cancelled booking frees its nights") << "103" << day(20) << day(25) << true;
        // A booking that names a room takes that room and leaves the others of its type free on
        // the same nights.
        QTest::newRow("another room of the type") << "104" << day(20) << day(25) << true;
    }
    void availabilityOverNights()
    {
        QFETCH(QString, room);
        QFETCH(QDate, arrival);
        QFETCH(QDate, departure);
        QFETCH(bool, free);
        TestWorld world;
        const QString single = QStringLiteral("Single Room");
        book(QStringLiteral("Ann Booked"), single, QStringLiteral("101"), day(20), day(25));
        // The guest is in since 14 July, the default of `walkIn`, and no StayDepartures row is
        // written, which is what makes this a stay without a departure.
        walkIn(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Walter Walkin"), single,
               QStringLiteral("102"));
        const qint64 cancelled =
            book(QStringLiteral("Cecil Cancel"), single, QStringLiteral("103"), day(20), day(25));
        // The 1 is the version of a booking nobody has changed yet.
        QVERIFY(Bookings::cancel(cancelled, 1).done());

        // Counted after the setup, because cancelling keeps the row: this is 2 (Ann and the
        // cancelled Cecil; the walk-in is in CheckIn_Table). A booking that is taken makes it 3, a
        // refused one leaves it at 2.
        const int before = world.count(QStringLiteral("Bookings"));
        qint64 id = 0;
        const store::ActionResult result = Bookings::book(
            entry(QStringLiteral("New Guest"), single, room, text(arrival), text(departure)), &id);
        QCOMPARE(result.done(), free);
        QCOMPARE(world.count(QStringLiteral("Bookings")), before + (free ? 1 : 0));
        if (!free) {
            // The kind of refusal and the field are checked besides the text, so that a booking
            // refused for some other reason does not pass as a clash.
            QCOMPARE(result.refusal, store::Refusal::Taken);
            QCOMPARE(result.field, Bookings::Field::RoomNo);
            QVERIFY2(result.message.contains(
                         QStringLiteral("Room %1 (Single Room) is not free").arg(room)),
                     qPrintable(result.message));
        }
    }

    // A booking without a room needs one room of its type every night, and so do bookings
    // with a room while such bookings wait.
    void bookingsWithoutRoomCountAgainstTheType()
    {
        TestWorld world;
        const QString deluxe = QStringLiteral("Deluxe Suite");
        // Fills eight of the ten deluxe rooms, 601 to 610, for the nights of the 20th and 21st.
        for (int room = 601; room <= 608; ++room)
            book(QStringLiteral("Guest %1").arg(room), deluxe, QString::number(room), day(20),
                 day(22));
        walkIn(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Walter"), deluxe,
               QStringLiteral("609"));
        // Without this departure the walk-in would hold 609 for tonight only, and a second room
        // would be free on the 21st. With it, nine rooms are taken that night and 610 is the only
        // one left.
        world.exec(QStringLiteral("INSERT INTO StayDepartures (GuestID, Departure) VALUES "
                                  "('GUID7-101-2009', '2009-07-25')"));
        book(QStringLiteral("Any Room"), deluxe, QString(), day(21), day(23));
        // 610 is the last room, and the booking without a room needs it on the 21st.
        const store::ActionResult full = Bookings::book(entry(
            QStringLiteral("Late"), deluxe, QStringLiteral("610"), text(day(19)), text(day(22))));
        // Late wants 610 for the nights of the 19th, 20th and 21st. The first two would do; on the
        // 21st nine rooms are held and one booking waits for a room, so the message has to name
        // that night.
        QVERIFY(!full.done());
        QVERIFY2(full.message.contains(QStringLiteral("on the night of 7/21/2009")),
                 qPrintable(full.message));
        // The same room is free to book for the 18th and 19th, since the stay ends before the
        // night on which the waiting booking needs it.
        QVERIFY(Bookings::book(entry(QStringLiteral("Early"), deluxe, QStringLiteral("610"),
                                     text(day(18)), text(day(20))))
                    .done());
        // On the 21st nine held rooms and one waiting booking already use up all ten, so a second
        // booking without a room is refused even though 610 itself is not booked that night.
        QVERIFY(!Bookings::book(entry(QStringLiteral("Another Any"), deluxe, QString(),
                                      text(day(21)), text(day(22))))
                     .done());
        // Eight numbered rooms, Any Room and Early make ten. The walk-in has no row here, and the
        // two refused bookings left none.
        QCOMPARE(world.count(QStringLiteral("Bookings")), 10);
    }

    void badEntriesAreRefusedNamingTheField_data()
    {
        // The first four columns are typed text as the clerk would enter it, so that bad input can
        // be given at all. The last two are what the refusal must carry: the exact field name and
        // a piece of the message.
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("guests");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("says");
        QTest::newRow("arrival not a date") << "12/24/20x9"
                                            << "7/30/2009"
                                            << "2"
                                            << ""
                                            << "txtArrival"
                                            << "Arrival Date: \"12/24/20x9\" is not a date";
        // Well formed, but February has no 30th: the date must exist in the calendar, not just
        // have the right shape.
        QTest::newRow("no such day") << "2/30/2010"
                                     << "3/2/2010"
                                     << "2"
                                     << ""
                                     << "txtArrival"
                                     << "is not a date";
        // An empty box gets its own wording, asking for a date, instead of being quoted back as a
        // bad one.
        QTest::newRow("arrival empty") << ""
                                       << "7/30/2009"
                                       << "2"
                                       << ""
                                       << "txtArrival"
                                       << "Arrival Date: type a date";
        QTest::newRow("departure not a date") << "7/20/2009"
                                              << "soon"
                                              << "2"
                                              << ""
                                              << "txtDeparture"
                                              << "Departure Date: \"soon\" is not a date";
        // Arriving and leaving on one day makes no night at all, so the shortest stay runs from
        // one day to the next.
        QTest::newRow("same day in and out") << "7/20/2009"
                                             << "7/20/2009"
                                             << "2"
                                             << ""
                                             << "txtDeparture"
                                             << "at least one day after";
        QTest::newRow("departure before arrival") << "7/20/2009"
                                                  << "7/19/2009"
                                                  << "2"
                                                  << ""
                                                  << "txtDeparture"
                                                  << "at least one day after";
        // One day before the test world's today. The departure on the 16th is still ahead, so the
        // arrival is the field at fault.
        QTest::newRow("arrival in the past") << "7/14/2009"
                                             << "7/16/2009"
                                             << "2"
                                             << ""
                                             << "txtArrival"
                                             << "is in the past";
        // 20 July 2009 to 21 July 2010 is 366 days, one more than the 365 of that year. The
        // departure is named as the field to correct.
        QTest::newRow("longer than a year") << "7/20/2009"
                                            << "7/21/2010"
                                            << "2"
                                            << ""
                                            << "txtDeparture"
                                            << "a year at most";
        // Zero reads as a number, so this row covers the lower limit, while the next one covers
        // text that is no number.
        QTest::newRow("no guests") << "7/20/2009"
                                   << "7/21/2009"
                                   << "0"
                                   << ""
                                   << "txtGuests"
                                   << "Number of Guests";
        QTest::newRow("guests not a number") << "7/20/2009"
                                             << "7/21/2009"
                                             << "two"
                                             << ""
                                             << "txtGuests"
                                             << "Number of Guests";
        QTest::newRow("deposit not an amount") << "7/20/2009"
                                               << "7/21/2009"
                                               << "2"
                                               << "abc"
                                               << "txtDeposit"
                                               << "Deposit";
        // Reads as an amount but is below zero, which is a different check from the text in the
        // row before.
        QTest::newRow("deposit negative") << "7/20/2009"
                                          << "7/21/2009"
                                          << "2"
                                          << "-5"
                                          << "txtDeposit"
                                          << "Deposit";
    }
    void badEntriesAreRefusedNamingTheField()
    {
        QFETCH(QString, arrival);
        QFETCH(QString, departure);
        QFETCH(QString, guests);
        QFETCH(QString, deposit);
        QFETCH(QString, field);
        QFETCH(QString, says);
        TestWorld world;
        // Starts from an entry with good guest details and a real room, then puts in the row's
        // values, so the refusal comes from what the row spoils.
        BookingEntry e = entry(QStringLiteral("Ann"), QStringLiteral("Single Room"),
                               QStringLiteral("101"), arrival, departure);
        e.guests = guests;
        e.deposit = deposit;
        const store::ActionResult result = Bookings::book(e);
        QVERIFY(!result.done());
        QCOMPARE(result.field, field);
        QVERIFY2(result.message.contains(says), qPrintable(result.message));
        // A refused entry leaves no trace: no booking and no log line. Nothing else is booked in
        // this test, so both tables must be empty.
        QCOMPARE(world.count(QStringLiteral("Bookings")), 0);
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 0);
    }

    void eachActionLogsOnceAndRefusesWhatTheScreenNoLongerShows()
    {
        TestWorld world;
        const QString single = QStringLiteral("Single Room");
        const qint64 id =
            book(QStringLiteral("Ann"), single, QStringLiteral("101"), day(20), day(25));
        QCOMPARE(logRows(world, Bookings::BookActivity), 1);
        // Joins the stored columns into one text so that a single comparison covers them. The
        // dates went in as 7/20/2009 and 7/25/2009 and are kept in year-month-day form; the 2
        // guests and the deposit of 100 come from `entry`.
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT Deposit || '|' || Guests || '|' || Arrival || "
                                            "'|' || Departure || '|' || Status FROM Bookings"))
                     .toString(),
                 QStringLiteral("100|2|2009-07-20|2009-07-25|Booked"));

        // `move` takes both room and dates and logs by what differs. Here the room stays 101 and
        // the nights shift by a day, so it counts as a change of dates, and the version goes from
        // 1 to 2.
        QVERIFY(Bookings::move(id, 1, single, QStringLiteral("101"), day(21), day(26)).done());
        QCOMPARE(logRows(world, Bookings::ChangeDatesActivity), 1);
        // Same dates, another room: logged as a change of room, and the version goes from 2 to 3.
        QVERIFY(Bookings::move(id, 2, single, QStringLiteral("105"), day(21), day(26)).done());
        QCOMPARE(logRows(world, Bookings::ChangeRoomActivity), 1);

        // A screen that still shows version 2 changes nothing.
        const store::ActionResult stale =
            Bookings::move(id, 2, single, QStringLiteral("106"), day(21), day(26));
        // The booking is at version 3 by now. Room 106 is free, so the outdated version is what
        // stops the move, and the room stays 105.
        QCOMPARE(stale.refusal, store::Refusal::Changed);
        QCOMPARE(world.scalar(QStringLiteral("SELECT RoomNo FROM Bookings")).toString(),
                 QStringLiteral("105"));

        // Not yet arrived: no no-show; once cancelled, nothing more.
        QCOMPARE(Bookings::markNoShow(id, 3).refusal, store::Refusal::NotAllowed);
        // Still version 3, because the refused move and the refused no-show did not raise it.
        // Cancelling makes it 4.
        QVERIFY(Bookings::cancel(id, 3).done());
        // Passes the current version, so the answer is about the booking's state and not about an
        // outdated screen.
        QCOMPARE(Bookings::cancel(id, 4).refusal, store::Refusal::AlreadyDone);
        QCOMPARE(logRows(world, Bookings::CancelActivity), 1);
        // With the deposit taken at booking and kept at cancelling, each logged too.
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 6);
        // The six log lines are the booking, the change of dates, the change of room, the
        // cancelling and these two for the deposit. The refused calls in between added none.
        QCOMPARE(logRows(world, Deposits::TakeActivity), 1);
        QCOMPARE(logRows(world, Deposits::KeepActivity), 1);

        // Bob is due today, so he can be marked as a no-show on the day of arrival itself, unlike
        // the booking above that was still days away.
        const qint64 today =
            book(QStringLiteral("Bob"), single, QStringLiteral("110"), day(15), day(16));
        QVERIFY(Bookings::markNoShow(today, 1).done());
        QCOMPARE(Bookings::find(today)->status, BookingStatus::NoShow);
        QCOMPARE(logRows(world, Bookings::NoShowActivity), 1);
    }

    // A guest who was due yesterday and is still expected keeps that arrival when the stay is
    // lengthened; moving the arrival into the past is refused.
    void changingABookingKeepsAnArrivalAlreadyPast()
    {
        TestWorld world;
        const QString single = QStringLiteral("Single Room");
        const qint64 id =
            book(QStringLiteral("Ann"), single, QStringLiteral("101"), day(15), day(17));
        // Moves the clock on one day, so that the arrival on the 15th now lies in the past while
        // the booking is still open.
        world.setNow(QDateTime(day(16), QTime(9, 0)));
        BookingEntry longer = entry(QStringLiteral("Ann Late"), single, QStringLiteral("101"),
                                    text(day(15)), text(day(19)));
        // A new booking with this arrival would be refused as past. It goes through here because
        // the arrival is the same as the one on file; only the name and the departure differ.
        QVERIFY(Bookings::change(id, 1, longer).done());
        QCOMPARE(
            world.rows(QStringLiteral("SELECT Name, Arrival, Departure, Version FROM Bookings")),
            (QList<QVariantList>{{QStringLiteral("Ann Late"), QStringLiteral("2009-07-15"),
                                  QStringLiteral("2009-07-19"), 2}}));
        QCOMPARE(logRows(world, Bookings::ChangeDatesActivity), 1);

        BookingEntry earlier = longer;
        earlier.arrival = text(day(14));
        // Version 2 is the current one, so the refusal is about the arrival: the 14th is past and
        // is not the date on file.
        const store::ActionResult refused = Bookings::change(id, 2, earlier);
        QCOMPARE(refused.field, Bookings::Field::Arrival);
        // The same entry that was accepted before, now sent with the old version, is refused as
        // changed elsewhere.
        QCOMPARE(Bookings::change(id, 1, longer).refusal, store::Refusal::Changed);
        // Neither refused change raised the version.
        QCOMPARE(world.scalar(QStringLiteral("SELECT Version FROM Bookings")).toInt(), 2);
    }

    void checkInFromABookingFilesTheCheckInAndMarksTheBooking()
    {
        TestWorld world;
        Database::OpenDatabase();
        const QString dbl = QStringLiteral("Double Room");
        const qint64 id = book(QStringLiteral("Ann"), dbl, QStringLiteral("312"), day(15), day(18));
        const qint64 later =
            book(QStringLiteral("Bob"), dbl, QStringLiteral("313"), day(16), day(18));
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, day(15));
        const GuestRecord guest = arriving(QStringLiteral("Ann"), dbl, QStringLiteral("312"));
        // This booking is Bob's, for room 313 from tomorrow, while the guest at the desk is Ann
        // for 312. The refusal must leave no check-in behind, which the next line checks.
        QVERIFY(!Bookings::checkIn(later, ids, GuestIds::Series::CheckIn, guest).done());
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);

        // `arriving` leaves the guest ID blank. The check-in supplies it and writes it into the
        // booking as well, which ties the booking to the stay.
        QVERIFY(Bookings::checkIn(id, ids, GuestIds::Series::CheckIn, guest).done());
        QCOMPARE(
            world.rows(QStringLiteral("SELECT Status, GuestID FROM Bookings WHERE BookingID = ?"),
                       {id}),
            (QList<QVariantList>{
                {QStringLiteral("Checked In"), QStringLiteral("GuID7-100-2009")}}));
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);
        QCOMPARE(world.count(QStringLiteral("Payment_Table")), 1);
        // Both bookings' deposits were logged when taken; the check-in logs its advance.
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 3);
        QCOMPARE(logRows(world, GuestActions::CheckInActivity), 1);
        // Booked and checked in once only.
        QVERIFY(!Bookings::checkIn(id, ids, GuestIds::Series::CheckIn, guest).done());
        // The second try with the same booking was refused, so there is still one check-in.
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);

        // The guest keeps the room until the booking's departure, not for ever.
        QVERIFY(!Bookings::book(entry(QStringLiteral("C"), dbl, QStringLiteral("312"),
                                      text(day(17)), text(day(19))))
                     .done());
        // Ann's last night is the 17th. The stay from the 17th was refused for that one night, and
        // one from the 18th, the day she leaves, is taken.
        QVERIFY(Bookings::book(entry(QStringLiteral("C"), dbl, QStringLiteral("312"), text(day(18)),
                                     text(day(19))))
                    .done());
    }

    // Rows: 101 booked 16-18, 102 a walk-in leaving on the 18th, 103 checked in from a booking
    // leaving on the 17th, 104 dirty; a suite booked without a room for the 15th.
    void boardCellsShowWhoKeepsEachRoom()
    {
        TestWorld world;
        Database::OpenDatabase();
        const QString single = QStringLiteral("Single Room");
        book(QStringLiteral("Ann"), single, QStringLiteral("101"), day(16), day(18));
        walkIn(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Walter"), single,
               QStringLiteral("102"));
        // Gives the walk-in a departure, so that the board can show the room as kept beyond
        // tonight.
        world.exec(QStringLiteral("INSERT INTO StayDepartures (GuestID, Departure) VALUES "
                                  "('GUID7-101-2009', '2009-07-18')"));
        const qint64 stay =
            book(QStringLiteral("Cora"), single, QStringLiteral("103"), day(15), day(17));
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, day(15));
        const GuestRecord cora = arriving(QStringLiteral("Cora"), single, QStringLiteral("103"));
        QVERIFY(Bookings::checkIn(stay, ids, GuestIds::Series::CheckIn, cora).done());
        // `mark` takes the new status and then the status the caller believes the room has. Room
        // 104 was never marked, and such a room counts as clean.
        QVERIFY(CleaningActions::mark(single, QStringLiteral("104"), Housekeeping::Cleaning::Dirty,
                                      Housekeeping::Cleaning::Clean)
                    .done());
        book(QStringLiteral("Sam"), QStringLiteral("Suite Room"), QString(), day(15), day(16));

        // Five days from the 15th, so the cells are numbered 0 to 4 for 15 to 19 July.
        const RoomBoard::Board board = RoomBoard::load(day(15), 5);
        QCOMPARE(int(board.rooms.size()), 101); // the hotel's rooms and one row without a room
        // Turns a row of the board into one letter a day, so that a whole row can be compared as
        // text. An unknown row gives "missing", which makes the comparison fail readably instead
        // of reading outside the board.
        const auto row = [&](const QString& type, const QString& room) {
            const int r = board.rowOf(type, room);
            if (r < 0)
                return QStringLiteral("missing");
            QString cells;
            for (int d = 0; d < board.days; ++d) {
                // Indexed by the number of the cell's kind, so the letters must stay in the order
                // of that enum. A kind added in the middle would shift the letters after it.
                static const char marks[] = {'.', 'B', 'A', 'H', 'D', 'O'};
                cells += QLatin1Char(marks[int(board.cell(r, d).kind)]);
            }
            return cells;
        };
        // Free on the 15th, arrival on the 16th, booked on the 17th, and free again on the 18th,
        // the day of departure.
        QCOMPARE(row(single, QStringLiteral("101")), QStringLiteral(".AB.."));
        // D stands on the last night, not on the day of departure: this guest leaves on the 18th
        // and the D is on the 17th.
        QCOMPARE(row(single, QStringLiteral("102")), QStringLiteral("HHD.."));
        QCOMPARE(row(single, QStringLiteral("103")), QStringLiteral("HD..."));
        // Being dirty does not take the room's nights. The cleaning status is kept with the room
        // and not in its day cells, as checked two lines below.
        QCOMPARE(row(single, QStringLiteral("104")), QStringLiteral("....."));
        // A booking without a room has a row of its own, found by its type and an empty room
        // number.
        QCOMPARE(row(QStringLiteral("Suite Room"), QString()), QStringLiteral("A...."));
        QCOMPARE(board.rooms[size_t(board.rowOf(single, QStringLiteral("104")))].cleaning,
                 Housekeeping::Cleaning::Dirty);
        // A cell holds an index into `board.stays`, and the guest is looked up through it.
        const RoomBoard::Cell& walker = board.cell(board.rowOf(single, QStringLiteral("102")), 0);
        QCOMPARE(board.stays[size_t(walker.stay)].guestId, QStringLiteral("GUID7-101-2009"));
        // Rooms in number order within the type order.
        QCOMPARE(board.rooms.front().roomNo, QStringLiteral("101"));
        QCOMPARE(board.rooms[20].roomNo, QStringLiteral("201"));
        // The last row is a numbered deluxe room, so the extra row for the suite without a room is
        // not simply added at the end.
        QCOMPARE(board.rooms.back().roomNo, QStringLiteral("610"));
    }

    void cleaningThroughCheckOutAndMarkingClean()
    {
        TestWorld world;
        Database::OpenDatabase();
        const QString suite = QStringLiteral("Suite Room");
        walkIn(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Walter"), suite,
               QStringLiteral("507"));
        Database::OpenDatabase();
        // Goes through the full check-out, so this covers the link from a guest leaving to the
        // room becoming dirty.
        checkOut(QStringLiteral("GUID7-101-2009"));
        QCOMPARE(Housekeeping::statusNow(suite, QStringLiteral("507")),
                 Housekeeping::Cleaning::Dirty);

        // A list filled before another desk marked it clean changes nothing.
        QVERIFY(CleaningActions::mark(suite, QStringLiteral("507"), Housekeeping::Cleaning::Clean,
                                      Housekeeping::Cleaning::Dirty)
                    .done());
        const store::ActionResult stale =
            CleaningActions::mark(suite, QStringLiteral("507"), Housekeeping::Cleaning::OutOfOrder,
                                  Housekeeping::Cleaning::Dirty);
        // The caller expected Dirty but the room is Clean by now. The status last seen does here
        // what the version does for a booking.
        QCOMPARE(stale.refusal, store::Refusal::Changed);
        QCOMPARE(Housekeeping::statusNow(suite, QStringLiteral("507")),
                 Housekeeping::Cleaning::Clean);
        // The refused change wrote no second line.
        QCOMPARE(logRows(world, QStringLiteral("Room Marked Clean")), 1);
        QCOMPARE(CleaningActions::mark(suite, QStringLiteral("999"), Housekeeping::Cleaning::Dirty,
                                       Housekeeping::Cleaning::Clean)
                     .refusal,
                 store::Refusal::NotFound);

        // An out-of-order room stays so when its guest leaves.
        QVERIFY(CleaningActions::mark(suite, QStringLiteral("508"),
                                      Housekeeping::Cleaning::OutOfOrder,
                                      Housekeeping::Cleaning::Clean)
                    .done());
        // Nobody is staying in 508, so the test calls the step for a vacated room itself, inside
        // an action of its own, in place of a whole check-out.
        QVERIFY(store::runAction([&] {
                    Housekeeping::roomVacated(suite, QStringLiteral("508"));
                    return store::ActionResult{};
                }).done());
        QCOMPARE(Housekeeping::statusNow(suite, QStringLiteral("508")),
                 Housekeeping::Cleaning::OutOfOrder);
    }

    // In another language the clerk reads translated texts, while the file keeps the English
    // words it has always held (and the program still reads them back).
    void aTranslatedProgramStillFilesEnglishWords()
    {
        TestWorld world;
        // Puts square brackets around translated texts, so that a bracket shows a text was
        // translated and its absence shows that it was not.
        const InstalledPseudoTranslator translated;
        const QString single = QStringLiteral("Single Room");
        const QString room = QStringLiteral("104");

        const qint64 id =
            book(QStringLiteral("Ann"), single, QStringLiteral("101"), day(20), day(25));
        QVERIFY(Bookings::cancel(id, 1).done());
        QVERIFY(CleaningActions::mark(single, room, Housekeeping::Cleaning::Dirty,
                                      Housekeeping::Cleaning::Clean)
                    .done());
        // Reads the columns directly, past the code that turns them into shown text. A translated
        // word in the file would appear here in brackets.
        QCOMPARE(world.scalar(QStringLiteral("SELECT Status FROM Bookings")).toString(),
                 QStringLiteral("Cancelled"));
        QCOMPARE(world.scalar(QStringLiteral("SELECT Status FROM RoomCleaning")).toString(),
                 QStringLiteral("Dirty"));
        for (const QString& activity :
             {QStringLiteral("Add Booking"), QStringLiteral("Cancel Booking"),
              QStringLiteral("Room Marked Dirty")})
            QCOMPARE(logRows(world, activity), 1);
        // The stored English word is turned back into the status while the translation is active.
        QCOMPARE(Housekeeping::statusNow(single, room), Housekeeping::Cleaning::Dirty);

        QCOMPARE(Housekeeping::shownText(Housekeeping::Cleaning::Dirty), QStringLiteral("[Dirty]"));
        QCOMPARE(TodayLists::columnTitles().at(TodayLists::Guests), QStringLiteral("[Guests]"));
        // The room is Dirty but the caller expects Clean, so this is refused. It is done to get a
        // message that has a status word inside it.
        const store::ActionResult stale = CleaningActions::mark(
            single, room, Housekeeping::Cleaning::Clean, Housekeeping::Cleaning::Clean);
        QCOMPARE(stale.refusal, store::Refusal::Changed);
        // The opening bracket shows that the sentence is translated, and the inner "[Dirty]" that
        // the status put into it is translated too.
        QVERIFY2(stale.message.startsWith(u'[') &&
                     stale.message.contains(QStringLiteral("[Dirty]")),
                 qPrintable(stale.message));
    }

    void todaysListsAndReturningGuests()
    {
        TestWorld world;
        Database::OpenDatabase();
        const QString single = QStringLiteral("Single Room");
        book(QStringLiteral("Ann Arriving"), single, QStringLiteral("101"), day(15), day(17));
        book(QStringLiteral("Later"), single, QStringLiteral("105"), day(16), day(17));
        const qint64 leaving =
            book(QStringLiteral("Len Leaving"), single, QStringLiteral("103"), day(15), day(16));
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, day(15));
        const GuestRecord len =
            arriving(QStringLiteral("Len Leaving"), single, QStringLiteral("103"));
        // Len's booking is now checked in, so he must move from the expected arrivals to the
        // guests in the house.
        QVERIFY(Bookings::checkIn(leaving, ids, GuestIds::Series::CheckIn, len).done());
        walkIn(world, QStringLiteral("GUID7-900-2009"), QStringLiteral("Walter"), single,
               QStringLiteral("102"));
        world.exec(QStringLiteral("INSERT INTO StayDepartures (GuestID, Departure) VALUES "
                                  "('GUID7-900-2009', '2009-07-20')"));

        // Arrivals on the 15th hold Ann alone, since Later is due on the 16th and Len has come.
        // Len and Walter are in the house, and neither leaves today.
        TodayLists::Lists lists = TodayLists::read(day(15));
        QCOMPARE(lists.arrivals.size(), 1);
        QCOMPARE(lists.arrivals[0].name, QStringLiteral("Ann Arriving"));
        QCOMPARE(lists.inHouse.size(), 2);
        QCOMPARE(lists.departures.size(), 0);
        // The day is passed in, so tomorrow's lists can be read without moving the clock.
        lists = TodayLists::read(day(16));
        QCOMPARE(lists.departures.size(), 1);
        QCOMPARE(lists.departures[0].name, QStringLiteral("Len Leaving"));
        QCOMPARE(lists.arrivals.size(), 2); // Ann has not come: still on the list
        const QString page = TodayLists::document(lists, QStringLiteral("Hotel <Tesmar>"));
        QVERIFY(page.contains(QStringLiteral("Arrivals: 2")));
        // The page is HTML, so the angle brackets in the hotel's name must be escaped, or they
        // would be read as a tag.
        QVERIFY(page.contains(QStringLiteral("Hotel &lt;Tesmar&gt;")));

        // Three past stays of two guests: G1 and G2 share name and phone and differ in city. The
        // doubled quote is how SQL writes one apostrophe.
        world.exec(QStringLiteral("INSERT INTO CheckOut_Table (DOChkOut, GuID, Name, City, Phone) "
                                  "VALUES ('1/2/2009', 'G1', 'Mary O''Hara', 'Cork', '0214 1'), "
                                  "('3/4/2009', 'G2', 'Mary O''Hara', 'Dublin', '0214 1'), "
                                  "('3/5/2009', 'G3', 'Marc 100%', 'Lyon', '0472 9')"));
        // Typed in small letters, it still finds Mary O'Hara, and her two stays come back as one
        // guest.
        QList<ReturningGuests::Found> found = ReturningGuests::find(QStringLiteral("mary"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].guest.city, QStringLiteral("Dublin")); // the latest stay's details
        QCOMPARE(found[0].stays, 2);
        // The same search box takes the start of a phone number, here Marc's.
        QCOMPARE(ReturningGuests::find(QStringLiteral("0472")).size(), 1);
        // Counts guests and not stays: three rows match, but they belong to Mary and Marc.
        QCOMPARE(ReturningGuests::find(QStringLiteral("Mar")).size(), 2);
        // In an SQL LIKE pattern a bare percent sign matches everything. Here it finds nobody, not
        // even Marc, whose name only ends with it.
        QCOMPARE(ReturningGuests::find(QStringLiteral("%")).size(), 0);
        // Typed as part of the name, the sign is matched as an ordinary character.
        QCOMPARE(ReturningGuests::find(QStringLiteral("Marc 100%")).size(), 1);
    }
};

// Runs the class with a QCoreApplication, so no display is needed. The moc file is included after
// it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(BookingRulesTest)
#include "test_bookings_rules.moc"
