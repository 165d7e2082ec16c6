#pragma once

#include "store/Action.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// What every action that promises a room for some nights checks inside its transaction: a
// walk-in or a reservation, the check-in of a booking, a booking taken or changed, a guest
// moved to another room, a stay made longer. Each night counts every guest in the house, every
// booking with a room and every booking for any room of the type.
namespace StayCheck {

enum class Kind { Arrival, Booking, Move, Extension };

struct Wanted {
    Kind kind = Kind::Arrival;
    QString roomType;
    QString roomNo; // empty: any room of the type (a booking)
    QDate arrival;  // the first night asked for
    QDate departure;
    qint64 bookingId = 0; // the booking checked in or changed: not in its own way
    QString guestId;      // the guest in the house moved or kept longer: likewise
    QString field;        // the box a refusal names
};

// Refuses (the room is not of the type; a booking's room, or a room a guest in the house keeps,
// is kept on one of the nights; every room of the type is kept on one of them and the hotel
// does not over-book) or asks (AskFirst: the room is not clean, a booking keeps the room on one
// of the nights, the type is full where the hotel over-books) unless `agreed` is the very
// question it would ask. Nothing: the action goes on.
std::optional<store::ActionResult> settle(const Wanted& wanted, const QString& agreed);
// The same for several promises of one action (a move and a longer stay): the first refusal,
// or one question about them all.
std::optional<store::ActionResult> settle(const std::vector<Wanted>& wanted, const QString& agreed);

} // namespace StayCheck
