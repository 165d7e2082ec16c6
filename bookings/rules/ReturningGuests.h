#pragma once

#include "bookings/rules/Booking.h"

#include <QList>
#include <QString>

// Guests who stayed before, found from their check-out records, so that their details need
// not be typed again.
namespace ReturningGuests {

struct Found {
    BookingGuest guest;
    QString lastCheckOut; // the date text of the latest stay's check-out
    int stays = 0;
};

// Guests whose name begins with `text` (letter case ignored) or whose telephone holds it;
// one entry per name and telephone, the latest stay's details, most recent first. Texts
// shorter than two characters find nobody.
QList<Found> find(const QString& text, int most = 50);

} // namespace ReturningGuests
