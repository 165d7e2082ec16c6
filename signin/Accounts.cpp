#include "signin/Accounts.h"

#include "core/Clock.h"
#include "core/Session.h"
#include "security/Security.h"
#include "signin/LoginThrottle.h"
#include "store/StoreError.h"
#include "store/UserLog.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <algorithm>

namespace Accounts {

namespace {

using store::ActionResult;
using store::Refusal;

QString incorrectPassword()
{
    return QCoreApplication::translate("Accounts", "Incorrect Password");
}

QString hashingFailed(const QString& whatWasNotDone)
{
    return QCoreApplication::translate(
               "Accounts", "The password could not be stored; %1. Close other programs and try "
                           "again.")
        .arg(whatWasNotDone);
}

// A text compared with what the file holds: the same length and letters, case counting.
bool same(const QVariant& stored, const QString& text)
{
    return stored.toString() == text;
}

// The shown account as the file holds it now, or a refusal when it is gone or changed.
ActionResult checkUnchanged(const Account& shown)
{
    const auto row = store::firstRowNow(
        QStringLiteral("SELECT FullName, UserName, AccessType FROM Password_Table WHERE rowid = ?"),
        {shown.id});
    if (!row)
        return ActionResult::refused(
            Refusal::NotFound,
            QCoreApplication::translate(
                "Accounts", "The account \"%1\" is no longer in the file; the list now shows the "
                            "accounts as they are. Nothing was changed.")
                .arg(shown.userName));
    if (!same(row->at(0), shown.fullName) || !same(row->at(1), shown.userName) ||
        !same(row->at(2), shown.accessType))
        return ActionResult::refused(
            Refusal::Changed,
            QCoreApplication::translate(
                "Accounts", "The account \"%1\" was changed since this screen showed it; it now "
                            "shows the current record. Nothing was changed.")
                .arg(shown.userName));
    return {};
}

// Accounts are changed by a signed-in Administrator only, however the action was reached.
bool byAdministrator()
{
    return Session::isSignedIn() && Session::CurrentAccessType == Session::Administrator;
}

ActionResult administratorsOnly()
{
    return ActionResult::refused(
        Refusal::NotAllowed,
        QCoreApplication::translate("Accounts", "Only an Administrator can change the accounts."));
}

// Administrators in the file now besides the account `exceptId`.
qint64 otherAdministrators(qint64 exceptId)
{
    return store::numberNow(QStringLiteral("SELECT COUNT(*) FROM Password_Table "
                                           "WHERE AccessType = ? AND rowid <> ?"),
                            {Session::Administrator, exceptId});
}

ActionResult lastAdministratorRefusal(const Account& shown, const QString& what)
{
    return ActionResult::refused(
        Refusal::NotAllowed,
        QCoreApplication::translate(
            "Accounts", "\"%1\" is the only Administrator account; it cannot be %2. Add another "
                        "Administrator first, so that someone can still manage the accounts.")
            .arg(shown.userName, what),
        Field::AccessType);
}

ActionResult takenRefusal(const QString& userName)
{
    return ActionResult::refused(
        Refusal::Taken,
        QCoreApplication::translate(
            "Accounts", "The user ID \"%1\" is already taken by another account. Choose another "
                        "user ID; nothing was stored.")
            .arg(userName),
        Field::UserName);
}

bool taken(const QString& userName, qint64 exceptId)
{
    return store::numberNow(QStringLiteral("SELECT COUNT(*) FROM Password_Table "
                                           "WHERE UserName = ? AND rowid <> ?"),
                            {userName, exceptId}) > 0;
}

// The stored form checked when no account carries the chosen name, so that a wrong name costs
// the same time as a wrong password.
const QString& standInHash()
{
    static const QString hash = Security::EncodePassword(QStringLiteral("no account has this"));
    return hash;
}

} // namespace

QList<Account> all()
{
    QList<Account> accounts;
    QSqlQuery rows = store::readNow(QStringLiteral(
        "SELECT rowid, FullName, UserName, AccessType FROM Password_Table ORDER BY rowid"));
    while (rows.next())
        accounts.append({rows.value(0).toLongLong(), rows.value(1).toString(),
                         rows.value(2).toString(), rows.value(3).toString()});
    return accounts;
}

QStringList loginNames()
{
    QStringList names;
    for (const Account& account : all())
        names.append(account.userName);
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

const Account* lastWithFullName(const QList<Account>& accounts, const QString& fullName)
{
    const auto found = std::find_if(accounts.crbegin(), accounts.crend(),
                                    [&](const Account& a) { return a.fullName == fullName; });
    return found == accounts.crend() ? nullptr : &*found;
}

ActionResult logIn(const QString& userName, const QString& typedPassword, int& granted)
{
    granted = 0;
    Session::CurrentUserName = userName;
    const QString& standIn = standInHash();
    // The rows of the name as the file holds them now, checked before the write lock is taken
    // (each check costs a deliberate tenth of a second or more).
    struct Row {
        qint64 id;
        QString pass;
        QString accessType;
    };
    const auto rowsOfTheName = [&] {
        QList<Row> rows;
        QSqlQuery found =
            store::readNow(QStringLiteral("SELECT rowid, Pass, AccessType FROM Password_Table "
                                          "WHERE UserName = ? ORDER BY rowid"),
                           {userName});
        while (found.next())
            rows.append({found.value(0).toLongLong(), found.value(1).toString(),
                         found.value(2).toString()});
        return rows;
    };
    QList<Row> rows;
    try {
        if (const qint64 wait = LoginThrottle::secondsToWait(userName, Clock::now()); wait > 0)
            return ActionResult::refused(
                Refusal::NotAllowed,
                QCoreApplication::translate(
                    "Accounts", "Too many wrong passwords for \"%1\" in a row. Wait %2 seconds "
                                "before the next try.")
                    .arg(userName)
                    .arg(wait));
        rows = rowsOfTheName();
    } catch (const store::StoreError& error) {
        return ActionResult::storeFailed(error.reason());
    }

    bool accepted = !rows.isEmpty();
    if (rows.isEmpty())
        Security::VerifyPassword(typedPassword, standIn);
    for (const Row& row : std::as_const(rows)) {
        if (!Security::VerifyPassword(typedPassword, row.pass)) {
            accepted = false;
            break;
        }
        ++granted;
    }
    if (!accepted) {
        // Kept for the throttle; if the log cannot take the row the refusal stands all the same.
        store::runAction([&] {
            LoginThrottle::recordFailure(userName);
            return ActionResult{};
        });
        return ActionResult::refused(Refusal::NotAllowed, incorrectPassword());
    }
    const QString accessType = rows.last().accessType;
    if (!Session::isKnownAccessType(accessType)) {
        granted = 0;
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate(
                "Accounts", "This account has no valid access type (Administrator, Front Office "
                            "or Personnel), so it cannot sign in. An Administrator can set its "
                            "access type under Administrator > View Users > Edit."));
    }
    ActionResult result = store::runAction([&] {
        // The accounts checked above must still be the accounts of the name.
        const QList<Row> now = rowsOfTheName();
        const bool unchanged = std::equal(
            now.cbegin(), now.cend(), rows.cbegin(), rows.cend(), [](const Row& a, const Row& b) {
                return a.id == b.id && a.pass == b.pass && a.accessType == b.accessType;
            });
        if (!unchanged)
            return ActionResult::refused(
                Refusal::Changed,
                QCoreApplication::translate(
                    "Accounts", "The account \"%1\" was changed while it was signing in. Try "
                                "again.")
                    .arg(userName));
        UserLog::appendFor(userName, QStringLiteral("Log In"));
        return ActionResult{};
    });
    if (result.done())
        Session::CurrentAccessType = accessType;
    return result;
}

ActionResult addUser(const QString& fullName, const QString& userName, const QString& password,
                     const QString& retypedPassword, const QString& accessType)
{
    const QString missing = fullName.isEmpty()   ? Field::FullName
                            : userName.isEmpty() ? Field::UserName
                            : password.isEmpty() ? Field::Password
                                                 : QString();
    if (!missing.isEmpty())
        return ActionResult::refused(
            Refusal::MissingInput,
            QCoreApplication::translate("Accounts", "Please enter the required records"), missing);
    if (password != retypedPassword)
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate("Accounts", "Password Does not Match"),
            Field::RetypedPassword);
    if (!Session::isKnownAccessType(accessType))
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate(
                "Accounts", "Choose the access type: Administrator, Front Office or Personnel."),
            Field::AccessType);
    const QString stored = Security::EncodePassword(password);
    if (stored.isEmpty())
        return ActionResult::refused(
            Refusal::NotAllowed,
            hashingFailed(QCoreApplication::translate("Accounts", "the user was not added")),
            Field::Password);
    return store::runAction([&] {
        if (taken(userName, 0))
            return takenRefusal(userName);
        store::readNow(QStringLiteral("INSERT INTO Password_Table (FullName, UserName, Pass, "
                                      "AccessType) VALUES (?, ?, ?, ?)"),
                       {fullName, userName, stored, accessType});
        UserLog::append(QStringLiteral("Added New User"));
        return ActionResult{};
    });
}

