#include "FolioWorld.h"

#include "frontdesk/rules/GuestIds.h"
#include "frontdesk/rules/Rates.h"
#include "frontdesk/rules/RoomTypes.h"
#include "frontdesk/rules/Rooms.h"
#include "payments/rules/DayClose.h"
#include "payments/rules/Folio.h"
#include "payments/rules/Invoices.h"
#include "payments/rules/StayLedger.h"
#include "store/Action.h"
#include "store/Database.h"

#include <QScopeGuard>
#include <QTest>

// Whole stays worked by hand against the stay's ledger: the nights are posted at the room the
// guest held and the rate agreed, and nothing an edit does rewrites what was charged or paid.
// The rate table of a new hotel: Single 1500, Double 2500, Suite 4000, Deluxe 6500.
class LedgerTest : public QObject {
    Q_OBJECT

    static QDateTime at(int month, int day, int hour = 10)
    {
        return QDateTime(QDate(2009, month, day), QTime(hour, 0));
    }

    // Checks a guest in as the check-in screen does, on the clock's day; the guest's ID.
    static QString checkIn(const QString& roomType, const QString& roomNo,
                           const QString& advance = QStringLiteral("0"))
    {
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, Clock::today());
        const QString id = ids.current();
        GuestRecord guest;
        guest.checkInDate = DateText::storedShortDate(Clock::today());
        guest.name = QStringLiteral("Ann Lee");
        guest.address = QStringLiteral("12 Harbour Road");
        guest.city = QStringLiteral("Leeds");
        guest.state = QStringLiteral("Yorkshire");
        guest.country = QStringLiteral("England");
        guest.checkInTime = QStringLiteral("10:00:00 AM");
        guest.company = QStringLiteral("Arden Ltd");
        guest.designation = QStringLiteral("Buyer");
        guest.phone = QStringLiteral("5550100");
        guest.roomType = roomType;
        guest.roomNo = roomNo;
        guest.advance = advance;
        const store::ActionResult result =
            GuestActions::admit(ids, GuestIds::Series::CheckIn, guest);
        if (!result.done())
            qWarning() << result.message;
        return result.done() ? id : QString();
    }

    static GuestActions::GuestChange changeOf(const QString& guestId)
    {
        GuestActions::GuestChange change;
        change.shown = *Guests::recordNow(guestId, Guests::Pick::Last);
        change.edited = change.shown;
        return change;
    }

    static store::ActionResult move(const QString& guestId, const QString& roomType,
                                    const QString& roomNo, bool takeNewRate = false)
    {
        GuestActions::GuestChange change = changeOf(guestId);
        change.newRoomType = roomType;
        change.newRoomNo = roomNo;
        change.takeNewRoomRate = takeNewRate;
        return GuestActions::update(change);
    }

    static Folio::Statement folioOf(const QString& guestId)
    {
        return Folio::workOut(*Folio::stayNow(guestId), Clock::today());
    }

    static QString firstFreeRoom(const QString& roomType)
    {
        Database::OpenDatabase(); // the free-room lists as the file holds them now
        return Rooms::freeRoomNumbers(*RoomTypes::find(roomType)).value(0);
    }

    static Money invoiced(const TestWorld& world, qint64 invoice)
    {
        return Money::readStored(
            world
                .scalar(QStringLiteral("SELECT Charges FROM Invoices WHERE InvoiceNo = ?"),
                        {invoice})
                .toString());
    }

    static qint64 count(const TestWorld& world, const QString& sql, const QVariantList& values = {})
    {
        return world.scalar(sql, values).toLongLong();
    }

