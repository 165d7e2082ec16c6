#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Whether a room (or any room of a type) is free for every night of a stay. Nights are
// counted from the arrival to the night before the departure, so a guest leaving on the day
// another arrives does not stand in the way.
namespace Availability {

// Something that keeps a room of the type for some nights: a booking, or a guest in the house.
struct Holding {
    QString roomNo;       // empty: a booking of the type without a room yet
    QDate from;           // first night; invalid: since before any date asked about
    QDate until;          // the morning the room is free again; invalid: until check-out, unknown
    qint64 bookingId = 0; // 0 for a guest in the house
    QString who;          // the guest's name, or ID and name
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
};

// Why the stay cannot be had, or nothing when it can: the room is held on one of its nights,
// or every room of the type is kept on one of them (counting bookings without a room).
std::optional<QString> conflict(const Request& request, const TypeState& state);

// The type's rooms and holdings for the nights from `arrival` to `departure` as the file
// holds them now (inside an action, under its write lock).
TypeState readNow(const QString& roomType, const QDate& arrival, const QDate& departure);

} // namespace Availability
