#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// The one routine through which every screen shows a message box.
namespace Messages {

// The title of a box that is given none of its own.
inline const QString ApplicationTitle = QStringLiteral("Quorvel Tesmar 1.0");

struct Message {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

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

// Tests replace the box: the handler sees each message and returns the answer.
using Handler = std::function<QMessageBox::StandardButton(const Message&)>;
void setHandler(Handler handler); // an empty handler restores the real boxes

} // namespace Messages
