#include "admin/AdminScreens.h"
#include "app/TestDriver.h"
#include "common/Application.h"
#include "frontdesk/FrontdeskScreens.h"
#include "payments/PaymentsScreens.h"
#include "shell/ShellScreens.h"
#include "signin/SigninScreens.h"
#include "staff/StaffScreens.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QCommandLineParser>
#include <QIcon>

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Quorvel Tesmar: hotel front desk and back office"));
    options.addHelpOption();
    options.addVersionOption();
    options.process(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tesmar.png")));

    TestDriver::startIfRequested(&app);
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
