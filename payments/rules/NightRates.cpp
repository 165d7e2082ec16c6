/*
 * Prices nights from a plan held in memory: planNow or planOver gathers base, seasons and weekday
 * rates, and rateOf picks the rate for one night. quote and requote walk a date range through it
 * into a map by night, which total adds up. Only the plan builders read stored data; the rest work
 * on their arguments.
 */
#include "payments/rules/NightRates.h"

#include "payments/rules/Folio.h"

namespace NightRates {

NightRate rateOf(const Plan& plan, const QDate& night)
{
    for (const RatePlans::Season& season : plan.seasons)
        if (season.covers(night))
            return {night, season.rate, Source::Season, season.name};
    // Reached only when no season covers the night. With a Saturday rate of 180 and a base of 120,
    // Saturday costs 180 and Sunday, having no weekday rate, 120.
    if (const auto weekday = plan.weekdays.find(night.dayOfWeek()); weekday != plan.weekdays.end())
        return {night, weekday->second, Source::Weekday, {}};
    return {night, plan.base, Source::Base, {}};
}

RatePlans::NightQuotes quote(const Plan& plan, const QDate& first, const QDate& end)
{
    return requote({}, plan, first, end);
}

RatePlans::NightQuotes requote(const RatePlans::NightQuotes& kept, const Plan& plan,
                               const QDate& first, const QDate& end)
{
    RatePlans::NightQuotes quotes;
    // An invalid date sorts below valid ones and addDays leaves it invalid, so without isValid an
    // invalid `first` would loop forever. `end` itself is not quoted: the 3rd to the 5th gives two
    // nights.
    for (QDate night = first; night.isValid() && night < end; night = night.addDays(1)) {
        const auto before = kept.find(night);
        quotes[night] = before != kept.end() ? before->second : rateOn(plan, night);
    }
    return quotes;
}

std::optional<Money> total(const RatePlans::NightQuotes& quotes)
{
    Money sum;
    for (const auto& [night, rate] : quotes) {
        const std::optional<Money> next = sum.plus(rate);
        if (!next)
            return std::nullopt;
        sum = *next;
    }
    return sum;
}

std::optional<RatePlans::Season> overlapping(const std::vector<RatePlans::Season>& seasons,
                                             const RatePlans::Season& season)
{
    for (const RatePlans::Season& other : seasons) {
        // A season with id 0 is compared with every season of its type; one with an id skips its
        // own stored row.
        if (other.roomType != season.roomType ||
            (season.seasonId != 0 && other.seasonId == season.seasonId))
            continue;
        // Both ends are nights of the season: one ending on the 10th overlaps one starting on the
        // 10th, but not one starting on the 11th.
        if (other.firstNight <= season.lastNight && season.firstNight <= other.lastNight)
            return other;
    }
    return std::nullopt;
}

Plan planOver(const QString& roomType, Money base)
{
    Plan plan;
    plan.base = base;
    plan.seasons = RatePlans::seasons(roomType);
    for (const RatePlans::WeekdayRate& weekday : RatePlans::weekdayRates(roomType))
        plan.weekdays[weekday.weekday] = weekday.rate;
    return plan;
}

std::optional<Plan> planNow(const QString& roomType)
{
    const std::optional<Money> base = Folio::currentRate(roomType);
    if (!base)
        return std::nullopt;
    return planOver(roomType, *base);
}

} // namespace NightRates
