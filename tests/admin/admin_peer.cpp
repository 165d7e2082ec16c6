// admin_peer <program folder> hold
//   Opens the hotel database as a running copy of the program does and keeps its view open;
//   prints "ready". Then reads commands from stdin: "write" appends a user-log row as one
//   action and prints "done" or "failed <why>"; "guests" prints the number of guests in the
//   house as the file holds them now; "quit" ends.
// admin_peer <program folder> backup <folder> <stage> <n>
// admin_peer <program folder> restore <file> <stage> <n>
//   Runs a backup or a restore as an administrator and kills itself (SIGKILL) at the n-th
//   progress report of <stage> (0 CheckingSource, 1 SavingCurrent, 2 Copying, 3 CheckingCopy,
//   4 Finishing). Prints "done" or "refused <why>" if it lives to the end.

#include "admin/BackupRules.h"
#include "admin/RestoreRules.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "store/Action.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/UserLog.h"

#include <QCoreApplication>
#include <QSettings>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int hold()
{
    try {
        Database::OpenDatabase();
    } catch (const store::StoreError& error) {
        say(QStringLiteral("failed %1").arg(error.reason()));
        return 1;
    }
    say(QStringLiteral("ready"));
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "write") {
            const store::ActionResult result = store::runAction([] {
                UserLog::appendFor(QStringLiteral("peer"), QStringLiteral("Peer Write"));
                return store::ActionResult{};
            });
            say(result.done() ? QStringLiteral("done")
                              : QStringLiteral("failed ") + result.message);
        } else if (command == "guests") {
            say(QString::number(
                store::numberNow(QStringLiteral("SELECT count(*) FROM CheckIn_Table"))));
        } else if (command == "quit") {
            break;
        }
    }
    Database::CloseDatabase();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromLocal8Bit(argv[1]) + QStringLiteral("/peer-settings"));
    Clock::set(QDateTime(QDate(2009, 7, 15), QTime(12, 0, 0)));
    Session::CurrentUserName = QStringLiteral("admin");
    Session::CurrentAccessType = Session::Administrator;
    const std::string mode = argv[2];
    if (mode == "hold")
        return hold();
    if (argc != 6)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[3]);
    const auto killAt = static_cast<DatabaseCopy::Stage>(std::stoi(argv[4]));
    const int killOn = std::stoi(argv[5]);
    int reports = 0;
    const DatabaseCopy::Progress progress = [&](DatabaseCopy::Stage stage, qint64, qint64) {
        if (stage == killAt && ++reports == killOn)
            std::raise(SIGKILL);
        return true;
    };
    store::ActionResult result;
    if (mode == "backup")
        result = Backup::make({path, DatabaseCopy::Depth::Quick, progress});
    else
        result = Restore::run({path, DatabaseCopy::Depth::Full, progress});
    say(result.done() ? QStringLiteral("done") : QStringLiteral("refused ") + result.message);
    return 0;
}
