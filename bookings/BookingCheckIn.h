#pragma once

#include "bookings/rules/Booking.h"

class QWidget;

// Checking in a booked guest: the check-in screen opens filled from the booking (the guest's
// details, room type and room when it is free, the deposit as the advance) and carries the
// booking, so that its check-in marks the booking checked in.
namespace BookingCheckIn {

// False when the check-in screen is closed to the user.
bool start(const Booking& booking, QWidget* parent);

} // namespace BookingCheckIn
