/*
 * Calls the areas' registration functions one after another in a fixed sequence, guarded by a
 * function-local static.
 */
#include "app/AllScreens.h"

#include "admin/AdminScreens.h"
#include "bookings/BookingsScreens.h"
#include "frontdesk/FrontdeskScreens.h"
#include "payments/PaymentsScreens.h"
#include "reports/ReportsScreens.h"
#include "shell/ShellScreens.h"
#include "signin/SigninScreens.h"
#include "staff/StaffScreens.h"

#include <QtGlobal>

void registerAllScreens()
{
    // If a registration throws, the static stays uninitialised, so the next call runs the whole
    // sequence again.
    static const bool registered = [] {
        registerSigninScreens();
        registerShellScreens();
        registerFrontdeskScreens();
        registerBookingsScreens();
        registerPaymentsScreens();
        registerStaffScreens();
        registerAdminScreens();
        registerReportsScreens();
        return true;
    }();
    Q_UNUSED(registered);
}
