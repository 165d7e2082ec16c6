#include "payments/frmInvoices.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "common/WorkScreen.h"
#include "core/DateText.h"
#include "payments/frmDocument.h"
#include "payments/rules/Invoices.h"
#include "store/Database.h"
#include "ui_frmInvoices.h"

#include <QHeaderView>

namespace {

const QString Title = QStringLiteral("Invoices");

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
    m_ui->cboCriterion->addItems(
        {QStringLiteral("Invoice No."), QStringLiteral("Guest"), QStringLiteral("Date")});
    m_ui->lstInvoices->setColumnCount(7);
    m_ui->lstInvoices->setHorizontalHeaderLabels(
        {QStringLiteral("Invoice No."), QStringLiteral("Issued"), QStringLiteral("Guest ID"),
         QStringLiteral("Name"), QStringLiteral("Room No"), QStringLiteral("Charges"),
         QStringLiteral("Balance")});
    m_ui->lstInvoices->horizontalHeader()->setStretchLastSection(true);
    m_ui->lstInvoices->verticalHeader()->hide();
    m_ui->cmdSearch->setDefault(true); // Return in the text box searches

    connect(m_ui->cmdSearch, &QPushButton::clicked, this, guarded(this, &frmInvoices::search));
    connect(m_ui->cmdOpen, &QPushButton::clicked, this, guarded(this, &frmInvoices::openChosen));
    // A double click or Return on a row opens it.
    connect(m_ui->lstInvoices, &QTableWidget::activated, this,
            guarded(this, &frmInvoices::openChosen));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    search(); // every invoice, newest first
}

frmInvoices::~frmInvoices() = default;

void frmInvoices::search()
{
    QString problem;
    const auto criterion = static_cast<Invoices::Criterion>(m_ui->cboCriterion->currentIndex());
    const std::vector<Invoices::Summary> found =
        Invoices::search(criterion, m_ui->txtSearch->text(), &problem);
    if (!problem.isEmpty()) {
        Messages::show(problem, Title, QMessageBox::Warning);
        m_ui->txtSearch->setFocus();
        return;
    }
    QTableWidget* list = m_ui->lstInvoices;
    list->setRowCount(0);
    list->setRowCount(static_cast<int>(found.size()));
    int r = 0;
    for (const Invoices::Summary& s : found) {
        const QStringList cells = {QString::number(s.number), shownDate(s.issuedOn), s.guestId,
                                   s.name, s.roomNo,
                                   Money::readStored(s.charges).shown(QLocale(), 2),
                                   Money::readStored(s.balance).shown(QLocale(), 2)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 0 || c >= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list->setItem(r, c, item);
        }
        ++r;
    }
    list->resizeColumnsToContents();
    if (!found.empty())
        list->selectRow(0);
    m_ui->lblCount->setText(QStringLiteral("Invoices found: %1").arg(found.size()));
    if (found.empty() && !m_ui->txtSearch->text().trimmed().isEmpty())
        Messages::show(QStringLiteral("No invoice matches \"%1\".").arg(m_ui->txtSearch->text()),
                       Title, QMessageBox::Information);
}

void frmInvoices::openChosen()
{
    const int row = m_ui->lstInvoices->currentRow();
    if (row < 0) {
        Messages::show(QStringLiteral("Choose an invoice in the list first."), Title,
                       QMessageBox::Information);
        return;
    }
    frmDocument::showInvoice(m_ui->lstInvoices->item(row, 0)->text().toLongLong(), this);
}
