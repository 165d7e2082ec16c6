/*
 * Decides whether a request can have a certain room, or some room of a type, for every night of
 * its stay. readNow() collects the rooms of one type and the holdings on them, from bookings and
 * from guests in the house; conflict() tests a request against that state and returns the first
 * reason against it, or nothing. Stays run from the arrival night up to but not including the
 * departure day, so one guest can leave and another arrive on the same day. An invalid date in a
 * holding leaves that side open.
 */
#include "bookings/rules/Availability.h"

#include "bookings/rules/Booking.h"
#include "bookings/rules/Departure.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "frontdesk/rules/RoomTypes.h"
#include "store/Action.h"
#include "store/StayDepartures.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <algorithm>

namespace Availability {

namespace {

QString shown(const QDate& date)
{
    return DateText::shortDate(date);
}

QList<const Holding*> othersOverlapping(const Request& request, const TypeState& state)
{
    QList<const Holding*> others;
    for (const Holding& holding : state.holdings) {
        // Guests in the house are held with booking id 0. Without the test for 0, a request that
        // has no id yet would match them all and overlook them.
        if (request.bookingId != 0 && holding.bookingId == request.bookingId)
            continue;
        // The same care the other way round: bookings carry an empty guest id, so an empty one in
        // the request must not count as a match.
        if (!request.guestId.isEmpty() && holding.guestId == request.guestId)
            continue;
        if (holding.overlaps(request.arrival, request.departure))
            others << &holding;
    }
    return others;
}

} // namespace

QString describe(const Holding& holding)
{
    // The values go into one arg() call, which fills all places in a single pass, so a guest's
    // name containing something like %2 is not filled in by mistake.
    if (holding.bookingId != 0 && holding.guestId.isEmpty())
        return QCoreApplication::translate("Availability", "it is booked for %1 from %2 to %3")
            .arg(holding.who, shown(holding.from), shown(holding.until));
    // Has to come before the dated text below, which needs a valid end date.
    if (!holding.until.isValid())
        return QCoreApplication::translate(
                   "Availability",
                   "guest %1 is in the room, with no departure date until check-out")
            .arg(holding.who);
    return QCoreApplication::translate("Availability", "guest %1 is in the room until %2")
        .arg(holding.who, shown(holding.until));
}

QString stayText(const Request& request)
{
    return QCoreApplication::translate("Availability", "from %1 to %2")
        .arg(shown(request.arrival), shown(request.departure));
}

// A holding from 3 May until 5 May holds the nights of 3 and 4 May, not that of 5 May.
bool Holding::holds(const QDate& night) const
{
    return (!from.isValid() || from <= night) && (!until.isValid() || night < until);
}

// Both comparisons are strict, so stays that only touch do not overlap: with a holding from 3 to 5
// May and a request from 5 to 7 May, 3 < 7 is true but 5 > 5 is not.
bool Holding::overlaps(const QDate& arrival, const QDate& departure) const
{
    return (!from.isValid() || from < departure) && (!until.isValid() || until > arrival);
}

// A request without a room number passes, as any room of the type will do for it.
bool roomOfType(const Request& request, const TypeState& state)
{
    return request.roomNo.isEmpty() || state.rooms.contains(request.roomNo);
}

// Returns the first competing holding on the requested room, or null when the room is free or none
// was named. The pointer leads into `state`.
const Holding* roomHeld(const Request& request, const TypeState& state)
{
    if (request.roomNo.isEmpty())
        return nullptr;
    for (const Holding* holding : othersOverlapping(request, state)) {
        if (holding->roomNo == request.roomNo)
            return holding;
    }
    return nullptr;
}

// Returns the first night on which the type has no room left for the request, or an invalid date
// when there is none.
QDate fullNight(const Request& request, const TypeState& state)
{
    const QList<const Holding*> others = othersOverlapping(request, state);
    const qsizetype rooms = state.rooms.size();
    for (QDate night = request.arrival; night < request.departure; night = night.addDays(1)) {
        // Counted night by night, because stays on different nights can share a room. With 2
        // rooms, one holding on the first night and two on the second, the first gives 1 + 1 = 2
        // and fits, while the second gives 2 + 1 = 3 and is returned.
        const auto kept = std::count_if(others.cbegin(), others.cend(),
                                        [&](const Holding* h) { return h->holds(night); });
        if (kept + 1 > rooms)
            return night;
    }
    return {};
}

QString fullText(const Request& request, const TypeState& state, const QDate& night)
{
    return QCoreApplication::translate("Availability",
                                       "No %1 is free for every night %2: all %3 are booked or "
                                       "in use on the night of %4.")
        .arg(state.roomType, stayText(request), QString::number(state.rooms.size()), shown(night));
}

// The checks go from the particular to the general, so that a clerk who named a room hears first
// what is wrong with that room, and who holds it, before the type as a whole is counted.
std::optional<QString> conflict(const Request& request, const TypeState& state)
{
    if (!roomOfType(request, state))
        return QCoreApplication::translate("Availability", "Room %1 is not a %2 of the hotel.")
            .arg(request.roomNo, state.roomType);
    if (const Holding* holding = roomHeld(request, state))
        return QCoreApplication::translate("Availability",
                                           "Room %1 (%2) is not free for every night %3: %4.")
            .arg(request.roomNo, state.roomType, stayText(request), describe(*holding));
    // Bookings without a room need a room of the type each night as well.
    if (const QDate night = fullNight(request, state); night.isValid())
        return fullText(request, state, night);
    return std::nullopt;
}

TypeState readNow(const QString& roomType, const QDate& arrival, const QDate& departure)
{
    TypeState state;
    state.roomType = roomType;
    const RoomTypes::RoomType* type = RoomTypes::find(roomType);
    // An unknown type comes back without rooms or holdings. conflict() then refuses a named room
    // as not of the type, and otherwise finds the arrival night full, since 0 + 1 > 0.
    if (!type)
        return state;
    // The rooms of a type are the free ones plus those in use. UNION drops duplicates, which
    // matters because fullNight() takes the length of this list as the number of rooms. The table
    // name is put into the text because SQL cannot bind one as a value.
    QSqlQuery rooms = store::readNow(
        QStringLiteral("SELECT RoomNo FROM %1 UNION SELECT RoomNo FROM CheckIn_Table "
                       "WHERE RoomType = ?")
            .arg(type->freeRoomTable),
        {roomType});
    while (rooms.next())
        state.rooms << rooms.value(0).toString();

    // Arrival before the requested departure and departure after the requested arrival is the same
    // overlap test as in Holding::overlaps(). The lower limit on Arrival narrows the search and
    // relies on no booking being longer than LongestStayDays; a longer one that began earlier
    // would be missed.
    QSqlQuery booked = store::readNow(
        QStringLiteral("SELECT BookingID, RoomNo, Arrival, Departure, Name FROM Bookings "
                       "WHERE Status = ? AND RoomType = ? AND Arrival < ? AND Arrival >= ? "
                       "AND Departure > ?"),
        {BookingStatusText::Booked, roomType, DateText::storedDate(departure),
         DateText::storedDate(arrival.addDays(-LongestStayDays)), DateText::storedDate(arrival)});
    while (booked.next()) {
        state.holdings << Holding{booked.value(1).toString(),
                                  DateText::fromStoredDate(booked.value(2).toString()),
                                  DateText::fromStoredDate(booked.value(3).toString()),
                                  booked.value(0).toLongLong(),
                                  booked.value(4).toString(),
                                  {}};
    }

    // Guests in the house keep their rooms until their planned departure (one checked in from
    // a booking before departures were kept, until the booking's), and through tonight while
    // they have not checked out.
    const QDate today = Clock::today();
    // No dates are tested here, because the end of each stay is only worked out below. The inner
    // SELECT gives the latest departure among the guest's checked-in bookings, and null when there
    // is none.
    QSqlQuery inHouse = store::readNow(
        QStringLiteral("SELECT c.GuID, c.Name, c.RoomNo, c.DOChk, (SELECT max(b.Departure) "
                       "FROM Bookings b WHERE b.GuestID = c.GuID AND b.Status = ?), %1 "
                       "FROM CheckIn_Table c WHERE c.RoomType = ?")
            .arg(StayDepartures::plannedColumn()),
        {BookingStatusText::CheckedIn, roomType});
    while (inHouse.next()) {
        const QDate planned =
            Departure::planned(DateText::fromStoredDate(inHouse.value(5).toString()),
                               DateText::fromStoredDate(inHouse.value(4).toString()), today);
        const QString guestId = inHouse.value(0).toString();
        // Booking id 0 with a guest id marks a guest in the house: describe() chooses its wording
        // by this, and othersOverlapping() recognises the request's own guest by it.
        state.holdings << Holding{
            inHouse.value(2).toString(),
            DateText::readStoredShortDate(inHouse.value(3).toString()),
            Departure::heldUntil(planned, today),
            0,
            QStringLiteral("%1 (%2)").arg(guestId, inHouse.value(1).toString()),
            guestId};
    }
    return state;
}

} // namespace Availability
