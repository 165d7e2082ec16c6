#pragma once

#include "payments/rules/NightRates.h"

#include <QDate>
#include <QString>

// Quoting the nights of bookings and stays by the rate plans, inside the running action. A
// quote is kept as made: a booking's nights keep theirs when its dates change, a check-in from
// a booking carries them into the stay, and the ledger posts each night at its quote.
namespace Quotes {

// The quotes a booking of `roomType` from `arrival` to `departure` gets now. `kept` is what the
// booking was quoted before, for the same type: its nights still booked keep their quote, the
// new nights are quoted by the plan now. A booking that changes its room type is quoted afresh
// (pass no `kept`): the quote was for the other type.
RatePlans::NightQuotes forBooking(const QString& roomType, const QDate& arrival,
                                  const QDate& departure, const RatePlans::NightQuotes& kept = {});

// Quotes the booking's nights and keeps them (see forBooking); the booking's quotes before are
// read from the file.
void quoteBooking(qint64 bookingId, const QString& roomType, const QDate& arrival,
                  const QDate& departure, bool keepQuoted);

// Quotes the stay's nights from `first` to the night before `end` by the type's plan now.
void quoteStay(qint64 stayId, const QString& roomType, const QDate& first, const QDate& end);

// A stay checked in from a booking: its nights from `first` to the night before the booking's
// departure take the booking's quotes when the stay is of the booked room type; a night the
// booking was not quoted for, or a stay of another type, is quoted by the stay type's plan now.
void carryToStay(qint64 bookingId, const QString& bookedType, const QDate& departure, qint64 stayId,
                 const QString& stayType, const QDate& first);

// The stay's quoted nights from `from` on are quoted again by `roomType`'s plan now (a move to
// another type at its rate, the rate table applied to the guests in the house); the nights
// before keep their quotes.
void requoteStayFrom(qint64 stayId, const QString& roomType, const QDate& from);

// The quotes for a screen: the total, then each run of nights at one rate ("7/17/2009 to
// 7/18/2009: 2 x 150.00"), the first `mostRuns` of them. Empty for no nights.
QString describe(const RatePlans::NightQuotes& quotes, int mostRuns = 8);

} // namespace Quotes
