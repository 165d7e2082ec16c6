#pragma once

#include "bookings/rules/Booking.h"
#include "frontdesk/rules/GuestIds.h"
#include "frontdesk/rules/GuestRecord.h"
#include "store/Action.h"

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
} // namespace Field

// The longest stay a booking takes: a year.
constexpr int MostGuests = 20;

// Reads what was typed: the dates in the short date form, an arrival from today on (or, for a
// booking being changed, its present arrival), a departure after the arrival and at most a
// year later, a name and a telephone, a room type, 1 to 20 guests, a deposit that is an
// amount (empty is none). A refusal names the box at fault.
std::variant<Booking, store::ActionResult> read(const BookingEntry& entry,
                                                const std::optional<QDate>& presentArrival = {});

// Takes a new booking; `newId` receives its number.
store::ActionResult book(const BookingEntry& entry, qint64* newId = nullptr);

// Saves a booking as edited on the booking screen: details, dates and room together.
// `seenVersion` is the version the screen showed.
store::ActionResult change(qint64 id, qint64 seenVersion, const BookingEntry& entry);

// Moves a booking to another room and / or other dates (dragged on the room board).
store::ActionResult move(qint64 id, qint64 seenVersion, const QString& roomType,
                         const QString& roomNo, const QDate& arrival, const QDate& departure);

store::ActionResult cancel(qint64 id, qint64 seenVersion);
// From the day of arrival on, a guest who has not come.
store::ActionResult markNoShow(qint64 id, qint64 seenVersion);

// The check-in of the booked guest: `guest` as the check-in screen shows it is checked in as
// every check-in is (the same rows), and the booking is marked checked in with the guest's
// ID and room, all in one transaction. Refused when the booking is no longer booked or
// arrives later than today.
store::ActionResult checkIn(qint64 id, GuestIds::Sequence& ids, GuestIds::Series series,
                            const GuestRecord& guest);

// The booking as the file holds it now.
std::optional<Booking> find(qint64 id);

} // namespace Bookings
