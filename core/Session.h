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

} // namespace Session
