#pragma once

#include <QString>
#include <QtGlobal>

// What a clerk is asked before a guest is checked into a room that is not ready: a dirty or
// out-of-order room, or one that a booking (other than the guest's own) keeps from tonight
// on. An empty text: nothing to ask.
namespace CheckInQuestion {

QString about(const QString& roomType, const QString& roomNo, qint64 ownBookingId = 0);

} // namespace CheckInQuestion
