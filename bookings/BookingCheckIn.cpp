#include "bookings/BookingCheckIn.h"

#include "bookings/rules/BookedCheckIn.h"
#include "common/Navigator.h"

#include <QWidget>

namespace BookingCheckIn {

bool start(const Booking& booking, QWidget* parent)
{
    // The check-in screen belongs to the front desk; it is reached by name, like every screen
    // opened from elsewhere, and filled through what it offers a booking.
    QWidget* screen = Navigator::open(QStringLiteral("frmcheckIn"), parent);
    if (!screen)
        return false;
    if (auto* checkIn = dynamic_cast<BookedCheckIn*>(screen))
        checkIn->fillFrom(booking);
    return true;
}

} // namespace BookingCheckIn
