/*
 * Turns what a clerk typed into Bookings rows and carries a booking on to its end: changed, moved,
 * cancelled, marked as not come, or checked in. Input is read and checked first, without touching
 * the file's rows; then the action re-reads the booking, compares status and mostly version, tests
 * the room and writes. Quotes, the user log and the deposit follow the row within the same action,
 * because they need its ID or its new state. A refusal travels back as an ActionResult, often with
 * the field to correct.
 */
#include "bookings/rules/Bookings.h"

#include "bookings/rules/StayCheck.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "frontdesk/rules/GuestActions.h"
#include "store/Ledger.h"
#include "frontdesk/rules/RoomTypes.h"
#include "payments/rules/Folio.h"
#include "payments/rules/Quotes.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/UserLog.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

namespace BookingStatusText {

// The texts are what the Status column holds as well as what messages show, so changing one would
// make rows already stored unreadable to parse.
QString of(BookingStatus status)
{
    switch (status) {
    case BookingStatus::Booked:
        return Booked;
    case BookingStatus::CheckedIn:
        return CheckedIn;
    case BookingStatus::Cancelled:
        return Cancelled;
    case BookingStatus::NoShow:
        return NoShow;
    }
    // Reached only by a value that is none of the enumerators, such as one cast from a number.
    return Booked;
}

// Compares against the texts from of(), so reading and writing cannot drift apart. The match is
// exact: "booked" in lower case gives nothing. A new status must be added to this list too.
std::optional<BookingStatus> parse(const QString& text)
{
    for (BookingStatus status : {BookingStatus::Booked, BookingStatus::CheckedIn,
                                 BookingStatus::Cancelled, BookingStatus::NoShow}) {
        if (text == of(status))
            return status;
    }
    return std::nullopt;
}

} // namespace BookingStatusText

