/*
 * Holds the one table of room types that other code looks up by text or walks in order. It is
 * built on first use and then shared, so references and pointers into it stay valid while the
 * program runs.
 */
#include "frontdesk/rules/RoomTypes.h"

namespace RoomTypes {

store::Recordset& RoomType::freeRooms() const
{
    // The type points at the Database pointer, not at the recordset, so a recordset put there
    // later is the one found here.
    return **snapshot;
}

const std::array<RoomType, 4>& all()
{
    static const std::array<RoomType, 4> types = {{
        {Single, QStringLiteral("SingleRoom_Table"), QStringLiteral("SingleRoom"), 0,
         &Database::rsSingleRoom, 40},
        {Double, QStringLiteral("DoubleRoom_Table"), QStringLiteral("DoubleRoom"), 1,
         &Database::rsDoubleRoom, 40},
        {Suite, QStringLiteral("SuiteRoom_Table"), QStringLiteral("SuiteRoom"), 2,
         &Database::rsSuiteRoom, 10},
        {Deluxe, QStringLiteral("DeluxeSuite_Table"), QStringLiteral("DeluxeSuite"), 3,
         &Database::rsDeluxeSuite, 10},
    }};
    return types;
}

QStringList texts()
{
    QStringList list;
    for (const RoomType& type : all())
        list << type.text;
    return list;
}

const RoomType* find(const QString& text)
{
    for (const RoomType& type : all())
        if (type.text == text)
            return &type;
    return nullptr;
}

int hotelRooms()
{
    int total = 0;
    for (const RoomType& type : all())
        total += type.hotelRooms;
    return total;
}

} // namespace RoomTypes
