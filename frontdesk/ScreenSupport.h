#pragma once

#include "common/Messages.h"
#include "store/Action.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// What the front-desk screens share.
namespace ScreenSupport {

// Fills a room-number list: sorted in text order (10 before 9), nothing selected.
void fillRoomNumbers(QComboBox* list, QStringList numbers);

// Fills a drop-down list with nothing selected, without reporting the changes.
void fillList(QComboBox* list, const QStringList& items);

// Shows why an action wrote nothing and puts the focus on the box at fault, if it names one;
// true, showing nothing, when it was done. A missing entry is refused with the screen's own
// message, under the icon and title the screen gives it; every other refusal is a warning,
// and a store failure shows the engine's text.
bool reportUnlessDone(QWidget* screen, const store::ActionResult& result,
                      QMessageBox::Icon missingEntryIcon = QMessageBox::NoIcon,
                      const QString& missingEntryTitle = Messages::ApplicationTitle);

// Deselects a list without reporting the change.
void deselect(QComboBox* list);

} // namespace ScreenSupport
