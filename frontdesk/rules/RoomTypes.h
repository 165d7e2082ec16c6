#pragma once

#include "store/Database.h"

#include <QString>
#include <QStringList>

#include <array>

// The hotel's four room types. Each is stored as its text in guest and payment rows and is
// tied to one table of free rooms (with its snapshot) and one column of Rate_Table. Every
// list of room types shows them in this order.
namespace RoomTypes {

inline const QString Single = QStringLiteral("Single Room");
inline const QString Double = QStringLiteral("Double Room");
inline const QString Suite = QStringLiteral("Suite Room");
inline const QString Deluxe = QStringLiteral("Deluxe Suite");

struct RoomType {
    QString text;                     // "Single Room"
    QString freeRoomTable;            // "SingleRoom_Table"
    QString rateColumn;               // "SingleRoom"
    int rateColumnNumber;             // 0 to 3
    Database::RecordsetPtr* snapshot; // the shared snapshot of the free-room table
    int hotelRooms;                   // rooms of this type in the hotel (40, 40, 10, 10)

    // The shared snapshot; the store is open (every screen opens it as it loads, and every
    // action runs through store::runAction, which opens it).
    store::Recordset& freeRooms() const;
};

const std::array<RoomType, 4>& all();
// "Single Room", "Double Room", "Suite Room", "Deluxe Suite".
QStringList texts();
// The type whose text equals `text` exactly, or nullptr.
const RoomType* find(const QString& text);

// Rooms of the hotel in all: 100.
int hotelRooms();

} // namespace RoomTypes
