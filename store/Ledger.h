#pragma once

#include "core/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

// The guests' books: stays with their agreed rate, and the ledger entries of stays, bookings
// and open accounts. An entry is written once and never changed or removed (the file refuses
// it); a correction is a new entry that names the one it corrects. Every function runs inside
// the running action (store::runAction) or reads the file as it is now; all throw StoreError.
namespace Ledger {

// What an entry is. Its kind decides which side of the account it is on.
namespace Kind {
// Charges: what the guest owes grows by the amount (negative for a reduction).
inline const QString Night = QStringLiteral("Night");
inline const QString Complimentary = QStringLiteral("Complimentary"); // a night given free
inline const QString Discount = QStringLiteral("Discount");
inline const QString Void = QStringLiteral("Void"); // takes back the entry it corrects
inline const QString CancellationCharge = QStringLiteral("Cancellation charge");
inline const QString Balance = QStringLiteral("Balance"); // a stay's balance on an open account
// Money: what the guest has paid grows by the amount (negative for money given back).
inline const QString Advance = QStringLiteral("Advance");
inline const QString AdvanceCorrection = QStringLiteral("Advance correction");
inline const QString Payment = QStringLiteral("Payment");
inline const QString Deposit = QStringLiteral("Deposit");
inline const QString Refund = QStringLiteral("Refund");
inline const QString Transfer = QStringLiteral("Transfer"); // moved to or from another account
} // namespace Kind

enum class Side { Charge, Paid };
Side sideOf(const QString& kind);
// The kinds on the paid side.
const QStringList& paidKinds();

// How a payment was made.
namespace Method {
inline const QString Cash = QStringLiteral("Cash");
inline const QString Card = QStringLiteral("Card");
inline const QString BankTransfer = QStringLiteral("Bank transfer");
inline const QString Other = QStringLiteral("Other");
} // namespace Method
const QStringList& methods();

// What an entry is charged under, for the taxes.
namespace TaxClass {
inline const QString Rooms = QStringLiteral("Rooms");
inline const QString FoodAndDrink = QStringLiteral("Food and drink");
inline const QString Other = QStringLiteral("Other");
} // namespace TaxClass

struct Entry {
    qint64 entryId = 0;
    qint64 stayId = 0;    // 0: none
    QString guestId;      // the guest ID the stay or booking had when the entry was posted
    qint64 bookingId = 0; // 0: none
    qint64 accountId = 0; // 0: none
    QString kind;
    QDate entryDate; // the night, or the day the money moved
    QString roomType;
    QString roomNo;
    QString description;
    QString quantity;
    Money unitPrice;
    Money amount;
    QString taxClass;
    QString method;
    qint64 corrects = 0;
    QString reason;
    QString nightKey;      // set on nights: one night of a stay is posted once
    qint64 documentNo = 0; // receipt, invoice or credit note that goes with the entry
    QString postedOn;      // stored date; filled in by append() when empty
    QString postedAt;      // stored time
    QString postedBy;      // the user signed in

    friend bool operator==(const Entry&, const Entry&) = default;
};

// Appends the entry and returns its number. The posting date, time and user are now and the
// user signed in unless the entry names them.
qint64 append(Entry entry);
// Appends a night unless an entry with its night key is there already (another desk posted
// it first); whether this call wrote it.
bool appendNight(Entry night);

std::vector<Entry> ofStay(qint64 stayId);
// The entries that meet `condition` (the text after WHERE, written by the caller with a bound
// value for each "?"), in the order it names.
std::vector<Entry> entriesMatching(const QString& condition, const QVariantList& values);
std::vector<Entry> ofAccount(qint64 accountId);
std::vector<Entry> ofBooking(qint64 bookingId);

// A guest's stay: the room held now and the rate agreed.
struct Stay {
    qint64 stayId = 0;
    QString guestId;
    QDate checkIn;
    QString roomType;
    QString roomNo;
    Money agreedRate;
    qint64 bookingId = 0;
    QString openedOn; // stored date
    QString closedOn; // stored date; empty while the guest is in the house

    friend bool operator==(const Stay&, const Stay&) = default;
};

// The guest's stay that is not closed (the newest, if there were ever two); none when there
// is none.
std::optional<Stay> openStayOf(const QString& guestId);
std::vector<Stay> openStays();
// Opens a stay (stayId is ignored) and returns its number.
qint64 openStay(const Stay& stay);
void setRoom(qint64 stayId, const QString& roomType, const QString& roomNo);
void setAgreedRate(qint64 stayId, Money rate);
void setCheckIn(qint64 stayId, const QDate& checkIn);
void linkBooking(qint64 stayId, qint64 bookingId);
void close(qint64 stayId, const QDate& on);

} // namespace Ledger
