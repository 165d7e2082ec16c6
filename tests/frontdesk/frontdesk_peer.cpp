// frontdesk_peer <program folder> [--on-go] move <guest id> <room type> <room no>
// frontdesk_peer <program folder> [--on-go] checkout <guest id>
//
// With --on-go the peer opens the database, writes "ready" and acts once a line arrives on
// stdin, so that peers started together act at the same moment.
//
// A second copy of the program working on the same database file: runs one front-desk action
// through the rules layer, as a clerk at another desk would, and writes "done" or
// "refused <why>" to stdout. Exits 0 when the action was done.

#include "../support/OnGuestAccount.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "frontdesk/rules/GuestActions.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

store::ActionResult move(const QString& guestId, const QString& roomType, const QString& roomNo)
{
    const auto guest = Guests::recordNow(guestId, Guests::Pick::Last);
    if (!guest)
        return store::ActionResult::refused(store::Refusal::NotFound, QStringLiteral("no guest"));
    return GuestActions::update({*guest, *guest, roomType, roomNo});
}

store::ActionResult checkOut(const QString& guestId)
{
    const auto stay = Guests::stayNow(guestId);
    if (!stay)
        return store::ActionResult::refused(store::Refusal::NotFound, QStringLiteral("no guest"));
    return GuestActions::checkOut(
        {*stay, QStringLiteral("7/15/2009"), QStringLiteral("11:00:00 AM"), onGuestAccount(*stay)});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool onGo = args.size() > 2 && args[2] == QStringLiteral("--on-go");
    if (onGo)
        args.removeAt(2);
    const bool moving = args.size() == 6 && args[2] == QStringLiteral("move");
    const bool leaving = args.size() == 4 && args[2] == QStringLiteral("checkout");
    if (!moving && !leaving) {
        std::fputs("usage: frontdesk_peer <folder> [--on-go] move <id> <type> <room> | "
                   "checkout <id>\n",
                   stderr);
        return 2;
    }
    ProgramFolder::setPath(args[1]);
    Clock::set(QDateTime(QDate(2009, 7, 15), QTime(11, 0, 0)));
    Session::CurrentUserName = QStringLiteral("peer");
    try {
        Database::OpenDatabase();
        if (onGo) {
            std::puts("ready");
            std::fflush(stdout);
            std::string go;
            std::getline(std::cin, go);
        }
        const store::ActionResult result =
            moving ? move(args[3], args[4], args[5]) : checkOut(args[3]);
        std::fputs(result.done() ? "done\n"
                                 : qPrintable(QStringLiteral("refused %1\n").arg(result.message)),
                   stdout);
        std::fflush(stdout);
        // The store goes before the application, whose engine driver it uses.
        Database::CloseDatabase();
        return result.done() ? 0 : 1;
    } catch (const store::StoreError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.reason()));
        return 3;
    }
}
