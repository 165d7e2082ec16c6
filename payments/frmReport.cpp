#include "payments/frmReport.h"

#include "ui_frmReport.h"

#include "common/Messages.h"
#include "common/Twips.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "payments/ReportPrinter.h"
#include "payments/rules/DailyReport.h"
#include "payments/rules/ReportModel.h"
#include "payments/rules/ReportTotals.h"
#include "store/Database.h"

#include <QDir>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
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
    filllist(); // opens the store afresh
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
    m_model->clear(); // the earlier list goes before the new one is read
    Database::OpenDatabase();
    const auto connection = Database::cnHotel;
    const ReportTotals::Totals totals = ReportTotals::ofLog(*connection);
    m_model->show(DailyReport::fullList(), connection);
    m_listed = totals.rows;
    m_ui->lblcount2->setText(QStringLiteral("Total Records = ") + QString::number(totals.rows));
    m_ui->Text2->setText(ReportTotals::Totals::shown(totals.amount));
    m_ui->Text3->setText(ReportTotals::Totals::shown(totals.serviceCharge));
    m_ui->Text4->setText(ReportTotals::Totals::shown(totals.vat));
}

void frmReport::showEvent(QShowEvent* event)
{
    if (m_released) { // shown again after Close: the file as it is now, as when loaded
        m_released = false;
        filllist();
        m_ui->lblcount2->clear();
    }
    QDialog::showEvent(event);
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
    Database::OpenDatabase();
    const auto connection = Database::cnHotel;
    DailyReport::Listing found =
        DailyReport::search(static_cast<DailyReport::Criterion>(criterion), text, *connection);
    if (const qint64 count = DailyReport::countOf(found, *connection); count > 0) {
        m_ui->lblcount2->setText(QStringLiteral("Total Matches found ") + QString::number(count));
        m_listed = count;
        m_model->show(std::move(found), connection);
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
    m_model->clear(); // the list and the read view it was read from go with the screen
    m_released = true;
    hide();
}

void frmReport::printOn(QPrinter* printer)
{
    const ReportPrinter::Heading heading{Database::HotelName, Database::HotelAddress,
                                         Session::CurrentUserName, Clock::today()};
    QProgressDialog progress(tr("Printing the daily evaluation report..."), tr("Cancel"), 0,
                             static_cast<int>(std::min<qint64>(m_listed, INT_MAX)), this);
    progress.setObjectName(QStringLiteral("printProgress"));
    progress.setWindowTitle(QStringLiteral("Print"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const auto outcome = ReportPrinter::print(
        *printer, heading, [this](const auto& each) { m_model->forEachRow(each); },
        [&progress](qint64 printed) {
            if (printed % 64 == 0) { // the dialog, and its Cancel, every few rows
                progress.setValue(static_cast<int>(std::min<qint64>(printed, progress.maximum())));
                QCoreApplication::processEvents();
            }
            return !progress.wasCanceled();
        });
    if (outcome.pages == 0 && !outcome.cancelled)
        Messages::show(tr("The report could not be printed: the printer or the "
                          "file \"%1\" could not be opened.")
                           .arg(printer->outputFileName()),
                       QStringLiteral("Print"), QMessageBox::Critical);
}

void frmReport::print()
{
    if (m_model->rowCount() == 0)
        return;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(windowTitle());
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
    connect(preview, &QPrintPreviewDialog::paintRequested, this, &frmReport::printOn);
    preview->open();
}
