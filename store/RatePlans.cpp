/*
 * Stores seasons, weekday rates and the rates quoted per night for bookings and stays. Dates and
 * money are turned into their stored texts on the way in and read back from them on the way out.
 * Seasons and weekday rates are stamped with the time and user of the change; the quotes are not.
 * This code only keeps the rates: which of them applies to a night is not decided here.
 */
#include "store/RatePlans.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "store/Action.h"
#include "store/Connection.h"
#include "store/Database.h"

#include <QSqlQuery>

namespace RatePlans {

namespace {

// seasonFrom() reads these by index, 0 to 5, so both have to change together.
const QString SeasonColumns =
    QStringLiteral("SeasonID, RoomType, FirstNight, LastNight, Rate, Name");

Season seasonFrom(const QSqlQuery& q)
{
    Season s;
    s.seasonId = q.value(0).toLongLong();
    s.roomType = q.value(1).toString();
    s.firstNight = DateText::fromStoredDate(q.value(2).toString());
    s.lastNight = DateText::fromStoredDate(q.value(3).toString());
    s.rate = Money::readStored(q.value(4).toString());
    s.name = q.value(5).toString();
    return s;
}

// Date and time as one text, parted by a space, for the ChangedOn column of seasons and weekday
// rates.
QString changedOn()
{
    return DateText::storedDate(Clock::today()) + u' ' + DateText::storedTime(Clock::timeOfDay());
}

// Expects the night in column 0 and the rate in column 1. The map sorts by date, so the queries
// need no order; if a night came twice, the row read last would count.
NightQuotes quotesFrom(QSqlQuery q)
{
    NightQuotes quotes;
    while (q.next())
        quotes[DateText::fromStoredDate(q.value(0).toString())] =
            Money::readStored(q.value(1).toString());
    return quotes;
}

} // namespace

// An empty type drops the condition instead of looking for seasons with an empty type, and then
// sorts by type first. SeasonID settles the order of seasons that start on the same night.
std::vector<Season> seasons(const QString& roomType)
{
    std::vector<Season> found;
    QSqlQuery q = roomType.isEmpty()
                      ? store::readNow(QStringLiteral("SELECT %1 FROM RateSeasons ORDER BY "
                                                      "RoomType, FirstNight, SeasonID")
                                           .arg(SeasonColumns))
                      : store::readNow(QStringLiteral("SELECT %1 FROM RateSeasons WHERE RoomType "
                                                      "= ? ORDER BY FirstNight, SeasonID")
                                           .arg(SeasonColumns),
                                       {roomType});
    while (q.next())
        found.push_back(seasonFrom(q));
    return found;
}

std::optional<Season> season(qint64 seasonId)
{
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT %1 FROM RateSeasons WHERE SeasonID = ?").arg(SeasonColumns),
        {seasonId});
    if (!q.next())
        return std::nullopt;
    return seasonFrom(q);
}

// Both nights are written as given and both belong to the season, so a season of a single night
// has the same date twice.
qint64 addSeason(const Season& s)
{
    return Database::cnHotel->insert(
        QStringLiteral("INSERT INTO RateSeasons (RoomType, FirstNight, LastNight, Rate, Name, "
                       "ChangedOn, ChangedBy) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {s.roomType, DateText::storedDate(s.firstNight), DateText::storedDate(s.lastNight),
         s.rate.storedText(), s.name, changedOn(), Session::CurrentUserName},
        QStringLiteral("SeasonID"));
}

// Replaces every field of the season, so the caller passes a complete one, not just what changed.
// A seasonId that is not in the table changes nothing and is not reported.
void updateSeason(const Season& s)
{
    Database::cnHotel->execute(
        QStringLiteral("UPDATE RateSeasons SET RoomType = ?, FirstNight = ?, LastNight = ?, "
                       "Rate = ?, Name = ?, ChangedOn = ?, ChangedBy = ? WHERE SeasonID = ?"),
        {s.roomType, DateText::storedDate(s.firstNight), DateText::storedDate(s.lastNight),
         s.rate.storedText(), s.name, changedOn(), Session::CurrentUserName, s.seasonId});
}

