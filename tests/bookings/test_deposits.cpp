/*
 * Drives the booking, check-in, check-out and account-payment rules against a fresh TestWorld
 * database, then reads the tables back with plain SQL to see what was filed. One movement of money
 * is followed through the ledger entry, the Payment_log row, the receipt or invoice and the
 * activity row, so a rule that writes one and forgets another shows up. Deposits are logged under
 * a reference made of BK and the booking's number, account payments under AC and the account's
 * number. Helpers book and check out through the real rules, and a balance has to be read before
 * check-out, while the stay is still there. Refusals are checked by counting rows before and
 * after.
 */
#include "BookingsWorld.h"

#include "core/Session.h"
#include "frontdesk/rules/GuestActions.h"
#include "payments/rules/OpenBalances.h"
#include "payments/rules/Receipts.h"
#include "store/Database.h"
#include "store/Ledger.h"

using namespace BookingsWorld;

// Booking deposits and balances left at check-out, as the books keep them: the ledger
// entries, the payment-log rows the daily report counts and the receipts and invoices.
class DepositsTest : public QObject {
    Q_OBJECT

    // The booking's own ledger entries as (kind, amount, method, description).
    static QList<QVariantList> bookingEntries(const TestWorld& world, qint64 id)
    {
        // Entries that carry a stay are left out, so what a check-in files on the guest's stay
        // does not mix with the booking's own side. Method is null where none was recorded, and
        // coalesce turns that into an empty text that compares plainly.
        return world.rows(QStringLiteral("SELECT Kind, Amount, coalesce(Method, ''), Description "
                                         "FROM LedgerEntries WHERE BookingID = ? AND StayID IS "
                                         "NULL ORDER BY EntryID"),
                          {id});
    }

    // The payment-log rows of a reference as (payment, type, date, room).
    static QList<QVariantList> logged(const TestWorld& world, const QString& reference)
    {
        // The GuestID column holds whatever reference the money was taken under: a booking's BK
        // number here, a guest's ID or an account's AC number elsewhere. Ordering by rowid gives
        // the rows as they were inserted, so last() is the newest.
        return world.rows(QStringLiteral("SELECT payment, Payment_Type, Payment_Date, "
                                         "coalesce(Room_No, '') FROM Payment_log WHERE GuestID = ? "
                                         "ORDER BY rowid"),
                          {reference});
    }

    // Books a double room for two nights through the real rule, so the deposit's ledger entry, log
    // row and receipt are filed as they would be at the desk. The new booking's number comes back
    // through the out parameter of Bookings::book.
    static qint64 bookWithDeposit(const QString& name, const QString& roomNo, const QDate& arrival,
                                  const QString& deposit, const QString& method)
    {
        BookingEntry e = entry(name, QStringLiteral("Double Room"), roomNo, text(arrival),
                               text(arrival.addDays(2)));
        e.deposit = deposit;
        e.depositMethod = method;
        qint64 id = 0;
        const store::ActionResult result = Bookings::book(e, &id);
        // QVERIFY returns without a value and so cannot be used in a function that returns one.
        // qFatal ends the whole run instead, with the refusal's message, because nothing after a
        // failed booking would mean anything.
        if (!result.done())
            qFatal("not booked: %s", qPrintable(result.message));
        return id;
    }

    // Checks the guest out at a fixed day and time with the given settlement. The stay is read
    // anew at each call, so a second try after a refusal works on the stay as it then is. A guest
    // without a stay gives NotFound, the same refusal a missing account gives, so a test that
    // expects NotFound must also show that the guest is still in.
    static store::ActionResult leave(const QString& guestId,
                                     const OpenBalances::Settlement& settlement)
    {
        const std::optional<Stay> stay = Guests::stayNow(guestId);
        if (!stay)
            return store::ActionResult::refused(store::Refusal::NotFound, QStringLiteral("gone"));
        return GuestActions::checkOut(
            {*stay, text(day(15)), QStringLiteral("9:00:00 AM"), settlement});
    }

