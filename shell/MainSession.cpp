#include "shell/MainSession.h"

#include "common/Guarded.h"
#include "common/Navigator.h"
#include "core/Session.h"
#include "shell/AccessTable.h"
#include "shell/frmMDI.h"
#include "shell/frmSYSTRAYICON.h"
#include "store/SessionRights.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

MainSession::MainSession(QObject* parent) : QObject(parent)
{
    // Closing the main window leaves the program running with its tray icon.
    QApplication::setQuitOnLastWindowClosed(false);
    // From the start, screens open only for a signed-in user and by the user's access type.
    Navigator::setAccessRule(&AccessTable::mayOpenNow);
    // An action that finds the account gone or given another access type is refused; the
    // session then ends here, after the refusal has been shown.
    SessionRights::onSessionLost([this] {
        if (m_endingLostSession)
            return;
        m_endingLostSession = true;
        QTimer::singleShot(0, this, &MainSession::endLostSession);
    });
}

MainSession::~MainSession()
{
    SessionRights::onSessionLost({});
    m_tray.reset();
    delete m_main.data();
}

frmMDI* MainSession::createMainWindow()
{
    dropMainWindow();
    m_main = new frmMDI();
    connect(m_main, &frmMDI::loggedOff, this, guarded(this, &MainSession::mainWindowLoggedOff));
    connect(m_main, &frmMDI::exitConfirmed, this, guarded(this, &MainSession::mainWindowExited));
    connect(m_main, &frmMDI::closedByUser, this, guarded(this, &MainSession::mainWindowClosed));
    m_main->setUpForUser();
    return m_main;
}

void MainSession::dropMainWindow()
{
    if (!m_main)
        return;
    m_main->disconnect(this);
    delete m_main.data();
}

void MainSession::begin()
{
    // Only a login that succeeded leads here; nothing else opens a main window.
    if (!Session::isSignedIn())
        return;
    createMainWindow()->showMaximized();
}

void MainSession::putUpTrayIcon()
{
    if (m_tray || !Session::isSignedIn())
        return;
    m_tray = std::make_unique<frmSYSTRAYICON>();
    connect(m_tray.get(), &frmSYSTRAYICON::logOffRequested, this,
            guarded(this, &MainSession::logOffFromTray));
    connect(m_tray.get(), &frmSYSTRAYICON::exitRequested, this,
            guarded(this, &MainSession::exitFromTray));
    connect(m_tray.get(), &frmSYSTRAYICON::minimizeRequested, this,
            [this] { showMainWindow(Qt::WindowMinimized); });
    connect(m_tray.get(), &frmSYSTRAYICON::maximizeRequested, this,
            [this] { showMainWindow(Qt::WindowMaximized); });
}

void MainSession::takeTrayDown()
{
    // The tray's own menu may be what is running now: let it finish before it goes.
    if (!m_tray)
        return;
    m_tray->hideIcon();
    m_tray.release()->deleteLater();
}

void MainSession::showMainWindow(Qt::WindowState state)
{
    if (!m_main) {
        if (!Session::isSignedIn())
            return;
        createMainWindow();
    }
    if (state == Qt::WindowMinimized)
        m_main->showMinimized();
    else
        m_main->showMaximized();
}

void MainSession::logOffFromTray()
{
    if (m_main) {
        m_main->logOff(); // comes back through mainWindowLoggedOff()
        return;
    }
    end();
    emit loggedOff();
}

void MainSession::exitFromTray()
{
    if (m_main) {
        m_main->disconnect(this);
        m_main->hide();
        m_main->deleteLater();
        m_main = nullptr;
    }
    end();
    emit exitRequested();
}

void MainSession::mainWindowLoggedOff()
{
    m_main = nullptr; // it unloads itself
    end();
    emit loggedOff();
}

void MainSession::mainWindowExited()
{
    m_main = nullptr; // it unloads itself
    end();
    emit exitRequested();
}

void MainSession::mainWindowClosed()
{
    m_main = nullptr; // deleted as it closes
    if (m_tray && m_tray->isIconShown())
        return;
    // Without an icon in the tray nothing would be left to work with or to end the program:
    // closing the window ends the session as Exit does, with its "Log Out" row.
    frmMDI::recordLogOut();
    end();
    emit exitRequested();
}

void MainSession::endLostSession()
{
    // The refusal is in a message box of the screen that acted, running a loop of its own:
    // the windows go only once every such box is closed and the program's own loop runs again.
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(100, this, &MainSession::endLostSession);
        return;
    }
    m_endingLostSession = false;
    if (Session::isSignedIn())
        logOffFromTray();
}

void MainSession::end()
{
    Navigator::closeAll();
    takeTrayDown();
    Session::signOut();
}
