#include "frontdesk/rules/Rates.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Money.h"
#include "core/Session.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/UserLog.h"

#include <QCoreApplication>

namespace Rates {

using store::ActionResult;
using store::Refusal;

namespace {

const QString RateBox = QStringLiteral("txtChangeRate");

// The shared snapshot, which the screen's load has opened.
store::Recordset& rateRows()
{
    return *Database::rsRate;
}

// A rate is a whole number of currency units.
const Money::Options& rateOptions()
{
    static const Money::Options options{false, 0, false};
    return options;
}

} // namespace

QString rate(const RoomTypes::RoomType& type)
{
    store::Recordset& rates = rateRows();
    rates.moveFirst();
    return rates.eof() ? QString()
                       : Money::readStored(rates.text(type.rateColumnNumber)).storedText();
}

QString latestRate(const RoomTypes::RoomType& type)
{
    rateRows().requery();
    return rate(type);
}

ActionResult change(const RoomTypes::RoomType& type, const QString& newRate,
                    const QString& shownRate)
{
    if (newRate.isEmpty())
        return ActionResult::refused(Refusal::MissingInput,
                                     QCoreApplication::translate("Rates", EmptyRateText), RateBox);
    const Money::Reading reading = Money::read(newRate, rateOptions());
    if (!reading)
        return ActionResult::refused(
            Refusal::InvalidInput,
            Money::problemText(reading.problem, QCoreApplication::translate("Rates", RateCaption),
                               rateOptions()),
            RateBox);
    return store::runAction([&] {
        const auto present = store::firstRowNow(
            QStringLiteral("SELECT \"%1\" FROM Rate_Table ORDER BY rowid LIMIT 1")
                .arg(type.rateColumn));
        if (!present)
            return ActionResult::refused(
                Refusal::NotFound,
                QCoreApplication::translate(
                    "Rates", "The rate table holds no row, so there is no rate to change."));
        const Money presentRate = Money::readStored(present->value(0).toString());
        if (presentRate != Money::readStored(shownRate))
            return ActionResult::refused(
                Refusal::Changed,
                QCoreApplication::translate(
                    "Rates", "The %1 rate was changed to %2 since this screen showed it; it "
                             "now shows the current rate. Nothing was filed.")
                    .arg(type.text, presentRate.storedText()));
        Database::cnHotel->execute(
            QStringLiteral("UPDATE Rate_Table SET \"%1\" = ?").arg(type.rateColumn),
            {reading.value->storedText()});
        // Kept so that the nights before the change stay charged at the rate they had.
        if (presentRate != *reading.value)
            Database::cnHotel->execute(
                QStringLiteral("INSERT INTO RateChanges (ChangedOn, RoomType, OldRate, NewRate, "
                               "ChangedBy) VALUES (?, ?, ?, ?, ?)"),
                {DateText::storedDate(Clock::today()), type.text, presentRate.storedText(),
                 reading.value->storedText(), Session::CurrentUserName});
        UserLog::append(ChangeActivity);
        return ActionResult{};
    });
}

} // namespace Rates
