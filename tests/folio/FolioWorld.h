#pragma once

#include "../payments/PaymentsWorld.h"
#include "../support/OnGuestAccount.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "core/Session.h"
#include "frontdesk/rules/GuestActions.h"
#include "payments/rules/FolioCharges.h"
#include "payments/rules/GuestPayments.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// A priced drink for bar orders.
inline void addDrink(const TestWorld& world, const QString& name, const QString& category,
                     const QString& price)
{
    world.exec(QStringLiteral("INSERT INTO Drink_price VALUES (?, ?, ?)"), {name, category, price});
}

// Takes a payment as the payment screen does, after showing the guest's statement.
inline store::ActionResult pay(const QString& guestId, const QString& amount,
                               qint64* receipt = nullptr)
{
    return GuestPayments::recordPayment(
        {guestId, GuestPayments::statementOf(guestId), QStringLiteral("Accomodation"), amount},
        receipt);
}

// Posts a bar order at the drink's stored price.
inline store::ActionResult order(const QString& guestId, const QString& drink, const QString& price,
                                 const QString& quantity, qint64* posted = nullptr)
{
    return FolioCharges::postBarOrder({guestId, drink, price, quantity}, posted);
}

// Checks the guest out as the check-out screen does on the clock's day.
inline store::ActionResult checkOut(const QString& guestId, qint64* invoice = nullptr)
{
    const auto stay = Guests::stayNow(guestId);
    if (!stay)
        return store::ActionResult::refused(store::Refusal::NotFound, QStringLiteral("gone"));
    return GuestActions::checkOut({*stay, DateText::storedShortDate(Clock::today()),
                                   DateText::time(Clock::now().time()), onGuestAccount(*stay)},
                                  invoice);
}

// Runs a statement on the file through a connection of its own; the engine's message when the
// file refuses it, empty when it ran.
inline QString statementError(const TestWorld& world, const QString& sql)
{
    QString error;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("direct"));
        db.setDatabaseName(world.databaseFile());
        if (db.open()) {
            QSqlQuery q(db);
            if (!q.exec(sql))
                error = q.lastError().databaseText();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("direct"));
    return error;
}
