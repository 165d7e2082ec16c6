/*
 * Guards a search by name against an empty box and puts its results on the screen, returning the
 * focus to the name when there is nothing to show.
 */
#include "common/NameSearch.h"

#include "common/Messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace NameSearch {

bool nameTyped(QLineEdit* name)
{
    if (!name->text().isEmpty())
        return true;
    Messages::show(QStringLiteral("Enter the name"), QStringLiteral("Error"),
                   QMessageBox::Critical);
    name->setFocus();
    return false;
}

void show(const QStringList& names, QListWidget* list, QLabel* count, QLineEdit* name)
{
    // Appends without clearing, so rows from an earlier search stay unless the caller empties the
    // list first.
    list->addItems(names);
    if (!names.isEmpty()) {
        count->setText(QStringLiteral("Total Matches found %1").arg(names.size()));
        return;
    }
    Messages::show(QStringLiteral("No Match Found"), QStringLiteral("Information"),
                   QMessageBox::Information);
    name->setFocus();
}

} // namespace NameSearch
