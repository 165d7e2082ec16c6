/*
 * Lists the invoices a search finds and opens or credits the one in the current row. search()
 * fills the table when the screen opens, on request and after a credit note is issued. The table
 * itself then holds the results: chosenNumber() reads the invoice number back from the cell text,
 * and the actions on a row begin with it, stopping at 0. The documents themselves are shown by
 * frmDocument.
 */
#include "payments/frmInvoices.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/frmDocument.h"
#include "payments/rules/CreditNotes.h"
#include "payments/rules/Invoices.h"
#include "store/Database.h"
#include "ui_frmInvoices.h"

#include <QHeaderView>

namespace {

QString screenTitle()
{
    return frmInvoices::tr("Invoices");
}

// The columns of the invoice list.
enum Column {
    NumberColumn,
    IssuedColumn,
    GuestIdColumn,
    NameColumn,
    RoomNoColumn,
    ChargesColumn,
    BalanceColumn,
    // Blank, or the number of the credit note, which openCreditNote() reads back from the cell.
    CreditNoteColumn,
    ColumnCount
};

// A stored date that cannot be read is shown just as it is stored, so the clerk sees what is there
// instead of a blank.
QString shownDate(const QString& stored)
{
    const QDate date = DateText::fromStoredDate(stored);
    return date.isValid() ? DateText::shortDate(date) : stored;
}

} // namespace

frmInvoices::frmInvoices(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmInvoices>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.longTexts = false});
    Database::OpenDatabase();
    // The order must match Invoices::Criterion, because search() casts the chosen index to it. The
    // first item becomes current as it is added, so the search at opening goes by invoice number.
    m_ui->cboCriterion->addItems({tr("Invoice No."), tr("Guest"), tr("Date")});
    m_ui->lstInvoices->setColumnCount(ColumnCount);
    QStringList titles(ColumnCount);
    titles[NumberColumn] = tr("Invoice No.");
    titles[IssuedColumn] = tr("Issued");
    titles[GuestIdColumn] = tr("Guest ID");
    titles[NameColumn] = tr("Name");
    titles[RoomNoColumn] = tr("Room No");
    titles[ChargesColumn] = tr("Charges");
    titles[BalanceColumn] = tr("Balance");
    titles[CreditNoteColumn] = tr("Credit Note");
    m_ui->lstInvoices->setHorizontalHeaderLabels(titles);
    m_ui->lstInvoices->horizontalHeader()->setStretchLastSection(true);
    m_ui->lstInvoices->verticalHeader()->hide();
    m_ui->cmdSearch->setDefault(true); // Return in the text box searches

    connect(m_ui->cmdSearch, &QPushButton::clicked, this, guarded(this, &frmInvoices::search));
    connect(m_ui->cmdOpen, &QPushButton::clicked, this, guarded(this, &frmInvoices::openChosen));
    // A double click or Return on a row opens it.
    connect(m_ui->lstInvoices, &QTableWidget::activated, this,
            guarded(this, &frmInvoices::openChosen));
    connect(m_ui->cmdCreditNote, &QPushButton::clicked, this,
            guarded(this, &frmInvoices::creditChosen));
    connect(m_ui->cmdOpenCreditNote, &QPushButton::clicked, this,
            guarded(this, &frmInvoices::openCreditNote));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Only an Administrator credits an invoice; the credit note checks it again as it is issued.
    const bool administrator = Session::CurrentAccessType == Session::Administrator;
    m_ui->cmdCreditNote->setEnabled(administrator);
    m_ui->txtReason->setEnabled(administrator);
    search(); // every invoice, newest first
}

frmInvoices::~frmInvoices() = default;

