// payment_writer <program folder> [--on-go] <guest id> <amount>
//
// A second copy of the program taking one payment on the same file, as its payment screen
// does: it reads the guest's statement, then saves the payment against it. Prints "done", or
// "refused <message>" and exits with 1.
//
// With --on-go it writes "ready" once the database is open and pays when a line arrives on
// stdin, so that writers started together pay at the same moment; when another desk's
// payment came between its reading and its saving, it reads the statement again and saves
// once more, as the clerk does who is shown the new figures.

#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "payments/rules/GuestPayments.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool onGo = args.size() == 5 && args[2] == QStringLiteral("--on-go");
    if (onGo)
        args.removeAt(2);
    if (args.size() != 4) {
        std::fputs("usage: payment_writer <program folder> [--on-go] <guest id> <amount>\n",
                   stderr);
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ProgramFolder::setPath(args[1]);
    Clock::set(QDateTime(QDate(2009, 7, 15), QTime(10, 30, 0)));
    Session::CurrentUserName = QStringLiteral("night");
    Database::OpenDatabase();
    if (onGo) {
        std::puts("ready");
        std::fflush(stdout);
        std::string go;
        std::getline(std::cin, go);
    }
    const QString guestId = args[2];
    const auto pay = [&] {
        return GuestPayments::recordPayment(
            {guestId, GuestPayments::statementOf(guestId), QStringLiteral("Bar"), args[3]});
    };
    store::ActionResult result = pay();
    if (onGo && result.refusal == store::Refusal::Changed)
        result = pay();
    Database::CloseDatabase(); // before the engine's own statics go
    if (!result.done()) {
        std::printf("refused %s\n", qPrintable(result.message));
        return 1;
    }
    std::printf("done\n");
    return 0;
}
