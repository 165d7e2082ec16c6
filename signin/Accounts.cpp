/*
 * Signs users in and maintains the rows of Password_Table, handing back an ActionResult instead of
 * showing anything. The writing functions first settle what needs no file, such as empty boxes,
 * rights or hashing, then enter store::runAction, where they read the rows they depend on, refuse
 * or write, and add a user-log row. Signing in uses one action before the slow password check and
 * another after it, linked by a LoginThrottle try. Edits, resets and removals start from an
 * Account read earlier and go on only while its row still matches. Session holds the name and
 * access type that logIn sets and the administrator actions test.
 */
#include "signin/Accounts.h"

#include "core/Clock.h"
#include "core/Session.h"
#include "security/Security.h"
#include "signin/LoginThrottle.h"
#include "signin/UserIds.h"
#include "store/SessionRights.h"
#include "store/StoreError.h"
#include "store/UserLog.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace Accounts {

namespace {

using store::ActionResult;
using store::Refusal;

// One text serves both a wrong password and a name no account carries, so this answer does not
// tell the two apart.
QString incorrectPassword()
{
    return QCoreApplication::translate("Accounts", "Incorrect Password");
}

// The argument is an already translated clause that completes the sentence, such as "the user was
// not added".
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
    // A NULL column reads as empty text here and in all(), so it does not count as a change.
    return stored.toString() == text;
}

// The shown account as the file holds it now, or a refusal when it is gone or changed.
ActionResult checkUnchanged(const Account& shown)
{
    // The row is found by rowid because the names themselves may have been edited. Only the three
    // shown columns are compared; a password replaced in the meantime does not count as a change.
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
    // A default ActionResult counts as done, which is what the callers test before they go on to
    // write.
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
    // Callers run this in the same action as their write, so the count describes the accounts that
    // the write will change. If rowids 1 and 4 are the Administrators, leaving out 1 gives 1; if 1
    // is the only one, it gives 0.
    return store::numberNow(QStringLiteral("SELECT COUNT(*) FROM Password_Table "
                                           "WHERE AccessType = ? AND rowid <> ?"),
                            {Session::Administrator, exceptId});
}

ActionResult lastAdministratorRefusal(const Account& shown, const QString& what)
{
    // The second argument completes "it cannot be ...", so callers pass a translated participle
    // such as "removed".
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

// Inside the action: none when `userName` can be a new ID beside the accounts in the file now
// (but the account `exceptId`); otherwise the refusal. The same ID is taken; one that differs
// only in letter case, accents or the form of its letters would look the same on the login
// list.
std::optional<ActionResult> refusalUnlessFree(const QString& userName, qint64 exceptId)
{
    // The other IDs are collected in memory because the look-alike test is done by UserIds on a
    // list, not by the query.
    QStringList others;
    QSqlQuery rows = store::readNow(
        QStringLiteral("SELECT UserName FROM Password_Table WHERE rowid <> ? ORDER BY rowid"),
        {exceptId});
    while (rows.next())
        others.append(rows.value(0).toString());
    // The exact match is tested first, because the message further down speaks of a difference in
    // case or accents that would not exist here.
    if (others.contains(userName))
        return takenRefusal(userName);
    // An empty result means that nothing looks alike. Otherwise it is the ID of the other account,
    // which the message shows beside the wanted one.
    if (const QString lookAlike = UserIds::lookAlikeIn(userName, others); !lookAlike.isEmpty())
        return ActionResult::refused(
            Refusal::Taken,
            QCoreApplication::translate(
                "Accounts", "The user ID \"%1\" differs from the user ID \"%2\" of another "
                            "account only in letter case or accents, and would look the same on "
                            "the login list. Choose another user ID; nothing was stored.")
                .arg(userName, lookAlike),
            Field::UserName);
    return std::nullopt;
}

// A new user ID that cannot be one by its own look, or none.
std::optional<ActionResult> refusalOfTheLook(const QString& userName)
{
    // The problem text goes to the user as it is; an empty one means the ID is acceptable.
    if (const QString problem = UserIds::problemWith(userName); !problem.isEmpty())
        return ActionResult::refused(Refusal::InvalidInput, problem, Field::UserName);
    return std::nullopt;
}

// The stored form checked when no account carries the chosen name, so that a wrong name costs
// the same time as a wrong password.
const QString& standInHash()
{
    // Hashed once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const QString hash = Security::EncodePassword(QStringLiteral("no account has this"));
    return hash;
}

} // namespace

