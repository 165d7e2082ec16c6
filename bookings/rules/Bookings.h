#pragma once

#include "bookings/rules/Booking.h"
#include "frontdesk/rules/GuestIds.h"
#include "frontdesk/rules/GuestRecord.h"
#include "payments/rules/Deposits.h"
#include "store/Action.h"
#include "store/Ledger.h"
#include "store/RatePlans.h"

#include <QDate>
#include <QString>

#include <optional>
#include <variant>

// Every writing action on bookings. Each is one transaction with its user-log row; each
// re-reads the booking and the nights it needs inside it, and refuses when the room is not
// free for every night, or when the booking changed since the screen showed it.
namespace Bookings {

inline const QString BookActivity = QStringLiteral("Add Booking");
inline const QString ChangeActivity = QStringLiteral("Change Booking");
inline const QString ChangeDatesActivity = QStringLiteral("Change Booking Dates");
inline const QString ChangeRoomActivity = QStringLiteral("Change Booking Room");
inline const QString MoveActivity = QStringLiteral("Move Booking");
inline const QString CancelActivity = QStringLiteral("Cancel Booking");
inline const QString NoShowActivity = QStringLiteral("Booking No-Show");

// Names of the boxes a refusal can point at (the booking screen's controls).
namespace Field {
inline const QString Name = QStringLiteral("txtname");
inline const QString Phone = QStringLiteral("txttelephone");
inline const QString RoomType = QStringLiteral("cboRoomType");
inline const QString RoomNo = QStringLiteral("cboRoomNo");
inline const QString Arrival = QStringLiteral("txtArrival");
inline const QString Departure = QStringLiteral("txtDeparture");
inline const QString Guests = QStringLiteral("txtGuests");
inline const QString Deposit = QStringLiteral("txtDeposit");
inline const QString DepositMethod = QStringLiteral("cboDepositMethod");
} // namespace Field

// The longest stay a booking takes: a year.
constexpr int MostGuests = 20;

// Reads what was typed: the dates in the short date form, an arrival from today on (or, for a
// booking being changed, its present arrival), a departure after the arrival and at most a
// year later, a name and a telephone, a room type, 1 to 20 guests, a deposit that is an
// amount (empty is none). A refusal names the box at fault.
std::variant<Booking, store::ActionResult> read(const BookingEntry& entry,
                                                const std::optional<QDate>& presentArrival = {});

// Takes a new booking; `newId` receives its number. A deposit is taken as money that day
// (Deposits::bringTo).
// `agreed`: the question the clerk said yes to (AskFirst), where the hotel over-books.
store::ActionResult book(const BookingEntry& entry, qint64* newId = nullptr,
                         const QString& agreed = {});

// Saves a booking as edited on the booking screen: details, dates and room together.
// `seenVersion` is the version the screen showed. A changed deposit files the difference: more
// taken, or the part given back.
store::ActionResult change(qint64 id, qint64 seenVersion, const BookingEntry& entry,
                           const QString& agreed = {});

// Moves a booking to another room and / or other dates (dragged on the room board).
store::ActionResult move(qint64 id, qint64 seenVersion, const QString& roomType,
                         const QString& roomNo, const QDate& arrival, const QDate& departure,
                         const QString& agreed = {});

// What a cancelled or not-come booking's deposit becomes, and how money given back is paid.
struct DepositOutcome {
    Deposits::Disposal disposal = Deposits::Disposal::Keep;
    QString method = Ledger::Method::Cash;
};

// Both keep or refund what the booking holds as deposit as `deposit` says; `document` receives
// the number of the invoice (kept) or receipt (refunded), 0 when no deposit was held.
store::ActionResult cancel(qint64 id, qint64 seenVersion, const DepositOutcome& deposit = {},
                           qint64* document = nullptr);
// From the day of arrival on, a guest who has not come.
store::ActionResult markNoShow(qint64 id, qint64 seenVersion, const DepositOutcome& deposit = {},
                               qint64* document = nullptr);

// What the booking holds as deposit in the books now.
Money depositHeld(qint64 id);
// The part of the booking's deposit the books do not hold (taken before deposits were booked
// as money): the check-in takes it as the guest's advance, as it always did.
Money depositOutsideBooks(const Booking& booking);

// The check-in of the booked guest: `guest` as the check-in screen shows it is checked in as
// every check-in is (the same rows), the deposit the booking holds moves to the guest's stay,
// and the booking is marked checked in with the guest's ID and room, all in one transaction.
// Refused when the booking is no longer booked or arrives later than today. The guest is due
// to leave on the morning of `departure` (invalid: the booking's departure); the nights from
// today are checked as every promised night is (StayCheck), `agreed` the question agreed to.
store::ActionResult checkIn(qint64 id, GuestIds::Sequence& ids, GuestIds::Series series,
                            const GuestRecord& guest, const QDate& departure = {},
                            const QString& agreed = {});

// The nights' rates of a booking of `roomType` from `arrival` to `departure` as it would be
// stored now: a booking on show (`shown`) keeps its quotes for its nights still booked in the
// same room type, every other night is quoted by the plan now. Empty when the type is not one
// of the hotel's or the dates give no night.
RatePlans::NightQuotes quoteOf(const std::optional<Booking>& shown, const QString& roomType,
                               const QDate& arrival, const QDate& departure);

// The booking as the file holds it now.
std::optional<Booking> find(qint64 id);

} // namespace Bookings
