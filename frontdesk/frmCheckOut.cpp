#include "frontdesk/frmCheckOut.h"

#include "common/Messages.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "frontdesk/GuestBoxes.h"
#include "frontdesk/ScreenSupport.h"
#include "frontdesk/rules/GuestActions.h"
#include "store/Database.h"
#include "ui_frmCheckOut.h"

#include <QSignalBlocker>

frmCheckOut::frmCheckOut(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmCheckOut>())
{
    m_ui->setupUi(this);
    ScreenSupport::prepare(this, false);
    const QDateTime opened = Clock::now();
    m_ui->lbldate->setText(DateText::shortDate(opened.date()));
    m_ui->lbltime->setText(DateText::time(opened.time()));
    m_ui->cmdDelete->setEnabled(false);
    Database::OpenDatabase();
    ScreenSupport::fillList(m_ui->cboGuID, Guests::ids(*Database::rsCheckIn2));

    connect(m_ui->cboGuID, &QComboBox::currentIndexChanged, this, &frmCheckOut::chooseGuest);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &frmCheckOut::checkOut);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

frmCheckOut::~frmCheckOut() = default;

void frmCheckOut::chooseGuest(int index)
{
    if (index < 0)
        return;
    m_ui->cmdDelete->setEnabled(true);
    const QString guestId = m_ui->cboGuID->itemText(index);
    const auto guest = Guests::firstWithId(*Database::rsCheckIn2, guestId);
    if (!guest)
        return;
    GuestBoxes::show(this, *guest, false);
    // A guest without an account has been billed nothing and has paid nothing.
    const Bill bill = Guests::billOf(guestId).value_or(
        Bill{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    m_ui->txtTotalBill->setText(bill.totalBill);
    m_ui->txtadvance->setText(bill.paid);
    m_ui->txtBalance->setText(bill.balance);
}

void frmCheckOut::checkOut()
{
    GuestActions::CheckOutRecord stay;
    stay.checkOutDate = m_ui->lbldate->text();
    stay.checkOutTime = m_ui->lbltime->text();
    stay.guest = GuestBoxes::read(this, false);
    stay.guest.guestId = m_ui->cboGuID->currentText();
    stay.previousPayment = m_ui->txtadvance->text();
    stay.balance = m_ui->txtBalance->text();
    stay.totalBill = m_ui->txtTotalBill->text();

    const Frontdesk::ActionResult result = GuestActions::checkOut(stay);
    if (!result.done()) {
        ScreenSupport::showNotDone(result);
        if (result.refusal != Frontdesk::Refusal::GuestGone)
            return;
    }
    {
        const QSignalBlocker quiet(m_ui->cboGuID);
        m_ui->cboGuID->removeItem(m_ui->cboGuID->currentIndex());
    }
    if (result.done())
        Messages::show(QStringLiteral("Record Is Successfully Checked Out"));
    m_ui->cmdDelete->setEnabled(false);
    m_ui->cboGuID->setFocus();
    blank();
}

void frmCheckOut::blank()
{
    ScreenSupport::deselect(m_ui->cboGuID);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
}
