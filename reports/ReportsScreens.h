#pragma once

// Registers the screens of the reports area with the screen registry.
void registerReportsScreens();
