#pragma once

// Registers this folder's screens with the ScreenRegistry; called once by the program.
void registerPaymentsScreens();
