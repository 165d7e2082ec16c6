/*
 * Keeps a booking's ID on a check-in screen as a dynamic Qt property, so no screen class needs a
 * member for it.
 */
#include "bookings/rules/BookingLink.h"

#include <QObject>
#include <QVariant>

namespace BookingLink {

namespace {
constexpr const char* Property = "tesmarBookingId";
}

void attach(QObject* screen, qint64 bookingId)
{
    screen->setProperty(Property, bookingId);
}

qint64 attached(const QObject* screen)
{
    return screen->property(Property).toLongLong();
}

void detach(QObject* screen)
{
    screen->setProperty(Property, QVariant());
}

} // namespace BookingLink