void removeSeason(qint64 seasonId)
{
    Database::cnHotel->execute(QStringLiteral("DELETE FROM RateSeasons WHERE SeasonID = ?"),
                               {seasonId});
}

std::vector<WeekdayRate> weekdayRates(const QString& roomType)
{
    std::vector<WeekdayRate> found;
    QSqlQuery q =
        roomType.isEmpty()
            ? store::readNow(QStringLiteral(
                  "SELECT RoomType, Weekday, Rate FROM WeekdayRates ORDER BY RoomType, Weekday"))
            : store::readNow(QStringLiteral("SELECT RoomType, Weekday, Rate FROM WeekdayRates "
                                            "WHERE RoomType = ? ORDER BY Weekday"),
                             {roomType});
    while (q.next())
        found.push_back(
            {q.value(0).toString(), q.value(1).toInt(), Money::readStored(q.value(2).toString())});
    return found;
}

// The old rate is deleted first in either case, so a type has at most one rate for a weekday set
// this way. Setting weekday 5 to none leaves Friday without a row.
void setWeekdayRate(const QString& roomType, int weekday, const std::optional<Money>& rate)
{
    Database::cnHotel->execute(
        QStringLiteral("DELETE FROM WeekdayRates WHERE RoomType = ? AND Weekday = ?"),
        {roomType, weekday});
    if (rate)
        Database::cnHotel->execute(
            QStringLiteral("INSERT INTO WeekdayRates (RoomType, Weekday, Rate, ChangedOn, "
                           "ChangedBy) VALUES (?, ?, ?, ?, ?)"),
            {roomType, weekday, rate->storedText(), changedOn(), Session::CurrentUserName});
}

NightQuotes bookingQuotes(qint64 bookingId)
{
    return quotesFrom(store::readNow(
        QStringLiteral("SELECT Night, Rate FROM BookingNightRates WHERE BookingID = ?"),
        {bookingId}));
}

// Clears the booking before writing, so an empty map removes all its quotes. If nights 1, 2 and 3
// were quoted and the map holds 2 and 3, night 1 is gone afterwards.
void setBookingQuotes(qint64 bookingId, const NightQuotes& quotes)
{
    Database::cnHotel->execute(QStringLiteral("DELETE FROM BookingNightRates WHERE BookingID = ?"),
                               {bookingId});
    for (const auto& [night, rate] : quotes)
        Database::cnHotel->execute(
            QStringLiteral("INSERT INTO BookingNightRates (BookingID, Night, Rate) VALUES (?, ?, "
                           "?)"),
            {bookingId, DateText::storedDate(night), rate.storedText()});
}

NightQuotes stayQuotes(qint64 stayId)
{
    return quotesFrom(store::readNow(
        QStringLiteral("SELECT Night, Rate FROM StayNightRates WHERE StayID = ?"), {stayId}));
}

// Replaces night by night, unlike setBookingQuotes(): if nights 1, 2 and 3 were quoted and the map
// holds only 3, nights 1 and 2 stay as they were. An empty map changes nothing.
void setStayQuotes(qint64 stayId, const NightQuotes& quotes)
{
    for (const auto& [night, rate] : quotes) {
        // The same text serves the delete and the insert, so the row removed is the one for the
        // night written next.
        const QString stored = DateText::storedDate(night);
        Database::cnHotel->execute(
            QStringLiteral("DELETE FROM StayNightRates WHERE StayID = ? AND Night = ?"),
            {stayId, stored});
        Database::cnHotel->execute(
            QStringLiteral("INSERT INTO StayNightRates (StayID, Night, Rate) VALUES (?, ?, ?)"),
            {stayId, stored, rate.storedText()});
    }
}

} // namespace RatePlans
