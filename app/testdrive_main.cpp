#include "app/Program.h"
#include "app/TestDriver.h"
#include "common/Application.h"

// The program as the end-to-end tests, the benchmark and the screenshot script run it: the
// same screens, with the command socket of TestDriver and the switches of test runs. It is
// built beside the installed program and never installed.
int main(int argc, char* argv[])
{
    Application app(argc, argv);
    TestDriver::startIfRequested(&app);
    return Program::run(app, {qEnvironmentVariableIsSet("TESMAR_SKIP_SPLASH")});
}
