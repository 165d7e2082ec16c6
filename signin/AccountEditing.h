#pragma once

#include "store/Action.h"

#include <QHash>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

// What the dialogs that change an account (edit, reset password) share.
namespace AccountEditing {

// After an action: done shows `doneText`, closes the dialog and calls `accountsChanged`; a refusal
// is shown and the focus goes to the box it names (`boxes` by field name); when the account changed
// or went since it was shown, the dialog closes and `accountsChanged` lets the list show it afresh.
void finish(QDialog* dialog, const store::ActionResult& result, const QString& doneText,
            const QHash<QString, QWidget*>& boxes, const std::function<void()>& accountsChanged);

} // namespace AccountEditing
