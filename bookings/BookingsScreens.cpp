#include "bookings/BookingsScreens.h"

#include "bookings/RoomBoardView.h"
#include "bookings/frmBooking.h"
#include "bookings/frmRoomStatus.h"
#include "bookings/frmTodayLists.h"
#include "common/ScreenRegistry.h"

namespace {
template <typename Screen>
void add(const char* name)
{
    ScreenRegistry::add(QString::fromLatin1(name), [](QWidget* parent) { return new Screen(parent); });
}
} // namespace

void registerBookingsScreens()
{
    add<frmBooking>("frmBooking");
    add<frmTodayLists>("frmTodayLists");
    add<frmRoomStatus>("frmRoomStatus");
    // Not a window: the main window places it in its empty area.
    add<RoomBoardView>("RoomBoard");
}
