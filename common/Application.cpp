#include "common/Application.h"

#include "common/Messages.h"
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
    std::exit(1);
}
