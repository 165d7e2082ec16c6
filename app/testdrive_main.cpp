#include "app/Program.h"
#include "app/TestDriver.h"
#include "common/Application.h"
#include "reports/PrintHook.h"

#include <QDir>

// The program as the end-to-end tests, the benchmark and the screenshot script run it: the
// same screens, with the command socket of TestDriver and the switches of test runs. It is
// built beside the installed program and never installed.
int main(int argc, char* argv[])
{
    Application app(argc, argv);
    TestDriver::startIfRequested(&app);
    // The report screens print straight into PDF files in this folder, named after the report.
    if (const QString folder = qEnvironmentVariable("TESMAR_TEST_PRINT_DIR"); !folder.isEmpty())
        PrintHook::setHandler([folder](const QString& documentName) {
            return QDir(folder).filePath(documentName + QStringLiteral(".pdf"));
        });
    return Program::run(app, {qEnvironmentVariableIsSet("TESMAR_SKIP_SPLASH")});
}
