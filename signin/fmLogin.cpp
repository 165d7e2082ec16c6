#include "signin/fmLogin.h"
#include "common/Guarded.h"

#include "ui_fmLogin.h"

#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "signin/Accounts.h"
#include "signin/frmWelcome.h"
#include "store/Database.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QGuiApplication>
#include <QScreen>

fmLogin::fmLogin(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::fmLogin>())
{
    m_ui->setupUi(this);
    // No control box: the window is left by OK or Cancel. A password of any length an account
    // may carry is taken.
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::DialogWithoutClose,
                               .placed = false,
                               .size = WorkScreen::Size::FixedAtHint});
    if (!parent) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }

    Database::OpenDatabase();
    m_ui->cboUserName->addItems(Accounts::loginNames());
    m_ui->cboUserName->setCurrentIndex(-1);

    connect(m_ui->cmdOK, &QPushButton::clicked, this, guarded(this, &fmLogin::signIn));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &fmLogin::close);
}

fmLogin::~fmLogin() = default;

void fmLogin::setMainWindow(QWidget* mainWindow)
{
    m_mainWindow = mainWindow;
}

frmWelcome* fmLogin::welcome() const
{
    return m_welcome.data();
}

void fmLogin::reject()
{
    // Esc does not leave the login; only Cancel does.
}

void fmLogin::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit cancelled();
}

void fmLogin::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && m_shownBefore) {
        // Accounts added or removed since the list was filled; the name chosen stays chosen.
        Guarded::run(this, [this] {
            const QString chosen = m_ui->cboUserName->currentText();
            const QStringList names = Accounts::loginNames();
            if (names != [this] {
                    QStringList shown;
                    for (int i = 0; i < m_ui->cboUserName->count(); ++i)
                        shown << m_ui->cboUserName->itemText(i);
                    return shown;
                }()) {
                m_ui->cboUserName->clear();
                m_ui->cboUserName->addItems(names);
                m_ui->cboUserName->setCurrentIndex(
                    m_ui->cboUserName->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive));
            }
        });
    }
    if (!event->spontaneous()) {
        m_shownBefore = true;
        // Each sign-in starts at the user list, also after a log off left the focus on OK:
        // the usual user name, Tab, password, Return then signs in.
        m_ui->cboUserName->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        raise();
        activateWindow();
    }
}

void fmLogin::signIn()
{
    const QString error = tr("Error");
    if (m_ui->cboUserName->currentIndex() < 0) {
        Messages::show(tr("Select User Name"), error, QMessageBox::Information);
        return;
    }
    int granted = 0;
    const store::ActionResult result =
        Accounts::logIn(m_ui->cboUserName->currentText(), m_ui->txtpassword->text(), granted);
    for (int i = 0; i < granted; ++i)
        Messages::show(tr("Access Granted"), tr("Correct"), QMessageBox::Information);
    // An account that can never sign in as it stands is a fault of the account, not the typing.
    const QMessageBox::Icon icon = result.refusal == store::Refusal::InvalidInput
                                       ? QMessageBox::Critical
                                       : QMessageBox::Information;
    if (!Messages::reportUnlessDone(result, error, icon))
        return;

    emit setUpMainWindow();
    emit putUpTrayIcon();
    hide();
    m_ui->txtpassword->clear();
    showWelcome();
}

void fmLogin::showWelcome()
{
    auto* welcome = new frmWelcome(m_mainWindow);
    welcome->setWindowModality(m_mainWindow ? Qt::WindowModal : Qt::ApplicationModal);
    welcome->show();
    m_welcome = welcome;
}
