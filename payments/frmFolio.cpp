/*
 * Shows the account of one guest in the house and passes what is typed beside it to the rule
 * functions as raw text. showFolio() is the hub: choosing a guest, a change reported by the hotel
 * and each successful action lead to it, and it rebuilds the lines, the totals and the box of
 * ledger entries from a fresh reading. Posting and correcting report their own outcome, while the
 * four adjustments hand theirs to adjusted(). A refusal names a control by its object name, and
 * the focus goes there.
 */
#include "payments/frmFolio.h"

#include "common/Guarded.h"
#include "common/HotelChanges.h"
#include "common/Messages.h"
#include "common/ShownAgain.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "payments/ListRefresh.h"
#include "payments/rules/Folio.h"
#include "payments/rules/FolioAdjustments.h"
#include "payments/rules/FolioCharges.h"
#include "payments/rules/GuestPayments.h"
#include "store/Database.h"
#include "ui_frmFolio.h"

#include <QHeaderView>

namespace {

QString screenTitle()
{
    return frmFolio::tr("Guest Folio");
}

// The columns of the folio list.
enum Column { LineNo, Date, Description, Quantity, Price, Amount, ServiceCharge, Vat, Columns };

QString money(Money amount)
{
    return amount.shown(QLocale(), 2);
}

} // namespace

// setupUi() comes first because it creates the controls used below. The guest box is filled and
// set to no choice before its signal is connected, so building the screen does not run
// showFolio().
frmFolio::frmFolio(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmFolio>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.longTexts = false});
    Database::OpenDatabase();
    m_ui->lstFolio->setColumnCount(Columns);
    // The list starts with one empty string for each column, so titles and cells can be assigned
    // by column name; Columns stands last in the enum and so gives the count, 8.
    QStringList titles(Columns);
    titles[LineNo] = tr("Line");
    titles[Date] = tr("Date");
    titles[Description] = tr("Description");
    titles[Quantity] = tr("Qty");
    titles[Price] = tr("Price");
    titles[Amount] = tr("Amount");
    titles[ServiceCharge] = tr("Service Charge");
    titles[Vat] = tr("VAT");
    m_ui->lstFolio->setHorizontalHeaderLabels(titles);
    m_ui->lstFolio->verticalHeader()->hide();
    m_ui->lstFolio->horizontalHeader()->setSectionResizeMode(Description, QHeaderView::Stretch);
    ListRefresh::refill(m_ui->cboGuID, GuestPayments::guestIds());
    m_ui->cboGuID->setCurrentIndex(-1);
    // The guest list is read again along with the lines, since guests come and go. showFolio() is
    // called outright because currentIndexChanged stays silent when the same index remains chosen.
    const auto reread = [this] {
        ListRefresh::refill(m_ui->cboGuID, GuestPayments::guestIds());
        showFolio();
    };
    ShownAgain::reload(this, reread);
    HotelChanges::refreshOnChange(this, reread);

    connect(m_ui->cboGuID, &QComboBox::currentIndexChanged, this,
            guarded(this, &frmFolio::showFolio));
    connect(m_ui->cmdPost, &QPushButton::clicked, this, guarded(this, &frmFolio::postCharge));
    connect(m_ui->cmdCorrect, &QPushButton::clicked, this, guarded(this, &frmFolio::correctLine));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    m_ui->cboRefundMethod->addItems(Ledger::methods());
    connect(m_ui->cmdRefund, &QPushButton::clicked, this, guarded(this, &frmFolio::refund));
    connect(m_ui->cmdDiscount, &QPushButton::clicked, this, guarded(this, &frmFolio::discount));
    connect(m_ui->cmdComplimentary, &QPushButton::clicked, this,
            guarded(this, &frmFolio::complimentary));
    connect(m_ui->cmdVoid, &QPushButton::clicked, this, guarded(this, &frmFolio::voidEntry));
}

frmFolio::~frmFolio() = default;

