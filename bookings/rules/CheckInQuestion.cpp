/*
 * Collects the reasons against putting a guest into a room and joins them into one question for
 * the clerk. The cleaning status is read first and the bookings after it, in separate queries, so
 * a room can be questioned on both counts. Nothing is written here; an empty text tells the caller
 * that it can go on without asking.
 */
#include "bookings/rules/CheckInQuestion.h"

#include "bookings/rules/Booking.h"
#include "bookings/rules/Housekeeping.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "store/Action.h"

#include <QCoreApplication>
#include <QStringList>

namespace CheckInQuestion {

QString about(const QString& roomType, const QString& roomNo, qint64 ownBookingId)
{
    // Without both type and number there is no room to look up, so there is nothing to ask yet.
    if (roomType.isEmpty() || roomNo.isEmpty())
        return {};
    QStringList reasons;
    switch (Housekeeping::statusNow(roomType, roomNo)) {
    case Housekeeping::Cleaning::Dirty:
        reasons << QCoreApplication::translate(
                       "CheckInQuestion",
                       "Room %1 (%2) has not been cleaned since its last guest left.")
                       .arg(roomNo, roomType);
        break;
    case Housekeeping::Cleaning::OutOfOrder:
        reasons << QCoreApplication::translate("CheckInQuestion", "Room %1 (%2) is out of order.")
                       .arg(roomNo, roomType);
        break;
    case Housekeeping::Cleaning::Clean:
        break;
    }
    // A walk-in keeps the room until check-out, so any booking of it from tonight on is in
    // the way.
    const auto booked = store::firstRowNow(
        QStringLiteral("SELECT Name, Arrival FROM Bookings WHERE Status = ? AND RoomType = ? "
                       "AND RoomNo = ? AND Departure > ? AND BookingID <> ? "
                       "ORDER BY Arrival LIMIT 1"),
        {BookingStatusText::Booked, roomType, roomNo, DateText::storedDate(Clock::today()),
         ownBookingId});
    // The comparison with the departure is strict: on 10 May a booking that leaves on 10 May is
    // passed over, while one from 9 to 11 May is reported. There is no upper limit on the arrival,
    // and of several bookings the earliest arrival is named.
    if (booked)
        reasons << QCoreApplication::translate("CheckInQuestion",
                                               "Room %1 is booked for %2 from %3.")
                       .arg(
                           roomNo, booked->at(0).toString(),
                           DateText::shortDate(DateText::fromStoredDate(booked->at(1).toString())));
    if (reasons.isEmpty())
        return {};
    return reasons.join(u' ') +
           QCoreApplication::translate("CheckInQuestion",
                                       " Check the guest into this room all the same?");
}

} // namespace CheckInQuestion
