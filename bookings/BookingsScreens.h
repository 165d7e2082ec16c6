#pragma once

// Registers the booking screens and the room board with the ScreenRegistry.
void registerBookingsScreens();