private slots:
    // A move on the morning of departure: the nights before it stay charged at the room the
    // guest slept in, whichever way the move goes.
    void moveOnTheLastMorning_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("charged");
        QTest::newRow("up to a suite") << "Single Room"
                                       << "Suite Room"
                                       << "6000";
        QTest::newRow("down to a single") << "Suite Room"
                                          << "Single Room"
                                          << "16000";
    }

    void moveOnTheLastMorning()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, charged);
        TestWorld world;
        world.setNow(at(7, 15));
        world.signIn(QStringLiteral("desk"), Session::FrontOffice);
        const QString guest = checkIn(from, firstFreeRoom(from));
        QVERIFY(!guest.isEmpty());
        world.setNow(at(7, 19, 9));
        const store::ActionResult moved = move(guest, to, firstFreeRoom(to));
        QVERIFY2(moved.done(), qPrintable(moved.message));
        QCOMPARE(count(world,
                       QStringLiteral("SELECT count(*) FROM LedgerEntries WHERE Kind = "
                                      "'Night' AND RoomType = ?"),
                       {from}),
                 4);
        qint64 invoice = 0;
        const store::ActionResult out = checkOut(guest, &invoice);
        QVERIFY2(out.done(), qPrintable(out.message));
        QCOMPARE(invoiced(world, invoice), Money::readStored(charged));
        QCOMPARE(count(world, QStringLiteral("SELECT count(*) FROM LedgerEntries WHERE Kind = "
                                             "'Night'")),
                 4);
    }

    // A move mid-stay: the nights after it are charged at the new room, at the agreed rate or
    // the new type's, as the clerk chose.
    void moveMidStayKeepsOrTakesTheRate_data()
    {
        QTest::addColumn<bool>("takeNewRate");
        QTest::addColumn<QString>("charged");
        QTest::newRow("keeps the agreed rate") << false << "6000"; // 2 + 2 nights at 1500
        QTest::newRow("takes the suite rate") << true << "11000";  // 2 x 1500 + 2 x 4000
    }

    void moveMidStayKeepsOrTakesTheRate()
    {
        QFETCH(bool, takeNewRate);
        QFETCH(QString, charged);
        TestWorld world;
        world.setNow(at(7, 15));
        world.signIn(QStringLiteral("desk"), Session::FrontOffice);
        const QString single = firstFreeRoom(QStringLiteral("Single Room"));
        const QString guest = checkIn(QStringLiteral("Single Room"), single);
        world.setNow(at(7, 17, 11));
        const QString suite = firstFreeRoom(QStringLiteral("Suite Room"));
        QVERIFY(move(guest, QStringLiteral("Suite Room"), suite, takeNewRate).done());
        world.setNow(at(7, 19, 9));
        const Folio::Statement folio = folioOf(guest);
        QVERIFY(folio.ok());
        QCOMPARE(folio.nights, 4);
        QCOMPARE(folio.totalCharges, Money::readStored(charged));
        QCOMPARE(folio.charges.front().description,
                 QStringLiteral("Single Room %1, 2 nights from 7/15/2009").arg(single));
        qint64 invoice = 0;
        QVERIFY(checkOut(guest, &invoice).done());
        QCOMPARE(invoiced(world, invoice), Money::readStored(charged));
    }

    // A new rate is for new stays; the guests in the house take it only when asked to, and
    // then only from the nights not posted yet.
    void rateChangeDuringAStay_data()
    {
        QTest::addColumn<bool>("applyToGuests");
        QTest::addColumn<QString>("charged");
        QTest::newRow("guests keep their rate") << false << "6000";
        QTest::newRow("applied to the guests") << true << "7000"; // 2 x 1500 + 2 x 2000
    }

    void rateChangeDuringAStay()
    {
        QFETCH(bool, applyToGuests);
        QFETCH(QString, charged);
        TestWorld world;
        world.setNow(at(7, 15));
        world.signIn(QStringLiteral("owner"), Session::Administrator);
        const QString guest =
            checkIn(QStringLiteral("Single Room"), firstFreeRoom(QStringLiteral("Single Room")));
        world.setNow(at(7, 17, 11));
        const RoomTypes::RoomType& single = *RoomTypes::find(QStringLiteral("Single Room"));
        QCOMPARE(Rates::guestsAtOtherRate(single, QStringLiteral("2000")), 1);
        QVERIFY(Rates::change(single, QStringLiteral("2000"), QStringLiteral("1500"), applyToGuests)
                    .done());
        world.setNow(at(7, 19, 9));
        QCOMPARE(folioOf(guest).totalCharges, Money::readStored(charged));
        // A guest who arrives after the change is agreed the new rate.
        const QString later =
            checkIn(QStringLiteral("Single Room"), firstFreeRoom(QStringLiteral("Single Room")));
        QCOMPARE(folioOf(later).rate, Money::readStored(QStringLiteral("2000")));
    }

    // An edited advance files a correction beside the advance taken, with the money that moved
    // on the day's log and a user-log row; nothing earlier is rewritten.
    void editedAdvanceIsACorrection()
    {
        TestWorld world;
        world.setNow(at(7, 15));
        world.signIn(QStringLiteral("desk"), Session::FrontOffice);
        const QString guest =
            checkIn(QStringLiteral("Single Room"), firstFreeRoom(QStringLiteral("Single Room")),
                    QStringLiteral("3000"));
        world.setNow(at(7, 16));
        GuestActions::GuestChange change = changeOf(guest);
        change.edited.advance = QStringLiteral("300");
        QVERIFY(GuestActions::moneyChangeQuestion(change).contains(QStringLiteral("3000 to 300")));
        const store::ActionResult result = GuestActions::update(change);
        QVERIFY2(result.done(), qPrintable(result.message));

        const auto entries = world.rows(
            QStringLiteral("SELECT Kind, Amount FROM LedgerEntries WHERE Kind LIKE 'Advance%' "
                           "ORDER BY EntryID"));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0], (QVariantList{QStringLiteral("Advance"), QStringLiteral("3000")}));
        QCOMPARE(entries[1],
                 (QVariantList{QStringLiteral("Advance correction"), QStringLiteral("-2700")}));
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT payment FROM Payment_log WHERE GuestID = ? "
                                            "AND Payment_Date = '2009-07-16'"),
                             {guest})
                     .toString(),
                 QStringLiteral("-2700"));
        QCOMPARE(count(world,
                       QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity = ?"),
                       {QStringLiteral("Advance of guest %1 changed from 3000 to 300").arg(guest)}),
                 1);
        const Folio::Statement folio = folioOf(guest);
        QCOMPARE(folio.paid, Money::readStored(QStringLiteral("300")));
        QCOMPARE(folio.payments.size(), size_t(2));
    }

    // The check-in date of a guest in the house must be a real day, not after today.
    void checkInDateIsChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("not a date") << "not a date" << false;
        QTest::newRow("next year") << "7/15/2010" << false;
        QTest::newRow("tomorrow") << "7/17/2009" << false;
        QTest::newRow("February 30") << "2/30/2009" << false;
        QTest::newRow("a day earlier") << "7/14/2009" << true;
    }

    void checkInDateIsChecked()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        TestWorld world;
        world.setNow(at(7, 15));
        world.signIn(QStringLiteral("desk"), Session::FrontOffice);
        const QString guest =
            checkIn(QStringLiteral("Single Room"), firstFreeRoom(QStringLiteral("Single Room")));
        world.setNow(at(7, 16));
        GuestActions::GuestChange change = changeOf(guest);
        change.edited.checkInDate = typed;
        const store::ActionResult result = GuestActions::update(change);
        QCOMPARE(result.done(), accepted);
        if (!accepted) {
            QCOMPARE(result.field, QStringLiteral("txtDOChkin"));
            QCOMPARE(Guests::recordNow(guest, Guests::Pick::Last)->checkInDate,
                     QStringLiteral("7/15/2009"));
            return;
        }
        QCOMPARE(folioOf(guest).nights, 2);
        QCOMPARE(count(world, QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity "
                                             "LIKE 'Check-in date of guest %'")),
                 1);
    }

    // A later check-in date takes back the nights posted before it, with their reason.
    void laterCheckInDateVoidsPostedNights()
    {
        TestWorld world;
        world.setNow(at(7, 15));
        world.signIn(QStringLiteral("desk"), Session::FrontOffice);
        const QString guest =
            checkIn(QStringLiteral("Double Room"), firstFreeRoom(QStringLiteral("Double Room")));
        world.setNow(at(7, 15));
        GuestActions::GuestChange change = changeOf(guest);
        change.edited.checkInDate = QStringLiteral("7/13/2009");
        QVERIFY(GuestActions::update(change).done());
        world.setNow(at(7, 16));
        QVERIFY(store::runAction([] {
                    DayClose::closeIfDue();
                    return store::ActionResult{};
                }).done());
        QCOMPARE(
            count(world, QStringLiteral("SELECT count(*) FROM LedgerEntries WHERE Kind = 'Night'")),
            3);
        change = changeOf(guest);
        change.edited.checkInDate = QStringLiteral("7/15/2009");
        QVERIFY(GuestActions::update(change).done());
        const auto voids = world.rows(QStringLiteral(
            "SELECT EntryDate, Amount FROM LedgerEntries WHERE Kind = 'Void' ORDER BY EntryID"));
        QCOMPARE(voids.size(), 2);
        QCOMPARE(voids[0], (QVariantList{QStringLiteral("2009-07-13"), QStringLiteral("-2500")}));
        const Folio::Statement folio = folioOf(guest);
        QCOMPARE(folio.nights, 1);
        QCOMPARE(folio.totalCharges, Money::readStored(QStringLiteral("2500")));
    }

    // The day close posts each night once, however often and from however many desks it runs;
    // a night another desk posted first is left as it is.
    void dayClosePostsEachNightOnce()
    {
        TestWorld world;
        world.setNow(at(7, 15));
        world.signIn(QStringLiteral("desk"), Session::FrontOffice);
        const QString guest =
            checkIn(QStringLiteral("Single Room"), firstFreeRoom(QStringLiteral("Single Room")));
        // A guest an older version checked in is taken into the ledger by the close.
        addGuest(world, QStringLiteral("GUID6-150-2009"), QStringLiteral("Old Guest"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Double Room"), QStringLiteral("12"),
                 QStringLiteral("500"));
        DayClose::closeBeforeEveryAction();
        const auto noPreambleAfter = qScopeGuard([] { store::setActionPreamble({}); });
        world.setNow(at(7, 17, 3)); // before the day-change hour: still the 16th
        QVERIFY(pay(guest, QStringLiteral("100")).done());
        QCOMPARE(
            count(world, QStringLiteral("SELECT count(*) FROM LedgerEntries WHERE Kind = 'Night'")),
            3); // 15th for one, 14th and 15th for the other
        world.setNow(at(7, 17, 5));
        QVERIFY(pay(guest, QStringLiteral("100")).done());
        QVERIFY(pay(guest, QStringLiteral("100")).done());
        QCOMPARE(
            count(world, QStringLiteral("SELECT count(*) FROM LedgerEntries WHERE Kind = 'Night'")),
            5);
        QCOMPARE(count(world, QStringLiteral("SELECT count(*) FROM DayCloses")), 2);
        // A desk that read the stay before another posted its nights posts nothing twice.
        const GuestRecord record = *Guests::recordNow(guest, Guests::Pick::Last);
        const StayLedger::Book stale = StayLedger::bookOf(
            {guest, record.checkInDate, record.roomType, record.roomNo, record.advance});
        world.setNow(at(7, 19, 5));
        QVERIFY(pay(guest, QStringLiteral("100")).done());
        int written = 0;
        QVERIFY(store::runAction([&] {
                    for (const Ledger::Entry& night :
                         StayLedger::nightsDue(stale, QDate(2009, 7, 18)))
                        written += Ledger::appendNight(night) ? 1 : 0;
                    return store::ActionResult{};
                }).done());
        QCOMPARE(written, 0);
        QCOMPARE(count(world,
                       QStringLiteral("SELECT count(*) FROM LedgerEntries WHERE Kind = "
                                      "'Night' AND GuestID = ?"),
                       {guest}),
                 4);
    }

    // A charge posted to the room is known by the number the database gave it, on a server
    // too, so that its correction names the right line.
    void postedChargesAreNumberedAsStored()
    {
        TestWorld world;
        world.setNow(at(7, 15));
        world.signIn(QStringLiteral("desk"), Session::FrontOffice);
        addDrink(world, QStringLiteral("Heineken"), QStringLiteral("Beer"), QStringLiteral("120"));
        const QString guest =
            checkIn(QStringLiteral("Single Room"), firstFreeRoom(QStringLiteral("Single Room")));
        qint64 posted = 0;
        QVERIFY(order(guest, QStringLiteral("Heineken"), QStringLiteral("120"), QStringLiteral("1"),
                      &posted)
                    .done());
        QCOMPARE(posted, count(world, QStringLiteral("SELECT max(ChargeID) FROM FolioCharges")));
        QVERIFY(FolioCharges::correct(guest, posted, QStringLiteral("not ours")).done());
        QCOMPARE(count(world, QStringLiteral("SELECT Corrects FROM FolioCharges WHERE Kind = ?"),
                       {Folio::CorrectionKind}),
                 posted);
        QCOMPARE(folioOf(guest).totalCharges, Money::readStored(QStringLiteral("1500")));
    }

    // Ledger entries are kept as written: the file refuses to change or remove them.
    void entriesAreKeptAsWritten()
    {
        TestWorld world;
        world.setNow(at(7, 15));
        world.signIn(QStringLiteral("desk"), Session::FrontOffice);
        checkIn(QStringLiteral("Single Room"), firstFreeRoom(QStringLiteral("Single Room")),
                QStringLiteral("500"));
        if (TestWorld::onServer())
            QSKIP("the file's own triggers");
        QVERIFY(!statementError(world, QStringLiteral("UPDATE LedgerEntries SET Amount = '1'"))
                     .isEmpty());
        QVERIFY(!statementError(world, QStringLiteral("DELETE FROM LedgerEntries")).isEmpty());
        // A replacement would take the row away without its delete trigger.
        QVERIFY(!statementError(world, QStringLiteral("INSERT OR REPLACE INTO LedgerEntries "
                                                      "(EntryID, Kind, EntryDate, Description, "
                                                      "Amount, PostedOn) VALUES (1, 'Advance', "
                                                      "'2009-07-15', 'Advance', '1', "
                                                      "'2009-07-15')"))
                     .isEmpty());
        QCOMPARE(count(world, QStringLiteral("SELECT count(*) FROM LedgerEntries")), 1);
        QCOMPARE(world.scalar(QStringLiteral("SELECT Amount FROM LedgerEntries")).toString(),
                 QStringLiteral("500"));
    }
};

QTEST_MAIN(LedgerTest)
#include "test_ledger.moc"
