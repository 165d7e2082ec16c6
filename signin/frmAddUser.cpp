#include "signin/frmAddUser.h"

#include "ui_frmAddUser.h"

#include "common/Messages.h"
#include "core/Session.h"
#include "signin/AccountScreen.h"
#include "signin/Accounts.h"

frmAddUser::frmAddUser(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmAddUser>())
{
    m_ui->setupUi(this);
    AccountScreen::load(this, true);
    // Only the three access types the login knows can be chosen.
    m_ui->Combo1->addItems(Session::accessTypes());
    m_ui->Combo1->setCurrentIndex(-1);

    connect(m_ui->Command1, &QPushButton::clicked, this, &frmAddUser::save);
    connect(m_ui->Command2, &QPushButton::clicked, this, &frmAddUser::reject);
}

frmAddUser::~frmAddUser() = default;

void frmAddUser::reject()
{
    blank();
    hide();
}

void frmAddUser::blank()
{
    m_ui->Text1->clear();
    m_ui->Text2->clear();
    m_ui->Text3->clear();
    m_ui->Text4->clear();
    m_ui->Combo1->setCurrentIndex(-1);
}

void frmAddUser::save()
{
    using Outcome = Accounts::AddUserOutcome;
    const QString accessType =
        m_ui->Combo1->currentIndex() < 0 ? QString() : m_ui->Combo1->currentText();
    const Accounts::AddUserResult result =
        Accounts::addUser(m_ui->Text1->text(), m_ui->Text2->text(), m_ui->Text3->text(),
                          m_ui->Text4->text(), accessType);
    switch (result.outcome) {
    case Outcome::MissingRecords:
        Messages::critical(QStringLiteral("Please enter the required records"));
        return;
    case Outcome::PasswordsDiffer:
        Messages::show(QStringLiteral("Password Does not Match"));
        blank();
        return;
    case Outcome::NoAccessType:
        Messages::exclamation(
            QStringLiteral("Choose the access type: Administrator, Front Office or Personnel."));
        m_ui->Combo1->setFocus();
        return;
    case Outcome::PasswordNotStored:
        Messages::critical(QStringLiteral("The password could not be stored; the user was not "
                                          "added. Close other programs and try again."));
        return;
    case Outcome::StoreFailed:
        Messages::critical(result.error);
        return;
    case Outcome::Added:
        Messages::show(QStringLiteral("User Successfully Added"));
        blank();
        return;
    }
}
