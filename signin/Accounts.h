#pragma once

#include "store/Action.h"

#include <QList>
#include <QString>
#include <QStringList>

// The sign-in accounts of Password_Table: finding them, signing in, adding, editing and
// removing an account, changing and resetting a password. Each writing action runs through
// store::runAction, re-reads the account inside its transaction and returns what happened;
// none shows a message.
namespace Accounts {

struct Account {
    qint64 id = 0; // the row's rowid, with the other fields what the screen last read
    QString fullName;
    QString userName;
    QString accessType;
};

// Every account, in table order, as the file holds them now.
QList<Account> all();

// The user names for the login list, in alphabetical order (letter case ignored); a name
// held by several accounts is listed once per account.
QStringList loginNames();

// The account shown for a chosen full name: the last one carrying it, or none.
const Account* lastWithFullName(const QList<Account>& accounts, const QString& fullName);

// Signs `userName` in with the typed password: sets Session::CurrentUserName at once and walks
// the accounts of the name as the file holds them now. Done when every row of the name accepts
// the password and the last row's access type is one of the three: then the "Log In" row is
// stored and Session::CurrentAccessType set. `granted` tells how many rows accepted it before
// the walk ended (each is shown as "Access Granted"). A wrong password, or a name no account
// carries, takes the same time, is logged as a failed "Log In" and refused "Incorrect
// Password"; after LoginThrottle::FreeTries of them in a row the name waits before its next try.
store::ActionResult logIn(const QString& userName, const QString& typedPassword, int& granted);

// Adds an account with the password stored hashed, and the "Added New User" row. A user ID
// that an account already carries, or one that differs from it only in letter case or accents
// (UserIds), is refused, and so is one with blanks around it or a control character in it.
// Editing an account checks a changed user ID the same way.
store::ActionResult addUser(const QString& fullName, const QString& userName,
                            const QString& password, const QString& retypedPassword,
                            const QString& accessType);

// Replaces the password of every account named `userName` after checking the old one against
// the first such account as the file holds it now; logs "User Changed Password" for the user.
store::ActionResult changePassword(const QString& userName, const QString& oldPassword,
                                   const QString& newPassword, const QString& confirmPassword);

// An administrator's changes to the account `shown` (as the screen read it). Each refuses when
// the account is gone or was changed since (the screen then shows it afresh), and refuses to
// leave the accounts without an Administrator who can sign in.
store::ActionResult editAccount(const Account& shown, const QString& fullName,
                                const QString& userName, const QString& accessType);
store::ActionResult resetPassword(const Account& shown, const QString& password,
                                  const QString& retypedPassword);
store::ActionResult removeAccount(const Account& shown);

// Field names of the refusals (the boxes of the screens that show them).
namespace Field {
inline const QString FullName = QStringLiteral("fullName");
inline const QString UserName = QStringLiteral("userName");
inline const QString Password = QStringLiteral("password");
inline const QString RetypedPassword = QStringLiteral("retypedPassword");
inline const QString AccessType = QStringLiteral("accessType");
inline const QString OldPassword = QStringLiteral("oldPassword");
inline const QString NewPassword = QStringLiteral("newPassword");
inline const QString ConfirmPassword = QStringLiteral("confirmPassword");
} // namespace Field

} // namespace Accounts