ActionResult changePassword(const QString& userName, const QString& oldPassword,
                            const QString& newPassword, const QString& confirmPassword)
{
    const QString incomplete =
        QCoreApplication::translate("Accounts", "Enter Complete Information");
    if (oldPassword.isEmpty())
        return ActionResult::refused(Refusal::MissingInput, incomplete, Field::OldPassword);
    if (newPassword.isEmpty())
        return ActionResult::refused(Refusal::MissingInput, incomplete, Field::NewPassword);
    if (confirmPassword.isEmpty())
        return ActionResult::refused(Refusal::MissingInput, incomplete, Field::ConfirmPassword);
    // Hashed before the write lock is taken; used only when every check below passes.
    const QString stored =
        newPassword == confirmPassword ? Security::EncodePassword(confirmPassword) : QString();
    return store::runAction([&] {
        const auto first = store::firstRowNow(
            QStringLiteral("SELECT Pass FROM Password_Table WHERE UserName = ? ORDER BY rowid "
                           "LIMIT 1"),
            {userName});
        if (!first)
            return ActionResult::refused(
                Refusal::NotFound,
                QCoreApplication::translate(
                    "Accounts", "No user account carries the name \"%1\"; the password was not "
                                "changed.")
                    .arg(userName));
        if (!Security::VerifyPassword(oldPassword, first->at(0).toString()))
            return ActionResult::refused(
                Refusal::NotAllowed,
                QCoreApplication::translate("Accounts", "Old Password Doesn't Match"),
                Field::OldPassword);
        if (newPassword != confirmPassword)
            return ActionResult::refused(
                Refusal::InvalidInput,
                QCoreApplication::translate("Accounts", "New Password Doesn't Match"),
                Field::NewPassword);
        if (stored.isEmpty())
            return ActionResult::refused(
                Refusal::NotAllowed,
                hashingFailed(QCoreApplication::translate("Accounts", "it was not changed")),
                Field::NewPassword);
        store::readNow(QStringLiteral("UPDATE Password_Table SET Pass = ? WHERE UserName = ?"),
                       {stored, userName});
        UserLog::appendFor(userName, QStringLiteral("User Changed Password"));
        return ActionResult{};
    });
}

