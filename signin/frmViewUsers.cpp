#include "signin/frmViewUsers.h"

#include "ui_frmViewUsers.h"

#include "common/Navigator.h"
#include "signin/AccountScreen.h"

frmViewUsers::frmViewUsers(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmViewUsers>())
{
    m_ui->setupUi(this);
    AccountScreen::load(this, true);
    m_accounts = Accounts::all();
    for (const Accounts::Account& account : m_accounts)
        m_ui->List1->addItem(account.fullName);

    connect(m_ui->List1, &QListWidget::currentRowChanged, this, &frmViewUsers::showChosen);
    connect(m_ui->Command1, &QPushButton::clicked, this, &frmViewUsers::reject);
    connect(m_ui->Command2, &QPushButton::clicked, this, &frmViewUsers::openAddUser);
}

frmViewUsers::~frmViewUsers() = default;

void frmViewUsers::reject()
{
    m_ui->Text1->clear();
    m_ui->Text2->clear();
    m_ui->Text3->clear();
    hide();
}

void frmViewUsers::showChosen()
{
    const QListWidgetItem* chosen = m_ui->List1->currentItem();
    if (!chosen)
        return;
    // Accounts sharing a full name: the last of them is shown.
    if (const Accounts::Account* account = Accounts::lastWithFullName(m_accounts, chosen->text())) {
        m_ui->Text1->setText(account->fullName);
        m_ui->Text2->setText(account->userName);
        m_ui->Text3->setText(account->accessType);
    }
}

void frmViewUsers::openAddUser()
{
    hide();
    Navigator::open(QStringLiteral("frmAddUser"), parentWidget(), Qt::ApplicationModal);
}