QList<Account> all()
{
    QList<Account> accounts;
    QSqlQuery rows = store::readNow(QStringLiteral(
        "SELECT rowid, FullName, UserName, AccessType FROM Password_Table ORDER BY rowid"));
    // Values are taken by position: the column order of the SELECT has to stay the field order of
    // Account.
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
    // The stable sort keeps names that differ only in case in table order: "bob", "Anna", "BOB"
    // becomes "Anna", "bob", "BOB".
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

const Account* lastWithFullName(const QList<Account>& accounts, const QString& fullName)
{
    // Searching from the back makes the highest position win when several accounts share a full
    // name.
    const auto found = std::find_if(accounts.crbegin(), accounts.crend(),
                                    [&](const Account& a) { return a.fullName == fullName; });
    // The pointer leads into the caller's list, so it is good only while that list lives and is
    // not modified.
    return found == accounts.crend() ? nullptr : &*found;
}

// Works in three stages: an action that opens a try and reads the rows, the password checks
// outside any action, and an action that confirms the rows and records the sign-in. Each way out
// after the try is opened has to end it with the fitting outcome, or it goes on counting as a
// failure.
ActionResult logIn(const QString& userName, const QString& typedPassword, int& granted)
{
    // Cleared first, so that a refusal before any password check reports no accepted rows.
    granted = 0;
    Session::CurrentUserName = userName;
    // This object lives until logIn returns and so spans all the store calls below.
    const SessionRights::SigningIn signingIn;
    // Fetched before the name is looked up, so the one-time cost of building it falls on known and
    // unknown names alike.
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
    // The try is opened, or the wait told, in one transaction with the count it rests on:
    // copies of the program signing the name in together take turns at the delay.
    LoginThrottle::Try attempt;
    const ActionResult begun = store::runAction([&] {
        attempt = LoginThrottle::begin(userName, Clock::now());
        // With a wait to serve, begin() has opened no try, so this refusal leaves nothing to
        // finish.
        if (attempt.wait > 0)
            return ActionResult::refused(
                Refusal::NotAllowed,
                QCoreApplication::translate(
                    "Accounts", "Too many wrong passwords for \"%1\" in a row. Wait %2 seconds "
                                "before the next try.")
                    .arg(userName)
                    .arg(attempt.wait));
        // This snapshot is what the passwords are checked against; the last action compares it
        // with the file again.
        rows = rowsOfTheName();
        return ActionResult{};
    });
    // Covers the wait as well as an action that could not be carried out; the password has not
    // been looked at in either case.
    if (!begun.done())
        return begun;
    // Ends the try; if the file cannot take it the outcome below stands all the same (a try
    // left open counts as one failure).
    const auto finish = [&](LoginThrottle::Outcome outcome) {
        // LoginThrottle::finish has to run inside an action, and the callers of this lambda are
        // outside one, so it opens its own.
        store::runAction([&] {
            LoginThrottle::finish(attempt, outcome);
            return ActionResult{};
        });
    };

    bool accepted = !rows.isEmpty();
    // The result is dropped because the sign-in has already failed; the call is made only for the
    // time it takes.
    if (rows.isEmpty())
        Security::VerifyPassword(typedPassword, standIn);
    for (const Row& row : std::as_const(rows)) {
        // Every row of the name has to accept the password, and the first that does not ends the
        // walk. With three rows of which the third refuses, `granted` ends at 2 and the sign-in
        // still fails.
        if (!Security::VerifyPassword(typedPassword, row.pass)) {
            accepted = false;
            break;
        }
        ++granted;
    }
    if (!accepted) {
        // Logs the failure that later waits are worked out from, and closes the try in the same
        // action.
        finish(LoginThrottle::Outcome::Failed);
        return ActionResult::refused(Refusal::NotAllowed, incorrectPassword());
    }
    // The row with the highest rowid decides the rights. The list cannot be empty here, since an
    // empty one was refused above.
    const QString accessType = rows.last().accessType;
    // The password was right, so the try is abandoned rather than failed and adds nothing to the
    // count of wrong passwords. The accepted rows are taken back to 0 because nobody gets in.
    if (!Session::isKnownAccessType(accessType)) {
        granted = 0;
        finish(LoginThrottle::Outcome::Abandoned);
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
        // Given both ends of both lists, std::equal also returns false when the lengths differ, so
        // a row added or removed during the check is noticed as well as an edited one.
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
        // The try is closed and the success logged in one action. The logged "Log In" row is also
        // what secondsToWait starts counting afresh from.
        LoginThrottle::finish(attempt, LoginThrottle::Outcome::Succeeded);
        UserLog::appendFor(userName, QStringLiteral("Log In"));
        return ActionResult{};
    });
    // The access type is set only once the sign-in is on file. Otherwise the try is closed without
    // counting as a wrong password, since the password had been accepted.
    if (result.done())
        Session::CurrentAccessType = accessType;
    else
        finish(LoginThrottle::Outcome::Abandoned);
    return result;
}

