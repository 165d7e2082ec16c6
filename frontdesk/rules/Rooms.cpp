/*
 * Lists and counts a type's free rooms from its shared snapshot, and takes or frees a room by
 * deleting or adding its row. The list is therefore only as fresh as the snapshot, so take reports
 * by its result whether the room could still be had, and takenMessage words the refusal.
 */
#include "frontdesk/rules/Rooms.h"

#include "frontdesk/rules/FileRows.h"
#include "store/Action.h"
#include "store/Columns.h"

#include <QCoreApplication>

namespace Rooms {

namespace {
const QString RoomNo = QStringLiteral("RoomNo");
}

QStringList freeRoomNumbers(const RoomTypes::RoomType& type)
{
    QStringList numbers;
    store::Recordset& rooms = type.freeRooms();
    // This moves the shared snapshot's own cursor and leaves it past the last row.
    for (rooms.moveFirst(); !rooms.eof(); rooms.moveNext())
        numbers << rooms.text(Columns::at(Columns::Room::RoomNo));
    return numbers;
}

int freeCount(const RoomTypes::RoomType& type)
{
    return type.freeRooms().recordCount();
}

bool take(const RoomTypes::RoomType& type, const QString& roomNo)
{
    return FileRows::deleteFirst(*type.snapshot, type.freeRoomTable, RoomNo, roomNo);
}

void giveBack(const RoomTypes::RoomType& type, const QString& roomNo)
{
    // A second row with the same number would list and count the room twice.
    if (store::numberNow(
            QStringLiteral("SELECT count(*) FROM \"%1\" WHERE RoomNo = ?").arg(type.freeRoomTable),
            {roomNo}) > 0)
        return;
    store::Recordset& rooms = type.freeRooms();
    rooms.addNew();
    rooms.setValue(0, roomNo);
    rooms.update();
}

QString takenMessage(const RoomTypes::RoomType& type, const QString& roomNo)
{
    return QCoreApplication::translate(
               "Rooms", "Room %1 (%2) is no longer free: it has been taken since the list was "
                        "filled. Choose another room.")
        .arg(roomNo, type.text);
}

} // namespace Rooms
