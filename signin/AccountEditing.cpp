/*
 * Turns the result of an account action into a message and one of three endings: accept the
 * dialog, reject it, or leave it open for correction.
 */
#include "signin/AccountEditing.h"

#include "common/Messages.h"

#include <QDialog>

namespace AccountEditing {

void finish(QDialog* dialog, const store::ActionResult& result, const QString& doneText,
            const QHash<QString, QWidget*>& boxes, const std::function<void()>& accountsChanged)
{
    // Missing input and lack of permission are shown as critical, other refusals as a warning.
    const bool incomplete = result.refusal == store::Refusal::MissingInput ||
                            result.refusal == store::Refusal::NotAllowed;
    if (Messages::reportUnlessDone(result, dialog->windowTitle(),
                                   incomplete ? QMessageBox::Critical : QMessageBox::Warning)) {
        Messages::information(doneText, dialog->windowTitle());
        accountsChanged();
        dialog->accept();
        return;
    }
    if (result.refusal == store::Refusal::Changed || result.refusal == store::Refusal::NotFound) {
        accountsChanged();
        dialog->reject();
        return;
    }
    // A field without an entry in the map yields null, and the focus then stays put.
    if (QWidget* box = boxes.value(result.field))
        box->setFocus();
}

} // namespace AccountEditing