void frmInvoices::search()
{
    QString problem;
    const auto criterion = static_cast<Invoices::Criterion>(m_ui->cboCriterion->currentIndex());
    const std::vector<Invoices::Summary> found =
        Invoices::search(criterion, m_ui->txtSearch->text(), &problem);
    // Returns before the table is touched, so the rows and the count of the last good search stay
    // in view.
    if (!problem.isEmpty()) {
        Messages::show(problem, screenTitle(), QMessageBox::Warning);
        m_ui->txtSearch->setFocus();
        return;
    }
    QTableWidget* list = m_ui->lstInvoices;
    // Going through 0 discards the old items and the old choice; the second call then makes
    // exactly the rows needed.
    list->setRowCount(0);
    list->setRowCount(static_cast<int>(found.size()));
    int r = 0;
    for (const Invoices::Summary& s : found) {
        QStringList cells(ColumnCount);
        cells[NumberColumn] = QString::number(s.number);
        cells[IssuedColumn] = shownDate(s.issuedOn);
        cells[GuestIdColumn] = s.guestId;
        cells[NameColumn] = s.name;
        cells[RoomNoColumn] = s.roomNo;
        cells[ChargesColumn] = Money::readStored(s.charges).shown(QLocale(), 2);
        cells[BalanceColumn] = Money::readStored(s.balance).shown(QLocale(), 2);
        // 0 stands for no credit note and leaves the cell blank, which openCreditNote() tests for.
        cells[CreditNoteColumn] = s.creditNoteNo ? QString::number(s.creditNoteNo) : QString();
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == NumberColumn || c == ChargesColumn || c == BalanceColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list->setItem(r, c, item);
        }
        ++r;
    }
    list->resizeColumnsToContents();
    // Choosing the first row lets the buttons act at once, without a click in the list.
    if (!found.empty())
        list->selectRow(0);
    m_ui->lblCount->setText(tr("Invoices found: %1").arg(found.size()));
    // An empty result is announced only when something was typed; otherwise, as at opening, the
    // count alone tells it.
    if (found.empty() && !m_ui->txtSearch->text().trimmed().isEmpty())
        Messages::show(tr("No invoice matches \"%1\".").arg(m_ui->txtSearch->text()), screenTitle(),
                       QMessageBox::Information);
}

// The number can be read back because QString::number() wrote it without group separators: 1234
// stands as "1234", where toLongLong() would turn "1,234" into 0.
qint64 frmInvoices::chosenNumber() const
{
    const int row = m_ui->lstInvoices->currentRow();
    if (row < 0) {
        Messages::show(tr("Choose an invoice in the list first."), screenTitle(),
                       QMessageBox::Information);
        return 0;
    }
    return m_ui->lstInvoices->item(row, NumberColumn)->text().toLongLong();
}

void frmInvoices::openChosen()
{
    if (const qint64 number = chosenNumber())
        frmDocument::showInvoice(number, this);
}

void frmInvoices::creditChosen()
{
    const qint64 invoice = chosenNumber();
    if (invoice == 0)
        return;
    const QString title = tr("Credit Note");
    // The question is put only when a reason is given; a blank one goes straight to issue(), whose
    // answer is reported below.
    if (!m_ui->txtReason->text().trimmed().isEmpty() &&
        !Messages::confirm(tr("Issue a credit note that takes back the whole of invoice %1? The "
                              "invoice itself stays as it was issued.")
                               .arg(invoice),
                           title, QMessageBox::Question))
        return;
    qint64 number = 0;
    const store::ActionResult result =
        CreditNotes::issue(invoice, m_ui->txtReason->text(), &number);
    if (!Messages::reportUnlessDone(result, title)) {
        if (result.field == m_ui->txtReason->objectName())
            m_ui->txtReason->setFocus();
        return;
    }
    m_ui->txtReason->clear();
    search(); // the list shows the credit note
    // search() has just chosen the first row, so the credited invoice is looked up by number and
    // chosen again. If the search text leaves it out, the first row stays chosen.
    for (int row = 0; row < m_ui->lstInvoices->rowCount(); ++row)
        if (m_ui->lstInvoices->item(row, NumberColumn)->text().toLongLong() == invoice)
            m_ui->lstInvoices->selectRow(row);
    Messages::information(tr("Credit note %1 was issued for invoice %2.").arg(number).arg(invoice),
                          title);
    frmDocument::showCreditNote(number, this);
}

void frmInvoices::openCreditNote()
{
    const qint64 invoice = chosenNumber();
    if (invoice == 0)
        return;
    const QTableWidgetItem* credit =
        m_ui->lstInvoices->item(m_ui->lstInvoices->currentRow(), CreditNoteColumn);
    // The row is known to exist here, as chosenNumber() gave a number from it; a blank cell means
    // the invoice was not credited when the list was read.
    if (!credit || credit->text().isEmpty()) {
        Messages::show(tr("Invoice %1 has no credit note.").arg(invoice), screenTitle(),
                       QMessageBox::Information);
        return;
    }
    frmDocument::showCreditNote(credit->text().toLongLong(), this);
}
