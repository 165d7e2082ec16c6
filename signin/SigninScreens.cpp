#include "signin/SigninScreens.h"

#include "common/ScreenRegistry.h"
#include "signin/Tips.h"
#include "signin/frmAddUser.h"
#include "signin/frmChangePassword.h"
#include "signin/frmTip.h"
#include "signin/frmViewUsers.h"

void registerSigninScreens()
{
    // The main window asks for the tip window as it loads; with tips switched off there is none.
    ScreenRegistry::add(QStringLiteral("frmTip"), [](QWidget* p) -> QWidget* {
        return Tips::showAtStartup() ? new frmTip(p) : nullptr;
    });
    ScreenRegistry::add(QStringLiteral("frmAddUser"), [](QWidget* p) { return new frmAddUser(p); });
    ScreenRegistry::add(QStringLiteral("frmViewUsers"),
                        [](QWidget* p) { return new frmViewUsers(p); });
    ScreenRegistry::add(QStringLiteral("frmChangePassword"),
                        [](QWidget* p) { return new frmChangePassword(p); });
}
