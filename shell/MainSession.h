#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class frmMDI;
class frmSYSTRAYICON;

// One signed-in stretch of work: the main window and the tray icon from a successful login
// until log-off or exit. The program's main creates one and wires it to the login.
class MainSession : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainSession)

public:
    explicit MainSession(QObject* parent = nullptr);
    ~MainSession() override;

    // Creates and loads a fresh main window, sets it up for the signed-in user and shows it;
    // with nobody signed in it does nothing.
    void begin();
    // Puts the tray icon up (after the login has logged "Log In").
    void putUpTrayIcon();

    frmMDI* mainWindow() const { return m_main; }
    frmSYSTRAYICON* trayIcon() const { return m_tray.get(); }

signals:
    // The main window, its screens, the tray icon and who was signed in are gone; show the
    // login again.
    void loggedOff();
    // The program is to end now.
    void exitRequested();

private:
    frmMDI* createMainWindow();
    void dropMainWindow();
    void takeTrayDown();
    // Unloads every screen, takes the tray icon down and forgets the signed-in user.
    void end();
    void showMainWindow(Qt::WindowState state);
    void logOffFromTray();
    void exitFromTray();
    void mainWindowLoggedOff();
    void mainWindowExited();
    void mainWindowClosed();
    // Logs off a session whose account is gone or has another access type now.
    void endLostSession();

    QPointer<frmMDI> m_main;
    std::unique_ptr<frmSYSTRAYICON> m_tray;
    bool m_endingLostSession = false;
};
