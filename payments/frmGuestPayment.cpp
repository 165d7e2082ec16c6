#include "payments/frmGuestPayment.h"
#include "common/TextBoxes.h"

#include "ui_frmGuestPayment.h"

#include "common/Messages.h"
#include "common/Twips.h"
#include "core/Numbers.h"
#include "payments/PaymentsScreens.h"
#include "payments/rules/GuestPayments.h"
#include "store/Database.h"

frmGuestPayment::frmGuestPayment(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmGuestPayment>())
{
    m_ui->setupUi(this);
    TextBoxes::acceptLongTexts(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Twips::placeWorkScreen(this);
    Database::OpenDatabase();
    m_ui->Combo1->addItems(GuestPayments::guestIds());
    m_ui->Combo1->setCurrentIndex(-1);
    m_ui->Combo2->addItems(GuestPayments::paymentTypes());

    // Picking a guest ID from the list, or typing one in full, chooses that guest.
    auto choose = [this](const QString& text) {
        if (text != m_shownGuest &&
            m_ui->Combo1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
            showGuest(text);
    };
    connect(m_ui->Combo1, &QComboBox::textActivated, this, choose);
    connect(m_ui->Combo1, &QComboBox::editTextChanged, this, choose);
    connect(m_ui->Command1, &QPushButton::clicked, this, &frmGuestPayment::save);
    connect(m_ui->Command2, &QPushButton::clicked, this, &frmGuestPayment::cancel);
}

frmGuestPayment::~frmGuestPayment() = default;

void frmGuestPayment::showGuest(const QString& guestId)
{
    const auto guest = GuestPayments::findGuest(guestId);
    if (!guest)
        return;
    m_shownGuest = guestId;
    m_ui->Text1->setText(guest->name);
    m_ui->Text2->setText(guest->advance);
    m_ui->Text6->setText(guest->checkInDate);

    const GuestPayments::Bill bill = GuestPayments::workOutBill(*guest, guest->advance);
    switch (bill.status) {
    case GuestPayments::Bill::Status::Ok:
        m_ui->Text4->setText(Numbers::show(bill.total));
        m_ui->Text5->setText(Numbers::show(bill.balance));
        break;
    case GuestPayments::Bill::Status::UnreadableDate:
        m_ui->Text4->clear();
        m_ui->Text5->clear();
        Messages::show(tr("The check-in date \"%1\" of guest %2 cannot be read as a date, so the "
                          "bill cannot be worked out. Correct the date in the guest's record.")
                           .arg(guest->checkInDate, guestId),
                       QStringLiteral("Payment"), QMessageBox::Warning);
        break;
    case GuestPayments::Bill::Status::UnknownRoomType:
        m_ui->Text4->clear();
        m_ui->Text5->clear();
        break;
    }
}

void frmGuestPayment::save()
{
    GuestPayments::Payment payment{m_ui->Combo1->currentText(), m_ui->Text1->text(),
                                   m_ui->Text6->text(),         m_ui->Combo2->currentText(),
                                   m_ui->Text2->text(),         m_ui->Text3->text(),
                                   m_ui->Text4->text()};
    using Outcome = GuestPayments::SaveResult::Outcome;
    const GuestPayments::SaveResult result = GuestPayments::recordPayment(payment);
    switch (result.outcome) {
    case Outcome::Saved:
        Messages::show(QStringLiteral("Payment Successfully Updated"), QStringLiteral("Payment"));
        break;
    case Outcome::NoGuestChosen:
        Messages::show(tr("Choose the guest's ID first. Nothing was saved."),
                       QStringLiteral("Payment"), QMessageBox::Warning);
        m_ui->Combo1->setFocus();
        break;
    case Outcome::UnknownGuest:
        Messages::show(tr("No guest in the house has the guest ID \"%1\". Nothing was saved.")
                           .arg(payment.guestId),
                       QStringLiteral("Payment"), QMessageBox::Warning);
        m_ui->Combo1->setFocus();
        break;
    case Outcome::NoAccount:
        Messages::show(tr("Guest %1 has no payment account. Nothing was saved.")
                           .arg(payment.guestId),
                       QStringLiteral("Payment"), QMessageBox::Warning);
        break;
    case Outcome::StoreFailed:
        Messages::show(tr("The payment could not be saved; nothing was written.\n\n%1")
                           .arg(result.error),
                       QStringLiteral("Payment"), QMessageBox::Critical);
        break;
    }
}

void frmGuestPayment::cancel()
{
    for (QLineEdit* box : {m_ui->Text1, m_ui->Text2, m_ui->Text3, m_ui->Text4, m_ui->Text5,
                           m_ui->Text6})
        box->clear();
    m_ui->Combo1->setCurrentIndex(-1);
    m_ui->Combo1->clearEditText();
    m_shownGuest.clear();
    hide();
}
