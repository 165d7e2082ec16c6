#pragma once

#include "common/ScreenRegistry.h"

#include <QDialog>
#include <QStringList>

// Stand-ins for the work screens other folders provide: a dialog named like the screen.
inline void registerFakeScreens(const QStringList& names)
{
    for (const QString& name : names)
        ScreenRegistry::add(name, [name](QWidget* parent) {
            auto* screen = new QDialog(parent);
            screen->setObjectName(name);
            screen->setWindowTitle(name);
            return screen;
        });
}
