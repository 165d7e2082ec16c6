#pragma once

#include "PaymentsWorld.h"

#include "core/DateText.h"
#include "core/HotelDate.h"
#include "payments/rules/GuestPayments.h"
#include "payments/rules/StayLedger.h"
#include "store/Action.h"
#include "store/Ledger.h"

// Ann Lee in double room 301 since 12 July 2009 with an advance of 1000, at 1500 a night: on
// the 15th (the test clock) her bill is 4500. Her stay is open in the books, at the same rate.
inline const QString Ann = QStringLiteral("GUID7-104-2009");

inline qint64 addAnnWithStay(const TestWorld& world)
{
    world.exec(QStringLiteral("UPDATE Rate_Table SET SingleRoom = 1000, DoubleRoom = 1500"));
    addGuest(world, Ann, QStringLiteral("Ann Lee"), DateText::storedShortDate(QDate(2009, 7, 12)),
             QStringLiteral("Double Room"), QStringLiteral("301"), QStringLiteral("1000"));
    qint64 stayId = 0;
    // Taken into the books as a stay an older version began: the advance as logged.
    const store::ActionResult opened = store::runAction([&] {
        const std::optional<Ledger::Stay> stay = StayLedger::ensure(
            {Ann, DateText::storedShortDate(QDate(2009, 7, 12)), QStringLiteral("Double Room"),
             QStringLiteral("301"), QStringLiteral("1000")});
        stayId = stay ? stay->stayId : 0;
        return store::ActionResult{};
    });
    if (!opened.done())
        qFatal("stay not opened: %s", qPrintable(opened.message));
    return stayId;
}

// Appends a ledger entry of Ann's stay as the posting of nights and charges leaves one;
// returns its number.
inline qint64 postEntry(qint64 stayId, const QString& kind, const QDate& date,
                        const QString& description, qint64 amount)
{
    qint64 entryId = 0;
    const store::ActionResult posted = store::runAction([&] {
        Ledger::Entry e;
        e.stayId = stayId;
        e.guestId = Ann;
        e.kind = kind;
        e.entryDate = date;
        e.roomType = QStringLiteral("Double Room");
        e.roomNo = QStringLiteral("301");
        e.description = description;
        e.quantity = QStringLiteral("1");
        e.unitPrice = *Money::fromWhole(amount);
        e.amount = *Money::fromWhole(amount);
        if (kind == Ledger::Kind::Night)
            e.nightKey = QStringLiteral("%1/%2").arg(stayId).arg(DateText::storedDate(date));
        entryId = Ledger::append(e);
        return store::ActionResult{};
    });
    if (!posted.done())
        qFatal("entry not posted: %s", qPrintable(posted.message));
    return entryId;
}

inline qint64 postNight(qint64 stayId, const QDate& night)
{
    return postEntry(stayId, Ledger::Kind::Night, night,
                     QStringLiteral("Night %1, Double Room 301").arg(DateText::shortDate(night)),
                     1500);
}

// Takes a payment from Ann by the rules, as the payment screen does.
inline store::ActionResult payBy(const QString& method, const QString& amount,
                                 qint64* receipt = nullptr)
{
    return GuestPayments::recordPayment(
        {Ann, GuestPayments::statementOf(Ann), QStringLiteral("Accomodation"), amount, method},
        receipt);
}
