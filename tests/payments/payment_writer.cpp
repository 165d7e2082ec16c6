// payment_writer <program folder> <guest id> <amount>
//
// A second copy of the program taking one payment on the same file, as its payment screen
// does: it reads the guest's statement, then saves the payment against it. Prints "done", or
// "refused <message>" and exits with 1.

#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "payments/rules/GuestPayments.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: payment_writer <program folder> <guest id> <amount>\n", stderr);
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    Clock::set(QDateTime(QDate(2009, 7, 15), QTime(10, 30, 0)));
    Session::CurrentUserName = QStringLiteral("night");
    Database::OpenDatabase();
    const QString guestId = QString::fromLocal8Bit(argv[2]);
    const store::ActionResult result = GuestPayments::recordPayment(
        {guestId, GuestPayments::statementOf(guestId), QStringLiteral("Bar"),
         QString::fromLocal8Bit(argv[3])});
    Database::CloseDatabase(); // before the engine's own statics go
    if (!result.done()) {
        std::printf("refused %s\n", qPrintable(result.message));
        return 1;
    }
    std::printf("done\n");
    return 0;
}
