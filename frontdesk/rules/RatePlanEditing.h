#pragma once

#include "store/Action.h"
#include "store/RatePlans.h"

#include <QString>

#include <array>
#include <variant>
#include <vector>

// The Administrator's keeping of the rate plans: seasons and weekday rates of each room type
// (the base rate stays with Change Charges). Each action is one transaction with its user-log
// row, re-checks that the user signed in is an Administrator now, re-reads what it changes and
// refuses when another screen changed it since it was shown. Seasons of a type never overlap.
namespace RatePlanEditing {

inline const QString PlanActivity = QStringLiteral("Change Rate Plan");

// The boxes a refusal can point at (the rate plan screen's controls).
namespace Field {
inline const QString RoomType = QStringLiteral("cboRoomType");
inline const QString SeasonName = QStringLiteral("txtSeasonName");
inline const QString FirstNight = QStringLiteral("txtFirstNight");
inline const QString LastNight = QStringLiteral("txtLastNight");
inline const QString SeasonRate = QStringLiteral("txtSeasonRate");
QString weekday(int weekday); // txtWeekday1 (Monday) .. txtWeekday7 (Sunday)
} // namespace Field

// A season as typed: the nights in the short date form, the rate as an amount.
struct SeasonEntry {
    QString roomType;
    QString name;
    QString firstNight;
    QString lastNight;
    QString rate;
};

// Reads a season: a room type, two dates (the last not before the first nor before today, at
// most 366 nights), a rate above 0 with cents at most. A refusal names the box.
std::variant<RatePlans::Season, store::ActionResult> readSeason(const SeasonEntry& entry);

store::ActionResult addSeason(const SeasonEntry& entry, qint64* newId = nullptr);
// `shown` is the season as the screen listed it.
store::ActionResult changeSeason(const RatePlans::Season& shown, const SeasonEntry& entry);
store::ActionResult removeSeason(const RatePlans::Season& shown);

// The seven weekday boxes of a type, Monday first; an empty box is no weekday rate.
using WeekdayEntry = std::array<QString, 7>;
// Stores the type's weekday rates as typed. `shown` is what the screen showed for the type.
store::ActionResult setWeekdayRates(const QString& roomType, const WeekdayEntry& typed,
                                    const std::vector<RatePlans::WeekdayRate>& shown);

} // namespace RatePlanEditing
