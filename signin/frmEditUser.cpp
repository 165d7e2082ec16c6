/*
 * Fills its boxes from one account and sends the edited texts, together with the account as it was
 * listed, to Accounts::editAccount(). The outcome goes to AccountEditing::finish(), and
 * accountsChanged() tells the opener that its list is out of date.
 */
#include "signin/frmEditUser.h"

#include "ui_frmEditUser.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/Session.h"
#include "signin/AccountEditing.h"

// The account is copied into m_account, so a reload of the opener's list while this window is open
// does not alter it.
frmEditUser::frmEditUser(const Accounts::Account& account, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmEditUser>()), m_account(account)
{
    m_ui->setupUi(this);
    // Window-modal over the list of accounts.
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::Dialog,
                               .placed = false,
                               .size = WorkScreen::Size::FixedAtHint});
    // Set before the window is shown, since Qt does not apply a changed modality to a visible
    // window.
    setWindowModality(Qt::WindowModal);
    m_ui->lblHeading->setText(tr("EDIT USER ") + account.userName);
    m_ui->txtFullName->setText(account.fullName);
    m_ui->txtUserName->setText(account.userName);
    m_ui->cboAccessType->addItems(Session::accessTypes());
    // An access type that is none of the three shows as no choice, to be made here.
    m_ui->cboAccessType->setCurrentIndex(Session::accessTypes().indexOf(account.accessType));

    connect(m_ui->cmdSave, &QPushButton::clicked, this, guarded(this, &frmEditUser::save));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmEditUser::reject);
}

// Defined here, where Ui::frmEditUser is a complete type, as the unique_ptr needs for deleting it.
frmEditUser::~frmEditUser() = default;

void frmEditUser::save()
{
    const QString accessType =
        m_ui->cboAccessType->currentIndex() < 0 ? QString() : m_ui->cboAccessType->currentText();
    // m_account says which account is meant and what it looked like when opened; the boxes hold
    // the wanted values.
    const store::ActionResult result = Accounts::editAccount(m_account, m_ui->txtFullName->text(),
                                                             m_ui->txtUserName->text(), accessType);
    AccountEditing::finish(this, result, tr("User Successfully Changed"),
                           {{Accounts::Field::FullName, m_ui->txtFullName},
                            {Accounts::Field::UserName, m_ui->txtUserName},
                            {Accounts::Field::AccessType, m_ui->cboAccessType}},
                           [this] { emit accountsChanged(); });
}
