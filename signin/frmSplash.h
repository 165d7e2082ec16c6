#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class frmSplash;
}
class fmLogin;
class QTimer;

// The start-up window: the hotel's name and a progress bar that runs for about 6.6 seconds,
// after which the login (loaded hidden and disabled meanwhile) is shown and the splash goes.
class frmSplash : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSplash)

public:
    explicit frmSplash(fmLogin* login, QWidget* parent = nullptr);
    ~frmSplash() override;

    // One step of the progress timer (Timer1 calls it every 100 ms).
    Q_INVOKABLE void tick();

signals:
    // The login has been enabled and shown; the splash is closing.
    void finished();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void activate();

    std::unique_ptr<Ui::frmSplash> m_ui;
    QPointer<fmLogin> m_login;
    QTimer* m_timer;
    bool m_done = false;
    bool m_lostFocus = false;
};
