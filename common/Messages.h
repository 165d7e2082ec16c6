#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace store {
struct ActionResult;
}

// The one routine through which every screen shows a message box.
namespace Messages {

// The title of a box that is given none of its own.
inline const QString ApplicationTitle = QStringLiteral("Quorvel Tesmar 1.0");

struct Message {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // The button Return presses; none leaves the box's own choice.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // A second line under the text: the field at fault, or what exactly was done.
    QString detail = {};
};

// Shows a modal message box as described and returns the button pressed.
QMessageBox::StandardButton show(const Message& message, QWidget* parent = nullptr);

// Shows a modal message box and returns the button pressed.
QMessageBox::StandardButton show(const QString& text, const QString& title = ApplicationTitle,
                                 QMessageBox::Icon icon = QMessageBox::NoIcon,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QWidget* parent = nullptr);

// Shorthands for the usual boxes.
void information(const QString& text, const QString& title = ApplicationTitle);
void critical(const QString& text, const QString& title = ApplicationTitle);
void exclamation(const QString& text, const QString& title = ApplicationTitle);
bool askYesNo(const QString& text, const QString& title = ApplicationTitle,
              QMessageBox::Icon icon = QMessageBox::Question);
// Asks before an action that cannot be undone. No is the default button, so a stray Return
// never confirms it; true only when Yes is pressed.
bool confirm(const QString& text, const QString& title = ApplicationTitle,
             QMessageBox::Icon icon = QMessageBox::Warning);

// How every screen reports a writing action that wrote nothing: a refusal with its message
// under `refusalIcon` (the warning icon unless the screen's own message has another), a store
// failure with the critical icon and the engine's text. A refusal that names a box on the
// screen in use names the box's caption under the message and marks the box (FieldMark).
// Returns true, showing nothing, when the action was done.
bool reportUnlessDone(const store::ActionResult& result, const QString& title = ApplicationTitle,
                      QMessageBox::Icon refusalIcon = QMessageBox::Warning);

// Tests replace the box: the handler sees each message and returns the answer.
using Handler = std::function<QMessageBox::StandardButton(const Message&)>;
void setHandler(Handler handler); // an empty handler restores the real boxes

} // namespace Messages
