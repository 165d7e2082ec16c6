/*
 * Carries a guest's data between CheckIn_Table and GuestRecord, and works out what the guest owes.
 * One table of column and member pairs drives reading a snapshot row, reading a query row and
 * writing back, so the three agree on where a field belongs. The snapshot searches walk a
 * Recordset handed in by the caller and move its cursor, while the functions ending in Now query
 * the file at the time of the call. stayNow reads the record first and then has the folio worked
 * out from it.
 */
#include "frontdesk/rules/GuestRecord.h"

#include "store/Action.h"
#include "store/Columns.h"

#include <functional>
#include <iterator>

namespace {

using Column = Columns::CheckIn;

// Each column of CheckIn_Table and the field it holds.
struct Field {
    Column column;
    QString GuestRecord::*field;
};

constexpr Field fields[] = {
    {Column::DOChk, &GuestRecord::checkInDate}, {Column::GuID, &GuestRecord::guestId},
    {Column::Name, &GuestRecord::name},         {Column::Address, &GuestRecord::address},
    {Column::City, &GuestRecord::city},         {Column::State, &GuestRecord::state},
    {Column::Country, &GuestRecord::country},   {Column::TOChk, &GuestRecord::checkInTime},
    {Column::Company, &GuestRecord::company},   {Column::Designation, &GuestRecord::designation},
    {Column::Phone, &GuestRecord::phone},       {Column::RoomType, &GuestRecord::roomType},
    {Column::RoomNo, &GuestRecord::roomNo},     {Column::Advance, &GuestRecord::advance},
};
// Checks only the number of pairs: a column listed twice in place of another would still compile,
// so keep exactly one pair for each column.
static_assert(std::size(fields) == static_cast<size_t>(Column::Count));

} // namespace

GuestRecord GuestRecord::fromRow(const store::Recordset& checkIn)
{
    GuestRecord guest;
    for (const Field& f : fields)
        guest.*f.field = checkIn.text(Columns::at(f.column));
    return guest;
}

GuestRecord GuestRecord::fromValues(const QVariantList& row)
{
    GuestRecord guest;
    for (const Field& f : fields) {
        const QVariant& v = row.value(Columns::at(f.column));
        guest.*f.field = v.isNull() ? QString() : v.toString();
    }
    return guest;
}

void GuestRecord::toRow(store::Recordset& checkIn) const
{
    for (const Field& f : fields)
        checkIn.setValue(Columns::at(f.column), this->*f.field);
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
    // Each match replaces the one before, so without stopAtFirst the whole snapshot is read and
    // the last match is left. The cursor stays where the walk ended, not on the row the caller
    // had.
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
        list << checkIn.text(Columns::at(Column::GuID));
    return list;
}

std::optional<GuestRecord> lastWithName(store::Recordset& checkIn, const QString& name)
{
    return search(checkIn, false, [&](const store::Recordset& rs) {
        return rs.text(Columns::at(Column::Name)) == name;
    });
}

std::optional<GuestRecord> recordNow(const QString& guestId, Pick pick)
{
    // fromValues picks the values by column position, so this list has to keep the order of
    // Columns::CheckIn. The ID is bound; only the fixed sort word goes into the SQL text.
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
    // The row with the highest rowid counts as the last. Its figures are taken as stored, not
    // worked out from the folio as stayNow does.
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
    // The folio reads the guest's fields, so it has to be worked out before the next line moves
    // the record into the Stay.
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
