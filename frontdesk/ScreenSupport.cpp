/*
 * Helpers for the front-desk screens' drop-down lists and for showing the outcome of an action.
 * The list functions change a list with its signals blocked, so the screens' selection handlers do
 * not run for a change the clerk did not make.
 */
#include "frontdesk/ScreenSupport.h"

#include "common/FieldMark.h"
#include "common/Messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

namespace ScreenSupport {

void fillRoomNumbers(QComboBox* list, QStringList numbers)
{
    // Numbers that differ only in case, such as 12a and 12A, keep the order they came in.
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
    // Adding items to an empty combo box selects the first one, so the selection is taken away
    // afterwards.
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
    // The field is a widget's object name; if the screen has no such widget, only the message is
    // shown.
    if (!result.field.isEmpty()) {
        if (QWidget* box = screen->findChild<QWidget*>(result.field))
            FieldMark::mark(box);
    }
    return false;
}

} // namespace ScreenSupport
