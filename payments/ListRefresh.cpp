/*
 * Finds the chosen entry again by its text after the refill, since its position may have changed.
 */
#include "payments/ListRefresh.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ListRefresh {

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
    // With no entry found, a typed text is put back and a vanished choice leaves the field blank.
    if (list->isEditable() && found < 0)
        list->setEditText(wasChosen ? QString() : current);
}

} // namespace ListRefresh
