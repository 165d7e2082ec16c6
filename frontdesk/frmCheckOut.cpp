/*
 * Checks a guest out in two stages: choosing an id reads the stay afresh and shows it, and the
 * button then files exactly that stay. m_shown links the two stages; it holds the stay on show and
 * is empty when there is none, so checkOut refuses to act on an id whose stay was not loaded. The
 * settlement question comes before the filing and can stop it or lead to the payment screen. After
 * a success the guest leaves the list, the boxes are blanked and the invoice opens.
 */
#include "frontdesk/frmCheckOut.h"

#include "common/Guarded.h"
#include "common/HotelChanges.h"
#include "common/Messages.h"
#include "common/Navigator.h"
#include "common/ShownAgain.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "frontdesk/CheckOutSettlement.h"
#include "frontdesk/ScreenSupport.h"
#include "frontdesk/rules/GuestActions.h"
#include "payments/frmDocument.h"
#include "store/Database.h"
#include "ui_frmCheckOut.h"

#include <QSignalBlocker>

namespace {

QString questionTitle()
{
    return frmCheckOut::tr("Check Out");
}

// Names the guest, the room and what the guest still owes.
QString checkOutQuestion(const Stay& stay)
{
    const GuestRecord& guest = stay.guest;
    QString question = frmCheckOut::tr("Check out guest %1 (%2) from %3 %4?")
                           .arg(guest.guestId, guest.name, guest.roomType, guest.roomNo);
    // The sentence about money is added only for a positive difference: billed 300 and paid 100
    // asks about 200, while a settled or overpaid bill, or a subtraction without a result, leaves
    // the plain question.
    const std::optional<Money> owed = stay.bill.totalBill.minus(stay.bill.paid);
    if (owed && *owed > Money())
        question += frmCheckOut::tr("\n\nThe guest still owes %1 (billed %2, paid %3).")
                        .arg(owed->storedText(), stay.bill.totalBill.storedText(),
                             stay.bill.paid.storedText());
    return question;
}

} // namespace

frmCheckOut::frmCheckOut(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmCheckOut>())
{
    m_ui->setupUi(this);
    m_guestBoxes = GuestFields::personal(*m_ui).with(GuestFields::stay(*m_ui));
    m_openAccount = CheckOutSettlement::addAccountList(this, m_ui->grid7, 10, 2);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::DialogWithoutClose});
    const QDateTime opened = Clock::now();
    // This label is more than display: leavingOn parses it back to get the departure day, so it
    // must keep a format that parseShortDate reads.
    m_ui->lbldate->setText(DateText::shortDate(opened.date()));
    m_ui->lbltime->setText(DateText::time(opened.time()));
    // Return in the guest list must never end a stay.
    m_ui->cmdDelete->setAutoDefault(false);
    m_ui->cmdCancel->setAutoDefault(false);
    m_ui->cmdDelete->setEnabled(false);
    fillGuests();
    ShownAgain::reload(this, [this] {
        // Should the refill select a row, chooseGuest would enable cmdDelete, so the button is
        // disabled and the boxes blanked after it.
        fillGuests();
        m_ui->cmdDelete->setEnabled(false);
        blank();
    });

    HotelChanges::refreshOnChange(
        this, [this] { HotelChanges::keepingChoice(m_ui->cboGuID, [this] { fillGuests(); }); });

    connect(m_ui->cboGuID, &QComboBox::currentIndexChanged, this,
            guarded(this, &frmCheckOut::chooseGuest));
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, guarded(this, &frmCheckOut::checkOut));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

frmCheckOut::~frmCheckOut() = default;

void frmCheckOut::fillGuests()
{
    Database::OpenDatabase();
    ScreenSupport::fillList(m_ui->cboGuID, Guests::ids(*Database::rsCheckIn2));
}

