#include "app/Program.h"
#include "common/Application.h"

// The installed program. It has no test driver and reads none of the test runs' switches.
int main(int argc, char* argv[])
{
    Application app(argc, argv);
    return Program::run(app, {});
}
