#include "payments/frmGuestPayment.h"

#include "common/HotelChanges.h"
#include "ui_frmGuestPayment.h"

#include "bookings/rules/AskFirst.h"
#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/ShownAgain.h"
#include "common/WorkScreen.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "payments/ListRefresh.h"
#include "payments/frmDocument.h"
#include "store/Database.h"

namespace {
QString screenTitle()
{
    return frmGuestPayment::tr("Payment");
}
} // namespace

frmGuestPayment::frmGuestPayment(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmGuestPayment>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {});
    Database::OpenDatabase();
    // The guest's figures come from the file; a payment files them as the file holds them, so
    // the boxes only show them.
    for (QLineEdit* box : {m_ui->Text1, m_ui->Text2, m_ui->Text4, m_ui->Text5, m_ui->Text6})
        box->setReadOnly(true);
    fillGuestList();
    ShownAgain::reload(this, [this] { fillGuestList(); });
    HotelChanges::refreshOnChange(this, [this] { fillGuestList(); });
    m_ui->Combo2->addItems(GuestPayments::paymentTypes());
    m_ui->cboMethod->addItems(Ledger::methods());
    m_ui->cboMethod->setCurrentText(Ledger::Method::Cash);

    // Picking a guest ID from the list, or typing one in full, chooses that guest.
    auto choose = [this](const QString& text) {
        if ((!m_shown || text != m_shown->guestId) &&
            m_ui->Combo1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
            showGuest(text);
    };
    connect(m_ui->Combo1, &QComboBox::textActivated, this, guarded(this, choose));
    connect(m_ui->Combo1, &QComboBox::editTextChanged, this, guarded(this, choose));
    connect(m_ui->Command1, &QPushButton::clicked, this, guarded(this, &frmGuestPayment::save));
    connect(m_ui->Command2, &QPushButton::clicked, this, &frmGuestPayment::cancel);
    m_ui->cmdReceipt->setEnabled(false);
    connect(m_ui->cmdReceipt, &QPushButton::clicked, this,
            guarded(this, &frmGuestPayment::showReceipt));
}

frmGuestPayment::~frmGuestPayment()
{
    // The dialog's own destructor hides it, and the guest list losing the focus then reports
    // its text as chosen: its controls are gone by then.
    m_ui->Combo1->disconnect(this);
}

void frmGuestPayment::fillGuestList()
{
    ListRefresh::refill(m_ui->Combo1, GuestPayments::guestIds());
}

void frmGuestPayment::showGuest(const QString& guestId)
{
    if (guestId != m_receiptGuest)
        forgetReceipt(); // another guest's receipt is not offered beside this one
    const std::optional<GuestPayments::Statement> statement = GuestPayments::statementOf(guestId);
    if (!statement) {
        clearFigures();
        return;
    }
    showStatement(*statement);
}

void frmGuestPayment::showStatement(const GuestPayments::Statement& statement)
{
    using Status = GuestPayments::Statement::BillStatus;
    m_shown = statement;
    m_ui->Text1->setText(statement.name);
    m_ui->Text2->setText(statement.advance);
    m_ui->Text6->setText(DateText::shownFromStored(statement.checkInDate));
    if (statement.billStatus == Status::Ok) {
        m_ui->Text4->setText(GuestPayments::amountText(statement.bill));
        m_ui->Text5->setText(GuestPayments::amountText(statement.balance));
        return;
    }
    m_ui->Text4->clear();
    m_ui->Text5->clear();
    if (statement.billStatus == Status::UnreadableDate)
        Messages::show(
            tr("The check-in date \"%1\" of guest %2 cannot be read as a date, so the "
               "bill cannot be worked out. Correct the date in the guest's record.")
                .arg(DateText::shownFromStored(statement.checkInDate), statement.guestId),
            screenTitle(), QMessageBox::Warning);
}

void frmGuestPayment::clearFigures()
{
    m_shown.reset();
    for (QLineEdit* box : {m_ui->Text1, m_ui->Text2, m_ui->Text4, m_ui->Text5, m_ui->Text6})
        box->clear();
}

void frmGuestPayment::forgetReceipt()
{
    m_lastReceipt = 0;
    m_receiptGuest.clear();
    m_ui->cmdReceipt->setEnabled(false);
    m_ui->cmdReceipt->setToolTip(QString());
}

void frmGuestPayment::save()
{
    const QString guestId = m_ui->Combo1->currentText();
    // Receipt offers the payment this press files, or nothing: never an earlier one.
    forgetReceipt();
    qint64 receipt = 0;
    // More than the guest owes is the clerk's call; No is the default answer, so a stray
    // Return takes nothing.
    const store::ActionResult result = AskFirst::run(
        [&](const QString& agreed) {
            return GuestPayments::recordPayment({guestId, m_shown, m_ui->Combo2->currentText(),
                                                 m_ui->Text3->text(),
                                                 m_ui->cboMethod->currentText(), true, agreed},
                                                &receipt);
        },
        [](const QString& question) {
            return Messages::confirm(question, screenTitle(), QMessageBox::Question);
        });
    if (AskFirst::declined(result)) {
        m_ui->Text3->setFocus();
        m_ui->Text3->selectAll();
        return;
    }
    if (Messages::reportUnlessDone(result, screenTitle())) {
        // The amount is filed: it leaves the box, so that pressing Return again files nothing.
        m_ui->Text3->clear();
        Messages::show(tr("Payment Successfully Updated"), screenTitle());
        m_lastReceipt = receipt;
        m_receiptGuest = guestId;
        m_ui->cmdReceipt->setEnabled(true);
        m_ui->cmdReceipt->setToolTip(tr("Receipt %1").arg(receipt));
        showGuest(guestId); // the balance now counts this payment
        return;
    }
    using store::Refusal;
    switch (result.refusal) {
    case Refusal::NotFound:
    case Refusal::Changed:
        // Show the file as it is now: the guest list, and the guest's current record.
        fillGuestList();
        showGuest(guestId);
        break;
    default:
        break;
    }
    if (result.field == m_ui->Text3->objectName()) {
        m_ui->Text3->setFocus();
        m_ui->Text3->selectAll();
    } else if (result.field == m_ui->Combo1->objectName()) {
        m_ui->Combo1->setFocus();
    } else if (result.field == m_ui->cboMethod->objectName()) {
        m_ui->cboMethod->setFocus();
    }
}

void frmGuestPayment::showReceipt()
{
    if (m_lastReceipt > 0)
        frmDocument::showReceipt(m_lastReceipt, this);
}

void frmGuestPayment::cancel()
{
    m_ui->Text3->clear();
    clearFigures();
    m_ui->Combo1->setCurrentIndex(-1);
    m_ui->Combo1->clearEditText();
    hide();
}
