#pragma once

#include "store/StoreError.h"

#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

// Where a store failure stops. A failure thrown by the store (the file damaged, locked or gone
// while a screen reads it) must not cross a signal/slot call or an event handler: Qt's own
// code between the emitter and the slot is not written to be unwound. Every slot that can
// reach the store is connected through guarded(); event handlers and filters that reach it
// run that work through Guarded::run(), as the Navigator runs a screen's load. The failure
// is caught there and its message shown once the event loop is back in charge, over the
// window it concerns; the screen stays open and usable.
namespace Guarded {

// Shows the failure's message (file and cause, critical icon) after the current event.
// `context` names the window it concerns: the message is shown over it, under its title;
// without one, under the program's title.
void reportLater(const store::StoreError& error, QObject* context);

// Runs `work`, stopping a store failure it throws here (reported later). Returns whether
// the work ran to its end.
template <typename Work>
bool run(QObject* context, Work&& work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const store::StoreError& error) {
        reportLater(error, context);
        return false;
    }
}

// The slot object guarded() makes: it takes whatever the signal passes that the handler takes
// (as a plain slot would), so Qt drops the arguments the handler does not want.
template <typename Receiver, typename Handler>
class Slot {
public:
    Slot(Receiver* receiver, Handler handler) : m_receiver(receiver), m_handler(std::move(handler))
    {
    }

    template <typename... Args>
    requires(std::is_member_function_pointer_v<Handler>
                 ? std::is_invocable_v<const Handler&, Receiver*, Args...>
                 : std::is_invocable_v<const Handler&, Args...>) void
    operator()(Args&&... args) const
    {
        run(m_receiver, [&] {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                std::invoke(m_handler, m_receiver, std::forward<Args>(args)...);
            else
                std::invoke(m_handler, std::forward<Args>(args)...);
        });
    }

private:
    Receiver* m_receiver;
    Handler m_handler;
};

} // namespace Guarded

// A slot for connect() that stops store failures at the boundary:
//     connect(m_ui->cmdSave, &QPushButton::clicked, this, guarded(this, &frmX::save));
//     connect(box, &QLineEdit::textEdited, this, guarded(this, [this] { search(); }));
// `receiver` is also the connection's context, so the slot never outlives it.
template <typename Receiver, typename Handler>
auto guarded(Receiver* receiver, Handler handler)
{
    static_assert(std::is_base_of_v<QObject, Receiver>, "a guarded slot belongs to a QObject");
    return Guarded::Slot<Receiver, Handler>(receiver, std::move(handler));
}
