#include "store/SessionRights.h"

#include "core/Session.h"
#include "store/Action.h"

#include <QCoreApplication>

namespace SessionRights {

QString accessTypeNow()
{
    const auto row = store::firstRowNow(
        QStringLiteral("SELECT AccessType FROM Password_Table WHERE UserName = ? ORDER BY rowid "
                       "LIMIT 1"),
        {Session::CurrentUserName});
    return row ? row->value(0).toString() : QString();
}

bool isAdministratorNow()
{
    return Session::isSignedIn() && accessTypeNow() == Session::Administrator;
}

QString administratorOnlyText()
{
    return QCoreApplication::translate("SessionRights",
                                       "Only an Administrator may do this. Nothing was stored.");
}

} // namespace SessionRights
