/*
 * Takes a payment by comparing the account the clerk saw with the account as stored now, and files
 * the money when the two agree. recordPayment checks the typed fields, then runs fileNow through
 * store::runAction; that re-reads the guest with statementOf and hands an accepted payment to
 * fileMoneyMoved. One Statement carries the data all the way: workOutBill fills its figures from
 * the folio, whatChanged compares it with the screen's copy, and the rows written take their
 * values from it. fileMoneyMoved does not read the account again, so its statement must come from
 * the same action as its writes.
 */
#include "payments/rules/GuestPayments.h"

#include "bookings/rules/AskFirst.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/rules/Folio.h"
#include "payments/rules/StayLedger.h"
#include "store/Ledger.h"
#include "payments/rules/PaymentLog.h"
#include "payments/rules/Receipts.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace GuestPayments {

namespace {

using store::ActionResult;
using store::Refusal;

// The bill is the guest's folio as of today: the room nights posted and due at the agreed rate,
// the charges posted to the room, and everything paid.
void workOutBill(Statement& s)
{
    // The stay is built by position from six strings, so a swapped pair could compile unnoticed.
    // billProblem lists the same six in the same order; change both together.
    const Folio::Statement folio = Folio::workOut(
        {s.guestId, s.name, s.checkInDate, s.roomType, s.roomNo, s.advance}, Clock::today());
    switch (folio.status) {
    case Folio::Statement::Status::Ok:
        break;
    case Folio::Statement::Status::UnreadableDate:
        // The figures keep their defaults here, so a reader has to test billStatus before using
        // the bill, paid or balance.
        s.billStatus = Statement::BillStatus::UnreadableDate;
        return;
    case Folio::Statement::Status::UnknownRoomType:
        s.billStatus = Statement::BillStatus::UnknownRoomType;
        return;
    case Folio::Statement::Status::TooLarge:
        // Nights and rate are still passed on for display, but no sums: bill, paid and balance
        // keep their defaults, as in the other failures.
        s.days = folio.nights;
        s.rate = folio.rate;
        s.billStatus = Statement::BillStatus::TooLarge;
        return;
    }
    s.days = folio.nights;
    s.rate = folio.rate;
    s.bill = folio.totalCharges;
    s.paid = folio.paid;
    s.balance = folio.balance;
}

// What changed between the statement the screen showed and the file now; empty when nothing.
QString whatChanged(const std::optional<Statement>& shown, const Statement& now)
{
    const QString id = now.guestId;
    // This ending relies on the caller: the refusal goes out as Refusal::Changed, on which the
    // screen loads the statement afresh.
    const QString shownAgain =
        QCoreApplication::translate("GuestPayments", " The screen now shows the current record. "
                                                     "Nothing was saved.");
    if (!shown)
        return QCoreApplication::translate(
                   "GuestPayments",
                   "The screen showed no account for guest %1 when the payment was "
                   "typed.")
                   .arg(id) +
               shownAgain;
    if (shown->guestId != id)
        return QCoreApplication::translate(
                   "GuestPayments", "The screen showed the account of guest %1, not of guest %2.")
                   .arg(shown->guestId, id) +
               shownAgain;
    // Equality covers every member, the days and the bill included. A screen left open past
    // midnight, or a charge posted meanwhile, therefore counts as a change even when no one
    // touched the guest's record.
    if (*shown == now)
        return {};
    // Just the first difference found is reported. The room comes first because a move can also
    // alter the rate and the bill, and the message should name the cause rather than the new
    // total.
    if (shown->roomType != now.roomType || shown->roomNo != now.roomNo)
        return QCoreApplication::translate(
                   "GuestPayments",
                   "Guest %1 was moved to %2 %3 since this screen showed the stay.")
                   .arg(id, now.roomType, now.roomNo) +
               shownAgain;
    if (shown->paid != now.paid)
        return QCoreApplication::translate(
                   "GuestPayments",
                   "A payment was taken from guest %1 since this screen showed the "
                   "account: %2 is paid so far, not %3.")
                   .arg(id, amountText(now.paid), amountText(shown->paid)) +
               shownAgain;
    if (shown->name != now.name || shown->checkInDate != now.checkInDate ||
        shown->advance != now.advance || shown->hasAccount != now.hasAccount)
        return QCoreApplication::translate(
                   "GuestPayments",
                   "The record of guest %1 was changed since this screen showed it.")
                   .arg(id) +
               shownAgain;
    // What is left once the stored fields agree is a difference in the worked-out figures, such as
    // one more night: a bill of 200 on the screen may be 300 now.
    return QCoreApplication::translate(
               "GuestPayments", "The bill of guest %1 is now %2, not %3 as this screen showed it.")
               .arg(id, amountText(now.bill), amountText(shown->bill)) +
           shownAgain;
}

QString billProblem(const Statement& s)
{
    // Folio::problemText words the problem, so a folio is rebuilt from the statement with just its
    // stay and status; its nights and sums stay at their defaults.
    Folio::Statement folio;
    folio.stay = {s.guestId, s.name, s.checkInDate, s.roomType, s.roomNo, s.advance};
    switch (s.billStatus) {
    case Statement::BillStatus::Ok:
        return {};
    case Statement::BillStatus::UnreadableDate:
        folio.status = Folio::Statement::Status::UnreadableDate;
        break;
    case Statement::BillStatus::UnknownRoomType:
        folio.status = Folio::Statement::Status::UnknownRoomType;
        break;
    case Statement::BillStatus::TooLarge:
        folio.status = Folio::Statement::Status::TooLarge;
        break;
    }
    return Folio::problemText(folio) +
           QCoreApplication::translate("GuestPayments", " Nothing was saved.");
}

// Every refusal and the question return before the first write, so the order of the checks decides
// only which message the clerk gets. The statement read here is the one compared, asked about and
// filed.
ActionResult fileNow(const PaymentRequest& request, Money amount, qint64* receipt)
{
    const std::optional<Statement> now = statementOf(request.guestId);
    if (!now)
        return ActionResult::refused(
            Refusal::NotFound,
            QCoreApplication::translate(
                "GuestPayments",
                "No guest in the house has the guest ID \"%1\" (the guest may have "
                "checked out). Nothing was saved.")
                .arg(request.guestId),
            QStringLiteral("Combo1"));
    // fileMoneyMoved updates the Payment_Table row and does not insert one. Without this check a
    // payment could reach the log and the ledger while no account showed it.
    if (!now->hasAccount)
        return ActionResult::refused(
            Refusal::NotFound,
            QCoreApplication::translate("GuestPayments",
                                        "Guest %1 has no payment account. Nothing was saved.")
                .arg(request.guestId));
    if (const QString changed = whatChanged(request.shown, *now); !changed.isEmpty())
        return ActionResult::refused(Refusal::Changed, changed);
    // Two statements with the same unusable bill compare equal, so whatChanged lets them through.
    // They have to stop here, or the default paid and balance would be filed as if they were real
    // figures.
    if (now->billStatus != Statement::BillStatus::Ok)
        return ActionResult::refused(Refusal::InvalidInput, billProblem(*now));
    // Paying exactly what is owed asks nothing: with a balance of 80, a payment of 80 goes through
    // and 80.01 brings the question. A guest who owes nothing gets it for any payment.
    if (request.askAboveBalance && now->balance < amount) {
        const QString question =
            QCoreApplication::translate("GuestPayments",
                                        "The payment of %1 is more than guest %2 owes (balance "
                                        "%3). Save it all the same?")
                .arg(amountText(amount), now->guestId, amountText(now->balance));
        // The clerk's consent is the text of the question itself, which holds the amount, the
        // guest and the balance. A yes to paying 100 against 80 does not cover 120 typed
        // afterwards, because that makes another question.
        if (question != request.agreed)
            return AskFirst::ask(question);
    }
    // The last, empty member is the reason, which a plain payment does not have. A missing number
    // means that nothing was written, so it can be reported as an ordinary refusal.
    const std::optional<qint64> number = fileMoneyMoved(
        *now, {Ledger::Kind::Payment, request.paymentType, amount, request.method, {}});
    if (!number)
        return ActionResult::refused(
            Refusal::InvalidInput,
            Money::problemText(Money::Problem::TooLarge, QStringLiteral("Payment")),
            QStringLiteral("Text3"));
    // Set while the action is still running, so the caller should use the number only when
    // recordPayment reports success. A refusal leaves it untouched.
    if (receipt)
        *receipt = *number;
    return {};
}

} // namespace

