#include "admin/AdminScreens.h"
#include "common/Application.h"
#include "frontdesk/FrontdeskScreens.h"
#include "payments/PaymentsScreens.h"
#include "shell/ShellScreens.h"
#include "signin/SigninScreens.h"
#include "staff/StaffScreens.h"
#include "store/Database.h"
#include "store/StoreError.h"

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    registerSigninScreens();
    registerShellScreens();
    registerFrontdeskScreens();
    registerPaymentsScreens();
    registerStaffScreens();
    registerAdminScreens();
    try {
        Database::OpenDatabase();
    } catch (const store::StoreError& error) {
        Application::endOnStoreFailure(error.message());
    }
    return 0;
}
