#include "frontdesk/ScreenSupport.h"
#include "common/Guarded.h"

#include "common/FieldMark.h"
#include "common/Messages.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

namespace ScreenSupport {

void fillRoomNumbers(QComboBox* list, QStringList numbers)
{
    std::stable_sort(numbers.begin(), numbers.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    fillList(list, numbers);
}

void fillList(QComboBox* list, const QStringList& items)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);
}

void deselect(QComboBox* list)
{
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(-1);
}

bool reportUnlessDone(QWidget* screen, const store::ActionResult& result,
                      QMessageBox::Icon missingEntryIcon, const QString& missingEntryTitle)
{
    if (result.done())
        return Messages::reportUnlessDone(result); // shows nothing
    if (result.refusal == store::Refusal::MissingInput)
        Messages::reportUnlessDone(result, missingEntryTitle, missingEntryIcon);
    else
        Messages::reportUnlessDone(result);
    if (!result.field.isEmpty()) {
        if (QWidget* box = screen->findChild<QWidget*>(result.field))
            FieldMark::mark(box);
    }
    return false;
}

namespace {

// Watches a screen's Show events; the first is the load's own.
class ShownAgain : public QObject {
    Q_DISABLE_COPY_MOVE(ShownAgain)

public:
    ShownAgain(QDialog* screen, std::function<void()> reload)
        : QObject(screen), m_reload(std::move(reload))
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window restored from the task bar (a spontaneous show) keeps the clerk's work.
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

void reloadWhenShownAgain(QDialog* screen, std::function<void()> reload)
{
    new ShownAgain(screen, std::move(reload));
}

} // namespace ScreenSupport
