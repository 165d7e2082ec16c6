#include "signin/SigninScreens.h"

#include "common/ScreenRegistry.h"

void registerSigninScreens()
{
}
