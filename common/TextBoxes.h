#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace TextBoxes {

// A line edit cuts a longer text at 32767 characters without a word. The program keeps what
// is typed or pasted, however long: every line edit of the screen takes text of any length
// (a screen sets its own shorter limits, such as a postal code's, afterwards).
void acceptLongTexts(QWidget* screen);

// How wide the box must be to show `text` whole in its font, with its frame and margins.
int widthToShow(const QLineEdit* box, const QString& text);

} // namespace TextBoxes
