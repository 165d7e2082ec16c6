/*
 * Keeps one map from screen name to the function that makes the screen: add() fills it, create()
 * calls what it finds there.
 */
#include "common/ScreenRegistry.h"

#include <QHash>

namespace ScreenRegistry {

namespace {
QHash<QString, Factory>& factories()
{
    // Built on first use, so even a registration during static initialisation finds it ready.
    static QHash<QString, Factory> all;
    return all;
}
} // namespace

void add(const QString& screenName, Factory factory)
{
    factories().insert(screenName, std::move(factory));
}

bool contains(const QString& screenName)
{
    return factories().contains(screenName);
}

QWidget* create(const QString& screenName, QWidget* parent)
{
    const auto it = factories().constFind(screenName);
    return it == factories().cend() ? nullptr : (*it)(parent);
}

QStringList names()
{
    QStringList all = factories().keys();
    all.sort();
    return all;
}

} // namespace ScreenRegistry
