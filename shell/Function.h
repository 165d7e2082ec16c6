#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The screen switchboard: opens one of the thirteen managed screens by number, not modal,
// and unloads the other twelve.
namespace Function {

// The managed screens; number n is at index n - 1.
const QStringList& managedScreens();

// Numbers outside 1 to 13 do nothing. A screen that cannot open (closed to the signed-in
// user, or not part of this program) changes nothing either.
void ShowScreen(int number, QWidget* parent = nullptr);

} // namespace Function