    // The bill less what was paid: above zero the guest owes, below zero the guest is in credit.
    // Zero also comes back when there is no stay or the subtraction gives no value, so callers
    // that need a debt or a credit check the sign before they go on.
    static Money owedBy(const QString& guestId)
    {
        const std::optional<Stay> stay = Guests::stayNow(guestId);
        return stay ? stay->bill.totalBill.minus(stay->bill.paid).value_or(Money()) : Money();
    }

private slots:
    // Qt Test runs this before each test function and each data row. The name is static state
    // shared by the whole program, so setting it here keeps one test from depending on another.
    void init() { Session::CurrentUserName = QStringLiteral("clerk"); }

    // Taken, raised and lowered: each change is money on its day with its receipt, and the
    // first entry stays as it was written.
    void aDepositIsMoneyOnTheDayItIsTaken()
    {
        TestWorld world;
        Database::OpenDatabase();
        // Booked on the 15th, where the world's clock stands, for arrival on the 20th. The rows
        // below must carry the 15th, which shows that money is dated by the day it is taken and
        // not by the arrival.
        const qint64 id = bookWithDeposit(QStringLiteral("Ann"), QStringLiteral("312"), day(20),
                                          QStringLiteral("250"), Ledger::Method::Card);
        const QString ref = QStringLiteral("BK%1").arg(id);
        QCOMPARE(logged(world, ref),
                 (QList<QVariantList>{{QStringLiteral("250"), QStringLiteral("Accomodation"),
                                       QStringLiteral("2009-07-15"), QString()}}));
        const auto receipts = Receipts::ofGuest(ref);
        QCOMPARE(receipts.size(), size_t(1));
        QCOMPARE(receipts[0].amount, QStringLiteral("250"));
        QCOMPARE(receipts[0].issuedOn, QStringLiteral("2009-07-15"));
        // Counted before the deposit is changed, so the one row belongs to the first taking alone.
        QCOMPARE(logRows(world, Deposits::TakeActivity), 1);

        // The clerk raises it two days later, then lowers it.
        world.setNow(QDateTime(day(17), QTime(11, 0)));
        Database::OpenDatabase();
        // A fresh entry leaves the payment method at its default, which the ledger below shows as
        // cash. The method belongs to the change being made: the 150 is filed as cash although the
        // first 250 came by card.
        BookingEntry e = entry(QStringLiteral("Ann"), QStringLiteral("Double Room"),
                               QStringLiteral("312"), text(day(20)), text(day(22)));
        e.deposit = QStringLiteral("400");
        // A change is made against the version the caller last saw. Reading it again before each
        // call keeps the three changes in a row from resting on an outdated booking.
        QVERIFY(Bookings::change(id, Bookings::find(id)->version, e).done());
        // The entry states the whole deposit wanted, not the difference. From 250 to 400 files a
        // deposit of 150; from 400 down to 100 files a refund of -300.
        e.deposit = QStringLiteral("100");
        e.depositMethod = Ledger::Method::BankTransfer;
        QVERIFY(Bookings::change(id, Bookings::find(id)->version, e).done());
        // Changing something else files no money.
        e.note = QStringLiteral("late arrival");
        // The entry still says 100 by bank transfer, which is what the books hold, so the
        // difference is zero and neither the ledger nor the log gets a fourth row.
        QVERIFY(Bookings::change(id, Bookings::find(id)->version, e).done());

        QCOMPARE(bookingEntries(world, id),
                 (QList<QVariantList>{
                     {Ledger::Kind::Deposit, QStringLiteral("250"), Ledger::Method::Card,
                      QStringLiteral("Deposit, booking %1").arg(id)},
                     {Ledger::Kind::Deposit, QStringLiteral("150"), Ledger::Method::Cash,
                      QStringLiteral("Deposit, booking %1").arg(id)},
                     {Ledger::Kind::Refund, QStringLiteral("-300"), Ledger::Method::BankTransfer,
                      QStringLiteral("Deposit given back, booking %1").arg(id)}}));
        // The log has the same three amounts as the ledger, with the refund as a negative row.
        // Summed by day, the 15th shows 250 and the 17th shows 150 - 300 = -150.
        QCOMPARE(logged(world, ref),
                 (QList<QVariantList>{{QStringLiteral("250"), QStringLiteral("Accomodation"),
                                       QStringLiteral("2009-07-15"), QString()},
                                      {QStringLiteral("150"), QStringLiteral("Accomodation"),
                                       QStringLiteral("2009-07-17"), QString()},
                                      {QStringLiteral("-300"), QStringLiteral("Accomodation"),
                                       QStringLiteral("2009-07-17"), QString()}}));
        // Money given back gets a receipt too, hence three. The last one's running total is 250 +
        // 150 - 300 = 100, the same figure the booking still holds.
        QCOMPARE(Receipts::ofGuest(ref).size(), size_t(3));
        QCOMPARE(Receipts::ofGuest(ref).back().paidSoFar, QStringLiteral("100"));
        QCOMPARE(Bookings::depositHeld(id), Money::readStored("100"));
        QCOMPARE(Bookings::depositOutsideBooks(*Bookings::find(id)), Money());
    }

