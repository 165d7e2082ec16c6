#include "common/Guarded.h"

#include "common/Messages.h"
#include "common/ServerLoss.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace Guarded {

void reportLater(const store::StoreError& error, QObject* context)
{
    // While the server is away the status bar says so; the clerk hears of it once per action.
    if (!ServerLoss::mayTell())
        return;
    QPointer<QWidget> window;
    if (auto* widget = qobject_cast<QWidget*>(context))
        window = widget->window();
    const QString title = window && !window->windowTitle().isEmpty() ? window->windowTitle()
                                                                     : Messages::ApplicationTitle;
    const QString text = error.message();
    // Queued: the box's own event loop must not run inside the catch, with the slot that
    // failed and Qt's code that called it still on the stack. The message is shown even when
    // its window has closed by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [window, title, text] {
            Messages::show(text, title, QMessageBox::Critical, QMessageBox::Ok,
                           window && window->isVisible() ? window.data() : nullptr);
        },
        Qt::QueuedConnection);
}

} // namespace Guarded
