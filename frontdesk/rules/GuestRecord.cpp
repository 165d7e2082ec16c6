#include "frontdesk/rules/GuestRecord.h"

#include "core/Numbers.h"
#include "store/Connection.h"
#include "store/Database.h"

#include <QSqlQuery>

#include <functional>

GuestRecord GuestRecord::fromRow(const store::Recordset& checkIn)
{
    return {checkIn.text(0),  checkIn.text(1),  checkIn.text(2),  checkIn.text(3),
            checkIn.text(4),  checkIn.text(5),  checkIn.text(6),  checkIn.text(7),
            checkIn.text(8),  checkIn.text(9),  checkIn.text(10), checkIn.text(11),
            checkIn.text(12), checkIn.text(13)};
}

void GuestRecord::toRow(store::Recordset& checkIn) const
{
    const QString columns[] = {checkInDate, guestId, name,        address,     city,
                               state,       country, checkInTime, company,     designation,
                               phone,       roomType, roomNo,     advance};
    int column = 0;
    for (const QString& value : columns)
        checkIn.setValue(column++, value);
}

namespace Guests {

namespace {

// The last row (or the first, when `stopAtFirst`) for which `matches` holds.
std::optional<GuestRecord> search(store::Recordset& checkIn, bool stopAtFirst,
                                  const std::function<bool(const store::Recordset&)>& matches)
{
    std::optional<GuestRecord> found;
    for (checkIn.moveFirst(); !checkIn.eof(); checkIn.moveNext()) {
        if (!matches(checkIn))
            continue;
        found = GuestRecord::fromRow(checkIn);
        if (stopAtFirst)
            break;
    }
    return found;
}

} // namespace

QStringList ids(store::Recordset& checkIn)
{
    QStringList list;
    for (checkIn.moveFirst(); !checkIn.eof(); checkIn.moveNext())
        list << checkIn.text(1);
    return list;
}

std::optional<GuestRecord> firstWithId(store::Recordset& checkIn, const QString& guestId)
{
    return search(checkIn, true, [&](const store::Recordset& rs) { return rs.text(1) == guestId; });
}

std::optional<GuestRecord> lastWithId(store::Recordset& checkIn, const QString& guestId)
{
    return search(checkIn, false, [&](const store::Recordset& rs) { return rs.text(1) == guestId; });
}

std::optional<GuestRecord> lastWithName(store::Recordset& checkIn, const QString& name)
{
    return search(checkIn, false, [&](const store::Recordset& rs) { return rs.text(2) == name; });
}

std::optional<Bill> billOf(const QString& guestId)
{
    if (!Database::cnHotel)
        Database::OpenDatabase();
    // The guest's last account row as the shared snapshots see the file (the same pinned
    // view), found through the guest-ID index rather than by walking every account.
    QSqlQuery q = Database::cnHotel->selectPinned(
        QStringLiteral("SELECT Total_Bill, Total_Paid FROM Payment_Table WHERE GuestID = ? "
                       "ORDER BY rowid DESC LIMIT 1"),
        {guestId});
    if (!q.next())
        return std::nullopt;
    auto text = [&q](int column) {
        const QVariant v = q.value(column);
        return v.isNull() ? QString() : v.toString();
    };
    const QString billed = text(0);
    const QString paid = text(1);
    return Bill{billed, paid, Numbers::show(Numbers::leading(billed) - Numbers::leading(paid))};
}

} // namespace Guests
