// checkout_racer <program folder> <guest id>
//
// Checks the guest out once a line arrives on stdin, so that racers started together commit
// at the same moment. Writes "ready" when the stay is read, then "done <invoice number>" or
// "refused <message>".

#include "../support/OnGuestAccount.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "frontdesk/rules/GuestActions.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    Clock::set(QDateTime(QDate(2009, 7, 15), QTime(11, 0, 0)));
    Session::CurrentUserName = QStringLiteral("racer");
    Database::OpenDatabase();
    const QString guestId = QString::fromLocal8Bit(argv[2]);
    const auto stay = Guests::stayNow(guestId);
    if (!stay)
        return 3;
    std::puts("ready");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    qint64 invoice = 0;
    const store::ActionResult result =
        GuestActions::checkOut({*stay, DateText::storedShortDate(Clock::today()),
                                DateText::time(Clock::now().time()), onGuestAccount(*stay)},
                               &invoice);
    std::printf("%s\n", result.done() ? qPrintable(QStringLiteral("done %1").arg(invoice))
                                      : qPrintable(QStringLiteral("refused ") + result.message));
    std::fflush(stdout);
    Database::CloseDatabase();
    return 0;
}
