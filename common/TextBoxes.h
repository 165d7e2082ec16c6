#pragma once

class QWidget;

namespace TextBoxes {

// A line edit cuts a longer text at 32767 characters without a word. The program keeps what
// is typed or pasted, however long: every line edit of the screen takes text of any length
// (a screen sets its own shorter limits, such as a postal code's, afterwards).
void acceptLongTexts(QWidget* screen);

} // namespace TextBoxes
