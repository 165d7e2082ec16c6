#pragma once

#include <QString>
#include <QStringList>

// Which screens each access type may open. The same answer serves every way of opening a
// screen: the main menus, the side bar, the tray menu and the switchboard.
namespace AccessTable {

// Screens kept to some access types; every other screen is open to each of the three.
// An access type that is none of the three opens nothing.
bool mayOpen(const QString& accessType, const QString& screenName);
// The same for whoever is signed in now; with nobody signed in (before the first login, after
// a log-off) no screen opens.
bool mayOpenNow(const QString& screenName);

// The screens closed to every access type but the named ones (for the record and for tests).
QStringList guestScreens();         // Administrator and Front Office
QStringList staffScreens();         // Administrator and Personnel
QStringList administratorScreens(); // Administrator only

} // namespace AccessTable
