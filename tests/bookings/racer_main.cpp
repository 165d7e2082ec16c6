// booking_racer <program folder> <guest name> <arrival yyyy-MM-dd> <departure yyyy-MM-dd>
//
// Books room 101 (Single Room) for the nights given, once a line arrives on stdin, so that
// several racers started together ask at the same moment. Writes "ready" when the database is
// open, then "done" or "refused <message>".

#include "bookings/rules/Bookings.h"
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
    if (argc != 5)
        return 2;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    Session::CurrentUserName = QStringLiteral("racer");
    Database::OpenDatabase();
    std::puts("ready");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    BookingEntry entry;
    entry.guest.name = QString::fromLocal8Bit(argv[2]);
    entry.guest.phone = QStringLiteral("555 0101");
    entry.roomType = QStringLiteral("Single Room");
    entry.roomNo = QStringLiteral("101");
    entry.arrival =
        DateText::shortDate(QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate));
    entry.departure =
        DateText::shortDate(QDate::fromString(QString::fromLatin1(argv[4]), Qt::ISODate));
    const store::ActionResult result = Bookings::book(entry);
    std::printf("%s\n",
                result.done() ? "done" : qPrintable(QStringLiteral("refused ") + result.message));
    std::fflush(stdout);
    Database::CloseDatabase();
    return 0;
}
