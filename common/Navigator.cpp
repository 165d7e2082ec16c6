#include "common/Navigator.h"
#include "common/Guarded.h"
#include "common/KeepOnScreen.h"
#include "common/ScreenRegistry.h"
#include "common/ScreenKeys.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace Navigator {

namespace {

AccessRule& rule()
{
    static AccessRule current;
    return current;
}

QHash<QString, QPointer<QWidget>>& loaded()
{
    static QHash<QString, QPointer<QWidget>> screens;
    return screens;
}

struct BusyCursor {
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

void setAccessRule(AccessRule accessRule)
{
    rule() = std::move(accessRule);
}

bool mayOpen(const QString& screenName)
{
    return !rule() || rule()(screenName);
}

QWidget* instance(const QString& screenName)
{
    return loaded().value(screenName).data();
}

QWidget* open(const QString& screenName, QWidget* parent, Qt::WindowModality modality)
{
    if (!mayOpen(screenName) || !ScreenRegistry::contains(screenName))
        return nullptr;
    QWidget* screen = instance(screenName);
    if (!screen) {
        {
            // A screen's load reads the file (the daily report a whole day's payments): the
            // cursor shows that the program is busy until it is ready. A load the store fails
            // opens nothing; the failure is shown once the opener's slot has returned.
            const BusyCursor busy;
            Guarded::run(nullptr, [&] { screen = ScreenRegistry::create(screenName, parent); });
        }
        if (!screen)
            return nullptr;
        if (!screen->isWindow())
            screen->setWindowFlag(Qt::Window);
        ScreenKeys::prepare(screen);
        KeepOnScreen::watch(screen);
        loaded().insert(screenName, screen);
    }
    if (screen->isVisible() && screen->windowModality() != modality)
        screen->hide(); // modality changes only take effect on the next show
    screen->setWindowModality(modality);
    screen->show();
    screen->raise();
    screen->activateWindow();
    return screen;
}

void closeAll()
{
    const auto screens = loaded().values();
    loaded().clear();
    for (const QPointer<QWidget>& screen : screens)
        delete screen.data();
}

} // namespace Navigator
