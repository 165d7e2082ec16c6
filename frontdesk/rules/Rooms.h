#pragma once

#include "frontdesk/rules/RoomTypes.h"

#include <QString>
#include <QStringList>

// Taking and freeing rooms. A room is free exactly when its number is a row of its type's
// free-room table; there is no occupied flag.
namespace Rooms {

// The numbers of the type's free-room snapshot, first row to last.
QStringList freeRoomNumbers(const RoomTypes::RoomType& type);
// Rows of the type's free-room snapshot.
int freeCount(const RoomTypes::RoomType& type);

// Inside an action's transaction. Takes the room: deletes its row (the first one with the
// number) from the file and from the type's snapshot. Returns false, changing nothing, when
// the file no longer lists the room as free.
bool take(const RoomTypes::RoomType& type, const QString& roomNo);

// Inside an action's transaction. Frees the room: adds its number through the type's
// snapshot, unless the file lists it already.
void giveBack(const RoomTypes::RoomType& type, const QString& roomNo);

// "Room 12 (Double Room) has been taken meanwhile. Choose another room."
QString takenMessage(const RoomTypes::RoomType& type, const QString& roomNo);

} // namespace Rooms