    void aWrongPaymentMethodIsRefused()
    {
        TestWorld world;
        Database::OpenDatabase();
        BookingEntry e = entry(QStringLiteral("Ann"), QStringLiteral("Double Room"),
                               QStringLiteral("312"), text(day(20)), text(day(22)));
        // The deposit amount is left as the helper sets it, so the method is the one thing changed
        // to provoke the refusal.
        e.depositMethod = QStringLiteral("Cheque");
        const store::ActionResult result = Bookings::book(e);
        QVERIFY(!result.done());
        QCOMPARE(result.field, Bookings::Field::DepositMethod);
        QVERIFY2(result.message.contains(QStringLiteral("Cheque")), qPrintable(result.message));
        // The booking and its deposit stand or fall together: a refused method must not leave a
        // booking behind without its money, or an entry without its booking.
        QCOMPARE(world.count(QStringLiteral("Bookings")), 0);
        QCOMPARE(world.count(QStringLiteral("LedgerEntries")), 0);
    }

    // At check-in the deposit leaves the booking for the guest's stay; the check-in's own
    // advance is logged apart.
    void theDepositMovesToTheStayAtCheckIn()
    {
        TestWorld world;
        Database::OpenDatabase();
        const QString dbl = QStringLiteral("Double Room");
        // Arrival is the 15th, the day the check-in below is made.
        const qint64 id = bookWithDeposit(QStringLiteral("Ann"), QStringLiteral("312"), day(15),
                                          QStringLiteral("250"), Ledger::Method::Cash);
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, day(15));
        const GuestRecord guest = arriving(QStringLiteral("Ann"), dbl, QStringLiteral("312"));
        // The ID is read from the sequence before the check-in gets it, and the stay is then
        // looked up under that ID. This holds as long as the check-in uses the sequence's current
        // number for the guest.
        const QString guestId = ids.current();
        QVERIFY(Bookings::checkIn(id, ids, GuestIds::Series::CheckIn, guest).done());