ActionResult addUser(const QString& fullName, const QString& userName, const QString& password,
                     const QString& retypedPassword, const QString& accessType)
{
    // Picks the first empty box in screen order: with both the user name and the password empty,
    // the refusal points at the user name.
    const QString missing = fullName.isEmpty()   ? Field::FullName
                            : userName.isEmpty() ? Field::UserName
                            : password.isEmpty() ? Field::Password
                                                 : QString();
    if (!missing.isEmpty())
        return ActionResult::refused(
            Refusal::MissingInput,
            QCoreApplication::translate("Accounts", "Please enter the required records"), missing);
    // Compared as typed, before hashing, because only the hash is kept from here on.
    if (password != retypedPassword)
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate("Accounts", "Password Does not Match"),
            Field::RetypedPassword);
    if (auto badLook = refusalOfTheLook(userName))
        return *badLook;
    if (!Session::isKnownAccessType(accessType))
        return ActionResult::refused(
            Refusal::InvalidInput,
            QCoreApplication::translate(
                "Accounts", "Choose the access type: Administrator, Front Office or Personnel."),
            Field::AccessType);
    // Hashing is slow, so it is done before the action starts and does not prolong the write lock.
    // An empty result means that it failed, and it must never be stored as a password.
    const QString stored = Security::EncodePassword(password);
    if (stored.isEmpty())
        return ActionResult::refused(
            Refusal::NotAllowed,
            hashingFailed(QCoreApplication::translate("Accounts", "the user was not added")),
            Field::Password);
    return store::runAction([&] {
        // The new account has no row yet, so 0 is passed as the rowid to leave out. The check
        // shares the action with the INSERT, so it judges the same accounts that the new row
        // joins.
        if (auto taken = refusalUnlessFree(userName, 0))
            return *taken;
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
    // The three empty-box refusals share this text and differ only in the field they point at.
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
        // Several rows may carry the name; the one with the lowest rowid is the one the old
        // password is checked against.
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
        // The old password is judged before the new one is compared with its confirmation, so a
        // user with both wrong hears about the old one first.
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
        // Has to come after the mismatch test: `stored` is also left empty when the two new
        // passwords differ, and only past that test does empty mean that hashing failed.
        if (stored.isEmpty())
            return ActionResult::refused(
                Refusal::NotAllowed,
                hashingFailed(QCoreApplication::translate("Accounts", "it was not changed")),
                Field::NewPassword);
        // Updates by name, not by rowid, so all rows of the name get the same hash. logIn needs
        // this, as it demands that each of them accepts the password.
        store::readNow(QStringLiteral("UPDATE Password_Table SET Pass = ? WHERE UserName = ?"),
                       {stored, userName});
        // The user is named explicitly, because this function does not consult Session.
        UserLog::appendFor(userName, QStringLiteral("User Changed Password"));
        return ActionResult{};
    });
}

