/*
 * Builds modal message boxes, runs them and turns the button pressed into an answer. The
 * shorthands and reportUnlessDone go through the Message form of show, which either asks the
 * installed handler or runs what box builds. The handler is the one state kept here, held in a
 * function-local static. A real box blocks its caller until it is answered, so code after a show
 * runs with the box already closed.
 */
#include "common/Messages.h"

#include "common/MessageBox.h"

#include "common/DiscardGuard.h"
#include "common/FieldMark.h"
#include "common/ServerLoss.h"
#include "common/TitleFit.h"

#include "store/Action.h"
#include "store/ServerWatch.h"

#include <QApplication>
#include <QCoreApplication>

namespace Messages {

namespace {
// Returned by reference so that setHandler can assign to it; it starts empty, which show reads as
// no replacement.
Handler& currentHandler()
{
    static Handler handler;
    return handler;
}
} // namespace

QMessageBox::StandardButton show(const Message& described, QWidget* parent)
{
    // A copy, so that the default title can be filled in before either branch: a handler sees the
    // same title as the real box.
    Message message = described;
    if (message.title.isEmpty())
        message.title = ApplicationTitle;
    ServerLoss::shown();
    if (currentHandler())
        return currentHandler()(message);
    // The box lives until the end of this statement, so it is destroyed after exec has returned
    // its button.
    return static_cast<QMessageBox::StandardButton>(box(message, parent)->exec());
}

std::unique_ptr<QMessageBox> box(const Message& described, QWidget* parent)
{
    Message message = described;
    if (message.title.isEmpty())
        message.title = ApplicationTitle;
    // With no parent given and no active window the parent is null, and the box stands on its own.
    auto shown =
        std::make_unique<QMessageBox>(message.icon, message.title, message.text, message.buttons,
                                      parent ? parent : QApplication::activeWindow());
    if (message.defaultButton != QMessageBox::NoButton)
        shown->setDefaultButton(message.defaultButton);
    if (!message.detail.isEmpty())
        shown->setInformativeText(message.detail);
    shown->setWindowModality(Qt::ApplicationModal);
    TitleFit::fit(*shown);
    return shown;
}

QMessageBox::StandardButton show(const QString& text, const QString& title, QMessageBox::Icon icon,
                                 QMessageBox::StandardButtons buttons, QWidget* parent)
{
    return show(Message{text, title, icon, buttons}, parent);
}

void information(const QString& text, const QString& title)
{
    show(text, title, QMessageBox::Information);
}

void critical(const QString& text, const QString& title)
{
    show(text, title, QMessageBox::Critical);
}

void exclamation(const QString& text, const QString& title)
{
    show(text, title, QMessageBox::Warning);
}

bool askYesNo(const QString& text, const QString& title, QMessageBox::Icon icon)
{
    // An answer other than Yes counts as no, including the box being closed with Escape.
    return show(text, title, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool confirm(const QString& text, const QString& title, QMessageBox::Icon icon)
{
    return show(Message{text, title, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::No}) ==
           QMessageBox::Yes;
}

bool reportUnlessDone(const store::ActionResult& result, const QString& title,
                      QMessageBox::Icon refusalIcon)
{
    switch (result.outcome) {
    case store::ActionResult::Outcome::Done:
        DiscardGuard::workSaved(); // what was typed is stored now
        return true;
    case store::ActionResult::Outcome::Refused: {
        // Looked up before the message is shown, since its caption goes into the detail text; the
        // mark follows once the box is closed.
        QWidget* box = FieldMark::findOnScreen(result.field);
        show(Message{result.message, title, refusalIcon, QMessageBox::Ok, QMessageBox::NoButton,
                     FieldMark::naming(result.message, box)});
        if (box)
            FieldMark::mark(box);
        return false;
    }
    case store::ActionResult::Outcome::StoreFailed:
        // Neither of these two is the database's own text: a desk that waited its few seconds
        // for another, and a commit whose outcome the server could not be asked about.
        if (result.message == store::busyText())
            critical(QCoreApplication::translate("Messages", "Nothing was stored: %1.")
                         .arg(result.message),
                     title);
        else if (result.message == store::outcomeUnknownText())
            critical(result.message, title);
        else
            critical(QCoreApplication::translate("Messages",
                                                 "Nothing was stored. The database reported:\n") +
                         result.message,
                     title);
        return false;
    }
    // Reached for an outcome outside the three cases, which counts as not done.
    return false;
}

void setHandler(Handler handler)
{
    currentHandler() = std::move(handler);
}

} // namespace Messages
