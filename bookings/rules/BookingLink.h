#pragma once

#include <QtGlobal>

class QObject;

// The booking a check-in screen was filled from, carried by the screen until its check-in is
// stored (or the screen is cleared), so that the check-in marks the booking checked in.
namespace BookingLink {

void attach(QObject* screen, qint64 bookingId);
// The booking the screen was filled from, or 0.
qint64 attached(const QObject* screen);
void detach(QObject* screen);

} // namespace BookingLink
