/*
 * A Refresher per screen listens for committed changes and runs the screen's refresh, or puts it
 * off while another modal window is open. keepingChoice() is for use when such a refresh refills a
 * list.
 */
#include "common/HotelChanges.h"

#include "common/Guarded.h"

#include "store/ChangeNotifier.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidget>

namespace HotelChanges {

namespace {

// How often a refresh held back by an open question looks again.
constexpr int RetryMs = 250;

class Refresher : public QObject {
    Q_DISABLE_COPY_MOVE(Refresher)

public:
    Refresher(QWidget* screen, std::function<void()> refresh)
        : QObject(screen), m_screen(screen), m_refresh(std::move(refresh))
    {
        // Starting a running timer restarts it, so several changes during one question end in one
        // retry.
        m_retry.setSingleShot(true);
        m_retry.setInterval(RetryMs);
        connect(&m_retry, &QTimer::timeout, this, &Refresher::changed);
        connect(&store::ChangeNotifier::instance(), &store::ChangeNotifier::changed, this,
                &Refresher::changed);
    }

private:
    void changed()
    {
        if (!m_screen->isVisible())
            return;
        const QWidget* modal = QApplication::activeModalWidget();
        // A screen that is itself the modal window does not hold up its own refresh.
        if (modal && modal != m_screen->window()) {
            m_retry.start();
            return;
        }
        Guarded::run(m_screen, m_refresh);
    }

    QWidget* m_screen;
    std::function<void()> m_refresh;
    QTimer m_retry;
};

} // namespace

void refreshOnChange(QWidget* screen, std::function<void()> refresh)
{
    // Owned by the screen, so the listening ends with it.
    new Refresher(screen, std::move(refresh));
}

void keepingChoice(QComboBox* list, const std::function<void()>& fill)
{
    const QString chosen = list->currentIndex() >= 0 ? list->currentText() : QString();
    fill();
    if (chosen.isEmpty())
        return;
    const QSignalBlocker quiet(list);
    // An entry that is gone gives -1, which leaves nothing chosen.
    list->setCurrentIndex(list->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace HotelChanges
