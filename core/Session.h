#pragma once

#include <QString>
#include <QStringList>

// Who is signed in. Set by the login; read by every screen and by the user log.
namespace Session {

inline const QString Administrator = QStringLiteral("Administrator");
inline const QString FrontOffice = QStringLiteral("Front Office");
inline const QString Personnel = QStringLiteral("Personnel");

// The three access types, in the order the add-user screen offers them.
const QStringList& accessTypes();
bool isKnownAccessType(const QString& accessType);

extern QString CurrentUserName;
extern QString CurrentAccessType;

// Someone is signed in: the login set one of the three access types and no log-off or exit
// has cleared it since.
bool isSignedIn();
// Forgets who was signed in (log-off, exit): no screen opens until the next login.
void signOut();

} // namespace Session
