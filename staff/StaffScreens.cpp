#include "staff/StaffScreens.h"

#include "common/ScreenRegistry.h"

void registerStaffScreens()
{
}
