#pragma once

#include "frontdesk/rules/ActionResult.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QDialog;

// What the front-desk screens share.
namespace ScreenSupport {

// Gets a screen ready as it loads: it unloads when closed, sits at Top 3000, Left 3000 in its
// parent, and without a window control box its title bar offers no close button (it is then
// closed by its own buttons and Esc). Its text boxes take texts of any length.
void prepare(QDialog* screen, bool controlBox);

// Fills a room-number list: sorted in text order (10 before 9), nothing selected.
void fillRoomNumbers(QComboBox* list, QStringList numbers);

// Fills a drop-down list with nothing selected, without reporting the changes.
void fillList(QComboBox* list, const QStringList& items);

// Shows why an action wrote nothing: the refusal's message, or the engine's text.
void showNotDone(const Frontdesk::ActionResult& result);

// Deselects a list without reporting the change.
void deselect(QComboBox* list);

} // namespace ScreenSupport
