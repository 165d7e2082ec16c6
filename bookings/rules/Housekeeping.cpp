/*
 * Stores one cleaning status per room in RoomCleaning and converts it between enum, stored text
 * and shown text. Reading falls back to Clean when the row is missing or its text is unknown, so a
 * room needs no row before its first change. Changes go through write(), which roomVacated() uses
 * as well.
 */
#include "bookings/rules/Housekeeping.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "store/Action.h"
#include "store/Connection.h"
#include "store/Database.h"

#include <QCoreApplication>

namespace Housekeeping {

void write(const QString& roomType, const QString& roomNo, Cleaning status)
{
    // The first change of a room inserts its row and later ones overwrite it, which relies on
    // RoomType and RoomNo being unique together. The row therefore holds just the latest change,
    // with its time and user.
    Database::cnHotel->execute(
        QStringLiteral("INSERT INTO RoomCleaning (RoomType, RoomNo, Status, ChangedOn, ChangedBy) "
                       "VALUES (?, ?, ?, ?, ?) ON CONFLICT (RoomType, RoomNo) DO UPDATE SET "
                       "Status = excluded.Status, ChangedOn = excluded.ChangedOn, "
                       "ChangedBy = excluded.ChangedBy"),
        {roomType, roomNo, text(status),
         DateText::storedDate(Clock::today()) + u' ' + DateText::storedTime(Clock::timeOfDay()),
         Session::CurrentUserName});
}

QString text(Cleaning status)
{
    switch (status) {
    case Cleaning::Clean:
        return CleanText;
    case Cleaning::Dirty:
        return DirtyText;
    case Cleaning::OutOfOrder:
        return OutOfOrderText;
    }
    return CleanText;
}

QString shownText(Cleaning status)
{
    switch (status) {
    case Cleaning::Clean:
        return QCoreApplication::translate("Housekeeping", "Clean");
    case Cleaning::Dirty:
        return QCoreApplication::translate("Housekeeping", "Dirty");
    case Cleaning::OutOfOrder:
        return QCoreApplication::translate("Housekeeping", "Out of Order");
    }
    return QCoreApplication::translate("Housekeeping", "Clean");
}

// Comparing against text() keeps reading in step with writing when a stored text changes. The
// match is exact, letter case included, so "dirty" gives no status.
std::optional<Cleaning> fromText(const QString& value)
{
    for (Cleaning status : {Cleaning::Clean, Cleaning::Dirty, Cleaning::OutOfOrder}) {
        if (value == text(status))
            return status;
    }
    return std::nullopt;
}

Cleaning statusNow(const QString& roomType, const QString& roomNo)
{
    const auto row = store::firstRowNow(
        QStringLiteral("SELECT Status FROM RoomCleaning WHERE RoomType = ? AND RoomNo = ?"),
        {roomType, roomNo});
    return row ? fromText(row->at(0).toString()).value_or(Cleaning::Clean) : Cleaning::Clean;
}

void roomVacated(const QString& roomType, const QString& roomNo)
{
    // A room that is already dirty is written again, so its change time and user become those of
    // this departure.
    if (statusNow(roomType, roomNo) != Cleaning::OutOfOrder)
        write(roomType, roomNo, Cleaning::Dirty);
}

} // namespace Housekeeping