namespace Bookings {

using store::ActionResult;
using store::Refusal;

namespace {

// The order is a contract with fromRow, which reads by position: BookingID is 0, RoomNo 10,
// Version 18. A column put in the middle shifts every index after it.
const QString Columns = QStringLiteral(
    "BookingID, Name, Address, City, State, Country, Company, Designation, Phone, RoomType, "
    "RoomNo, Arrival, Departure, Guests, Deposit, Note, Status, GuestID, Version");

Booking fromRow(const QSqlQuery& row)
{
    Booking b;
    b.id = row.value(0).toLongLong();
    // Filled by position in the order of BookingGuest's members, so reordering that struct would
    // silently swap details, all of them being strings.
    b.guest = {row.value(1).toString(), row.value(2).toString(), row.value(3).toString(),
               row.value(4).toString(), row.value(5).toString(), row.value(6).toString(),
               row.value(7).toString(), row.value(8).toString()};
    b.roomType = row.value(9).toString();
    b.roomNo = row.value(10).toString();
    b.arrival = DateText::fromStoredDate(row.value(11).toString());
    b.departure = DateText::fromStoredDate(row.value(12).toString());
    b.guests = row.value(13).toInt();
    b.deposit = Money::readStored(row.value(14).toString());
    b.note = row.value(15).toString();
    // A status text that parse does not know is read as Booked, so the row still loads.
    b.status = BookingStatusText::parse(row.value(16).toString()).value_or(BookingStatus::Booked);
    b.guestId = row.value(17).toString();
    b.version = row.value(18).toLongLong();
    return b;
}

QString stamp()
{
    return DateText::storedDate(Clock::today()) + u' ' + DateText::storedTime(Clock::timeOfDay());
}

// The room number as stored: "" (never NULL) for a booking without a room.
QString storedRoom(const QString& roomNo)
{
    return roomNo.isNull() ? QStringLiteral("") : roomNo;
}

// Takes the field before the message, while ActionResult::refused wants the message first; both
// are strings, so the compiler would not notice a swap.
ActionResult refusedAt(Refusal why, const QString& field, const QString& message)
{
    return ActionResult::refused(why, message, field);
}

// What the deposit functions are told of a booking. The inner list is positional: address, city,
// state, country, company, phone, with the designation left out. The booking's id must be set
// already, which read() does not do.
Deposits::BookingRef refOf(const Booking& b)
{
    return {b.id,
            b.guest.name,
            b.arrival,
            b.roomType,
            b.roomNo,
            {b.guest.address, b.guest.city, b.guest.state, b.guest.country, b.guest.company,
             b.guest.phone}};
}

// How the deposit was paid: one of the hotel's methods; cash when none is named.
std::optional<QString> depositMethodOf(const BookingEntry& entry)
{
    const QString method = entry.depositMethod.trimmed();
    if (method.isEmpty())
        return Ledger::Method::Cash;
    // The name must match one of the ledger's methods exactly, apart from spaces around it; an
    // unknown one gives nothing, and the callers turn that into unknownMethod.
    if (!Ledger::methods().contains(method))
        return std::nullopt;
    return method;
}

ActionResult unknownMethod(const QString& method)
{
    return refusedAt(Refusal::InvalidInput, Field::DepositMethod,
                     QCoreApplication::translate(
                         "Bookings", "Deposit paid by: \"%1\" is not a way of paying; choose "
                                     "one of %2.")
                         .arg(method, Ledger::methods().join(QStringLiteral(", "))));
}

// Returns the date, or nothing with `refusal` filled in; on success `refusal` is left as it was.
// So a caller may share one refusal among several dates, as long as it returns at the first
// failure.
std::optional<QDate> readDate(const QString& text, const QString& caption, const QString& field,
                              ActionResult& refusal)
{
    if (text.trimmed().isEmpty()) {
        refusal = refusedAt(Refusal::MissingInput, field,
                            QCoreApplication::translate("Bookings", "%1: type a date, as %2.")
                                .arg(caption, DateText::shortDate(Clock::today())));
        return std::nullopt;
    }
    const QDate date = DateText::parseShortDate(text);
    if (!date.isValid()) {
        refusal = refusedAt(
            Refusal::InvalidInput, field,
            QCoreApplication::translate("Bookings", "%1: \"%2\" is not a date. Type it as %3.")
                .arg(caption, text.trimmed(), DateText::shortDate(Clock::today())));
        return std::nullopt;
    }
    return date;
}

// The nights asked for, or why they cannot be booked.
std::optional<ActionResult> checkDates(const QDate& arrival, const QDate& departure,
                                       const std::optional<QDate>& presentArrival)
{
    // A past arrival passes only when the booking already has it: one that arrived 7/20 can still
    // get a new note on 7/22, but cannot be set to 7/21. With no present arrival the comparison is
    // unequal, so a new booking is refused any past day.
    if (arrival < Clock::today() && arrival != presentArrival)
        return refusedAt(
            Refusal::InvalidInput, Field::Arrival,
            QCoreApplication::translate("Bookings",
                                        "Arrival Date: %1 is in the past. A booking starts today "
                                        "(%2) or later.")
                .arg(DateText::shortDate(arrival), DateText::shortDate(Clock::today())));
    // At least one night is needed, as the departure day is not a night of the stay: 7/20 to 7/21
    // is one night, 7/20 to 7/20 is none.
    if (departure <= arrival)
        return refusedAt(Refusal::InvalidInput, Field::Departure,
                         QCoreApplication::translate(
                             "Bookings", "Departure Date: the guest leaves at least one day after "
                                         "arriving (%1).")
                             .arg(DateText::shortDate(arrival)));
    // Arriving 7/20/2009, a departure on 7/20/2010 is accepted and 7/21/2010 is refused. Across a
    // 29 February the year has 366 nights, which is LongestStayDays; a longer limit here would
    // break what that constant promises.
    if (departure > arrival.addYears(1))
        return refusedAt(Refusal::InvalidInput, Field::Departure,
                         QCoreApplication::translate(
                             "Bookings", "Departure Date: a booking lasts a year at most (until "
                                         "%1); %2 nights were asked for.")
                             .arg(DateText::shortDate(arrival.addYears(1)))
                             .arg(arrival.daysTo(departure)));
    return std::nullopt;
}

// Serves both inside an action and before one. What it returns outside an action may be out of
// date by the time the action runs, so changeTo reads the row again.
std::optional<Booking> findNow(qint64 id)
{
    QSqlQuery row = store::readNow(
        QStringLiteral("SELECT %1 FROM Bookings WHERE BookingID = ?").arg(Columns), {id});
    if (!row.next())
        return std::nullopt;
    return fromRow(row);
}

// The booking as it is now, still booked and as the screen showed it; or why not.
std::variant<Booking, ActionResult> current(qint64 id, qint64 seenVersion)
{
    const std::optional<Booking> booking = findNow(id);
    if (!booking)
        return ActionResult::refused(
            Refusal::NotFound,
            QCoreApplication::translate("Bookings", "Booking %1 is not in the file.").arg(id));
    // Tested before the status, so a booking cancelled elsewhere since the screen was filled is
    // reported as changed, not as cancelled: setStatus raises the version as well.
    if (booking->version != seenVersion)
        return ActionResult::refused(
            Refusal::Changed,
            QCoreApplication::translate(
                "Bookings", "Booking %1 was changed on another screen since this screen showed "
                            "it; it now shows the current booking. Nothing was stored.")
                .arg(id));
    // Booked is the one status that can be left. Checked in, cancelled and no-show are final here,
    // for changes as well as for a second cancellation.
    if (booking->status != BookingStatus::Booked)
        return ActionResult::refused(
            Refusal::AlreadyDone,
            QCoreApplication::translate("Bookings",
                                        "Booking %1 is %2 and can no longer be changed.")
                .arg(QString::number(id), BookingStatusText::of(booking->status).toLower()));
    return *booking;
}

// Returns a refusal, or nothing when the booking may go ahead. The booking's id is passed so that
// its own nights do not stand in its way; for a new booking it is 0. A problem is pointed at the
// room when one was chosen, otherwise at the room type.
std::optional<ActionResult> checkFree(const Booking& wanted, const QString& agreed)
{
    return StayCheck::settle({StayCheck::Kind::Booking,
                              wanted.roomType,
                              wanted.roomNo,
                              wanted.arrival,
                              wanted.departure,
                              wanted.id,
                              {},
                              wanted.roomNo.isEmpty() ? Field::RoomType : Field::RoomNo},
                             agreed);
}

// Writes all that a clerk can edit, but neither Status nor GuestID, so a Booking fresh from
// read(), with its default status, can be written without resetting them. The WHERE names the ID
// alone: the version must have been compared by current() earlier in the same action.
void writeChanges(const Booking& b)
{
    Database::cnHotel->execute(
        QStringLiteral("UPDATE Bookings SET Name = ?, Address = ?, City = ?, State = ?, "
                       "Country = ?, Company = ?, Designation = ?, Phone = ?, RoomType = ?, "
                       "RoomNo = ?, Arrival = ?, Departure = ?, Guests = ?, Deposit = ?, "
                       "Note = ?, Version = Version + 1, ModifiedOn = ?, ModifiedBy = ? "
                       "WHERE BookingID = ?"),
        {b.guest.name, b.guest.address, b.guest.city, b.guest.state, b.guest.country,
         b.guest.company, b.guest.designation, b.guest.phone, b.roomType, storedRoom(b.roomNo),
         DateText::storedDate(b.arrival), DateText::storedDate(b.departure), b.guests,
         b.deposit.storedText(), b.note, stamp(), Session::CurrentUserName, b.id});
}

// Overwrites GuestID too, with an empty one unless given. The version grows, so a screen still
// showing the booking as open is refused by current() when it tries to change it.
void setStatus(qint64 id, BookingStatus status, const QString& guestId = {})
{
    Database::cnHotel->execute(
        QStringLiteral("UPDATE Bookings SET Status = ?, GuestID = ?, Version = Version + 1, "
                       "ModifiedOn = ?, ModifiedBy = ? WHERE BookingID = ?"),
        {BookingStatusText::of(status), guestId, stamp(), Session::CurrentUserName, id});
}

// Picks the log entry from what differs. The case of both must come first, or a move would be
// logged as a change of dates alone. Same dates but room 101 to 102 logs a room change; only a new
// note or deposit logs a plain change.
QString changeActivity(const Booking& before, const Booking& after)
{
    const bool dates = before.arrival != after.arrival || before.departure != after.departure;
    const bool room = before.roomType != after.roomType || before.roomNo != after.roomNo;
    if (dates && room)
        return MoveActivity;
    if (dates)
        return ChangeDatesActivity;
    if (room)
        return ChangeRoomActivity;
    return ChangeActivity;
}

// Changes a booking to `after`, which keeps its id: re-read, checked, written and logged.
ActionResult changeTo(qint64 seenVersion, Booking after, const QString& depositMethod,
                      const QString& agreed)
{
    return store::runAction([&] {
        // The callers checked against a booking read before the action began. Reading it again
        // here, in the action that writes, is what makes the version comparison reliable.
        auto now = current(after.id, seenVersion);
        if (auto* refusal = std::get_if<ActionResult>(&now))
            return *refusal;
        // Refers into `now`, a copy taken before the update, so it still has the old type, dates
        // and deposit after writeChanges has replaced the row.
        const Booking& before = std::get<Booking>(now);
        // Repeats the test of checkDates against the arrival stored now, since the earlier one
        // used a separate read and the day may have turned in between.
        if (after.arrival < Clock::today() && after.arrival != before.arrival)
            return refusedAt(
                Refusal::InvalidInput, Field::Arrival,
                QCoreApplication::translate("Bookings",
                                            "Arrival Date: %1 is in the past. A booking starts "
                                            "today (%2) or later.")
                    .arg(DateText::shortDate(after.arrival), DateText::shortDate(Clock::today())));
        // The last refusal made here before the first write; the checks above and this one
        // therefore come before any row is touched.
        if (auto taken = checkFree(after, agreed))
            return *taken;
        writeChanges(after);
        // The nights still booked keep their quote; the quote was for the type, so another
        // type is quoted afresh.
        Quotes::quoteBooking(after.id, after.roomType, after.arrival, after.departure,
                             after.roomType == before.roomType);
        UserLog::append(changeActivity(before, after));
        // Gets the old and the new deposit together, for example 50 and 80, and the method the
        // clerk named for the change.
        Deposits::fileChange(refOf(after), before.deposit, after.deposit, depositMethod);
        return ActionResult{};
    });
}

// The deposit the booking holds goes to the guest's stay, which the check-in opened.
void moveDeposit(const Booking& booking, const QString& guestId, const GuestRecord& guest)
{
    // Bookings without a deposit in the ledger end here. The amount comes from the ledger and not
    // from the booking's own Deposit, which may differ (see depositOutsideBooks).
    if (Deposits::heldFor(booking.id).isZero())
        return;
    // The check-in has just opened the stay.
    const std::optional<Ledger::Stay> stay = Ledger::openStayOf(guestId);
    Deposits::moveToStay(refOf(booking), stay ? stay->stayId : 0, guestId);
}

} // namespace

// Checks field by field and returns the first problem, so the clerk is sent to one field at a
// time. The result has id 0, version 1 and status Booked, whatever booking is being edited;
// change() sets the id. The way the deposit was paid is not checked here but by the callers,
// through depositMethodOf.
std::variant<Booking, ActionResult> read(const BookingEntry& entry,
                                         const std::optional<QDate>& presentArrival)
{
    Booking b;
    b.guest = entry.guest;
    if (entry.guest.name.trimmed().isEmpty())
        return refusedAt(
            Refusal::MissingInput, Field::Name,
            QCoreApplication::translate("Bookings", "Name of Guest: type the guest's name."));
    if (entry.guest.phone.trimmed().isEmpty())
        return refusedAt(Refusal::MissingInput, Field::Phone,
                         QCoreApplication::translate(
                             "Bookings", "Telephone/Mobile: type a number to reach the guest."));
    // Catches a blank type as well as one the hotel does not have.
    if (!RoomTypes::find(entry.roomType))
        return refusedAt(Refusal::MissingInput, Field::RoomType,
                         QCoreApplication::translate(
                             "Bookings", "Room Type: choose one of the hotel's room types."));
    b.roomType = entry.roomType;
    b.roomNo = entry.roomNo.trimmed();
    ActionResult refusal;
    const auto arrival =
        readDate(entry.arrival, QCoreApplication::translate("Bookings", "Arrival Date"),
                 Field::Arrival, refusal);
    if (!arrival)
        return refusal;
    const auto departure =
        readDate(entry.departure, QCoreApplication::translate("Bookings", "Departure Date"),
                 Field::Departure, refusal);
    if (!departure)
        return refusal;
    if (auto wrong = checkDates(*arrival, *departure, presentArrival))
        return *wrong;
    b.arrival = *arrival;
    b.departure = *departure;
    bool whole = false;
    // A blank count means one guest. `whole` then stays false because toInt is not called, which
    // is why the next test leaves blanks out. "2.5" makes toInt fail and is refused; "0" converts
    // but falls below 1.
    const int guests = entry.guests.trimmed().isEmpty() ? 1 : entry.guests.trimmed().toInt(&whole);
    if ((!whole && !entry.guests.trimmed().isEmpty()) || guests < 1 || guests > MostGuests)
        return refusedAt(Refusal::InvalidInput, Field::Guests,
                         QCoreApplication::translate(
                             "Bookings", "Number of Guests: type a whole number from 1 to %1.")
                             .arg(MostGuests));
    b.guests = guests;
    Money::Options money;
    // A blank deposit is accepted, as a booking need not have one.
    money.allowEmpty = true;
    const Money::Reading deposit = Money::read(entry.deposit, money);
    if (!deposit)
        return refusedAt(Refusal::InvalidInput, Field::Deposit,
                         Money::problemText(deposit.problem,
                                            QCoreApplication::translate("Bookings", "Deposit"),
                                            money));
    b.deposit = *deposit.value;
    b.note = entry.note;
    return b;
}

// Reads the entry and the payment method before the action starts, so the action's lock is not
// taken for input that is refused anyway. `newId` may be null and is set only once the row is
// inserted.
store::ActionResult book(const BookingEntry& entry, qint64* newId, const QString& agreed)
{
    auto reading = read(entry);
    if (auto* refusal = std::get_if<ActionResult>(&reading))
        return *refusal;
    const Booking wanted = std::get<Booking>(reading);
    const std::optional<QString> method = depositMethodOf(entry);
    if (!method)
        return unknownMethod(entry.depositMethod);
    return store::runAction([&] {
        // Checked in the same action as the insert; checked earlier, two screens could both find
        // the last room free and both book it.
        if (auto taken = checkFree(wanted, agreed))
            return *taken;
        // Version starts at 1 and GuestID is left out until check-in. The values are bound by
        // position, so the column list and the value list must be changed together.
        const qint64 added = Database::cnHotel->insert(
            QStringLiteral("INSERT INTO Bookings (Name, Address, City, State, Country, Company, "
                           "Designation, Phone, RoomType, RoomNo, Arrival, Departure, Guests, "
                           "Deposit, Note, Status, Version, CreatedOn, CreatedBy) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
            {wanted.guest.name, wanted.guest.address, wanted.guest.city, wanted.guest.state,
             wanted.guest.country, wanted.guest.company, wanted.guest.designation,
             wanted.guest.phone, wanted.roomType, storedRoom(wanted.roomNo),
             DateText::storedDate(wanted.arrival), DateText::storedDate(wanted.departure),
             wanted.guests, wanted.deposit.storedText(), wanted.note, BookingStatusText::Booked,
             stamp(), Session::CurrentUserName},
            QStringLiteral("BookingID"));
        if (newId)
            *newId = added;
        // False, because a new booking has no earlier quotes to keep.
        Quotes::quoteBooking(added, wanted.roomType, wanted.arrival, wanted.departure, false);
        UserLog::append(BookActivity);
        // `wanted` has id 0, and the deposit must be filed under the ID the insert gave, hence the
        // copy.
        Booking taken = wanted;
        taken.id = added;
        // A first deposit is filed as a change from an empty amount, by the same call that
        // changeTo uses.
        Deposits::fileChange(refOf(taken), Money(), taken.deposit, *method);
        return ActionResult{};
    });
}

store::ActionResult change(qint64 id, qint64 seenVersion, const BookingEntry& entry,
                           const QString& agreed)
{
    // This read serves only to let a past arrival stand if the booking already has it. A booking
    // not found is not refused here: the entry is then read like a new one, and current() gives
    // the refusal inside changeTo.
    const std::optional<Booking> shown = findNow(id);
    auto reading = read(entry, shown ? std::optional<QDate>(shown->arrival) : std::nullopt);
    if (auto* refusal = std::get_if<ActionResult>(&reading))
        return *refusal;
    Booking after = std::get<Booking>(reading);
    after.id = id;
    const std::optional<QString> method = depositMethodOf(entry);
    if (!method)
        return unknownMethod(entry.depositMethod);
    return changeTo(seenVersion, after, *method, agreed);
}

// Changes type, room and dates without a booking screen. The guest, deposit and note are copied
// from the stored row, so unlike in change() the booking must be found first. An empty `roomNo`
// leaves the room to be chosen at check-in.
store::ActionResult move(qint64 id, qint64 seenVersion, const QString& roomType,
                         const QString& roomNo, const QDate& arrival, const QDate& departure,
                         const QString& agreed)
{
    const std::optional<Booking> before = findNow(id);
    if (!before)
        return ActionResult::refused(
            Refusal::NotFound,
            QCoreApplication::translate("Bookings", "Booking %1 is not in the file.").arg(id));
    if (!RoomTypes::find(roomType))
        return refusedAt(
            Refusal::InvalidInput, Field::RoomType,
            QCoreApplication::translate("Bookings", "\"%1\" is not a room type of the hotel.")
                .arg(roomType));
    // The dates come as QDate and not through read(), so they need the same check here.
    if (auto wrong = checkDates(arrival, departure, before->arrival))
        return *wrong;
    Booking after = *before;
    after.roomType = roomType;
    after.roomNo = roomNo;
    after.arrival = arrival;
    after.departure = departure;
    // The deposit is carried over unchanged, so the method is only there to fill the parameter.
    return changeTo(seenVersion, after, Ledger::Method::Cash, agreed);
}

store::ActionResult cancel(qint64 id, qint64 seenVersion, const DepositOutcome& deposit,
                           qint64* document)
{
    // Here a blank method is not replaced by cash, as it is when booking; it must be one of the
    // ledger's own.
    if (!Ledger::methods().contains(deposit.method))
        return unknownMethod(deposit.method);
    return store::runAction([&] {
        auto now = current(id, seenVersion);
        if (auto* refusal = std::get_if<ActionResult>(&now))
            return *refusal;
        setStatus(id, BookingStatus::Cancelled);
        UserLog::append(CancelActivity);
        // `now` still holds the booking as it was before setStatus, with the details the deposit
        // papers need. The number that comes back is passed on through `document` when the caller
        // wants it.
        const qint64 number =
            Deposits::dispose(refOf(std::get<Booking>(now)), deposit.disposal, deposit.method);
        if (document)
            *document = number;
        return ActionResult{};
    });
}

store::ActionResult markNoShow(qint64 id, qint64 seenVersion, const DepositOutcome& deposit,
                               qint64* document)
{
    if (!Ledger::methods().contains(deposit.method))
        return unknownMethod(deposit.method);
    return store::runAction([&] {
        auto now = current(id, seenVersion);
        if (auto* refusal = std::get_if<ActionResult>(&now))
            return *refusal;
        const Booking& booking = std::get<Booking>(now);
        // The arrival day itself is allowed: a booking for 12/24 is refused on 12/23 and can be
        // marked from 12/24 on.
        if (booking.arrival > Clock::today())
            return ActionResult::refused(
                Refusal::NotAllowed,
                QCoreApplication::translate(
                    "Bookings", "Booking %1 arrives on %2: the guest can be marked as not come "
                                "from that day on.")
                    .arg(QString::number(id), DateText::shortDate(booking.arrival)));
        setStatus(id, BookingStatus::NoShow);
        UserLog::append(NoShowActivity);
        const qint64 number = Deposits::dispose(refOf(booking), deposit.disposal, deposit.method);
        if (document)
            *document = number;
        return ActionResult{};
    });
}

// Checks the booking, admits the guest, marks the row, then ties quotes and deposit to the new
// stay. The order matters: the stay exists only after admit, and the steps behind it look it up by
// guest ID. No seen version is compared; that the booking is still Booked is what stops a second
// check-in.
ActionResult checkIn(qint64 id, GuestIds::Sequence& ids, GuestIds::Series series,
                     const GuestRecord& guest, const QDate& departure, const QString& agreed)
{
    return store::runAction([&] {
        const std::optional<Booking> booking = findNow(id);
        if (!booking)
            return ActionResult::refused(
                Refusal::NotFound,
                QCoreApplication::translate("Bookings", "Booking %1 is not in the file.").arg(id));
        if (booking->status != BookingStatus::Booked)
            return ActionResult::refused(
                Refusal::AlreadyDone,
                QCoreApplication::translate(
                    "Bookings", "Booking %1 is %2 (changed on another screen). Nothing was "
                                "stored.")
                    .arg(QString::number(id), BookingStatusText::of(booking->status).toLower()));
        // An early guest is refused, while a late one may still be checked in as long as the
        // booking is Booked.
        if (booking->arrival > Clock::today())
            return ActionResult::refused(
                Refusal::NotAllowed,
                QCoreApplication::translate(
                    "Bookings", "Booking %1 arrives on %2: the guest is checked in on that day.")
                    .arg(QString::number(id), DateText::shortDate(booking->arrival)));
        // Every night from tonight is checked again here, the booking's own aside.
        const QDate today = Clock::today();
        // The clerk's departure wins over the booked one, but at least tonight is kept. Booked
        // 12/22 to 12/24 and checked in on 12/24 without another date, the stay runs to 12/25, as
        // a span from today to today would have no night to check.
        const QDate leaving =
            std::max(departure.isValid() ? departure : booking->departure, today.addDays(1));
        // Without a type and a room there are no nights to test, and the guest goes straight to
        // admit.
        if (!guest.roomType.isEmpty() && !guest.roomNo.isEmpty()) {
            if (auto stop = StayCheck::settle({StayCheck::Kind::Arrival,
                                               guest.roomType,
                                               guest.roomNo,
                                               today,
                                               leaving,
                                               id,
                                               {},
                                               Field::RoomNo},
                                              agreed))
                return *stop;
        }
        // The check-in's own rows and refusals, in this transaction.
        const QString guestId = ids.current();
        const ActionResult admitted = GuestActions::admit(ids, series, guest, leaving);
        if (!admitted.done())
            return admitted;
        // Stores the type and room the guest was really given, which may differ from those booked.
        // Arrival and Departure are left as booked.
        Database::cnHotel->execute(
            QStringLiteral("UPDATE Bookings SET Status = ?, GuestID = ?, RoomType = ?, "
                           "RoomNo = ?, Version = Version + 1, ModifiedOn = ?, ModifiedBy = ? "
                           "WHERE BookingID = ?"),
            {BookingStatusText::CheckedIn, guestId, guest.roomType, guest.roomNo, stamp(),
             Session::CurrentUserName, id});
        // The quotes need both sides: the type and departure booked, from the copy read before the
        // update, and the type and check-in of the stay just opened.
        if (const std::optional<Ledger::Stay> stay = Ledger::openStayOf(guestId)) {
            Ledger::linkBooking(stay->stayId, id);
            Quotes::carryToStay(id, booking->roomType, booking->departure, stay->stayId,
                                stay->roomType, stay->checkIn);
        }
        moveDeposit(*booking, guestId, guest);
        return ActionResult{};
    });
}

// Prices the nights for a screen without storing anything. Dates that are unfinished or outside
// the limits of checkDates give an empty result and no refusal, since the clerk may still be
// typing.
RatePlans::NightQuotes quoteOf(const std::optional<Booking>& shown, const QString& roomType,
                               const QDate& arrival, const QDate& departure)
{
    if (!arrival.isValid() || !departure.isValid() || departure <= arrival ||
        departure > arrival.addYears(1))
        return {};
    // Quotes already given count only while the type is the same, the rule changeTo follows when
    // it stores them. For another type, or with no booking shown, every night is quoted afresh.
    const bool sameType = shown && shown->roomType == roomType;
    return Quotes::forBooking(roomType, arrival, departure,
                              sameType ? RatePlans::bookingQuotes(shown->id)
                                       : RatePlans::NightQuotes{});
}

std::optional<Booking> find(qint64 id)
{
    return findNow(id);
}

Money depositHeld(qint64 id)
{
    return Deposits::heldFor(id);
}

// The part of the booking's deposit that the ledger does not hold. With 100 on the booking and 60
// in the ledger it is 40; with 120 in the ledger it is zero, never negative. A subtraction without
// a result counts as zero too.
Money depositOutsideBooks(const Booking& booking)
{
    const Money outside = booking.deposit.minus(Deposits::heldFor(booking.id)).value_or(Money());
    return outside.isNegative() ? Money() : outside;
}

} // namespace Bookings