const QStringList& paymentTypes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const QStringList types = {QStringLiteral("Accomodation"), QStringLiteral("Bar"),
                                      QStringLiteral("Laundry"), QStringLiteral("Restaurant")};
    return types;
}

QStringList guestIds()
{
    QStringList ids;
    // Duplicates are not removed: an ID stored in two rows is listed twice.
    QSqlQuery q = store::readNow(QStringLiteral("SELECT GuID FROM CheckIn_Table ORDER BY rowid"));
    while (q.next())
        ids << q.value(0).toString();
    return ids;
}

int daysStayed(const QDate& checkIn, const QDate& today)
{
    return Folio::nightsBetween(checkIn, today);
}

// An absent result means only that the guest was not found. A bill that cannot be worked out still
// gives a statement, with the reason in billStatus.
std::optional<Statement> statementOf(const QString& guestId)
{
    const std::optional<Folio::Stay> stay = Folio::stayNow(guestId);
    if (!stay)
        return std::nullopt;
    Statement s;
    s.guestId = guestId;
    s.name = stay->name;
    s.checkInDate = stay->checkInDate;
    s.roomType = stay->roomType;
    s.roomNo = stay->roomNo;
    s.advance = stay->advance;
    // Only the presence of a row matters. Should a guest have several, fileMoneyMoved rewrites
    // them all, since its update selects by guest ID alone.
    s.hasAccount =
        store::numberNow(QStringLiteral("SELECT count(*) FROM Payment_Table WHERE GuestID = ?"),
                         {guestId}) > 0;
    // Has to come after the stay fields are set, because the folio is worked out from them.
    workOutBill(s);
    return s;
}

