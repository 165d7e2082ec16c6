/*
 * Changes a room's cleaning status as one action, so the status and its user-log row are stored
 * together or not at all. The room is checked first, then the status the clerk saw is compared
 * with the one stored, and writing comes last. Storing itself is left to Housekeeping.
 */
#include "bookings/rules/CleaningActions.h"

#include "frontdesk/rules/RoomTypes.h"
#include "store/UserLog.h"

#include <QCoreApplication>

namespace CleaningActions {

using Housekeeping::Cleaning;

namespace {

// A room of the hotel is free (in its type's table) or has a guest in it.
bool isHotelRoom(const QString& roomType, const QString& roomNo)
{
    const RoomTypes::RoomType* type = RoomTypes::find(roomType);
    // An unknown type ends the test before its table name is used. The table name goes in as text
    // because SQL cannot bind one as a parameter, while the room values are bound.
    return type &&
           store::numberNow(QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE RoomNo = ?) + "
                                           "(SELECT count(*) FROM CheckIn_Table WHERE "
                                           "RoomType = ? AND RoomNo = ?)")
                                .arg(type->freeRoomTable),
                            {roomNo, roomType, roomNo}) > 0;
}

} // namespace

// These texts go into the user log, so they stay untranslated, unlike the refusals below.
QString activity(Cleaning status)
{
    switch (status) {
    case Cleaning::Clean:
        return QStringLiteral("Room Marked Clean");
    case Cleaning::Dirty:
        return QStringLiteral("Room Marked Dirty");
    case Cleaning::OutOfOrder:
        return QStringLiteral("Room Marked Out of Order");
    }
    return {};
}

store::ActionResult mark(const QString& roomType, const QString& roomNo, Cleaning status,
                         Cleaning seen)
{
    return store::runAction([&] {
        if (!isHotelRoom(roomType, roomNo))
            return store::ActionResult::refused(
                store::Refusal::NotFound,
                QCoreApplication::translate("CleaningActions",
                                            "Room %1 (%2) is not a room of the hotel.")
                    .arg(roomNo, roomType));
        // Read inside the action, so that the comparison and the write that follows rest on the
        // same state.
        const Cleaning now = Housekeeping::statusNow(roomType, roomNo);
        if (now != seen)
            return store::ActionResult::refused(
                store::Refusal::Changed,
                QCoreApplication::translate(
                    "CleaningActions",
                    "Room %1 (%2) was marked %3 on another screen since this list was "
                    "filled; the list now shows it. Nothing was changed.")
                    .arg(roomNo, roomType, Housekeeping::shownText(now)));
        // Marking a room with the status it already has succeeds without a write or a log row, so
        // the log shows real changes.
        if (now != status) {
            Housekeeping::write(roomType, roomNo, status);
            UserLog::append(activity(status));
        }
        return store::ActionResult{};
    });
}

} // namespace CleaningActions
