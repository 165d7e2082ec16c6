#include "common/ServerLoss.h"

#include "store/ServerWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace ServerLoss {

namespace {

// Counts the clerk's presses of keys and mouse buttons, in whatever window.
class InputCounter : public QObject {
public:
    static InputCounter& instance()
    {
        static InputCounter* counter = [] {
            auto* made = new InputCounter;
            if (QCoreApplication::instance()) {
                made->setParent(QCoreApplication::instance());
                QCoreApplication::instance()->installEventFilter(made);
            }
            return made;
        }();
        return *counter;
    }

    quint64 presses = 0;
    // The count of presses when the last message was shown.
    quint64 toldAt = 0;
    bool toldYet = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            ++presses;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool mayTell()
{
    InputCounter& input = InputCounter::instance();
    if (store::ServerWatch::instance().reachable())
        return true;
    if (input.toldYet && input.toldAt == input.presses)
        return false;
    shown();
    return true;
}

void shown()
{
    InputCounter& input = InputCounter::instance();
    input.toldAt = input.presses;
    input.toldYet = true;
}

} // namespace ServerLoss
