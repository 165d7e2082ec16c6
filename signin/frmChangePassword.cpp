/*
 * Shows whose password is being changed and passes the three typed passwords to
 * Accounts::changePassword(). The user name is read from the session once, at construction, and
 * used for both the title and the change, so the account shown is the account changed. The title
 * is set before the window's size is fixed.
 */
#include "signin/frmChangePassword.h"

#include "ui_frmChangePassword.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>

#include "common/Guarded.h"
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
    // Has to come before WorkScreen::prepare(), which fixes the size at the hint: a title set
    // later could not widen the window.
    showTitle(tr("User Name ----> ") + m_userName);
    // Sized for the title.
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::DialogWithoutClose,
                               .size = WorkScreen::Size::FixedAtHint});
    Database::OpenDatabase();

    connect(m_ui->cmdchange, &QPushButton::clicked, this,
            guarded(this, &frmChangePassword::change));
    connect(m_ui->cmdcancel, &QPushButton::clicked, this, &frmChangePassword::close);
}

frmChangePassword::~frmChangePassword() = default;

void frmChangePassword::showTitle(const QString& title)
{
    // The user's name shows whole unless it is wider than most of the screen; then its middle
    // gives way, and the tooltip holds it whole.
    QLabel* label = m_ui->lblTitle;
    // Without this the width would be measured in the font the label had before its style was
    // applied.
    label->ensurePolished(); // the heading's larger font comes from its style sheet
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    // Four fifths of the available width: 1536 pixels on a screen 1920 wide. The 800 serves when
    // no screen is known.
    const int most = shownOn ? shownOn->availableGeometry().width() * 4 / 5 : 800;
    const QFontMetrics metrics(label->font());
    const bool tooWide = metrics.horizontalAdvance(title) > most;
    label->setText(tooWide ? metrics.elidedText(title, Qt::ElideMiddle, most) : title);
    label->setToolTip(tooWide ? title : QString());
    // Assistive tools get the whole title even when the visible one is shortened.
    label->setAccessibleName(title);
}

void frmChangePassword::change()
{
    const store::ActionResult result =
        Accounts::changePassword(m_userName, m_ui->txtoldpassword->text(),
                                 m_ui->txtnewpassword->text(), m_ui->txtconfirmpassword->text());
    // After a success the passwords are wiped but the window stays open until it is closed.
    if (result.done()) {
        Messages::show(tr("Done"));
        Messages::information(tr("Password Successfully Changed"));
        m_ui->txtoldpassword->clear();
        m_ui->txtnewpassword->clear();
        m_ui->txtconfirmpassword->clear();
        return;
    }
    // A box left empty is reported as information; other refusals appear as errors. The typed
    // texts are kept in both cases.
    const bool incomplete = result.refusal == store::Refusal::MissingInput;
    Messages::reportUnlessDone(result, incomplete ? tr("Information") : tr("Error"),
                               incomplete ? QMessageBox::Information : QMessageBox::Critical);
    const QHash<QString, QWidget*> boxes{
        {Accounts::Field::OldPassword, m_ui->txtoldpassword},
        {Accounts::Field::NewPassword, m_ui->txtnewpassword},
        {Accounts::Field::ConfirmPassword, m_ui->txtconfirmpassword}};
    // A refusal that names none of these boxes gives a null pointer and leaves the focus alone.
    if (QWidget* box = boxes.value(result.field))
        box->setFocus();
}
