#pragma once

#include "bookings/rules/Housekeeping.h"

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

// What the room board shows: every room of the hotel down, the days of a window across, and
// in each cell who keeps the room that night. Read in one query per fill.
namespace RoomBoard {

enum class CellKind {
    Free,
    Booked,      // a booking, neither arriving nor leaving that day
    Arriving,    // a booking's first night, on today's date
    InHouse,     // a guest in the house
    Departing,   // a guest in the house due to leave the next morning
    OverStaying, // a guest in the house past the planned departure, who keeps the room
};

struct Room {
    QString roomType;
    QString roomNo; // empty: the type's bookings without a room yet
    Housekeeping::Cleaning cleaning = Housekeeping::Cleaning::Clean;
    QString label() const;
};

// Someone who keeps a room on the board: a booking or a guest in the house.
struct Stay {
    qint64 bookingId = 0; // 0 for a walk-in in the house
    qint64 version = 0;
    QString guestId; // set for a guest in the house
    QString name;
    QDate from;  // first night (invalid: unknown)
    QDate until; // the morning the room is free again (invalid: until check-out)
    bool inHouse = false;
    QDate planned;            // a guest in the house: the planned departure
    bool overStaying = false; // a guest in the house past it
};

struct Cell {
    CellKind kind = CellKind::Free;
    int stay = -1; // index into Board::stays
    int count = 0; // bookings without a room kept on that night (rows without a room)
};

struct Board {
    QDate first;
    int days = 0;
    std::vector<Room> rooms;
    std::vector<Stay> stays;
    std::vector<std::vector<Cell>> cells; // [room][day]

    const Cell& cell(int room, int day) const { return cells[size_t(room)][size_t(day)]; }
    QDate date(int day) const { return first.addDays(day); }
    // The row of a room, or -1.
    int rowOf(const QString& roomType, const QString& roomNo) const;
};

// Reads the board for `days` days from `first` as the file holds it now.
Board load(const QDate& first, int days);

// Rooms of the hotel, in room-type order and then by number (numbers compare as numbers).
std::vector<Room> rooms();

} // namespace RoomBoard
