#pragma once

#include "../support/TestWorld.h"
#include "../support/OnGuestAccount.h"

#include "bookings/rules/Bookings.h"
#include "core/DateText.h"
#include "frontdesk/rules/GuestActions.h"
#include "store/Database.h"
#include "payments/rules/StayLedger.h"
#include "store/Ledger.h"

#include <QTest>

// What the booking tests share: the test world's day is 15 July 2009.
namespace BookingsWorld {

inline QDate day(int d, int month = 7, int year = 2009)
{
    return QDate(year, month, d);
}

inline QString text(const QDate& date)
{
    return DateText::shortDate(date);
}

inline BookingEntry entry(const QString& name, const QString& roomType, const QString& roomNo,
                          const QString& arrival, const QString& departure)
{
    BookingEntry e;
    e.guest.name = name;
    e.guest.phone = QStringLiteral("0113 496 0000");
    e.guest.city = QStringLiteral("Leeds");
    e.roomType = roomType;
    e.roomNo = roomNo;
    e.arrival = arrival;
    e.departure = departure;
    e.guests = QStringLiteral("2");
    e.deposit = QStringLiteral("100");
    return e;
}

// Books and fails the test unless the booking was taken; returns its number.
inline qint64 book(const QString& name, const QString& roomType, const QString& roomNo,
                   const QDate& arrival, const QDate& departure)
{
    qint64 id = 0;
    const store::ActionResult result =
        Bookings::book(entry(name, roomType, roomNo, text(arrival), text(departure)), &id);
    if (!result.done())
        qFatal("booking %s not taken: %s", qPrintable(name), qPrintable(result.message));
    return id;
}

// A walk-in in the house since `since`, written as check-in writes it (room taken).
inline void walkIn(const TestWorld& world, const QString& guestId, const QString& name,
                   const QString& roomType, const QString& roomNo, const QDate& since = day(14))
{
    world.exec(QStringLiteral("INSERT INTO CheckIn_Table VALUES (?, ?, ?, 'Addr', 'City', "
                              "'State', 'Country', '9:30:00 AM', 'Co', 'Des', '555', ?, ?, '100')"),
               {text(since), guestId, name, roomType, roomNo});
    world.exec(
        QStringLiteral("DELETE FROM %1_Table WHERE RoomNo = ?").arg(QString(roomType).remove(u' ')),
        {roomNo});
}

// A guest as the check-in screen shows them, every box filled, in the room given.
inline GuestRecord arriving(const QString& name, const QString& roomType, const QString& roomNo)
{
    return {text(day(15)),
            {},
            name,
            QStringLiteral("1 Main St"),
            QStringLiteral("Leeds"),
            QStringLiteral("Yorks"),
            QStringLiteral("UK"),
            QStringLiteral("10:00:00 AM"),
            QStringLiteral("Acme"),
            QStringLiteral("Buyer"),
            QStringLiteral("0113 555"),
            roomType,
            roomNo,
            QStringLiteral("100")};
}

// A guest in the house since `since` with an account and an open stay, as check-in leaves
// one; the advance is what the guest paid on arrival.
inline void stayingGuest(const TestWorld& world, const QString& guestId, const QDate& since,
                         const QString& advance)
{
    const QVariantList account = {text(since), guestId, advance};
    world.exec(QStringLiteral("INSERT INTO CheckIn_Table VALUES (?, ?, 'Vera', '1 Main St', "
                              "'Leeds', 'Yorks', 'UK', '9:00:00 AM', 'Acme', 'Buyer', '555', "
                              "'Single Room', '101', ?)"),
               account);
    world.exec(QStringLiteral("INSERT INTO Payment_Table VALUES (?, 'Vera', ?, 'Accomodation', "
                              "'Single Room', '101', ?, 0, 0, 0, '2009-07-13', '2009-07-13', "
                              "'clerk')"),
               {guestId, text(since), advance});
    world.exec(QStringLiteral("INSERT INTO Payment_log VALUES (?, 'Vera', ?, 'Accomodation', "
                              "'Single Room', '101', ?, 0, 0, 0, '2009-07-13', 'clerk')"),
               {guestId, text(since), advance});
    world.exec(QStringLiteral("DELETE FROM SingleRoom_Table WHERE RoomNo = '101'"));
    Database::OpenDatabase();
    // Taken into the books as a stay an older version began: the advance as logged.
    QVERIFY(store::runAction([&] {
                StayLedger::ensure({guestId, text(since), QStringLiteral("Single Room"),
                                    QStringLiteral("101"), advance});
                return store::ActionResult{};
            }).done());
}

// Checks the guest out as the check-out screen does; fails the test unless it was done.
inline void checkOut(const QString& guestId)
{
    const std::optional<Stay> stay = Guests::stayNow(guestId);
    if (!stay)
        qFatal("%s is not in the house", qPrintable(guestId));
    const store::ActionResult result = GuestActions::checkOut(
        {*stay, text(day(15)), QStringLiteral("9:00:00 AM"), onGuestAccount(*stay)});
    if (!result.done())
        qFatal("%s not checked out: %s", qPrintable(guestId), qPrintable(result.message));
}

inline int logRows(const TestWorld& world, const QString& activity)
{
    return world
        .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity = ?"), {activity})
        .toInt();
}

} // namespace BookingsWorld
