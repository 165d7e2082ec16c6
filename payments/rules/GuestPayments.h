#pragma once

#include "core/Money.h"
#include "store/Action.h"
#include "store/Ledger.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// A guest's bill for the stay so far and the payments taken from guests in the house.
namespace GuestPayments {

// What a payment is for, in the order the payment screen offers them.
const QStringList& paymentTypes();

// Guest IDs of every guest in the house, in table order, as the file holds them now.
QStringList guestIds();

// Whole days from check-in to today; a stay that began today counts as one day. A check-in
// date after today gives a negative count, kept as it is.
int daysStayed(const QDate& checkIn, const QDate& today);

// One guest's stay and account as the file holds them at the moment it is read: what the
// payment screen shows, and what a payment files.
struct Statement {
    enum class BillStatus { Ok, UnreadableDate, UnknownRoomType, TooLarge };

    QString guestId;
    QString name;
    QString checkInDate; // as stored at check-in
    QString roomType;
    QString roomNo;
    QString advance; // as typed at check-in
    bool hasAccount = false;

    BillStatus billStatus = BillStatus::Ok;
    int days = 0;
    Money rate;
    Money bill;    // the folio's charges: the nights at their rates and what was posted
    Money paid;    // the advance plus every payment of this stay so far
    Money balance; // the bill less everything paid

    friend bool operator==(const Statement&, const Statement&) = default;
};

// The guest's statement as of today, read from the file now; none when no guest in the house
// has the ID. When the ID is there twice, the later row counts.
std::optional<Statement> statementOf(const QString& guestId);

// How the payment screen and its messages write an amount: the shortest decimal form.
QString amountText(Money amount);

// A payment as the screen asks for it: the guest named by the guest ID box, the statement the
// screen showed when it was typed (none when it showed none), and what the clerk typed.
struct PaymentRequest {
    QString guestId;
    std::optional<Statement> shown;
    QString paymentType;
    QString amount;
    QString method = Ledger::Method::Cash; // one of Ledger::methods()
    // A desk asks before it takes more than the guest owes: the action then hands back the
    // question (AskFirst) unless it is the one the clerk has agreed to.
    bool askAboveBalance = false;
    QString agreed;
};

// Records one payment as one action. The amount is read by Money::read with its default
// options (the workstation's number forms, at most two decimals, not negative). Re-reads the
// guest's stay and account, and when they are still what the screen showed, adds a payment-log
// entry and rewrites the account with the current name, check-in date, advance and bill, its total
// paid being the advance plus every payment of this stay. Refuses, writing nothing, when the amount
// is not a positive amount (field "Text3"), when no guest is named or in the house, when the guest
// has no account, when the bill cannot be worked out, or when the file changed since the screen
// showed the statement (Refusal::Changed: the screen then shows the statement afresh).
// When done, `receipt` receives the number of the payment's receipt.
// The method is filed with the payment's ledger entry; one that is not on the list is refused
// (field "cboMethod"). With `askAboveBalance`, an amount above the balance the file holds now is
// handed back as a question unless `agreed` is that question.
store::ActionResult recordPayment(const PaymentRequest& request, qint64* receipt = nullptr);

// Money that moves between the guest and the hotel: taken (a positive amount) or given back
// (a negative one).
struct MoneyMoved {
    QString kind; // Ledger::Kind::Payment or Ledger::Kind::Refund
    QString paymentType;
    Money amount;
    QString method;
    QString reason;
};

// Inside the running action, for the guest whose statement `now` was read in it: files the
// money as a payment always has been (a payment-log entry and the account rewritten, its
// total paid counting this amount), issues the receipt and appends the ledger entry that
// names it. Returns the receipt's number; nullopt when the total paid would pass the largest
// amount.
std::optional<qint64> fileMoneyMoved(const Statement& now, const MoneyMoved& moved);

} // namespace GuestPayments
