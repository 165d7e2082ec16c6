#include "shell/ShellScreens.h"

#include "common/ScreenRegistry.h"

void registerShellScreens()
{
}
