#include "common/Application.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "store/ChangeNotifier.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/ServerWatch.h"
#include "store/StoreError.h"

#include <cstdio>
#include <cstdlib>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setIdentity();
}

void Application::setIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("QuorvelTesmar"));
    QCoreApplication::setApplicationName(QStringLiteral("tesmar"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const store::StoreError& error) {
        // A server that went away is an ordinary state of a desk: the work that met it stops
        // here, said once, and the desk carries on and reconnects by itself.
        if (!store::ServerWatch::instance().reachable()) {
            Guarded::reportLater(error, receiver);
            return false;
        }
        endLater(error.message());
        return false;
    }
}

void Application::endLater(const QString& message)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [message] { endOnStoreFailure(message); },
        Qt::QueuedConnection);
}

void Application::endOnStoreFailure(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    Messages::show(message, Messages::ApplicationTitle, QMessageBox::Critical);
    // Every connection goes now, while the application and its SQL drivers are still there:
    // std::exit runs the static destructors after the drivers' own are gone.
    Database::CloseDatabase();
    store::closeIdleConnections();
    store::ChangeNotifier::instance().stop();
    std::exit(1);
}
