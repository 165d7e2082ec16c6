#include "frontdesk/FrontdeskScreens.h"

#include "common/ScreenRegistry.h"

void registerFrontdeskScreens()
{
}