void frmCheckOut::chooseGuest(int index)
{
    // Clearing or deselecting the list sends -1; blank relies on this being ignored.
    if (index < 0)
        return;
    // Enabled even if the lookup below finds no stay: checkOut then meets an empty m_shown, says
    // the guest is gone and drops the id.
    m_ui->cmdDelete->setEnabled(true);
    // The stay as the file holds it now; a guest who has left keeps the boxes as they were.
    if (const auto stay = Guests::stayNow(m_ui->cboGuID->itemText(index), leavingOn()))
        showStay(*stay);
    else
        m_shown.reset();
}

void frmCheckOut::showStay(const Stay& stay)
{
    m_shown = stay;
    m_guestBoxes.show(stay.guest);
    m_ui->txtTotalBill->setText(stay.bill.totalBill.storedText());
    m_ui->txtadvance->setText(stay.bill.paid.storedText());
    m_ui->txtBalance->setText(stay.bill.balanceText());
    CheckOutSettlement::fillAccounts(m_openAccount, stay);
}

void frmCheckOut::checkOut()
{
    const QString guestId = m_ui->cboGuID->currentText();
    if (!m_shown || m_shown->guest.guestId != guestId) {
        // The list named a guest the file no longer holds.
        Messages::exclamation(GuestActions::goneText(guestId, false));
        dropChosenGuest();
        return;
    }
    // A question, not a warning: checking out is the desk's daily work.
    OpenBalances::Settlement settlement;
    // Only the CheckOut answer leaves this switch and reaches the filing, with settlement as ask
    // received it. The other two return with the stay still on show.
    switch (CheckOutSettlement::ask(*m_shown, m_openAccount, checkOutQuestion(*m_shown),
                                    questionTitle(), settlement)) {
    case CheckOutSettlement::Answer::Stop:
        return;
    case CheckOutSettlement::Answer::PayFirst:
        Navigator::open(QStringLiteral("frmGuestPayment"), parentWidget());
        return;
    case CheckOutSettlement::Answer::CheckOut:
        break;
    }
    qint64 invoice = 0;
    const store::ActionResult result = GuestActions::checkOut(
        {*m_shown, DateText::storedShortDate(leavingOn()), m_ui->lbltime->text(), settlement},
        &invoice);
    if (!ScreenSupport::reportUnlessDone(this, result)) {
        // A changed stay is shown afresh but not filed again, so the user sees the new figures
        // before pressing the button once more.
        if (result.refusal == store::Refusal::Changed) {
            if (const auto now = Guests::stayNow(guestId, leavingOn()))
                showStay(*now);
        } else if (result.refusal == store::Refusal::AlreadyDone ||
                   result.refusal == store::Refusal::NotFound) {
            dropChosenGuest();
        }
        return;
    }
    {
        // Removing the current item makes the combo box select a neighbour. Unblocked, that signal
        // would run chooseGuest and load another guest's stay, ready to be checked out.
        const QSignalBlocker quiet(m_ui->cboGuID);
        m_ui->cboGuID->removeItem(m_ui->cboGuID->currentIndex());
    }
    Messages::show(tr("Record Is Successfully Checked Out"));
    m_ui->cmdDelete->setEnabled(false);
    m_ui->cboGuID->setFocus();
    blank();
    // The invoice to hand the guest: print, preview or save it from there.
    frmDocument::showInvoice(invoice, this);
}

// A screen opened on 3 May keeps 3 May as the leaving day after midnight, so the bill on show and
// the filed date agree; today is used only if the label cannot be parsed.
QDate frmCheckOut::leavingOn() const
{
    const QDate opened = DateText::parseShortDate(m_ui->lbldate->text());
    return opened.isValid() ? opened : Clock::today();
}

void frmCheckOut::dropChosenGuest()
{
    {
        const QSignalBlocker quiet(m_ui->cboGuID);
        m_ui->cboGuID->removeItem(m_ui->cboGuID->currentIndex());
    }
    m_ui->cmdDelete->setEnabled(false);
    blank();
}

void frmCheckOut::blank()
{
    m_shown.reset();
    m_openAccount->clear();
    ScreenSupport::deselect(m_ui->cboGuID);
    // Searches the whole dialog, so it also empties the bill, paid and balance boxes that showStay
    // fills outside m_guestBoxes.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
}
