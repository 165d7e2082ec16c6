#pragma once

class QPushButton;
class QString;
class QWidget;

// Pieces the booking screens build alike.
namespace ScreenParts {

// A push button named for tests and screen readers that Return does not press unless it is
// the screen's default.
QPushButton* button(QWidget* parent, const char* objectName, const QString& text);

} // namespace ScreenParts
