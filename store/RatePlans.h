#pragma once

#include "core/Money.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// The rate plans of the room types and the rates quoted from them. The base rate of a type is
// the seed's rate table (Change Charges keeps it); a plan adds seasons (nights from a first to
// a last, at a rate of their own) and weekday rates (every Friday, say). What a booking or a
// stay was quoted is kept per night, so that a later change of the plan leaves it as quoted.
// Every function runs inside the running action (store::runAction) or reads the file as it is
// now; all throw StoreError.
namespace RatePlans {

struct Season {
    qint64 seasonId = 0;
    QString roomType;
    QDate firstNight;
    QDate lastNight; // included
    Money rate;
    QString name;

    bool covers(const QDate& night) const { return night >= firstNight && night <= lastNight; }
    friend bool operator==(const Season&, const Season&) = default;
};

struct WeekdayRate {
    QString roomType;
    int weekday = 1; // Monday 1 .. Sunday 7, as QDate::dayOfWeek
    Money rate;

    friend bool operator==(const WeekdayRate&, const WeekdayRate&) = default;
};

// The rate of each night quoted, by night.
using NightQuotes = std::map<QDate, Money>;

// Seasons of the type (of every type when empty), by type and first night.
std::vector<Season> seasons(const QString& roomType = {});
std::optional<Season> season(qint64 seasonId);
// Adds the season (its seasonId is ignored) and returns its number.
qint64 addSeason(const Season& season);
void updateSeason(const Season& season);
void removeSeason(qint64 seasonId);

// Weekday rates of the type (of every type when empty), by type and weekday.
std::vector<WeekdayRate> weekdayRates(const QString& roomType = {});
// Sets the type's rate of the weekday, or takes it away when `rate` is none.
void setWeekdayRate(const QString& roomType, int weekday, const std::optional<Money>& rate);

NightQuotes bookingQuotes(qint64 bookingId);
// The booking's quotes become `quotes`: nights not in it lose theirs.
void setBookingQuotes(qint64 bookingId, const NightQuotes& quotes);

NightQuotes stayQuotes(qint64 stayId);
// Sets the quotes of the nights `quotes` holds; the stay's other nights keep theirs.
void setStayQuotes(qint64 stayId, const NightQuotes& quotes);

} // namespace RatePlans
