/*
 * Sets a new password on the Administrator accounts that share a user ID, and renames other
 * accounts with that ID. The lookup, updates and log rows run in one store action, whose result
 * decides whether the caller gets notes or an error. The program folder must be set first, and the
 * database is closed on success and refusal alike.
 */
#include "tools/PasswordReset.h"

#include "core/ProgramFolder.h"
#include "core/Session.h"
#include "signin/LoginThrottle.h"
#include "store/Action.h"
#include "store/Database.h"
#include "store/UserLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>

#include <utility>

namespace PasswordReset {

namespace {
// The name under which the tool's rows stand in the user log.
const QString ToolName = QStringLiteral("tesmar-newdb");
} // namespace

Outcome resetAdministrator(const QString& folder, const QString& userName,
                           const QString& passwordHash)
{
    ProgramFolder::setPath(folder);
    if (!QFile::exists(ProgramFolder::databaseFile()))
        return {QCoreApplication::translate("PasswordReset", "There is no hotel database in %1.")
                    .arg(folder),
                {}};
    Outcome outcome;
    const store::ActionResult result = store::runAction([&] {
        QSqlQuery rows =
            store::readNow(QStringLiteral("SELECT rowid, AccessType, FullName FROM Password_Table "
                                          "WHERE UserName = ? ORDER BY rowid"),
                           {userName});
        // The matching rows are sorted into two lists before anything is updated, so the renames
        // below cannot disturb the query being read.
        QList<qint64> administrators;
        QList<std::pair<qint64, QString>> others;
        while (rows.next()) {
            if (rows.value(1).toString() == Session::Administrator)
                administrators << rows.value(0).toLongLong();
            else
                others.append({rows.value(0).toLongLong(),
                               QStringLiteral("%1 account \"%2\"")
                                   .arg(rows.value(1).toString(), rows.value(2).toString())});
        }
        // Refused before the first update; the message reaches the caller as outcome.error.
        if (administrators.isEmpty())
            return store::ActionResult::refused(
                store::Refusal::NotFound,
                QCoreApplication::translate("PasswordReset",
                                            "No Administrator account carries the user ID \"%1\".")
                    .arg(userName));
        for (const qint64 id : std::as_const(administrators))
            store::readNow(QStringLiteral("UPDATE Password_Table SET Pass = ? WHERE rowid = ?"),
                           {passwordHash, id});
        LoginThrottle::forgetTries(userName);
        UserLog::appendFor(ToolName, LoginThrottle::resetActivity(userName));
        // The counter runs on across accounts and skips names in use. With "admin-2" already
        // taken, two other accounts named "admin" become "admin-3" and "admin-4", in rowid order.
        int suffix = 2;
        for (const auto& [id, description] : std::as_const(others)) {
            QString freeName;
            do
                freeName = QStringLiteral("%1-%2").arg(userName).arg(suffix++);
            while (store::numberNow(
                       QStringLiteral("SELECT COUNT(*) FROM Password_Table WHERE UserName = ?"),
                       {freeName}) > 0);
            store::readNow(QStringLiteral("UPDATE Password_Table SET UserName = ? WHERE rowid = ?"),
                           {freeName, id});
            UserLog::appendFor(ToolName,
                               QStringLiteral("Edited User %1 (now %2)").arg(userName, freeName));
            outcome.notes << QCoreApplication::translate(
                                 "PasswordReset",
                                 "The %1 that also carried the user ID \"%2\" now has "
                                 "the user ID \"%3\".")
                                 .arg(description, userName, freeName);
        }
        return store::ActionResult{};
    });
    Database::CloseDatabase();
    if (!result.done()) {
        // The action fills the notes as it goes, so after a failure they would tell of renames
        // that do not stand.
        outcome.notes.clear();
        outcome.error = result.message;
    }
    return outcome;
}

} // namespace PasswordReset
