/*
 * Turns Entry and Stay values into rows of LedgerEntries and Stays, and back. Reads go through
 * store::readNow() with a fixed column list that entryFrom() or stayFrom() takes apart by
 * position; writes go through Database::cnHotel with bound values. An entry passes stampPosting()
 * and then valuesOf() on its way in, whether append() or appendNight() writes it. Entries are only
 * inserted here, while a stay's row is updated in place.
 */
#include "store/Ledger.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "store/Action.h"
#include "store/Connection.h"
#include "store/Database.h"

#include <QSqlQuery>

namespace Ledger {

namespace {

// entryFrom() reads these columns by index, from EntryID at 0 to PostedBy at 21, so a column added
// or moved here has to be added or moved there as well.
const QString EntryColumns = QStringLiteral(
    "EntryID, StayID, GuestID, BookingID, AccountID, Kind, EntryDate, RoomType, RoomNo, "
    "Description, Quantity, UnitPrice, Amount, TaxClass, Method, Corrects, Reason, NightKey, "
    "DocumentNo, PostedOn, PostedAt, PostedBy");

// The structs use 0 for "none" and the file uses NULL; reading turns NULL back into 0, since
// toLongLong() of a null value gives 0.
QVariant idOrNull(qint64 id)
{
    return id ? QVariant(id) : QVariant();
}

// NULL rather than an empty text matters most for NightKey: a unique key accepts many NULLs, so
// entries that are not nights do not collide with each other.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Fills only the fields the caller left empty. The clock is read once, so a date and time both
// filled in here belong to the same moment, even around midnight.
void stampPosting(Entry& entry)
{
    const QDateTime now = Clock::now();
    if (entry.postedOn.isEmpty())
        entry.postedOn = DateText::storedDate(now.date());
    if (entry.postedAt.isEmpty())
        entry.postedAt = DateText::storedTime(now.time());
    if (entry.postedBy.isEmpty())
        entry.postedBy = Session::CurrentUserName;
}

// The 21 values stand in the order of the columns in InsertHead, one for each "?". EntryID is not
// among them, because the number comes from the insert.
QVariantList valuesOf(const Entry& e)
{
    return {idOrNull(e.stayId),
            textOrNull(e.guestId),
            idOrNull(e.bookingId),
            idOrNull(e.accountId),
            e.kind,
            DateText::storedDate(e.entryDate),
            textOrNull(e.roomType),
            textOrNull(e.roomNo),
            e.description,
            textOrNull(e.quantity),
            e.unitPrice.storedText(),
            e.amount.storedText(),
            textOrNull(e.taxClass),
            textOrNull(e.method),
            idOrNull(e.corrects),
            textOrNull(e.reason),
            textOrNull(e.nightKey),
            idOrNull(e.documentNo),
            e.postedOn,
            e.postedAt,
            e.postedBy};
}

// Ends right after the values so that appendNight() can add its conflict clause to the same text.
const QString InsertHead = QStringLiteral(
    "INSERT INTO LedgerEntries (StayID, GuestID, BookingID, AccountID, Kind, EntryDate, "
    "RoomType, RoomNo, Description, Quantity, UnitPrice, Amount, TaxClass, Method, Corrects, "
    "Reason, NightKey, DocumentNo, PostedOn, PostedAt, PostedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

Entry entryFrom(const QSqlQuery& q)
{
    const auto text = [&q](int column) { return q.value(column).toString(); };
    const auto number = [&q](int column) { return q.value(column).toLongLong(); };
    Entry e;
    e.entryId = number(0);
    e.stayId = number(1);
    e.guestId = text(2);
    e.bookingId = number(3);
    e.accountId = number(4);
    e.kind = text(5);
    e.entryDate = DateText::fromStoredDate(text(6));
    e.roomType = text(7);
    e.roomNo = text(8);
    e.description = text(9);
    e.quantity = text(10);
    e.unitPrice = Money::readStored(text(11));
    e.amount = Money::readStored(text(12));
    e.taxClass = text(13);
    e.method = text(14);
    e.corrects = number(15);
    e.reason = text(16);
    e.nightKey = text(17);
    e.documentNo = number(18);
    e.postedOn = text(19);
    e.postedAt = text(20);
    e.postedBy = text(21);
    return e;
}

// The column name becomes part of the SQL text, so it must be a fixed name such as those passed
// below; only the id is bound. Sorting by EntryID gives the entries in the order of their numbers.
std::vector<Entry> entriesWhere(const QString& column, qint64 id)
{
    std::vector<Entry> entries;
    QSqlQuery q = store::readNow(QStringLiteral("SELECT %1 FROM LedgerEntries WHERE %2 = ? ORDER "
                                                "BY EntryID")
                                     .arg(EntryColumns, column),
                                 {id});
    while (q.next())
        entries.push_back(entryFrom(q));
    return entries;
}

const QString StayColumns = QStringLiteral(
    "StayID, GuestID, CheckInDate, RoomType, RoomNo, AgreedRate, BookingID, OpenedOn, ClosedOn");

Stay stayFrom(const QSqlQuery& q)
{
    Stay s;
    s.stayId = q.value(0).toLongLong();
    s.guestId = q.value(1).toString();
    s.checkIn = DateText::fromStoredDate(q.value(2).toString());
    s.roomType = q.value(3).toString();
    s.roomNo = q.value(4).toString();
    s.agreedRate = Money::readStored(q.value(5).toString());
    s.bookingId = q.value(6).toLongLong();
    s.openedOn = q.value(7).toString();
    s.closedOn = q.value(8).toString();
    return s;
}

} // namespace

const QStringList& paidKinds()
{
    static const QStringList paid = {Kind::Advance, Kind::AdvanceCorrection,
                                     Kind::Payment, Kind::Deposit,
                                     Kind::Refund,  Kind::Transfer};
    return paid;
}

// A kind that is not in paidKinds() counts as a charge, even one nobody knows. Refund gives Paid
// and Void gives Charge; a new kind of money has to be added to paidKinds() or it would land on
// the wrong side.
Side sideOf(const QString& kind)
{
    return paidKinds().contains(kind) ? Side::Paid : Side::Charge;
}

const QStringList& methods()
{
    static const QStringList all = {Method::Cash, Method::Card, Method::BankTransfer,
                                    Method::Other};
    return all;
}

// The entry is a copy, so the stamps filled in here reach the file but not the caller's own entry.
qint64 append(Entry entry)
{
    stampPosting(entry);
    return Database::cnHotel->insert(InsertHead, valuesOf(entry), QStringLiteral("EntryID"));
}

// When the insert meets a conflict it changes 0 rows, which gives false instead of an error. The
// night key must be set for this to work: an empty one is stored as NULL and conflicts with
// nothing.
bool appendNight(Entry night)
{
    stampPosting(night);
    // The key is unique: a night another desk posted first is left as it posted it.
    return Database::cnHotel->execute(InsertHead + QStringLiteral(" ON CONFLICT DO NOTHING"),
                                      valuesOf(night)) > 0;
}

// No order is added here, so a caller who needs one ends the condition with it, as in "StayID = ?
// ORDER BY EntryID" with one value. The condition goes into the SQL as it stands.
std::vector<Entry> entriesMatching(const QString& condition, const QVariantList& values)
{
    std::vector<Entry> entries;
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT %1 FROM LedgerEntries WHERE %2").arg(EntryColumns, condition),
        values);
    while (q.next())
        entries.push_back(entryFrom(q));
    return entries;
}

std::vector<Entry> ofStay(qint64 stayId)
{
    return entriesWhere(QStringLiteral("StayID"), stayId);
}

std::vector<Entry> ofAccount(qint64 accountId)
{
    return entriesWhere(QStringLiteral("AccountID"), accountId);
}

std::vector<Entry> ofBooking(qint64 bookingId)
{
    return entriesWhere(QStringLiteral("BookingID"), bookingId);
}

// A stay counts as open while its ClosedOn is NULL; with two open stays, 4 and 9, the descending
// order and the limit pick 9.
std::optional<Stay> openStayOf(const QString& guestId)
{
    QSqlQuery q = store::readNow(QStringLiteral("SELECT %1 FROM Stays WHERE GuestID = ? AND "
                                                "ClosedOn IS NULL ORDER BY StayID DESC LIMIT 1")
                                     .arg(StayColumns),
                                 {guestId});
    if (!q.next())
        return std::nullopt;
    return stayFrom(q);
}

std::vector<Stay> openStays()
{
    std::vector<Stay> stays;
    QSqlQuery q =
        store::readNow(QStringLiteral("SELECT %1 FROM Stays WHERE ClosedOn IS NULL ORDER BY StayID")
                           .arg(StayColumns));
    while (q.next())
        stays.push_back(stayFrom(q));
    return stays;
}

// An openedOn given by the caller is kept, and today is used when it is empty. The stay's closedOn
// is not written, and a bookingId of 0 is stored as NULL.
qint64 openStay(const Stay& stay)
{
    return Database::cnHotel->insert(
        QStringLiteral("INSERT INTO Stays (GuestID, CheckInDate, RoomType, RoomNo, AgreedRate, "
                       "BookingID, OpenedOn, OpenedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {stay.guestId, DateText::storedDate(stay.checkIn), stay.roomType, stay.roomNo,
         stay.agreedRate.storedText(), idOrNull(stay.bookingId),
         stay.openedOn.isEmpty() ? DateText::storedDate(Clock::today()) : stay.openedOn,
         Session::CurrentUserName},
        QStringLiteral("StayID"));
}

// Changes only the stay's row. Entries carry their own room type and number, so those already
// posted still show the room they were posted for.
void setRoom(qint64 stayId, const QString& roomType, const QString& roomNo)
{
    Database::cnHotel->execute(
        QStringLiteral("UPDATE Stays SET RoomType = ?, RoomNo = ? WHERE StayID = ?"),
        {roomType, roomNo, stayId});
}

void setAgreedRate(qint64 stayId, Money rate)
{
    Database::cnHotel->execute(QStringLiteral("UPDATE Stays SET AgreedRate = ? WHERE StayID = ?"),
                               {rate.storedText(), stayId});
}

void setCheckIn(qint64 stayId, const QDate& checkIn)
{
    Database::cnHotel->execute(QStringLiteral("UPDATE Stays SET CheckInDate = ? WHERE StayID = ?"),
                               {DateText::storedDate(checkIn), stayId});
}

void linkBooking(qint64 stayId, qint64 bookingId)
{
    Database::cnHotel->execute(QStringLiteral("UPDATE Stays SET BookingID = ? WHERE StayID = ?"),
                               {bookingId, stayId});
}

// Writing the date is what ends the stay: openStayOf() and openStays() look for a NULL ClosedOn
// and no longer find it.
void close(qint64 stayId, const QDate& on)
{
    Database::cnHotel->execute(QStringLiteral("UPDATE Stays SET ClosedOn = ? WHERE StayID = ?"),
                               {DateText::storedDate(on), stayId});
}

} // namespace Ledger
