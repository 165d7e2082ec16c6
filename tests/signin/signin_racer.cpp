// signin_racer <program folder> <user name> <password>
//
// Signs the name in with the password once a line arrives on stdin, so that racers started
// together press OK at the same moment. Writes "ready" when the database is open, then
// "signed in" or "refused <message>".

#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "signin/Accounts.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    Clock::set(QDateTime(QDate(2009, 7, 15), QTime(10, 0, 0)));
    Database::OpenDatabase();
    std::puts("ready");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    int granted = 0;
    const store::ActionResult result =
        Accounts::logIn(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), granted);
    std::printf("%s\n", result.done() ? "signed in"
                                      : qPrintable(QStringLiteral("refused ") + result.message));
    std::fflush(stdout);
    Database::CloseDatabase();
    return 0;
}
