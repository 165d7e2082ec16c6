#pragma once

#include "bookings/rules/Booking.h"

// A screen that checks in a booked guest: it shows the booking's guest, room type, room (when
// free) and deposit as the advance, and carries the booking until its check-in is stored (or
// the screen is cleared), so that the check-in marks the booking checked in.
class BookedCheckIn {
public:
    virtual ~BookedCheckIn() = default;
    virtual void fillFrom(const Booking& booking) = 0;
};