// Clears everything before reading, so that with no guest chosen, or one whose stay is not found,
// nothing of the previous guest is left on the screen.
void frmFolio::showFolio()
{
    QTableWidget* list = m_ui->lstFolio;
    list->setRowCount(0);
    m_ui->lblGuest->clear();
    m_ui->lblTotals->clear();
    const QString guestId =
        m_ui->cboGuID->currentIndex() < 0 ? QString() : m_ui->cboGuID->currentText();
    const std::optional<Folio::Stay> stay = Folio::stayNow(guestId);
    // Stands before the return on purpose: without a stay the empty id empties the entry box, so
    // an entry of the previous guest cannot be picked there.
    fillEntries(stay ? guestId : QString());
    if (!stay)
        return;
    const Folio::Statement folio = Folio::workOut(*stay, Clock::today());
    m_ui->lblGuest->setText(tr("%1, %2 %3, since %4")
                                .arg(stay->name, stay->roomType, stay->roomNo,
                                     DateText::shownFromStored(stay->checkInDate)));
    // Serves charges and payments alike; for a payment the price, service charge and VAT cells
    // stay blank instead of showing zeros.
    const auto addRow = [list](const Folio::Line& line, bool charge) {
        const int row = list->rowCount();
        list->insertRow(row);
        QString description = line.description;
        if (line.corrected)
            description += tr(" [corrected]");
        QStringList cells(Columns);
        // A chargeId of 0 marks a line that is no posted charge, such as a room night or a
        // payment, and its number cell stays blank.
        cells[LineNo] = line.chargeId ? QString::number(line.chargeId) : QString();
        cells[Date] = Folio::shownDate(line.date);
        cells[Description] = description;
        cells[Quantity] = line.quantity;
        cells[Price] = charge ? money(line.unitPrice) : QString();
        cells[Amount] = money(line.amount);
        cells[ServiceCharge] = charge ? money(line.serviceCharge) : QString();
        cells[Vat] = charge ? money(line.vat) : QString();
        for (int c = 0; c < Columns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c != Description && c != Date)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The id travels with the row, 0 included; correctLine() reads it from here, not from
            // the shown text.
            item->setData(Qt::UserRole, line.chargeId);
            list->setItem(row, c, item);
        }
    };
    for (const Folio::Line& line : folio.charges)
        addRow(line, true);
    for (const Folio::Line& line : folio.payments)
        addRow(line, false);
    list->resizeColumnsToContents();
    QString totals = tr("Charges %1 (of which service charge %2, VAT %3)   Paid %4   "
                        "Balance %5")
                         .arg(money(folio.totalCharges), money(folio.serviceCharge),
                              money(folio.vat), money(folio.paid), money(folio.balance));
    // When the folio could not be worked out, the reason replaces the whole totals line, so its
    // sums are not shown as a balance. The lines above stay listed.
    if (!folio.ok())
        totals = Folio::problemText(folio);
    m_ui->lblTotals->setText(totals);
}

// On a refusal the typed texts stay for amending; on success they are cleared, so a second press
// does not send the same charge again.
void frmFolio::postCharge()
{
    const QString guestId =
        m_ui->cboGuID->currentIndex() < 0 ? QString() : m_ui->cboGuID->currentText();
    const store::ActionResult result =
        FolioCharges::postCharge(guestId, m_ui->txtDescription->text(), m_ui->txtAmount->text());
    if (!Messages::reportUnlessDone(result, screenTitle())) {
        if (result.field == m_ui->txtAmount->objectName())
            m_ui->txtAmount->setFocus();
        else if (result.field == m_ui->txtDescription->objectName())
            m_ui->txtDescription->setFocus();
        else
            m_ui->cboGuID->setFocus();
        return;
    }
    Messages::show(tr("The charge is posted to the room of guest %1.").arg(guestId), screenTitle(),
                   QMessageBox::Information);
    m_ui->txtDescription->clear();
    m_ui->txtAmount->clear();
    showFolio();
}

void frmFolio::correctLine()
{
    const QString guestId = m_ui->cboGuID->currentText();
    const int row = m_ui->lstFolio->currentRow();
    // currentRow() is -1 with no row chosen, and the test keeps item() from being asked for that
    // row. Both that case and a line without a charge end as 0, which the next check turns away.
    const qint64 chargeId =
        row < 0 ? 0 : m_ui->lstFolio->item(row, LineNo)->data(Qt::UserRole).toLongLong();
    if (m_ui->cboGuID->currentIndex() < 0 || chargeId == 0) {
        Messages::show(tr("Choose a posted charge in the list first: room nights and "
                          "payments are not corrected here."),
                       screenTitle(), QMessageBox::Information);
        m_ui->lstFolio->setFocus();
        return;
    }
    const store::ActionResult result =
        FolioCharges::correct(guestId, chargeId, m_ui->txtReason->text());
    if (!Messages::reportUnlessDone(result, screenTitle())) {
        if (result.field == m_ui->txtReason->objectName())
            m_ui->txtReason->setFocus();
        return;
    }
    Messages::show(tr("Line %1 is taken back by a correction.").arg(chargeId), screenTitle(),
                   QMessageBox::Information);
    m_ui->txtReason->clear();
    showFolio();
}

