#pragma once

class Application;

// The program itself, from the splash to the end of the last session. The shipped executable
// and the test executable (which adds its driver) both run it.
namespace Program {

struct Options {
    // Show the login at once instead of the splash's progress.
    bool skipSplash = false;
};

// Registers every screen, shows the splash (or the login) and runs the event loop; returns the
// program's exit code.
int run(Application& app, const Options& options);

} // namespace Program
