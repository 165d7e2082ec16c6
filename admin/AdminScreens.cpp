#include "admin/AdminScreens.h"

#include "common/ScreenRegistry.h"

void registerAdminScreens()
{
}
