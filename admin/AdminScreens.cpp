/*
 * Adds the company and backup screens to the screen registry, each under its name with a factory.
 */
#include "admin/AdminScreens.h"

#include "admin/frmBackup.h"
#include "admin/frmCompany.h"
#include "common/ScreenRegistry.h"

void registerAdminScreens()
{
    ScreenRegistry::add(QStringLiteral("frmCompany"), [](QWidget* p) { return new frmCompany(p); });
    ScreenRegistry::add(QStringLiteral("frmBackup"), [](QWidget* p) { return new frmBackup(p); });
}
