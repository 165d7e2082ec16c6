#pragma once

// Registers every area's screens with the screen registry, as the program has them. Safe to
// call more than once: the first call registers, later calls do nothing.
void registerAllScreens();
