#pragma once

// Registers this folder's screens with the ScreenRegistry; called once by the program.
void registerPaymentsScreens();

class QWidget;

// Lets every text box of a screen take a text of any length: a line edit would otherwise cut
// a longer typed or pasted text at 32767 characters without a word.
void acceptLongTexts(QWidget* screen);
