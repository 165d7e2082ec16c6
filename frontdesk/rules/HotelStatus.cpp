/*
 * Takes the fixed room totals from RoomTypes and the free rooms from Rooms, and works out the
 * occupied ones as the difference, for each type and for the hotel.
 */
#include "frontdesk/rules/HotelStatus.h"

#include "frontdesk/rules/Rooms.h"

namespace HotelStatus {

Status now()
{
    Status status;
    const auto& types = RoomTypes::all();
    for (size_t i = 0; i < types.size(); ++i) {
        Count& count = status.byType[i];
        count.total = types[i].hotelRooms;
        count.available = Rooms::freeCount(types[i]);
        count.occupied = count.total - count.available;
        status.hotel.available += count.available;
    }
    status.hotel.total = RoomTypes::hotelRooms();
    status.hotel.occupied = status.hotel.total - status.hotel.available;
    return status;
}

} // namespace HotelStatus
