#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// A guest's bill for the stay so far and the payments taken from guests in the house.
namespace GuestPayments {

// What a payment is for, in the order the payment screen offers them.
const QStringList& paymentTypes();

struct Guest {
    QString guestId;
    QString name;
    QString checkInDate; // as stored at check-in
    QString roomType;
    QString advance;     // as typed at check-in
};

// Guest IDs of every guest in the house, in table order (the current CheckIn_Table snapshot).
QStringList guestIds();
// The guest's row; when the ID is there twice, the later row.
std::optional<Guest> findGuest(const QString& guestId);

// Whole days from check-in to today; a stay that began today counts as one day. A check-in
// date after today gives a negative count, kept as it is.
int daysStayed(const QDate& checkIn, const QDate& today);

struct Bill {
    enum class Status { Ok, UnreadableDate, UnknownRoomType };
    Status status = Status::Ok;
    int days = 0;
    double rate = 0;
    double total = 0;   // rate times days
    double balance = 0; // total minus the advance (leading-number rule)
};

// The bill of the guest as of today, from the rate of the guest's room type.
Bill workOutBill(const Guest& guest, const QString& advanceShown);

struct Payment {
    QString guestId;
    QString name;
    QString checkInDate;
    QString paymentType;
    QString advance;
    QString amount;    // as typed
    QString totalBill; // as shown
};

struct SaveResult {
    enum class Outcome { Saved, NoGuestChosen, UnknownGuest, NoAccount, StoreFailed };
    Outcome outcome = Outcome::Saved;
    QString error;         // the engine's text when the store failed
    double totalPaid = 0;  // what the account now holds, when saved
};

// Records one payment as one transaction: a new payment-log entry and the guest's account
// rewritten, its total paid being the advance plus every payment of this stay so far.
SaveResult recordPayment(const Payment& payment);

} // namespace GuestPayments
