#include "app/Program.h"
#include "common/Application.h"

#include <QtGlobal>

// The installed program. It has no test driver; the switch with which test runs make the
// report screens print straight into a folder is dropped before any screen can read it.
int main(int argc, char* argv[])
{
    qunsetenv("TESMAR_TEST_PRINT_DIR");
    Application app(argc, argv);
    return Program::run(app, {});
}
