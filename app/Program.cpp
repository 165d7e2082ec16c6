#include "app/Program.h"

#include "app/AllScreens.h"
#include "common/Application.h"
#include "common/DateFormQuestion.h"
#include "payments/rules/DayClose.h"
#include "shell/MainSession.h"
#include "shell/frmMDI.h"
#include "signin/fmLogin.h"
#include "signin/frmSplash.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QIcon>
#include <QPointer>

namespace Program {

int run(Application& app, const Options& programOptions)
{
    QCommandLineParser options;
    options.setApplicationDescription(
        QCoreApplication::translate("Program", "Quorvel Tesmar: hotel front desk and back office"));
    options.addHelpOption();
    options.addVersionOption();
    options.process(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tesmar.png")));

    registerAllScreens();
    DayClose::closeBeforeEveryAction();
    DateFormQuestion::install();

    try {
        MainSession session;
        // The login window is loaded once, hidden, while the splash runs; its load opens the store.
        // It deletes itself when closed (Cancel), so it is watched rather than owned here.
        QPointer<fmLogin> login = new fmLogin;
        QObject::connect(login.data(), &fmLogin::setUpMainWindow, &session, [&] {
            // The session cannot go on without its main window: a failure ends the program.
            try {
                session.begin();
            } catch (const store::StoreError& error) {
                Application::endLater(error.message());
                return;
            }
            login->setMainWindow(session.mainWindow());
        });
        QObject::connect(login.data(), &fmLogin::putUpTrayIcon, &session,
                         &MainSession::putUpTrayIcon);
        QObject::connect(login.data(), &fmLogin::cancelled, &app, &QCoreApplication::quit);
        QObject::connect(&session, &MainSession::loggedOff, login.data(), [&] { login->show(); });
        QObject::connect(&session, &MainSession::exitRequested, &app, &QCoreApplication::quit);

        if (programOptions.skipSplash) {
            login->show();
        } else {
            auto* splash = new frmSplash(login.data());
            splash->setAttribute(Qt::WA_DeleteOnClose);
            splash->show();
        }
        const int code = app.exec();
        delete login.data();
        // The shared connection goes while the application (and its SQL driver) still exists;
        // left to the static destructors it would be dropped after them and crash the exit.
        Database::CloseDatabase();
        return code;
    } catch (const store::StoreError& error) {
        Application::endOnStoreFailure(error.message());
    }
}

} // namespace Program
