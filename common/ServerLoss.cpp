#include "common/ServerLoss.h"

#include "store/ServerWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
    // The count of presses when the last message was shown, and how long ago that was.
    quint64 toldAt = 0;
    QElapsedTimer toldWhen;
    // The loss of the server (its number) that a failure was last told of.
    int lossTold = 0;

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

// A message shown this short while ago, with no key or click since, answers the present action.
constexpr qint64 SameActionMs = 500;

bool mayTell()
{
    InputCounter& input = InputCounter::instance();
    const store::ServerWatch& watch = store::ServerWatch::instance();
    if (watch.reachable())
        return true;
    // Told already since the clerk last pressed anything: the same action, or no action of
    // the clerk's at all (a list or a timer reading by itself). The first failure after the
    // server went away is told all the same, unless the present action was answered already.
    const bool sinceInput = input.toldWhen.isValid() && input.toldAt == input.presses;
    if (sinceInput && (input.lossTold == watch.losses() || input.toldWhen.elapsed() < SameActionMs))
        return false;
    shown();
    input.lossTold = watch.losses();
    return true;
}

void shown()
{
    InputCounter& input = InputCounter::instance();
    input.toldAt = input.presses;
    input.toldWhen.start();
}

} // namespace ServerLoss
