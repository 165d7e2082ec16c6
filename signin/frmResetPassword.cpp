/*
 * Takes a new password twice for the account it was opened with and passes both texts to
 * Accounts::resetPassword(). The result goes on to AccountEditing::finish(), with
 * accountsChanged() as the way to tell the opener that its list needs reading again.
 */
#include "signin/frmResetPassword.h"

#include "ui_frmResetPassword.h"

#include "common/Guarded.h"
#include "common/WorkScreen.h"
#include "signin/AccountEditing.h"

// Keeps its own copy of the account, so the reset concerns the one named in the heading even if
// the opener's list is reloaded meanwhile.
frmResetPassword::frmResetPassword(const Accounts::Account& account, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmResetPassword>()), m_account(account)
{
    m_ui->setupUi(this);
    // Window-modal over the list of accounts.
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::Dialog,
                               .placed = false,
                               .size = WorkScreen::Size::FixedAtHint});
    setWindowModality(Qt::WindowModal);
    m_ui->lblHeading->setText(tr("New password for ") + account.userName);

    connect(m_ui->cmdReset, &QPushButton::clicked, this, guarded(this, &frmResetPassword::reset));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmResetPassword::reject);
}

frmResetPassword::~frmResetPassword() = default;

void frmResetPassword::reset()
{
    const store::ActionResult result = Accounts::resetPassword(m_account, m_ui->txtPassword->text(),
                                                               m_ui->txtRetypePassword->text());
    if (result.field == Accounts::Field::RetypedPassword) {
        // Two different texts: neither is kept, both are typed again.
        m_ui->txtPassword->clear();
        m_ui->txtRetypePassword->clear();
    }
    // The boxes are cleared before this call, so the focus lands in an empty box. A retyping error
    // points to the first password box, not the second, because both have to be typed again.
    AccountEditing::finish(this, result, tr("Password Successfully Reset"),
                           {{Accounts::Field::Password, m_ui->txtPassword},
                            {Accounts::Field::RetypedPassword, m_ui->txtPassword}},
                           [this] { emit accountsChanged(); });
}
