#include "bookings/BookingsScreens.h"

#include "bookings/RoomBoardView.h"
#include "bookings/frmBooking.h"
#include "bookings/frmRoomStatus.h"
#include "bookings/frmTodayLists.h"
#include "common/ScreenRegistry.h"

void registerBookingsScreens()
{
    ScreenRegistry::add<frmBooking>(QStringLiteral("frmBooking"));
    ScreenRegistry::add<frmTodayLists>(QStringLiteral("frmTodayLists"));
    ScreenRegistry::add<frmRoomStatus>(QStringLiteral("frmRoomStatus"));
    // Not a window: the main window places it in its empty area.
    ScreenRegistry::add<RoomBoardView>(QStringLiteral("RoomBoard"));
}
