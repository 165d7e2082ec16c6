/*
 * Keeps one planned departure per guest as stored text that DateText converts both ways, together
 * with when and by whom it was last set.
 */
#include "store/StayDepartures.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "store/Action.h"
#include "store/Connection.h"
#include "store/Database.h"

namespace StayDepartures {

std::optional<QDate> of(const QString& guestId)
{
    const auto row = store::firstRowNow(
        QStringLiteral("SELECT Departure FROM StayDepartures WHERE GuestID = ?"), {guestId});
    if (!row)
        return std::nullopt;
    // Text that does not parse as a date counts as no departure, so callers get a valid date or
    // nothing.
    const QDate date = DateText::fromStoredDate(row->value(0).toString());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

void set(const QString& guestId, const QDate& departure)
{
    const QString changedOn =
        DateText::storedDate(Clock::today()) + u' ' + DateText::storedTime(Clock::timeOfDay());
    // The update runs first; only when it touches no row is one inserted, so setting a departure
    // again replaces the earlier one.
    if (Database::cnHotel->execute(
            QStringLiteral("UPDATE StayDepartures SET Departure = ?, "
                           "ChangedOn = ?, ChangedBy = ? WHERE GuestID = ?"),
            {DateText::storedDate(departure), changedOn, Session::CurrentUserName, guestId}) == 0)
        Database::cnHotel->execute(
            QStringLiteral("INSERT INTO StayDepartures (GuestID, Departure, ChangedOn, ChangedBy) "
                           "VALUES (?, ?, ?, ?)"),
            {guestId, DateText::storedDate(departure), changedOn, Session::CurrentUserName});
}

void remove(const QString& guestId)
{
    Database::cnHotel->execute(QStringLiteral("DELETE FROM StayDepartures WHERE GuestID = ?"),
                               {guestId});
}

QString plannedColumn()
{
    // As a scalar subquery, not a join, it keeps guests without a departure in the outer query's
    // result.
    return QStringLiteral("(SELECT d.Departure FROM StayDepartures d WHERE d.GuestID = c.GuID)");
}

} // namespace StayDepartures
