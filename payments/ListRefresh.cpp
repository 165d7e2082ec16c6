#include "payments/ListRefresh.h"

#include "common/Guarded.h"

#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>

namespace ListRefresh {

namespace {

// Watches its screen's show and hide events.
class ShownAgainWatcher : public QObject {
    Q_DISABLE_COPY_MOVE(ShownAgainWatcher)

public:
    ShownAgainWatcher(QWidget* screen, std::function<void()> refresh)
        : QObject(screen), m_refresh(std::move(refresh))
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            m_hidden = true;
        } else if (event->type() == QEvent::Show && m_hidden) {
            m_hidden = false;
            Guarded::run(watched, m_refresh);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_refresh;
    bool m_hidden = false;
};

} // namespace

void refill(QComboBox* list, const QStringList& entries)
{
    const QSignalBlocker quiet(list);
    const QString current = list->currentText();
    const bool wasChosen = list->currentIndex() >= 0;
    list->clear();
    list->addItems(entries);
    const int found =
        wasChosen ? list->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    list->setCurrentIndex(found);
    if (list->isEditable() && found < 0)
        list->setEditText(wasChosen ? QString() : current);
}

void whenShownAgain(QWidget* screen, std::function<void()> refresh)
{
    new ShownAgainWatcher(screen, std::move(refresh));
}

} // namespace ListRefresh
