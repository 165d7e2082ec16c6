#pragma once

// The desktop tools offered by the main menu, the side bar and the About box; each tells the
// user when no such program could be started.
namespace Utilities {

void runCalculator();
void runNotepad();
void runControlPanel();
void runSystemInfo();

} // namespace Utilities
