/*
 * Keeps the sign-in state in two global strings; isSignedIn() judges by the access type alone, so
 * a user name without one counts as signed out.
 */
#include "core/Session.h"

namespace Session {

QString CurrentUserName;
QString CurrentAccessType;

const QStringList& accessTypes()
{
    static const QStringList types{Administrator, FrontOffice, Personnel};
    return types;
}

bool isKnownAccessType(const QString& accessType)
{
    return accessTypes().contains(accessType);
}

bool isSignedIn()
{
    return isKnownAccessType(CurrentAccessType);
}

void signOut()
{
    CurrentUserName.clear();
    CurrentAccessType.clear();
}

} // namespace Session
