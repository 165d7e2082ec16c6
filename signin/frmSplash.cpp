/*
 * Runs a timed progress bar while the login is kept disabled, then enables and shows the login and
 * closes itself. The progress is paced by the timer alone and does not measure any loading.
 * Showing the window, or regaining the focus after losing it, sends the bar back to its start.
 */
#include "signin/frmSplash.h"

#include "ui_frmSplash.h"

#include "signin/fmLogin.h"
#include "store/Database.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int TickMs = 100;
constexpr int Step = 3;
// Starting at 1, the bar passes this after 66 ticks, at 1 + 66 * 3 = 199, still within its maximum
// of 200.
constexpr int Last = 198;
} // namespace

frmSplash::frmSplash(fmLogin* login, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmSplash>()), m_login(login),
      m_timer(new QTimer(this))
{
    m_ui->setupUi(this);
    // The close() in tick() thereby also deletes the splash, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (m_login)
        m_login->setEnabled(false);

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, &frmSplash::tick);
    m_timer->start();
}

frmSplash::~frmSplash() = default;

void frmSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activate();
}

void frmSplash::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The first activation after showing does not restart the bar, because m_lostFocus is still
    // false then.
    if (event->type() != QEvent::ActivationChange || m_done)
        return;
    // Regaining the focus opens the store again and starts the progress from the beginning.
    if (!isActiveWindow())
        m_lostFocus = true;
    else if (m_lostFocus) {
        m_lostFocus = false;
        activate();
    }
}

void frmSplash::activate()
{
    Database::OpenDatabase();
    m_ui->Label3->setText(Database::HotelName);
    m_ui->PB->setMinimum(1);
    m_ui->PB->setMaximum(200);
    m_ui->PB->setValue(1);
}

void frmSplash::tick()
{
    if (m_done)
        return;
    const int value = m_ui->PB->value() + Step;
    m_ui->PB->setValue(value);
    // The bar takes the values 1, 4, 7 and so on, and each case lies on that row (40 = 1 + 13 *
    // 3). Another start or Step could skip these texts silently.
    switch (value) {
    case 40:
        m_ui->Label2->setText(tr("Loading Personal Settings"));
        break;
    case 70:
        m_ui->Label2->setText(tr("Applying Your Personal Settings"));
        break;
    case 100:
        m_ui->Label2->setText(tr("Loading Database"));
        break;
    case 160:
        m_ui->Label2->setText(tr("Please wait ...."));
        break;
    default:
        break;
    }
    if (value > Last) {
        // Set before the login is shown: that may move the focus, and changeEvent() must not start
        // the progress again.
        m_done = true;
        m_timer->stop();
        if (m_login) {
            m_login->setEnabled(true);
            m_login->show();
        }
        emit finished();
        close();
    }
}
