#include "frontdesk/rules/GuestRecord.h"

#include "store/Action.h"

#include <functional>

GuestRecord GuestRecord::fromRow(const store::Recordset& checkIn)
{
    return {checkIn.text(0),  checkIn.text(1),  checkIn.text(2),  checkIn.text(3),
            checkIn.text(4),  checkIn.text(5),  checkIn.text(6),  checkIn.text(7),
            checkIn.text(8),  checkIn.text(9),  checkIn.text(10), checkIn.text(11),
            checkIn.text(12), checkIn.text(13)};
}

GuestRecord GuestRecord::fromValues(const QVariantList& row)
{
    auto text = [&row](int column) {
        const QVariant& v = row.value(column);
        return v.isNull() ? QString() : v.toString();
    };
    return {text(0), text(1), text(2),  text(3),  text(4),  text(5),  text(6),
            text(7), text(8), text(9), text(10), text(11), text(12), text(13)};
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

QString Bill::balanceText() const
{
    // Both amounts are within the bound, so the difference is within twice it; past the bound
    // it cannot be held, and the balance is then left blank rather than shown wrong.
    const std::optional<Money> balance = totalBill.minus(paid);
    return balance ? balance->storedText() : QString();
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

std::optional<GuestRecord> lastWithName(store::Recordset& checkIn, const QString& name)
{
    return search(checkIn, false, [&](const store::Recordset& rs) { return rs.text(2) == name; });
}

std::optional<GuestRecord> recordNow(const QString& guestId, Pick pick)
{
    const auto row = store::firstRowNow(
        QStringLiteral("SELECT DOChk, GuID, Name, Address, City, State, Country, TOChk, Company, "
                       "Designation, Phone, RoomType, RoomNo, Advance FROM CheckIn_Table "
                       "WHERE GuID = ? ORDER BY rowid %1 LIMIT 1")
            .arg(pick == Pick::First ? QStringLiteral("ASC") : QStringLiteral("DESC")),
        {guestId});
    if (!row)
        return std::nullopt;
    return GuestRecord::fromValues(*row);
}

std::optional<Bill> billNow(const QString& guestId)
{
    const auto row = store::firstRowNow(
        QStringLiteral("SELECT Total_Bill, Total_Paid FROM Payment_Table WHERE GuestID = ? "
                       "ORDER BY rowid DESC LIMIT 1"),
        {guestId});
    if (!row)
        return std::nullopt;
    return Bill{Money::readStored(row->value(0).toString()),
                Money::readStored(row->value(1).toString())};
}

std::optional<Stay> stayNow(const QString& guestId, const QDate& asOf)
{
    std::optional<GuestRecord> guest = recordNow(guestId, Pick::First);
    if (!guest)
        return std::nullopt;
    const Folio::Statement folio = folioOf(*guest, asOf);
    return Stay{*std::move(guest), Bill{folio.totalCharges, folio.paid}};
}

Folio::Statement folioOf(const GuestRecord& guest, const QDate& asOf)
{
    return Folio::workOut(
        {guest.guestId, guest.name, guest.checkInDate, guest.roomType, guest.roomNo, guest.advance},
        asOf);
}

} // namespace Guests
