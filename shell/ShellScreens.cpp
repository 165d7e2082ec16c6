/*
 * Registers the About box with ScreenRegistry under the name that menus and Navigator use.
 */
#include "shell/ShellScreens.h"

#include "common/ScreenRegistry.h"
#include "shell/frmAbout.h"

void registerShellScreens()
{
    ScreenRegistry::add(QStringLiteral("frmAbout"), [](QWidget* p) { return new frmAbout(p); });
}
