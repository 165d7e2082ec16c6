#pragma once

#include "frontdesk/rules/RoomTypes.h"

#include <array>

// How many rooms the hotel has, how many are free and how many taken, by type and in all.
// Free rooms are the rows of the free-room snapshots; the totals are fixed.
namespace HotelStatus {

struct Count {
    int total = 0;
    int available = 0;
    int occupied = 0;
};

struct Status {
    std::array<Count, 4> byType; // in the order of RoomTypes::all()
    Count hotel;
};

Status now();

} // namespace HotelStatus
