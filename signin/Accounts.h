#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The sign-in accounts of Password_Table: finding them, signing in, adding an account and
// changing a password. Each action returns what happened; none shows a message.
namespace Accounts {

struct Account {
    QString fullName;
    QString userName;
    QString accessType;
};

// Every account, in table order, as the current rsPassword snapshot holds them.
QList<Account> all();

// The user names for the login list, in alphabetical order (letter case ignored); a name
// held by several accounts is listed once per account.
QStringList loginNames();

// The account shown for a chosen full name: the last one carrying it, or none.
const Account* lastWithFullName(const QList<Account>& accounts, const QString& fullName);

struct LoginResult {
    enum class Outcome {
        SignedIn,          // every row of the name accepted the password; "Log In" is logged
        IncorrectPassword, // a row of the name refused it, or no row carries the name
        UnknownAccessType, // the password fits but the access type is none of the three
        StoreFailed,       // the "Log In" row could not be written; nobody is signed in
    };
    Outcome outcome = Outcome::IncorrectPassword;
    // Rows of the name that accepted the password before the walk ended, in table order.
    int granted = 0;
    QString error; // the engine's text for StoreFailed
};

// Signs `userName` in with the typed password: sets Session::CurrentUserName at once and walks
// the accounts as the file holds them now. Each row of the name that accepts the password sets
// Session::CurrentAccessType to its type (an unknown type is never set), so the later row's
// type applies; when every row of the name accepts it and the last type is known, the
// "Log In" row is appended.
LoginResult logIn(const QString& userName, const QString& typedPassword);

enum class AddUserOutcome {
    Added,
    MissingRecords,    // full name, user ID or password empty
    PasswordsDiffer,   // password and retyped password differ
    NoAccessType,      // the access type is none of the three
    PasswordNotStored, // hashing failed (out of memory)
    StoreFailed,
};

struct AddUserResult {
    AddUserOutcome outcome = AddUserOutcome::Added;
    QString error;
};

// Adds an account with the password stored hashed, and the "Added New User" row, in one
// transaction.
AddUserResult addUser(const QString& fullName, const QString& userName, const QString& password,
                      const QString& retypedPassword, const QString& accessType);

enum class ChangePasswordOutcome {
    Changed,
    MissingOld,
    MissingNew,
    MissingConfirm,
    NoAccount, // no account carries the user name
    OldDoesNotMatch,
    NewDoesNotMatch,
    PasswordNotStored,
    StoreFailed,
};

struct ChangePasswordResult {
    ChangePasswordOutcome outcome = ChangePasswordOutcome::Changed;
    QString error;
};

// Replaces the password of every account named `userName` after checking the old one against
// the first such account as the file holds it now; logs "User Changed Password" for the user.
ChangePasswordResult changePassword(const QString& userName, const QString& oldPassword,
                                    const QString& newPassword, const QString& confirmPassword);

} // namespace Accounts
