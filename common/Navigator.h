#pragma once

#include <QString>

#include <functional>

class QWidget;

// The one way screens are opened: menus, side bar, tray menu, the switchboard and screens
// that open other screens all call open(), which applies the access rule and finds the screen
// in the ScreenRegistry.
namespace Navigator {

// Whether the signed-in user may open the named screen; installed by the main window from
// the access table. Without a rule every screen may be opened.
using AccessRule = std::function<bool(const QString& screenName)>;
void setAccessRule(AccessRule rule);
bool mayOpen(const QString& screenName);

// Opens the screen as a window over `parent`: a screen that is still loaded (hidden by its
// Cancel or Close) is shown again as it is, otherwise a new one is created (its load runs).
// Returns nullptr, opening nothing, when the screen is closed to the user or not registered,
// or when its load fails in the store (the failure's message follows from the event loop).
QWidget* open(const QString& screenName, QWidget* parent,
              Qt::WindowModality modality = Qt::ApplicationModal);

// The loaded instance of a screen (shown or hidden), or nullptr.
QWidget* instance(const QString& screenName);

// Unloads every loaded screen (log-off closes them with the main window).
void closeAll();

} // namespace Navigator
