#pragma once

#include "core/Money.h"

#include <QDate>
#include <QList>

namespace store {
class Connection;
}

// How the hotel is doing over a span of days: rooms occupied each night, and the money taken
// each day and month, accommodation, bar and other services apart. Drawn from the stays (the
// guests in the house and the filed check-outs) and the payment log, summed by the engine.
namespace HotelStatistics {

struct Takings {
    MoneyTotal accommodation;
    MoneyTotal bar;
    MoneyTotal other; // laundry, restaurant
};

struct Day {
    QDate day;
    int occupied = 0; // rooms taken that night (arrived on or before, not left by then)
    Takings takings;
};

struct Month {
    QDate first; // the first day of the month
    Takings takings;
};

struct Figures {
    QList<Day> days;     // every day of the span, in order
    QList<Month> months; // every month the span touches, in order (its days in the span only)
    int rooms = 0;       // rooms of the hotel, taken or free
};

// The figures for every day from `from` to `to` (both included) as `connection`'s read view
// sees the file. The nights of filed stays are kept summed by day in the file (table
// StatisticsStayDays, up to a check-out row), so a reading looks only at the check-outs filed
// since; the file drops what is kept whenever a filed stay is changed or removed. A guest in
// the house counts up to `today`.
Figures read(store::Connection& connection, const QDate& from, const QDate& to, const QDate& today);

} // namespace HotelStatistics