        const std::optional<Ledger::Stay> stay = Ledger::openStayOf(guestId);
        QVERIFY(stay);
        QCOMPARE(stay->bookingId, id);
        MoneyTotal paid;
        QStringList lines;
        // Adds up the entries on the paid side of the stay and keeps a readable line for each one.
        // The lines serve the search for the transfer and are printed whole if it is not found.
        for (const Ledger::Entry& e : Ledger::ofStay(stay->stayId)) {
            if (Ledger::sideOf(e.kind) == Ledger::Side::Paid)
                paid.add(e.amount);
            lines << e.kind + u' ' + e.amount.storedText() + u' ' + e.description;
        }
        QVERIFY2(lines.contains(QStringLiteral("Transfer 250 Deposit of booking %1").arg(id)),
                 qPrintable(lines.join(u'|')));
        // The deposit beside the advance the clerk typed on arrival.
        QCOMPARE(paid.value(), Money::readStored("250").plus(Money::readStored(guest.advance)));
        // The other half of the move: -250 on the booking against 250 on the stay. The two cancel
        // out, so the books as a whole neither gain nor lose money, and the booking's 250 - 250
        // leaves nothing held.
        QCOMPARE(bookingEntries(world, id).last().mid(0, 2),
                 (QVariantList{Ledger::Kind::Transfer, QStringLiteral("-250")}));
        QCOMPARE(Bookings::depositHeld(id), Money());
        QCOMPARE(logRows(world, Deposits::MoveActivity), 1);
        // The money was logged when it was taken; the move logs none, the advance its own.
        QCOMPARE(logged(world, QStringLiteral("BK%1").arg(id)).size(), 1);
        // One row is the deposit under the booking's reference, the other the advance. A third
        // would mean the move had been logged as new money and the deposit counted twice in the
        // daily report.
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 2);
    }

    // Cancelled or not come: the deposit is kept on an invoice or refunded with a receipt.
    void aCancelledBookingKeepsOrRefundsItsDeposit_data()
    {
        // The two columns are independent, and the four rows cover each pairing of them. Their
        // names and types must match the QFETCH lines of the test that reads them.
        QTest::addColumn<bool>("noShow");
        QTest::addColumn<bool>("refund");
        QTest::newRow("cancelled, kept") << false << false;
        QTest::newRow("cancelled, refunded") << false << true;
        QTest::newRow("not come, kept") << true << false;
        QTest::newRow("not come, refunded") << true << true;
    }

    void aCancelledBookingKeepsOrRefundsItsDeposit()
    {
        QFETCH(bool, noShow);
        QFETCH(bool, refund);
        TestWorld world;
        Database::OpenDatabase();
        const qint64 id = bookWithDeposit(QStringLiteral("Ann"), QStringLiteral("312"), day(15),
                                          QStringLiteral("300"), Ledger::Method::Cash);
        const QString ref = QStringLiteral("BK%1").arg(id);
        // The deposit came in as cash, while the outcome names card. The refund entry below must
        // say card, which shows that the method is taken from the outcome and not copied from the
        // deposit.
        const Bookings::DepositOutcome outcome{
            refund ? Deposits::Disposal::Refund : Deposits::Disposal::Keep, Ledger::Method::Card};
        // Receives the number of the paper issued: a receipt when the deposit is refunded, an
        // invoice when it is kept. The branches below look it up accordingly.
        qint64 document = 0;
        const qint64 version = Bookings::find(id)->version;
        QVERIFY(noShow ? Bookings::markNoShow(id, version, outcome, &document).done()
                       : Bookings::cancel(id, version, outcome, &document).done());
        QVERIFY(document > 0);
        // Both ways empty the booking, but by different entries: a refund of -300 takes the money
        // out, and a charge of 300 uses it up.
        QCOMPARE(Bookings::depositHeld(id), Money());
        const QVariantList last = bookingEntries(world, id).last();
        if (refund) {
            // The description is cut off by mid, so its wording can change without breaking this
            // check.
            QCOMPARE(last.mid(0, 3), (QVariantList{Ledger::Kind::Refund, QStringLiteral("-300"),
                                                   Ledger::Method::Card}));
            QCOMPARE(logged(world, ref).last(),
                     (QVariantList{QStringLiteral("-300"), QStringLiteral("Accomodation"),
                                   QStringLiteral("2009-07-15"), QString()}));
            const auto receipt = Receipts::find(document);
            QVERIFY(receipt);
            QCOMPARE(receipt->guestId, ref);
            QCOMPARE(receipt->amount, QStringLiteral("-300"));
            QCOMPARE(logRows(world, Deposits::RefundActivity), 1);
            // A refund ends with its receipt; an invoice as well would bill the guest for money
            // that went back.
            QCOMPARE(world.count(QStringLiteral("Invoices")), 0);
        } else {
            QCOMPARE(last.mid(0, 2),
                     (QVariantList{Ledger::Kind::CancellationCharge, QStringLiteral("300")}));
            // The charge carries the number of its invoice, which ties the ledger to the document
            // handed out.
            QCOMPARE(world
                         .scalar(QStringLiteral("SELECT DocumentNo FROM LedgerEntries WHERE "
                                                "Kind = ?"),
                                 {Ledger::Kind::CancellationCharge})
                         .toLongLong(),
                     document);
            const auto invoice = Invoices::find(document);
            QVERIFY(invoice);
            QCOMPARE(invoice->guestId, ref);
            QCOMPARE(invoice->name, QStringLiteral("Ann"));
            // The kept deposit is charged in full and counts as paid in full, 300 against 300, so
            // the invoice closes at zero and asks for no further money.
            QCOMPARE(invoice->charges, QStringLiteral("300"));
            QCOMPARE(invoice->paid, QStringLiteral("300"));
            QCOMPARE(invoice->balance, QStringLiteral("0"));
            QCOMPARE(invoice->lines.size(), size_t(2));
            // Kept money was taken already: the log holds the deposit alone.
            QCOMPARE(logged(world, ref).size(), 1);
            QCOMPARE(logRows(world, Deposits::KeepActivity), 1);
        }
        // The booking's own activity is written once whichever way the deposit goes, beside the
        // activity row for the deposit itself.
        QCOMPARE(logRows(world, noShow ? Bookings::NoShowActivity : Bookings::CancelActivity), 1);
    }

    // A stay that leaves owing: refused without a choice; moved to a new account of the guest,
    // listed as open, paid in two parts and then gone from the list.
    void aBalanceOwedMovesToAnOpenAccountAndIsPaidLater()
    {
        TestWorld world;
        const QString guestId = QStringLiteral("GUID7-101-2009");
        stayingGuest(world, guestId, day(13), QStringLiteral("1000"));
        // Kept for the whole test, because owedBy gives zero once the guest has left. The figure
        // depends on the room's price, so later checks are written in terms of it and not as fixed
        // amounts.
        const Money owed = owedBy(guestId);
        QVERIFY(owed > Money());

        // Setting up the stay files rows of its own, so the checks compare with these counts
        // instead of expecting empty tables.
        const int filed = world.count(QStringLiteral("CheckOut_Table"));
        const int entries = world.count(QStringLiteral("LedgerEntries"));
        // An empty settlement makes no choice. With money still owed the check-out must stop
        // before it writes, and its message has to name the guest and the amount.
        const store::ActionResult unsettled = leave(guestId, {});
        QVERIFY(!unsettled.done());
        QCOMPARE(unsettled.message, OpenBalances::unsettledText(guestId, owed));
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), filed);
        QCOMPARE(world.count(QStringLiteral("LedgerEntries")), entries);

        OpenBalances::Settlement toAccount;
        toAccount.way = OpenBalances::Settlement::Way::ToAccount;
        // Account number 0 asks for a new account with the name, company and guest that follow.
        // Another number would mean an account that must already exist, as the test of wrong
        // choices shows with 7.
        toAccount.account = {0, QStringLiteral("Vera"), QStringLiteral("Acme"), guestId};
        QVERIFY(leave(guestId, toAccount).done());
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), filed + 1);
        QCOMPARE(world.rows(QStringLiteral("SELECT AccountID, Name, Company, GuestID, OpenedOn "
                                           "FROM OpenAccounts")),
                 (QList<QVariantList>{{1, QStringLiteral("Vera"), QStringLiteral("Acme"), guestId,
                                       QStringLiteral("2009-07-15")}}));
        // Both halves of the move carry the owed amount as a positive figure. The transfer sits on
        // the stay and settles it like a payment; the balance sits on account 1 with no stay and
        // is what remains to be paid.
        QCOMPARE(world.rows(QStringLiteral(
                     "SELECT Kind, Amount, CASE WHEN StayID IS NULL THEN 0 ELSE 1 END, "
                     "coalesce(AccountID, 0) FROM LedgerEntries WHERE Kind IN ('Transfer', "
                     "'Balance') ORDER BY "
                     "EntryID")),
                 (QList<QVariantList>{{Ledger::Kind::Transfer, owed.storedText(), 1, 0},
                                      {Ledger::Kind::Balance, owed.storedText(), 0, 1}}));
        QCOMPARE(logRows(world, OpenBalances::MoveToAccountActivity), 1);
        QCOMPARE(OpenBalances::countWithBalance(), 1);
        QCOMPARE(OpenBalances::withBalance(0, 10).at(0).balance, owed);

        // Paid later: more than owed is refused; a part, then the rest.
        world.setNow(QDateTime(day(20), QTime(10, 0)));
        // Reads the balance just before paying and passes it as the one the clerk was shown, so
        // the refusals that go through here come from the amount and not from an outdated balance.
        // Account 1 must exist, since the result of find is used unchecked.
        const auto payment = [&](const QString& amount) {
            const Money shown = OpenBalances::find(1)->balance;
            return OpenBalances::payOnAccount({1, shown, amount, Ledger::Method::Card});
        };
        // Has to be less than what is owed, or no rest is left for the second payment. If 3000
        // were owed, the first payment would leave 2500 and the second would take it to zero.
        const Money part = Money::readStored("500");
        const store::ActionResult tooMuch =
            payment(owed.plus(Money::readStored("1")).value().storedText());
        QVERIFY(!tooMuch.done());
        QCOMPARE(tooMuch.field, QStringLiteral("txtAmount"));
        QVERIFY(!payment(QStringLiteral("0")).done());
        QVERIFY(!payment(QStringLiteral("abc")).done());
        // The amount of 10 would be acceptable, but the balance given as shown is 500 and not the
        // real one. A payment decided on a figure that no longer holds is turned down.
        QVERIFY(!OpenBalances::payOnAccount({1, part, QStringLiteral("10"), Ledger::Method::Cash})
                     .done()); // shown another balance
        // None of the four refused payments may leave a row in the log.
        QCOMPARE(world.scalar(QStringLiteral("SELECT count(*) FROM Payment_log WHERE GuestID = "
                                             "'AC1'")),
                 0);
        QVERIFY(payment(part.storedText()).done());
        QCOMPARE(OpenBalances::find(1)->balance, owed.minus(part).value());
        QVERIFY(payment(owed.minus(part).value().storedText()).done());
        // A settled account can still be found and reads zero; it merely drops out of the count of
        // accounts with a balance.
        QCOMPARE(OpenBalances::find(1)->balance, Money());
        QCOMPARE(OpenBalances::countWithBalance(), 0);
        // Dated the 20th, when the money came in, and not the 15th, when the guest left owing it.
        QCOMPARE(world.rows(QStringLiteral("SELECT payment, Payment_Date FROM Payment_log WHERE "
                                           "GuestID = 'AC1' ORDER BY rowid")),
                 (QList<QVariantList>{
                     {part.storedText(), QStringLiteral("2009-07-20")},
                     {owed.minus(part).value().storedText(), QStringLiteral("2009-07-20")}}));
        QCOMPARE(Receipts::ofGuest(QStringLiteral("AC1")).size(), size_t(2));
        QCOMPARE(Receipts::ofGuest(QStringLiteral("AC1")).back().balance, QStringLiteral("0"));
        QCOMPARE(logRows(world, OpenBalances::AccountPaymentActivity), 2);
        // Nothing left to pay.
        QVERIFY(!payment(QStringLiteral("1")).done());
    }

    // A guest in credit: refunded with a receipt and a negative log row, or kept on account.
    void aCreditIsRefundedOrKept_data()
    {
        QTest::addColumn<bool>("refund");
        QTest::newRow("refunded") << true;
        QTest::newRow("kept on account") << false;
    }

    void aCreditIsRefundedOrKept()
    {
        QFETCH(bool, refund);
        TestWorld world;
        const QString guestId = QStringLiteral("GUID7-101-2009");
        // An advance far above the bill for the stay, so that the guest leaves in credit. The
        // check two lines down guards this should the price change.
        stayingGuest(world, guestId, day(14), QStringLiteral("20000"));
        const Money owed = owedBy(guestId);
        QVERIFY(owed.isNegative());
        OpenBalances::Settlement settlement;
        settlement.way = refund ? OpenBalances::Settlement::Way::Refund
                                : OpenBalances::Settlement::Way::ToAccount;
        // Filled in for both rows of the test. The refund has to ignore it, and the check that
        // OpenAccounts stays empty covers that.
        settlement.account = {0, QStringLiteral("Vera"), {}, guestId};
        QVERIFY(leave(guestId, settlement).done());
        if (refund) {
            // The settlement names no method, and the refund is filed as cash. The amount is the
            // negative balance itself.
            QCOMPARE(world.rows(QStringLiteral("SELECT Kind, Amount, Method FROM LedgerEntries "
                                               "WHERE Kind = 'Refund'")),
                     (QList<QVariantList>{
                         {Ledger::Kind::Refund, owed.storedText(), Ledger::Method::Cash}}));
            // Asking for rows without a room picks out the refund and leaves aside what the stay
            // logged for its room.
            QCOMPARE(world.rows(QStringLiteral("SELECT payment, Payment_Date FROM Payment_log "
                                               "WHERE GuestID = ? AND Room_No IS NULL"),
                                {guestId}),
                     (QList<QVariantList>{{owed.storedText(), QStringLiteral("2009-07-15")}}));
            const auto receipts = Receipts::ofGuest(guestId);
            QCOMPARE(receipts.size(), size_t(1));
            QCOMPARE(receipts[0].amount, owed.storedText());
            QCOMPARE(receipts[0].balance, QStringLiteral("0"));
            QCOMPARE(world.count(QStringLiteral("OpenAccounts")), 0);
        } else {
            QCOMPARE(OpenBalances::countWithBalance(), 1);
            // A credit is carried over with its sign, so the account stands below zero. It still
            // counts as an account with a balance, because the count is not limited to debts.
            QCOMPARE(OpenBalances::find(1)->balance, owed);
            // The shown balance is right and the amount is valid, yet an account in credit owes
            // nothing, so no payment can be taken on it.
            QVERIFY(
                !OpenBalances::payOnAccount({1, owed, QStringLiteral("1"), Ledger::Method::Cash})
                     .done());
            // Keeping a credit moves it within the books. No money changes hands, so the daily
            // report must see nothing.
            QCOMPARE(world.scalar(QStringLiteral("SELECT count(*) FROM Payment_log WHERE GuestID "
                                                 "= ? AND Room_No IS NULL"),
                                  {guestId}),
                     0);
        }
    }

    // A debt cannot be refunded, and an account that is not there takes nothing.
    void wrongChoicesAtCheckOutFileNothing()
    {
        TestWorld world;
        const QString guestId = QStringLiteral("GUID7-101-2009");
        stayingGuest(world, guestId, day(13), QStringLiteral("0"));
        const int entries = world.count(QStringLiteral("LedgerEntries"));
        OpenBalances::Settlement refund;
        refund.way = OpenBalances::Settlement::Way::Refund;
        QVERIFY(!leave(guestId, refund).done());
        OpenBalances::Settlement missing;
        missing.way = OpenBalances::Settlement::Way::ToAccount;
        // No account has been opened in this world, so any number above zero is missing here.
        missing.account.accountId = 7;
        const store::ActionResult result = leave(guestId, missing);
        QVERIFY(!result.done());
        QCOMPARE(result.refusal, store::Refusal::NotFound);
        QCOMPARE(world.count(QStringLiteral("LedgerEntries")), entries);
        QCOMPARE(world.count(QStringLiteral("Invoices")), 0);
        QCOMPARE(world.count(QStringLiteral("OpenAccounts")), 0);
        // Also gives the NotFound above its meaning: the guest is still in, so the refusal
        // concerned the account and not the stay. Both refused tries leave the guest free to check
        // out properly.
        QVERIFY(Guests::stayNow(guestId));
    }
};

// These tests show no windows, so an application without a GUI is enough. The moc include that
// follows is needed because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(DepositsTest)
#include "test_deposits.moc"
