/*
 * Checks and stores changes to the rate plans: seasons with a rate of their own, and rates by
 * weekday, both kept per room type. What was typed is read first, outside any transaction, and the
 * first box at fault ends the attempt with a refusal naming it. The writing then runs in one store
 * action, which asks for the Administrator right, compares the stored plan with what the screen
 * showed, writes, and adds a user-log row. Adding and changing a season share saveSeason, which
 * also refuses nights that another season of the room type covers.
 */
#include "frontdesk/rules/RatePlanEditing.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "frontdesk/rules/RoomTypes.h"
#include "payments/rules/NightRates.h"
#include "store/SessionRights.h"
#include "store/UserLog.h"

#include <QCoreApplication>
#include <QLocale>

namespace RatePlanEditing {

using store::ActionResult;
using store::Refusal;

namespace {

// Counts both the first and the last night of a season.
constexpr int LongestSeasonNights = 366;

QString tr(const char* text)
{
    return QCoreApplication::translate("RatePlanEditing", text);
}

// Reading and the problem text share these options, so a message describes the same limits that
// refused the amount.
const Money::Options& rateOptions()
{
    static const Money::Options options{};
    return options;
}

// A rate typed in a box: an amount above 0; none when the box is empty and `allowEmpty`.
std::variant<std::optional<Money>, ActionResult>
readRate(const QString& typed, const QString& caption, const QString& field, bool allowEmpty)
{
    // An empty optional is a successful reading, not a refusal: it tells setWeekdayRates that the
    // weekday has no rate of its own.
    if (allowEmpty && typed.trimmed().isEmpty())
        return std::optional<Money>();
    const Money::Reading reading = Money::read(typed, rateOptions());
    if (!reading)
        return ActionResult::refused(
            reading.problem == Money::Problem::Empty ? Refusal::MissingInput
                                                     : Refusal::InvalidInput,
            Money::problemText(reading.problem, caption, rateOptions()), field);
    if (reading.value->isZero())
        return ActionResult::refused(
            Refusal::InvalidInput,
            tr("%1: a rate is more than 0. A night given free is a complimentary night on the "
               "guest's folio.")
                .arg(caption),
            field);
    return reading.value;
}

// Gives the date, or nothing after filling `refusal`; a caller returns `refusal` only when it got
// no date. The messages show today's date as the pattern to type.
std::optional<QDate> readNight(const QString& typed, const QString& caption, const QString& field,
                               ActionResult& refusal)
{
    const QString text = typed.trimmed();
    const QDate date = DateText::parseShortDate(text);
    if (date.isValid())
        return date;
    refusal = ActionResult::refused(
        text.isEmpty() ? Refusal::MissingInput : Refusal::InvalidInput,
        text.isEmpty()
            ? tr("%1: type a date, as %2.").arg(caption, DateText::shortDate(Clock::today()))
            : tr("%1: \"%2\" is not a date. Type it as %3.")
                  .arg(caption, text, DateText::shortDate(Clock::today())),
        field);
    return std::nullopt;
}

// Serves both the refusals and the user log, so a season reads the same in either.
QString describe(const RatePlans::Season& season)
{
    return tr("%1 (%2 to %3, %4)")
        .arg(season.name.isEmpty() ? tr("without a name")
                                   : QStringLiteral("\"%1\"").arg(season.name),
             DateText::shortDate(season.firstNight), DateText::shortDate(season.lastNight),
             season.rate.shown());
}

// Called inside the action and before the other checks, so the right is the one held at the time
// of writing, not when the screen was opened.
std::optional<ActionResult> refusalUnlessAdministrator()
{
    if (SessionRights::isAdministratorNow())
        return std::nullopt;
    return ActionResult::refused(Refusal::NotAllowed,
                                 tr("Only an Administrator keeps the rate plans. Nothing was "
                                    "stored."));
}

// The wording counts on the calling screen reading the plan again on Refusal::Changed, since
// nothing here does so.
ActionResult changedSince()
{
    return ActionResult::refused(Refusal::Changed,
                                 tr("The rate plan was changed on another screen since this "
                                    "screen showed it; it now shows the plan as it is. Nothing "
                                    "was stored."));
}

std::optional<ActionResult> refusalIfOverlapping(const RatePlans::Season& season)
{
    const std::optional<RatePlans::Season> other =
        NightRates::overlapping(RatePlans::seasons(season.roomType), season);
    if (!other)
        return std::nullopt;
    // The shared nights run from the later first night to the earlier last night: a stored season
    // from the 10th to the 20th and a new one from the 15th to the 25th share the 15th to the
    // 20th.
    return ActionResult::refused(
        Refusal::InvalidInput,
        tr("The %1 season %2 already covers nights from %3 to %4; seasons of a room type may "
           "not share a night. Nothing was stored.")
            .arg(season.roomType, describe(*other),
                 DateText::shortDate(std::max(other->firstNight, season.firstNight)),
                 DateText::shortDate(std::min(other->lastNight, season.lastNight))),
        Field::FirstNight);
}

// Writes the season read from `entry` (a new one when `shown` is none) in one action.
ActionResult saveSeason(const std::optional<RatePlans::Season>& shown, const SeasonEntry& entry,
                        qint64* newId)
{
    auto reading = readSeason(entry);
    if (auto* refusal = std::get_if<ActionResult>(&reading))
        return *refusal;
    RatePlans::Season season = std::get<RatePlans::Season>(reading);
    // The entry carries no ID, so the season being changed lends its own; updateSeason gets its
    // season from this value alone.
    if (shown)
        season.seasonId = shown->seasonId;
    return store::runAction([&]() -> ActionResult {
        if (auto refusal = refusalUnlessAdministrator())
            return *refusal;
        // Reads the season again by its ID within the action, so that a change made meanwhile on
        // another screen is not overwritten. This comes before the overlap check, which would
        // otherwise judge an outdated edit.
        if (shown && RatePlans::season(shown->seasonId) != shown)
            return changedSince();
        if (auto refusal = refusalIfOverlapping(season))
            return *refusal;
        if (shown) {
            RatePlans::updateSeason(season);
            UserLog::append(
                QStringLiteral("%1: %2 season %3 changed to %4")
                    .arg(PlanActivity, season.roomType, describe(*shown), describe(season)));
        } else {
            // newId is set while the action is still running, so it counts only when the returned
            // result is done.
            const qint64 added = RatePlans::addSeason(season);
            if (newId)
                *newId = added;
            UserLog::append(QStringLiteral("%1: %2 season %3 added")
                                .arg(PlanActivity, season.roomType, describe(season)));
        }
        return {};
    });
}

} // namespace

// Weekdays run from 1 for Monday to 7 for Sunday, as in QLocale::dayName; 3 gives "txtWeekday3",
// the name of Wednesday's box.
QString Field::weekday(int weekday)
{
    return QStringLiteral("txtWeekday%1").arg(weekday);
}

// Checks room type, first night, last night and rate in that order and stops at the first fault.
// It looks only at the entry and today's date; overlaps depend on the stored seasons and are left
// to saveSeason.
std::variant<RatePlans::Season, ActionResult> readSeason(const SeasonEntry& entry)
{
    if (!RoomTypes::find(entry.roomType))
        return ActionResult::refused(Refusal::MissingInput,
                                     tr("Room Type: choose one of the hotel's room types."),
                                     Field::RoomType);
    ActionResult refusal;
    const auto first = readNight(entry.firstNight, tr("First night"), Field::FirstNight, refusal);
    if (!first)
        return refusal;
    const auto last = readNight(entry.lastNight, tr("Last night"), Field::LastNight, refusal);
    if (!last)
        return refusal;
    if (*last < *first)
        return ActionResult::refused(
            Refusal::InvalidInput,
            tr("Last night: a season ends on its first night (%1) or later.")
                .arg(DateText::shortDate(*first)),
            Field::LastNight);
    // Only the last night has to be today or later, so a season already running can still be
    // changed. On the 10th, one from the 1st to the 10th passes and one ending on the 9th is
    // refused.
    if (*last < Clock::today())
        return ActionResult::refused(
            Refusal::InvalidInput,
            tr("Last night: %1 is past; a season is set for nights to come.")
                .arg(DateText::shortDate(*last)),
            Field::LastNight);
    // daysTo leaves out the first night, hence >=: a distance of 365 days is 366 nights and
    // passes, while 366 days would be 367 nights. The latest last night is therefore the first
    // plus 365 days.
    if (first->daysTo(*last) >= LongestSeasonNights)
        return ActionResult::refused(
            Refusal::InvalidInput,
            tr("Last night: a season lasts %1 nights at most (until %2).")
                .arg(LongestSeasonNights)
                .arg(DateText::shortDate(first->addDays(LongestSeasonNights - 1))),
            Field::LastNight);
    // With allowEmpty false an empty box is refused, so past the check below the optional holds an
    // amount and can be dereferenced.
    auto rate = readRate(entry.rate, tr("Rate"), Field::SeasonRate, false);
    if (auto* wrong = std::get_if<ActionResult>(&rate))
        return *wrong;
    RatePlans::Season season;
    season.roomType = entry.roomType;
    season.name = entry.name.trimmed();
    season.firstNight = *first;
    season.lastNight = *last;
    season.rate = *std::get<std::optional<Money>>(rate);
    return season;
}

ActionResult addSeason(const SeasonEntry& entry, qint64* newId)
{
    return saveSeason(std::nullopt, entry, newId);
}

ActionResult changeSeason(const RatePlans::Season& shown, const SeasonEntry& entry)
{
    return saveSeason(shown, entry, nullptr);
}

ActionResult removeSeason(const RatePlans::Season& shown)
{
    return store::runAction([&]() -> ActionResult {
        if (auto refusal = refusalUnlessAdministrator())
            return *refusal;
        // The whole season is compared, not just its ID, so what is removed is what the user saw.
        // It also makes `shown` the right text for the log row.
        if (RatePlans::season(shown.seasonId) != shown)
            return changedSince();
        RatePlans::removeSeason(shown.seasonId);
        UserLog::append(QStringLiteral("%1: %2 season %3 removed")
                            .arg(PlanActivity, shown.roomType, describe(shown)));
        return {};
    });
}

// Replaces the weekday rates of a room type as a set. All seven boxes are read before the action
// starts, so one bad box leaves every weekday as it was.
ActionResult setWeekdayRates(const QString& roomType, const WeekdayEntry& typed,
                             const std::vector<RatePlans::WeekdayRate>& shown)
{
    if (!RoomTypes::find(roomType))
        return ActionResult::refused(Refusal::MissingInput,
                                     tr("Room Type: choose one of the hotel's room types."),
                                     Field::RoomType);
    std::array<std::optional<Money>, 7> rates;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // Weekdays count from 1 but the arrays from 0, so Monday's box is typed[0].
        auto rate =
            readRate(typed[weekday - 1], QLocale().dayName(weekday), Field::weekday(weekday), true);
        if (auto* refusal = std::get_if<ActionResult>(&rate))
            return *refusal;
        rates[weekday - 1] = std::get<std::optional<Money>>(rate);
    }
    return store::runAction([&]() -> ActionResult {
        if (auto refusal = refusalUnlessAdministrator())
            return *refusal;
        // The lists are compared element by element, so `shown` has to be the list as weekdayRates
        // returned it, in the same order.
        if (RatePlans::weekdayRates(roomType) != shown)
            return changedSince();
        QStringList set;
        for (int weekday = 1; weekday <= 7; ++weekday) {
            const std::optional<Money>& rate = rates[weekday - 1];
            // Called for empty boxes too, with no rate, so that a rate the user cleared is passed
            // on as well.
            RatePlans::setWeekdayRate(roomType, weekday, rate);
            if (rate)
                set << QStringLiteral("%1 %2").arg(weekday).arg(rate->storedText());
        }
        // Lists only the weekdays that have a rate, by number: 1200 on Saturday and Sunday alone
        // is logged as "6 1200, 7 1200", and seven empty boxes as "none".
        UserLog::append(QStringLiteral("%1: %2 weekday rates %3")
                            .arg(PlanActivity, roomType,
                                 set.isEmpty() ? QStringLiteral("none") : set.join(u", ")));
        return {};
    });
}

} // namespace RatePlanEditing