ActionResult editAccount(const Account& shown, const QString& fullName, const QString& userName,
                         const QString& accessType)
{
    // Tested here and not left to the screens, so the rule holds for each caller.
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
    // Only a changed ID is judged by its look, so an account with an older, odd ID can still have
    // its full name or access type edited.
    if (userName != shown.userName) {
        if (auto badLook = refusalOfTheLook(userName))
            return *badLook;
    }
    const ActionResult result = store::runAction([&] {
        // Comes first in the action because the checks below rely on `shown` being what the file
        // holds.
        if (ActionResult changed = checkUnchanged(shown); !changed.done())
            return changed;
        // An ID kept as it is goes on working, whatever it looks like.
        if (userName != shown.userName) {
            // The account's own row is left out, so changing just the case of its ID, "anna" to
            // "Anna", does not clash with itself.
            if (auto taken = refusalUnlessFree(userName, shown.id))
                return *taken;
        }
        // Counts only when an Administrator is about to lose that type. If rowid 1 is the sole
        // Administrator and is set to Personnel, no others are found and the edit is refused.
        if (shown.accessType == Session::Administrator && accessType != Session::Administrator &&
            otherAdministrators(shown.id) == 0)
            return lastAdministratorRefusal(
                shown, QCoreApplication::translate("Accounts", "given another access type"));
        // Written by rowid, so other accounts that carry the same user name stay as they are.
        store::readNow(QStringLiteral("UPDATE Password_Table SET FullName = ?, UserName = ?, "
                                      "AccessType = ? WHERE rowid = ?"),
                       {fullName, userName, accessType, shown.id});
        // A renamed account is logged under both IDs, so that its older log rows can still be
        // traced to it.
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
    // Hashed outside the action, as in addUser, and an empty result again stops the reset.
    const QString stored = Security::EncodePassword(password);
    if (stored.isEmpty())
        return ActionResult::refused(
            Refusal::NotAllowed,
            hashingFailed(QCoreApplication::translate("Accounts", "it was not reset")),
            Field::Password);
    return store::runAction([&] {
        // The account may have been edited or removed while the password was being typed and
        // hashed.
        if (ActionResult changed = checkUnchanged(shown); !changed.done())
            return changed;
        // Only this row gets the new password, unlike changePassword, which covers the whole name.
        store::readNow(QStringLiteral("UPDATE Password_Table SET Pass = ? WHERE rowid = ?"),
                       {stored, shown.id});
        // Open tries count as failures, so they are dropped along with the logged ones that the
        // next row cancels.
        LoginThrottle::forgetTries(shown.userName);
        // The activity text has to come from resetActivity, because secondsToWait looks for
        // exactly that text to start its count again.
        UserLog::append(LoginThrottle::resetActivity(shown.userName));
        return ActionResult{};
    });
}

ActionResult removeAccount(const Account& shown)
{
    if (!byAdministrator())
        return administratorsOnly();
    return store::runAction([&] {
        // Done before the tests below, since they judge the name and access type held in `shown`.
        if (ActionResult changed = checkUnchanged(shown); !changed.done())
            return changed;
        // Removing the account in use would leave a session whose user no longer exists.
        if (shown.userName == Session::CurrentUserName)
            return ActionResult::refused(
                Refusal::NotAllowed,
                QCoreApplication::translate(
                    "Accounts", "You are signed in as \"%1\"; the account in use cannot be "
                                "removed.")
                    .arg(shown.userName));
        // Counted in the same action as the DELETE, so the answer still holds when the row goes.
        if (shown.accessType == Session::Administrator && otherAdministrators(shown.id) == 0)
            return lastAdministratorRefusal(shown,
                                            QCoreApplication::translate("Accounts", "removed"));
        store::readNow(QStringLiteral("DELETE FROM Password_Table WHERE rowid = ?"), {shown.id});
        // The ID is taken from `shown`, as the row itself is already deleted.
        UserLog::append(QStringLiteral("Removed User ") + shown.userName);
        return ActionResult{};
    });
}

} // namespace Accounts
