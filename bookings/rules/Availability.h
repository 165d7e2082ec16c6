#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Whether a room (or any room of a type) is free for every night of a stay. Nights are
// counted from the arrival to the night before the departure, so a guest leaving on the day
// another arrives does not stand in the way. Guests in the house keep their rooms until their
// planned departure, and through tonight while they have not checked out.
namespace Availability {

// Something that keeps a room of the type for some nights: a booking, or a guest in the house.
struct Holding {
    QString roomNo;       // empty: a booking of the type without a room yet
    QDate from;           // first night; invalid: since before any date asked about
    QDate until;          // the morning the room is free again; invalid: until check-out, unknown
    qint64 bookingId = 0; // 0 for a guest in the house
    QString who;          // the guest's name, or ID and name
    QString guestId;      // set for a guest in the house
    bool holds(const QDate& night) const;
    bool overlaps(const QDate& arrival, const QDate& departure) const;
};

// The rooms of one type and what keeps them.
struct TypeState {
    QString roomType;
    QStringList rooms;
    QList<Holding> holdings;
};

struct Request {
    QString roomNo; // empty: any room of the type
    QDate arrival;
    QDate departure;
    qint64 bookingId = 0; // the booking being changed, which does not stand in its own way
    QString guestId;      // the guest in the house being moved or kept longer, likewise
};

// Why the stay cannot be had, or nothing when it can: the room is held on one of its nights,
// or every room of the type is kept on one of them (counting bookings without a room).
std::optional<QString> conflict(const Request& request, const TypeState& state);

// What keeps the requested room on one of the nights (the first such), or nothing; a room
// that is not of the type is kept by nobody here (see roomOfType).
const Holding* roomHeld(const Request& request, const TypeState& state);
bool roomOfType(const Request& request, const TypeState& state);
// The first night on which the request would keep one room of the type more than the hotel
// has (every stay in the house, booking with a room and booking without one counted), or an
// invalid date when every night has a room to spare.
QDate fullNight(const Request& request, const TypeState& state);
// "No Suite Room is free for every night from 12/24/2009 to 12/26/2009: all 10 are booked or
// in use on the night of 12/24/2009."
QString fullText(const Request& request, const TypeState& state, const QDate& night);
// What keeps the room, for a message: "it is booked for Ann from ... to ...".
QString describe(const Holding& holding);
// "from 7/20/2009 to 7/25/2009"
QString stayText(const Request& request);

// The type's rooms and holdings for the nights from `arrival` to `departure` as the file
// holds them now (inside an action, under its write lock).
TypeState readNow(const QString& roomType, const QDate& arrival, const QDate& departure);

} // namespace Availability
