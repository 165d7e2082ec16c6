#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QComboBox;

// A drop-down list of IDs (guest IDs, employee numbers) that shows who each one is: the list
// and the closed box read "ID – name – room". Typing finds entries by ID, name or room: on a
// list that takes no typed text the first entry holding what was typed is chosen (reported
// as activated, as the arrow keys do); on one that does, the lines holding it are offered
// and the one taken chooses its entry. The entries themselves stay the IDs, so the screen
// reads them as before.
namespace DescribedPicker {

// ID -> the line that shows it, read as the file is now.
using Describer = std::function<QHash<QString, QString>()>;

// The areas install how their kind of ID is described ("guest", "employee").
void setDescriber(const QString& kind, Describer describer);

// Describes the entries of the list; nothing without a describer of that kind.
void attach(QComboBox* list, const QString& kind);

// The line shown for the list's entry `index` (its text where nothing describes it).
QString lineOf(const QComboBox* list, int index);

} // namespace DescribedPicker
