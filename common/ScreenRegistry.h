#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Every work screen registers itself here under its class name ("frmcheckIn"); the main
// window's menus, the side bar, the tray menu and the switchboard open screens only through
// the navigator, which finds them here. An entry whose screen is not registered is not shown.
namespace ScreenRegistry {

using Factory = std::function<QWidget*(QWidget* parent)>;

void add(const QString& screenName, Factory factory);
// Registers the screen class `Screen`, made over its parent.
template <typename Screen>
void add(const QString& screenName)
{
    add(screenName, [](QWidget* parent) -> QWidget* { return new Screen(parent); });
}
bool contains(const QString& screenName);
// A new instance of the screen, or nullptr when no such screen is registered.
QWidget* create(const QString& screenName, QWidget* parent);
QStringList names();

} // namespace ScreenRegistry