ActionResult editAccount(const Account& shown, const QString& fullName, const QString& userName,
                         const QString& accessType)
{
    if (!byAdministrator())
        return administratorsOnly();
    if (fullName.isEmpty() || userName.isEmpty())
        return ActionResult::refused(
            Refusal::MissingInput,
            QCoreApplication::translate("Accounts", "Please enter the required records"),
            fullName.isEmpty() ? Field::FullName : Field::UserName);
    if (!Session::isKnownAccessType(accessType))
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate(
                "Accounts", "Choose the access type: Administrator, Front Office or Personnel."),
            Field::AccessType);
    const ActionResult result = store::runAction([&] {
        if (ActionResult changed = checkUnchanged(shown); !changed.done())
            return changed;
        if (userName != shown.userName && taken(userName, shown.id))
            return takenRefusal(userName);
        if (shown.accessType == Session::Administrator && accessType != Session::Administrator &&
            otherAdministrators(shown.id) == 0)
            return lastAdministratorRefusal(
                shown, QCoreApplication::translate("Accounts", "given another access type"));
        store::readNow(QStringLiteral("UPDATE Password_Table SET FullName = ?, UserName = ?, "
                                      "AccessType = ? WHERE rowid = ?"),
                       {fullName, userName, accessType, shown.id});
        UserLog::append(
            userName == shown.userName
                ? QStringLiteral("Edited User ") + userName
                : QStringLiteral("Edited User %1 (now %2)").arg(shown.userName, userName));
        return ActionResult{};
    });
    // Who is signed in keeps their session under the new user ID.
    if (result.done() && shown.userName == Session::CurrentUserName)
        Session::CurrentUserName = userName;
    return result;
}

ActionResult resetPassword(const Account& shown, const QString& password,
                           const QString& retypedPassword)
{
    if (!byAdministrator())
        return administratorsOnly();
    if (password.isEmpty())
        return ActionResult::refused(
            Refusal::MissingInput,
            QCoreApplication::translate("Accounts", "Please enter the required records"),
            Field::Password);
    if (password != retypedPassword)
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate("Accounts", "Password Does not Match"),
            Field::RetypedPassword);
    const QString stored = Security::EncodePassword(password);
    if (stored.isEmpty())
        return ActionResult::refused(
            Refusal::NotAllowed,
            hashingFailed(QCoreApplication::translate("Accounts", "it was not reset")),
            Field::Password);
    return store::runAction([&] {
        if (ActionResult changed = checkUnchanged(shown); !changed.done())
            return changed;
        store::readNow(QStringLiteral("UPDATE Password_Table SET Pass = ? WHERE rowid = ?"),
                       {stored, shown.id});
        UserLog::append(LoginThrottle::resetActivity(shown.userName));
        return ActionResult{};
    });
}

ActionResult removeAccount(const Account& shown)
{
    if (!byAdministrator())
        return administratorsOnly();
    return store::runAction([&] {
        if (ActionResult changed = checkUnchanged(shown); !changed.done())
            return changed;
        if (shown.userName == Session::CurrentUserName)
            return ActionResult::refused(
                Refusal::NotAllowed,
                QCoreApplication::translate(
                    "Accounts", "You are signed in as \"%1\"; the account in use cannot be "
                                "removed.")
                    .arg(shown.userName));
        if (shown.accessType == Session::Administrator && otherAdministrators(shown.id) == 0)
            return lastAdministratorRefusal(shown,
                                            QCoreApplication::translate("Accounts", "removed"));
        store::readNow(QStringLiteral("DELETE FROM Password_Table WHERE rowid = ?"), {shown.id});
        UserLog::append(QStringLiteral("Removed User ") + shown.userName);
        return ActionResult{};
    });
}

} // namespace Accounts
