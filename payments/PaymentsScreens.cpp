#include "payments/PaymentsScreens.h"

#include "common/ScreenRegistry.h"

void registerPaymentsScreens()
{
}
