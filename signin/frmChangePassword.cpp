#include "signin/frmChangePassword.h"

#include "ui_frmChangePassword.h"

#include "common/Messages.h"
#include "core/Session.h"
#include "signin/AccountScreen.h"
#include "signin/Accounts.h"

frmChangePassword::frmChangePassword(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmChangePassword>()),
      m_userName(Session::CurrentUserName)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    AccountScreen::load(this, false);
    m_ui->lblTitle->setText(QStringLiteral("User Name ----> ") + m_userName);

    connect(m_ui->cmdchange, &QPushButton::clicked, this, &frmChangePassword::change);
    connect(m_ui->cmdcancel, &QPushButton::clicked, this, &frmChangePassword::close);
}

frmChangePassword::~frmChangePassword() = default;

void frmChangePassword::change()
{
    using Outcome = Accounts::ChangePasswordOutcome;
    const QString error = QStringLiteral("Error");
    const Accounts::ChangePasswordResult result =
        Accounts::changePassword(m_userName, m_ui->txtoldpassword->text(),
                                 m_ui->txtnewpassword->text(), m_ui->txtconfirmpassword->text());
    const auto incomplete = [](QWidget* box) {
        Messages::show(QStringLiteral("Enter Complete Information"), QStringLiteral("Information"),
                       QMessageBox::Information);
        box->setFocus();
    };
    switch (result.outcome) {
    case Outcome::MissingOld:
        incomplete(m_ui->txtoldpassword);
        return;
    case Outcome::MissingNew:
        incomplete(m_ui->txtnewpassword);
        return;
    case Outcome::MissingConfirm:
        incomplete(m_ui->txtconfirmpassword);
        return;
    case Outcome::NoAccount:
        Messages::show(QStringLiteral("No user account carries the name \"%1\"; the password was "
                                      "not changed.")
                           .arg(m_userName),
                       error, QMessageBox::Critical);
        return;
    case Outcome::OldDoesNotMatch:
        Messages::show(QStringLiteral("Old Password Doesn't Match"), error, QMessageBox::Critical);
        m_ui->txtoldpassword->setFocus();
        return;
    case Outcome::NewDoesNotMatch:
        Messages::show(QStringLiteral("New Password Doesn't Match"), error, QMessageBox::Critical);
        m_ui->txtnewpassword->setFocus();
        return;
    case Outcome::PasswordNotStored:
        Messages::critical(QStringLiteral("The new password could not be stored; the password "
                                          "was not changed. Close other programs and try again."));
        return;
    case Outcome::StoreFailed:
        Messages::critical(result.error);
        return;
    case Outcome::Changed:
        Messages::show(QStringLiteral("Done"));
        Messages::information(QStringLiteral("Password Successfully Changed"));
        m_ui->txtoldpassword->clear();
        m_ui->txtnewpassword->clear();
        m_ui->txtconfirmpassword->clear();
        return;
    }
}
