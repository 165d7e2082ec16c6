#include "signin/frmChangePassword.h"

#include "ui_frmChangePassword.h"

#include <QHash>

#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/Session.h"
#include "signin/Accounts.h"
#include "store/Database.h"

frmChangePassword::frmChangePassword(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmChangePassword>()),
      m_userName(Session::CurrentUserName)
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::DialogWithoutClose,
                               .size = WorkScreen::Size::FixedAtHint});
    Database::OpenDatabase();
    m_ui->lblTitle->setText(QStringLiteral("User Name ----> ") + m_userName);

    connect(m_ui->cmdchange, &QPushButton::clicked, this, &frmChangePassword::change);
    connect(m_ui->cmdcancel, &QPushButton::clicked, this, &frmChangePassword::close);
}

frmChangePassword::~frmChangePassword() = default;

void frmChangePassword::change()
{
    const store::ActionResult result =
        Accounts::changePassword(m_userName, m_ui->txtoldpassword->text(),
                                 m_ui->txtnewpassword->text(), m_ui->txtconfirmpassword->text());
    if (result.done()) {
        Messages::show(QStringLiteral("Done"));
        Messages::information(QStringLiteral("Password Successfully Changed"));
        m_ui->txtoldpassword->clear();
        m_ui->txtnewpassword->clear();
        m_ui->txtconfirmpassword->clear();
        return;
    }
    const bool incomplete = result.refusal == store::Refusal::MissingInput;
    Messages::reportUnlessDone(result,
                               incomplete ? QStringLiteral("Information") : QStringLiteral("Error"),
                               incomplete ? QMessageBox::Information : QMessageBox::Critical);
    const QHash<QString, QWidget*> boxes{{Accounts::Field::OldPassword, m_ui->txtoldpassword},
                                         {Accounts::Field::NewPassword, m_ui->txtnewpassword},
                                         {Accounts::Field::ConfirmPassword,
                                          m_ui->txtconfirmpassword}};
    if (QWidget* box = boxes.value(result.field))
        box->setFocus();
}