// Gives an empty id while nothing is chosen; the adjustments pass it on as it is and leave the
// judging to their rule.
QString frmFolio::chosenGuest() const
{
    return m_ui->cboGuID->currentIndex() < 0 ? QString() : m_ui->cboGuID->currentText();
}

// The charges of the stay that may still be given free or voided, newest first.
void frmFolio::fillEntries(const QString& guestId)
{
    m_ui->cboLedgerEntry->clear();
    if (guestId.isEmpty())
        return;
    const std::vector<Ledger::Entry> entries = FolioAdjustments::correctableEntries(guestId);
    // Walks backwards, so entries 3, 5 and 9 are offered as 9, 5, 3. The texts go into one arg()
    // call, which keeps a "%4" inside a description from being taken for a placeholder.
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        m_ui->cboLedgerEntry->addItem(
            tr("%1: %2 %3, %4")
                .arg(e->entryId)
                .arg(Folio::shownDate(e->entryDate), e->description, money(e->amount)),
            e->entryId);
    // Adding to an empty box selects its first item; undoing that means an entry is given free or
    // voided only after the clerk has picked it.
    m_ui->cboLedgerEntry->setCurrentIndex(-1);
}

void frmFolio::refund()
{
    const QString guestId = chosenGuest();
    qint64 receipt = 0;
    const store::ActionResult result = FolioAdjustments::refund(
        guestId, m_ui->txtAdjustAmount->text(), m_ui->cboRefundMethod->currentText(),
        m_ui->txtReason->text(), &receipt);
    // The text is put together before the outcome is known; adjusted() shows it only when the
    // refund was done, so a receipt still at 0 does not appear.
    adjusted(result, tr("The refund to guest %1 is given (%2); receipt %3.")
                         .arg(guestId, m_ui->cboRefundMethod->currentText())
                         .arg(receipt));
}

void frmFolio::discount()
{
    const QString guestId = chosenGuest();
    const store::ActionResult result =
        FolioAdjustments::discount(guestId, m_ui->txtAdjustAmount->text(), m_ui->txtReason->text());
    adjusted(result, tr("The discount is taken off the account of guest %1.").arg(guestId));
}

void frmFolio::complimentary()
{
    // With no entry picked currentData() is invalid and converts to 0, which goes to the rule like
    // any other number.
    const qint64 entry = m_ui->cboLedgerEntry->currentData().toLongLong();
    const store::ActionResult result =
        FolioAdjustments::complimentary(chosenGuest(), entry, m_ui->txtReason->text());
    adjusted(result, tr("Entry %1 is given free as a complimentary night.").arg(entry));
}

void frmFolio::voidEntry()
{
    const qint64 entry = m_ui->cboLedgerEntry->currentData().toLongLong();
    const store::ActionResult result =
        FolioAdjustments::voidEntry(chosenGuest(), entry, m_ui->txtReason->text());
    adjusted(result, tr("Entry %1 is voided.").arg(entry));
}

// On a refusal the amount, the reason and the chosen entry stay as they were, and only the focus
// moves.
void frmFolio::adjusted(const store::ActionResult& result, const QString& doneText)
{
    if (!Messages::reportUnlessDone(result, screenTitle())) {
        for (QWidget* box :
             std::initializer_list<QWidget*>{m_ui->txtAdjustAmount, m_ui->cboRefundMethod,
                                             m_ui->txtReason, m_ui->cboLedgerEntry, m_ui->cboGuID})
            if (result.field == box->objectName())
                box->setFocus();
        return;
    }
    Messages::show(doneText, screenTitle(), QMessageBox::Information);
    m_ui->txtAdjustAmount->clear();
    m_ui->txtReason->clear();
    // Refilling also leaves no ledger entry chosen, so another press does not act on the same
    // entry.
    showFolio();
}
