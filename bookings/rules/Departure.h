#pragma once

#include <QDate>

#include <algorithm>

// When a guest in the house is due to leave, and how long the room stays theirs.
namespace Departure {

// The morning the guest is due to leave: the stay's own planned departure, else the departure
// of the booking the guest came from, else today. A stay begun before departures were kept is
// thus due today, every day, and shows among the day's departures until the desk sets one.
inline QDate planned(const QDate& own, const QDate& booked, const QDate& today)
{
    if (own.isValid())
        return own;
    if (booked.isValid())
        return booked;
    return today;
}

// The morning the room is free again: the planned departure, but never before tomorrow. A
// guest who has not checked out keeps the room tonight, whatever was planned.
inline QDate heldUntil(const QDate& planned, const QDate& today)
{
    return std::max(planned, today.addDays(1));
}

// Whether the guest stays past the planned departure (still in the house after that morning).
inline bool overStaying(const QDate& planned, const QDate& today)
{
    return planned.isValid() && planned < today;
}

// The stay of `nights` nights from `arrival`, and back: at least one night.
inline QDate after(const QDate& arrival, int nights)
{
    return arrival.addDays(std::max(nights, 1));
}
inline int nightsOf(const QDate& arrival, const QDate& departure)
{
    return int(arrival.daysTo(departure));
}

} // namespace Departure
