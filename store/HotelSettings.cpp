/*
 * Reads and writes the name and value rows of the HotelSettings table over the shared hotel
 * connection.
 */
#include "store/HotelSettings.h"

#include "store/Action.h"
#include "store/Connection.h"
#include "store/Database.h"

namespace HotelSettings {

QString value(const QString& name, const QString& fallback)
{
    const auto row =
        store::firstRowNow(QStringLiteral("SELECT Value FROM HotelSettings WHERE Name = ?"), {name});
    // A row whose Value is NULL counts as not stored.
    return row && !row->value(0).isNull() ? row->value(0).toString() : fallback;
}

void setValue(const QString& name, const QString& value)
{
    // An update that changes 0 rows means the name has no row yet.
    if (Database::cnHotel->execute(
            QStringLiteral("UPDATE HotelSettings SET Value = ? WHERE Name = ?"), {value, name}) == 0)
        Database::cnHotel->execute(
            QStringLiteral("INSERT INTO HotelSettings (Name, Value) VALUES (?, ?)"), {name, value});
}

} // namespace HotelSettings
