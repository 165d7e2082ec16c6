#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class fmLogin;
}
class frmWelcome;

// The login: a user name from the list and a password. Loaded once per run; hidden after a
// successful sign-in and shown again at log-off.
class fmLogin : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(fmLogin)

public:
    explicit fmLogin(QWidget* parent = nullptr);
    ~fmLogin() override;

    // The window the welcome window is modal over (the main window the receiver of
    // setUpMainWindow() made); without one the welcome window is modal to the application.
    void setMainWindow(QWidget* mainWindow);
    // The welcome window of the last sign-in while it is open.
    frmWelcome* welcome() const;

signals:
    // A user signed in: Session::CurrentUserName and CurrentAccessType are set. The receiver
    // creates the main window and applies the access type (connect directly).
    void setUpMainWindow();
    // After the "Log In" row is stored: the receiver puts the tray icon up.
    void putUpTrayIcon();
    // Cancel (or the window closed by the desktop): the program ends.
    void cancelled();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    // Shown again after a log-off: the list holds the accounts as they are now.
    void showEvent(QShowEvent* event) override;

private:
    void signIn();
    void showWelcome();

    std::unique_ptr<Ui::fmLogin> m_ui;
    QPointer<QWidget> m_mainWindow;
    QPointer<frmWelcome> m_welcome;
    bool m_shownBefore = false; // the first show follows the list filled on load
};