QString amountText(Money amount)
{
    return amount.storedText();
}

std::optional<qint64> fileMoneyMoved(const Statement& now, const MoneyMoved& moved)
{
    // Both sums are worked out before anything is written, so an overflow leaves no half-filed
    // payment. The sign of the amount does the rest: a refund of -30 turns 200 paid into 170 and
    // raises a balance of 0 to 30.
    const std::optional<Money> totalPaid = now.paid.plus(moved.amount);
    const std::optional<Money> balance = now.balance.minus(moved.amount);
    if (!totalPaid || !balance)
        return std::nullopt;
    // The stay's ledger is there before the money is logged: a stay an older version began
    // takes in what the log held before this entry, and not this entry twice.
    const std::optional<Ledger::Stay> stay =
        StayLedger::ensure({now.guestId, now.checkInDate, now.roomType, now.roomNo, now.advance});
    const QString today = DateText::storedDate(Clock::today());
    const QString paid = totalPaid->storedText();
    const QString bill = now.bill.storedText();
    // The log gains a row for each movement, with the totals as they stand after it. The ten
    // values are bound by position and must follow the column list.
    Database::cnHotel->execute(
        QStringLiteral("INSERT INTO Payment_log (GuestID, Name, CheckIn_Date, Payment_Type, "
                       "Advance, payment, Total_Paid, Total_Bill, Payment_Date, User_Name) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {now.guestId, now.name, now.checkInDate, moved.paymentType, now.advance,
         moved.amount.storedText(), paid, bill, today, Session::CurrentUserName});
    // The account row is overwritten with finished totals, not increased. With a stale statement
    // of 200 paid, a second payment of 50 would store 250 over the 250 already there, and the
    // first 50 would vanish from the total.
    Database::cnHotel->execute(
        QStringLiteral("UPDATE Payment_Table SET Name = ?, CheckIn_Date = ?, Advance = ?, "
                       "payment = ?, Total_Paid = ?, Total_Bill = ?, Date_Modified = ?, "
                       "User_Name = ? WHERE GuestID = ?"),
        {now.name, now.checkInDate, now.advance, moved.amount.storedText(), paid, bill, today,
         Session::CurrentUserName, now.guestId});
    Receipts::Receipt receipt;
    receipt.guestId = now.guestId;
    receipt.name = now.name;
    receipt.roomType = now.roomType;
    receipt.roomNo = now.roomNo;
    receipt.paymentType = moved.paymentType;
    receipt.amount = moved.amount.storedText();
    receipt.paidSoFar = paid;
    receipt.balance = balance->storedText();
    // The receipt is issued before the ledger entry is built, because the entry names it by this
    // number in documentNo.
    const qint64 number = Receipts::issue(receipt);

    Ledger::Entry entry;
    // The entry is appended even when no ledger stay was returned; 0 then takes the place of the
    // stay's number.
    entry.stayId = stay ? stay->stayId : 0;
    entry.guestId = now.guestId;
    entry.kind = moved.kind;
    entry.entryDate = Clock::today();
    entry.roomType = now.roomType;
    entry.roomNo = now.roomNo;
    // A type of Bar gives the kind followed by "(Bar)". An empty type, or one equal to the kind,
    // gives the kind alone, so that the text does not say the same word twice.
    entry.description = moved.paymentType.isEmpty() || moved.paymentType == moved.kind
                            ? moved.kind
                            : QStringLiteral("%1 (%2)").arg(moved.kind, moved.paymentType);
    entry.amount = moved.amount;
    entry.method = moved.method;
    entry.reason = moved.reason;
    entry.documentNo = number;
    Ledger::append(entry);
    return number;
}

// The checks that need no account data come first, so a typing mistake is answered without
// starting an action. The last argument of each refusal names the input field it concerns.
store::ActionResult recordPayment(const PaymentRequest& request, qint64* receipt)
{
    if (!Ledger::methods().contains(request.method))
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate("GuestPayments",
                                        "Method: choose how the guest paid: %1. Nothing was "
                                        "saved.")
                .arg(Ledger::methods().join(QStringLiteral(", "))),
            QStringLiteral("cboMethod"));
    if (request.guestId.isEmpty())
        return ActionResult::refused(
            Refusal::MissingInput,
            QCoreApplication::translate("GuestPayments", "Choose the guest's ID first. Nothing was "
                                                         "saved."),
            QStringLiteral("Combo1"));
    const Money::Reading amount = Money::read(request.amount);
    if (!amount)
        return ActionResult::refused(Refusal::InvalidInput,
                                     Money::problemText(amount.problem, QStringLiteral("Payment")),
                                     QStringLiteral("Text3"));
    // Zero is a readable amount and passes Money::read, so it needs its own refusal; otherwise a
    // receipt would be issued for nothing.
    if (amount.value->isZero())
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate("GuestPayments",
                                        "Payment: enter an amount greater than 0."),
            QStringLiteral("Text3"));
    // Reading the account, comparing it and writing all happen inside this one action, so no other
    // payment can slip in between the comparison and the writes.
    return store::runAction([&] { return fileNow(request, *amount.value, receipt); });
}

} // namespace GuestPayments
