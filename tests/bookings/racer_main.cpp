// booking_racer <program folder> <guest name> <arrival yyyy-MM-dd> <departure yyyy-MM-dd>
//               [walk-in]
//
// Books room 101 (Single Room) for the nights given, once a line arrives on stdin, so that
// several racers started together ask at the same moment; with "walk-in", checks the guest
// into room 101 from today until the departure instead, as the check-in screen does before
// any question is answered. Writes "ready" when the database is open, then "done", "asked
// <question>" or "refused <message>".

#include "bookings/rules/AskFirst.h"
#include "bookings/rules/Bookings.h"
#include "bookings/rules/StayActions.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 5 && argc != 6)
        return 2;
    const bool walkIn = argc == 6 && std::string(argv[5]) == "walk-in";
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    Session::CurrentUserName = QStringLiteral("racer");
    Database::OpenDatabase();
    std::puts("ready");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    const QString name = QString::fromLocal8Bit(argv[2]);
    const QDate arrival = QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate);
    const QDate departure = QDate::fromString(QString::fromLatin1(argv[4]), Qt::ISODate);
    store::ActionResult result;
    if (walkIn) {
        GuestRecord guest{DateText::shortDate(Clock::today()),
                          {},
                          name,
                          QStringLiteral("1 Main St"),
                          QStringLiteral("Leeds"),
                          QStringLiteral("Yorks"),
                          QStringLiteral("UK"),
                          DateText::time(Clock::timeOfDay()),
                          QStringLiteral("Acme"),
                          QStringLiteral("Buyer"),
                          QStringLiteral("555 0101"),
                          QStringLiteral("Single Room"),
                          QStringLiteral("101"),
                          QStringLiteral("0")};
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, Clock::today());
        result = StayActions::admit(ids, GuestIds::Series::CheckIn, guest, departure, {});
    } else {
        BookingEntry entry;
        entry.guest.name = name;
        entry.guest.phone = QStringLiteral("555 0101");
        entry.roomType = QStringLiteral("Single Room");
        entry.roomNo = QStringLiteral("101");
        entry.arrival = DateText::shortDate(arrival);
        entry.departure = DateText::shortDate(departure);
        result = Bookings::book(entry);
    }
    const QString said = result.done() ? QStringLiteral("done")
                         : AskFirst::isQuestion(result)
                             ? QStringLiteral("asked ") + result.message
                             : QStringLiteral("refused ") + result.message;
    std::printf("%s\n", qPrintable(said));
    std::fflush(stdout);
    Database::CloseDatabase();
    return 0;
}
