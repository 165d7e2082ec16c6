/*
 * Works out the business date from the clock and the hotel's hour, posts the nights before it and
 * records the close in DayCloses. closeIfDue() and closeNow() both run postNightsBefore() and then
 * recordClose() with the count it returned, but only closeIfDue() stops when isClosed() finds the
 * day's row.
 */
#include "payments/rules/DayClose.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/rules/StayLedger.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/HotelSettings.h"
#include "store/SessionRights.h"
#include "store/UserLog.h"

#include <QCoreApplication>

namespace DayClose {

namespace {

const QString CloseActivity = QStringLiteral("Close Day");

// Posts every night before `day` to every stay in the house; returns the nights posted.
int postNightsBefore(const QDate& day)
{
    StayLedger::adoptAll();
    int posted = 0;
    // For business day 10 May the last night handed over is that of 9 May; the night of the 10th
    // waits for a later close.
    for (const Ledger::Stay& stay : Ledger::openStays())
        posted += StayLedger::postNights(stay, day.addDays(-1));
    return posted;
}

void recordClose(const QDate& day, int nightsPosted)
{
    const QDateTime now = Clock::now();
    // A desk that closed the same day meanwhile keeps its row.
    Database::cnHotel->execute(
        QStringLiteral("INSERT INTO DayCloses (BusinessDate, ClosedAt, ClosedBy, NightsPosted) "
                       "VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING"),
        {DateText::storedDate(day),
         QStringLiteral("%1 %2").arg(DateText::storedDate(now.date()),
                                     DateText::storedTime(now.time())),
         Session::CurrentUserName, nightsPosted});
}

bool isClosed(const QDate& day)
{
    return store::numberNow(QStringLiteral("SELECT count(*) FROM DayCloses WHERE BusinessDate = ?"),
                            {DateText::storedDate(day)}) > 0;
}

} // namespace

int dayChangeHour()
{
    bool ok = false;
    const int hour = HotelSettings::value(DayChangeHourSetting).toInt(&ok);
    // Text that is no number leaves `ok` false, and 24 or -1 fails the range: both give 4. 0 is a
    // valid hour and makes the day change at midnight.
    return ok && hour >= 0 && hour <= 23 ? hour : DefaultDayChangeHour;
}

QDate businessDate(const QDateTime& moment, int changeHour)
{
    // With changeHour 4, 03:59 on 10 May belongs to 9 May and 04:00 to 10 May.
    return moment.time().hour() < changeHour ? moment.date().addDays(-1) : moment.date();
}

QDate businessDateNow()
{
    return businessDate(Clock::now(), dayChangeHour());
}

int closeIfDue()
{
    const QDate day = businessDateNow();
    if (isClosed(day))
        return 0;
    const int posted = postNightsBefore(day);
    // Recorded even when no night was posted, so that later calls stop at isClosed().
    recordClose(day, posted);
    return posted;
}

store::ActionResult closeNow(int* nightsPosted)
{
    return store::runAction([&] {
        if (!SessionRights::isAdministratorNow())
            return store::ActionResult::refused(store::Refusal::NotAllowed,
                                                SessionRights::administratorOnlyText());
        const QDate day = businessDateNow();
        const int posted = postNightsBefore(day);
        // When the day has its row already, the insert adds nothing: the row keeps the earlier
        // count and this one reaches only the caller.
        recordClose(day, posted);
        UserLog::append(CloseActivity);
        if (nightsPosted)
            *nightsPosted = posted;
        return store::ActionResult{};
    });
}

void closeBeforeEveryAction()
{
    store::setActionPreamble([] {
        // The row's ClosedBy is the session's user, so the close waits until somebody is signed
        // in.
        if (Session::isSignedIn())
            closeIfDue();
    });
}

} // namespace DayClose
