#include "signin/Accounts.h"

#include "core/Session.h"
#include "security/Security.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Transaction.h"
#include "store/UserLog.h"

#include <algorithm>

namespace Accounts {

namespace {

// Password_Table columns.
constexpr int FullName = 0;
constexpr int UserName = 1;
constexpr int Pass = 2;
constexpr int AccessType = 3;

store::Recordset& passwords()
{
    if (!Database::rsPassword)
        Database::OpenDatabase();
    return *Database::rsPassword;
}

// The accounts as the file holds them now, not as the shared snapshot saw them when the
// store was last opened: a password changed or an account added since then counts at once.
std::shared_ptr<store::Recordset> latestPasswords()
{
    if (!Database::cnHotel)
        Database::OpenDatabase();
    auto rows = store::Recordset::openTable(Database::cnHotel, QStringLiteral("Password_Table"));
    rows->requery();
    return rows;
}

} // namespace

QList<Account> all()
{
    QList<Account> accounts;
    store::Recordset& rows = passwords();
    rows.moveFirst();
    while (!rows.eof()) {
        accounts.append({rows.text(FullName), rows.text(UserName), rows.text(AccessType)});
        rows.moveNext();
    }
    return accounts;
}

QStringList loginNames()
{
    QStringList names;
    store::Recordset& rows = passwords();
    rows.moveLast();
    rows.moveFirst();
    while (!rows.eof()) {
        names.append(rows.text(UserName));
        rows.moveNext();
    }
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

LoginResult logIn(const QString& userName, const QString& typedPassword)
{
    using Outcome = LoginResult::Outcome;
    Session::CurrentUserName = userName;
    LoginResult result;
    QString accessType;
    bool matched = false;
    auto rows = latestPasswords();
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        if (rows->text(UserName) != userName)
            continue;
        matched = true;
        if (!Security::VerifyPassword(typedPassword, rows->text(Pass))) {
            result.outcome = Outcome::IncorrectPassword;
            return result;
        }
        accessType = rows->text(AccessType);
        // An unknown type never becomes the signed-in type, even for a moment.
        if (Session::isKnownAccessType(accessType))
            Session::CurrentAccessType = accessType;
        ++result.granted;
    }
    if (!matched) {
        result.outcome = Outcome::IncorrectPassword;
        return result;
    }
    if (!Session::isKnownAccessType(accessType)) {
        result.outcome = Outcome::UnknownAccessType;
        return result;
    }
    const store::WriteResult written =
        store::atomically([&] { UserLog::appendFor(userName, QStringLiteral("Log In")); });
    if (!written) {
        result.outcome = Outcome::StoreFailed;
        result.error = written.error;
        return result;
    }
    result.outcome = Outcome::SignedIn;
    return result;
}

AddUserResult addUser(const QString& fullName, const QString& userName, const QString& password,
                      const QString& retypedPassword, const QString& accessType)
{
    if (password.isEmpty() || userName.isEmpty() || fullName.isEmpty())
        return {AddUserOutcome::MissingRecords, {}};
    if (password != retypedPassword)
        return {AddUserOutcome::PasswordsDiffer, {}};
    if (!Session::isKnownAccessType(accessType))
        return {AddUserOutcome::NoAccessType, {}};
    const QString stored = Security::EncodePassword(password);
    if (stored.isEmpty())
        return {AddUserOutcome::PasswordNotStored, {}};
    const store::WriteResult written = store::atomically([&] {
        store::Recordset& rows = passwords();
        rows.addNew();
        rows.setValue(FullName, fullName);
        rows.setValue(UserName, userName);
        rows.setValue(Pass, stored);
        rows.setValue(AccessType, accessType);
        rows.update();
        UserLog::append(QStringLiteral("Added New User"));
    });
    if (!written)
        return {AddUserOutcome::StoreFailed, written.error};
    return {AddUserOutcome::Added, {}};
}

ChangePasswordResult changePassword(const QString& userName, const QString& oldPassword,
                                    const QString& newPassword, const QString& confirmPassword)
{
    if (oldPassword.isEmpty())
        return {ChangePasswordOutcome::MissingOld, {}};
    if (newPassword.isEmpty())
        return {ChangePasswordOutcome::MissingNew, {}};
    if (confirmPassword.isEmpty())
        return {ChangePasswordOutcome::MissingConfirm, {}};
    auto rows = latestPasswords();
    rows->moveFirst();
    while (!rows->eof() && rows->text(UserName) != userName)
        rows->moveNext();
    if (rows->eof())
        return {ChangePasswordOutcome::NoAccount, {}};
    if (!Security::VerifyPassword(oldPassword, rows->text(Pass)))
        return {ChangePasswordOutcome::OldDoesNotMatch, {}};
    if (newPassword != confirmPassword)
        return {ChangePasswordOutcome::NewDoesNotMatch, {}};
    const QString stored = Security::EncodePassword(confirmPassword);
    if (stored.isEmpty())
        return {ChangePasswordOutcome::PasswordNotStored, {}};
    const store::WriteResult written = store::atomically([&] {
        Database::cnHotel->execute(
            QStringLiteral("UPDATE Password_Table SET Pass = ? WHERE UserName = ?"),
            {stored, userName});
        UserLog::appendFor(userName, QStringLiteral("User Changed Password"));
    });
    if (!written)
        return {ChangePasswordOutcome::StoreFailed, written.error};
    return {ChangePasswordOutcome::Changed, {}};
}

} // namespace Accounts
