#include "frontdesk/rules/Rates.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Money.h"
#include "core/Session.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/UserLog.h"
#include "store/Ledger.h"
#include "payments/rules/DayClose.h"
#include "payments/rules/Quotes.h"
#include "payments/rules/StayLedger.h"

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

int guestsAtOtherRate(const RoomTypes::RoomType& type, const QString& newRate)
{
    const Money::Reading reading = Money::read(newRate, rateOptions());
    if (!reading)
        return 0;
    int count = 0;
    for (const Ledger::Stay& stay : Ledger::openStays())
        count += stay.roomType == type.text && stay.agreedRate != *reading.value ? 1 : 0;
    // Guests a former version checked in have no stay in the ledger yet.
    count += int(store::numberNow(
        QStringLiteral("SELECT count(*) FROM CheckIn_Table c WHERE RoomType = ? AND NOT EXISTS "
                       "(SELECT 1 FROM Stays s WHERE s.GuestID = c.GuID AND s.ClosedOn IS NULL)"),
        {type.text}));
    return count;
}

namespace {

// The guests in the house in a room of the type take the new rate from tonight; what was due
// before is posted at the rate agreed with them first.
void applyToGuestsInHouse(const RoomTypes::RoomType& type, Money rate)
{
    StayLedger::adoptAll();
    const QDate lastNight = DayClose::businessDateNow().addDays(-1);
    for (const Ledger::Stay& stay : Ledger::openStays()) {
        if (stay.roomType != type.text || stay.agreedRate == rate)
            continue;
        StayLedger::postNights(stay, lastNight);
        Ledger::setAgreedRate(stay.stayId, rate);
        // Its nights quoted from tonight on are quoted again by the plan over the new rate.
        Quotes::requoteStayFrom(stay.stayId, type.text, lastNight.addDays(1));
        UserLog::append(QStringLiteral("Rate of guest %1 changed from %2 to %3 with the rate table")
                            .arg(stay.guestId, stay.agreedRate.storedText(), rate.storedText()));
    }
}

} // namespace

ActionResult change(const RoomTypes::RoomType& type, const QString& newRate,
                    const QString& shownRate, bool toGuestsInHouse)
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
        if (toGuestsInHouse)
            applyToGuestsInHouse(type, *reading.value);
        return ActionResult{};
    });
}

} // namespace Rates
