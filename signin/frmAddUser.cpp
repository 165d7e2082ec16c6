/*
 * Collects the texts for a new sign-in account and hands them to Accounts::addUser(), whose result
 * decides the message, its icon and where typing goes on. The window is hidden rather than
 * destroyed, so its boxes outlive a closing and have to be emptied by blank().
 */
#include "signin/frmAddUser.h"

#include "ui_frmAddUser.h"

#include <QHash>

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/Session.h"
#include "signin/Accounts.h"
#include "store/Database.h"

frmAddUser::frmAddUser(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmAddUser>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::Dialog,
                               .unloadOnClose = false,
                               .size = WorkScreen::Size::FixedAtHint});
    Database::OpenDatabase();
    // Only the three access types the login knows can be chosen.
    m_ui->Combo1->addItems(Session::accessTypes());
    // No access type is preselected, so one has to be chosen deliberately.
    m_ui->Combo1->setCurrentIndex(-1);

    connect(m_ui->Command1, &QPushButton::clicked, this, guarded(this, &frmAddUser::save));
    connect(m_ui->Command2, &QPushButton::clicked, this, &frmAddUser::reject);
}

frmAddUser::~frmAddUser() = default;

// Hides the window without calling the base reject(). The boxes are emptied first, because the
// same window is shown again and would otherwise still hold the typed passwords.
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
    // No choice is passed on as an empty text, which leaves the refusal to addUser().
    const QString accessType =
        m_ui->Combo1->currentIndex() < 0 ? QString() : m_ui->Combo1->currentText();
    const store::ActionResult result =
        Accounts::addUser(m_ui->Text1->text(), m_ui->Text2->text(), m_ui->Text3->text(),
                          m_ui->Text4->text(), accessType);
    // The order matters: a missing input or a lack of permission is critical whatever field it
    // names, and only then does a retyped password that differs get a box without an icon.
    const QMessageBox::Icon icon = result.refusal == store::Refusal::MissingInput ||
                                           result.refusal == store::Refusal::NotAllowed
                                       ? QMessageBox::Critical
                                   : result.field == Accounts::Field::RetypedPassword
                                       ? QMessageBox::NoIcon
                                       : QMessageBox::Warning;
    if (Messages::reportUnlessDone(result, Messages::ApplicationTitle, icon)) {
        Messages::show(tr("User Successfully Added"));
        // The window stays open, empty, for another account.
        blank();
        return;
    }
    if (result.field == Accounts::Field::RetypedPassword) {
        blank(); // the two passwords differ: everything is typed again
        return;
    }
    const QHash<QString, QWidget*> boxes{{Accounts::Field::FullName, m_ui->Text1},
                                         {Accounts::Field::UserName, m_ui->Text2},
                                         {Accounts::Field::Password, m_ui->Text3},
                                         {Accounts::Field::AccessType, m_ui->Combo1}};
    // A field without an entry in the table gives a null pointer, and the focus stays where it is.
    if (QWidget* box = boxes.value(result.field))
        box->setFocus();
}
