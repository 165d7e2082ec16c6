#pragma once

#include "core/Money.h"
#include "store/RatePlans.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// What a night costs by a room type's rate plan. The precedence, narrowest first:
//   1. a season that covers the night: its rate, whatever the weekday;
//   2. otherwise the type's rate for the night's weekday, when it has one;
//   3. otherwise the base rate (the rate table's, which Change Charges sets).
// Seasons of a type never overlap (saving one that would is refused), so at most one covers a
// night. A night is quoted once, when the booking or stay is made; the quote is what the night
// is charged, whatever becomes of the plan afterwards.
namespace NightRates {

struct Plan {
    Money base;
    std::vector<RatePlans::Season> seasons;
    std::map<int, Money> weekdays; // by QDate::dayOfWeek
};

enum class Source { Season, Weekday, Base };

struct NightRate {
    QDate night;
    Money rate;
    Source source = Source::Base;
    QString seasonName; // of a season's night
};

NightRate rateOf(const Plan& plan, const QDate& night);
inline Money rateOn(const Plan& plan, const QDate& night)
{
    return rateOf(plan, night).rate;
}

// The quotes of the nights from `first` to the night before `end`.
RatePlans::NightQuotes quote(const Plan& plan, const QDate& first, const QDate& end);

// The quotes of the nights from `first` to the night before `end` when they were quoted
// `kept` before: a night kept keeps its quote, a night not quoted yet is quoted by the plan;
// nights outside the range are dropped.
RatePlans::NightQuotes requote(const RatePlans::NightQuotes& kept, const Plan& plan,
                               const QDate& first, const QDate& end);

// The sum of the quotes; none when it passes the limit of an amount.
std::optional<Money> total(const RatePlans::NightQuotes& quotes);

// A season of the same room type, other than `season` itself, that shares a night with it.
std::optional<RatePlans::Season> overlapping(const std::vector<RatePlans::Season>& seasons,
                                             const RatePlans::Season& season);

// The type's plan as the file holds it now: the rate table's base and the type's seasons and
// weekday rates. None for a text that is not a room type.
std::optional<Plan> planNow(const QString& roomType);
// The type's seasons and weekday rates over `base` in place of the rate table's.
Plan planOver(const QString& roomType, Money base);

} // namespace NightRates
