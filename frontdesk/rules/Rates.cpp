#include "frontdesk/rules/Rates.h"

#include "frontdesk/rules/FileRows.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/UserLog.h"

namespace Rates {

using Frontdesk::ActionResult;
using Frontdesk::Refusal;

namespace {
store::Recordset& rateRows()
{
    if (!Database::rsRate)
        Database::OpenDatabase();
    return *Database::rsRate;
}
} // namespace

QString rate(const RoomTypes::RoomType& type)
{
    store::Recordset& rates = rateRows();
    rates.moveFirst();
    return rates.eof() ? QString() : rates.text(type.rateColumnNumber);
}

QString latestRate(const RoomTypes::RoomType& type)
{
    rateRows().requery();
    return rate(type);
}

ActionResult change(const RoomTypes::RoomType& type, const QString& newRate)
{
    if (newRate.isEmpty())
        return ActionResult::refused(Refusal::EmptyRate, EmptyRateText);
    if (!Database::cnHotel)
        Database::OpenDatabase();
    return Frontdesk::runAction([&] {
        if (FileRows::count(QStringLiteral("Rate_Table")) == 0)
            return ActionResult::refused(
                Refusal::NoRateRow,
                QStringLiteral("The rate table holds no row, so there is no rate to change."));
        Database::cnHotel->execute(
            QStringLiteral("UPDATE Rate_Table SET \"%1\" = ?").arg(type.rateColumn), {newRate});
        UserLog::append(ChangeActivity);
        return ActionResult{};
    });
}

} // namespace Rates
