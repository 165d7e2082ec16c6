#include "payments/frmReport.h"

#include "ui_frmReport.h"

#include "common/Messages.h"
#include "common/Twips.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "payments/ReportPrinter.h"
#include "payments/rules/DailyReport.h"
#include "payments/rules/ReportModel.h"
#include "store/Database.h"

#include <QDir>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

// Where the report goes as a PDF file when no printer is set up.
QString defaultPdfFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Daily Evaluation Report.pdf"));
}

} // namespace

frmReport::frmReport(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmReport>()), m_model(new ReportModel(this))
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->lvReport->setModel(m_model);
    m_ui->lvReport->header()->setStretchLastSection(false);
    for (const auto& [column, twips] : {std::pair{DailyReport::GuestId, 2500},
                                        {DailyReport::Name, 3000},
                                        {DailyReport::PaymentDate, 2500},
                                        {DailyReport::ServiceCharge, 2500}})
        m_ui->lvReport->setColumnWidth(column, Twips::toPixels(twips, this));

    Twips::placeWorkScreen(this);
    Database::OpenDatabase();
    filllist();
    m_ui->Combo1->addItems({QStringLiteral("Name"), QStringLiteral("Date"),
                            QStringLiteral("Payment Type")});
    m_ui->Combo1->setCurrentIndex(-1);
    m_ui->lblcount2->clear();

    connect(m_ui->Command1, &QPushButton::clicked, this, &frmReport::search);
    connect(m_ui->Command2, &QPushButton::clicked, this, &frmReport::refresh);
    connect(m_ui->Command3, &QPushButton::clicked, this, &frmReport::closeReport);
    connect(m_ui->Command4, &QPushButton::clicked, this, &frmReport::print);
}

frmReport::~frmReport() = default;

void frmReport::filllist()
{
    DailyReport::Listing listing = DailyReport::loadFullList();
    const auto count = listing.rows.size();
    m_model->setRows(std::move(listing.rows));
    m_ui->lblcount2->setText(QStringLiteral("Total Records = ") + QString::number(count));
    m_ui->Text2->setText(QString::number(listing.totals.amount));
    m_ui->Text3->setText(QString::number(listing.totals.serviceCharge));
    m_ui->Text4->setText(QString::number(listing.totals.vat));
}

void frmReport::search()
{
    const int criterion = m_ui->Combo1->currentIndex();
    if (criterion < 0)
        Messages::show(QStringLiteral("Select a Search Criteria"), QStringLiteral("Error"),
                       QMessageBox::Critical);
    const QString text = m_ui->Text1->text();
    if (text.isEmpty()) {
        Messages::show(QStringLiteral("Enter Text to Search"), QStringLiteral("Error"),
                       QMessageBox::Critical);
        m_ui->Text1->setFocus();
        return;
    }
    if (criterion < 0)
        return;

    m_model->clear();
    auto found = DailyReport::search(static_cast<DailyReport::Criterion>(criterion), text);
    if (!found.empty()) {
        m_ui->lblcount2->setText(QStringLiteral("Total Matches found ") +
                                 QString::number(found.size()));
        m_model->setRows(std::move(found));
        return;
    }
    Messages::show(QStringLiteral("No Match Found"), QStringLiteral("Information"),
                   QMessageBox::Information);
    filllist();
    m_ui->Text1->setFocus();
}

void frmReport::refresh()
{
    m_ui->Text1->clear();
    m_ui->Combo1->setCurrentIndex(-1);
    filllist();
}

void frmReport::closeReport()
{
    m_ui->Text1->clear();
    m_ui->Combo1->setCurrentIndex(-1);
    hide();
}

void frmReport::print()
{
    if (m_model->rowCount() == 0)
        return;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(windowTitle());
    const ReportPrinter::Heading heading{Database::HotelName, Database::HotelAddress,
                                         Session::CurrentUserName, Clock::today()};
    auto printOn = [this, heading](QPrinter* printer) {
        if (ReportPrinter::print(*printer, heading, m_model->rows()) == 0)
            Messages::show(tr("The report could not be printed: the printer or the "
                              "file \"%1\" could not be opened.")
                               .arg(printer->outputFileName()),
                           QStringLiteral("Print"), QMessageBox::Critical);
    };
    // End-to-end test runs set this to a folder: the report goes straight into a PDF file
    // there, without the preview window. The shipped program never sets it.
    if (const QString testFolder = qEnvironmentVariable("TESMAR_TEST_PRINT_DIR");
        !testFolder.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(
            QDir(testFolder).filePath(QStringLiteral("Daily Evaluation Report.pdf")));
        printOn(m_printer.get());
        return;
    }
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(defaultPdfFile());
    }
    auto* preview = new QPrintPreviewDialog(m_printer.get(), this);
    preview->setObjectName(QStringLiteral("printPreview"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    connect(preview, &QPrintPreviewDialog::paintRequested, this, printOn);
    preview->open();
}
