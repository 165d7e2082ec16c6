/*
 * Runs a function when a hidden screen is shown again, through an event filter that is a child of
 * the screen and is deleted with it.
 */
#include "common/ShownAgain.h"

#include "common/Guarded.h"

#include <QEvent>
#include <QWidget>

namespace ShownAgain {

namespace {

// Watches a screen's Show events; the first is the load's own.
class Watcher : public QObject {
    Q_DISABLE_COPY_MOVE(Watcher)

public:
    Watcher(QWidget* screen, std::function<void()> reload)
        : QObject(screen), m_reload(std::move(reload))
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Spontaneous Show events come from the window system, as when a minimised window is
        // restored; they neither reload nor count as the first show.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            if (m_shownBefore)
                Guarded::run(watched, m_reload);
            m_shownBefore = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_reload;
    bool m_shownBefore = false;
};

} // namespace

void reload(QWidget* screen, std::function<void()> reload)
{
    new Watcher(screen, std::move(reload));
}

} // namespace ShownAgain
