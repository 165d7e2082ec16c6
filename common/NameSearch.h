#pragma once

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

// What the searches by name (guests, employees) share: a name must be typed before a search,
// and the names found are listed and counted.
namespace NameSearch {

// False, after "Enter the name" and with the focus in the box, when nothing is typed.
bool nameTyped(QLineEdit* name);

// Adds the names found to the list and counts them ("Total Matches found 3"); when none is
// found says "No Match Found" and puts the focus back in the name box.
void show(const QStringList& names, QListWidget* list, QLabel* count, QLineEdit* name);

} // namespace NameSearch
