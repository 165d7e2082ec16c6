#include "staff/DataReport1.h"

#include "common/Messages.h"
#include "staff/rules/EmployeeReportData.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace {

BandedReport::Definition employeeReport() {
    BandedReport::Definition d;
    d.fontFamily = QStringLiteral("Arial");
    d.fontPointSize = 8.25;
    d.reportHeader = {QStringLiteral("Section4"), 360, {}};
    d.pageHeader = {QStringLiteral("Section2"), 360, {}};
    d.detail = {
        QStringLiteral("Section1"),
        1440,
        {
            {QStringLiteral("Label1"), 432, 144, 1290, 240, QStringLiteral("EmpID:"), {}},
            {QStringLiteral("txtEmpID"), 1872, 144, 1440, 240, {}, QStringLiteral("EmpID")},
            {QStringLiteral("Label2"), 432, 576, 1290, 240, QStringLiteral("Name:"), {}},
            {QStringLiteral("txtName"), 1872, 576, 1440, 240, {}, QStringLiteral("Name")},
            {QStringLiteral("Label3"), 432, 1008, 1305, 240, QStringLiteral("Address:"), {}},
            {QStringLiteral("txtAddress"), 1872, 1008, 1440, 240, {}, QStringLiteral("Address")},
        }};
    d.pageFooter = {QStringLiteral("Section3"), 360, {}};
    d.reportFooter = {QStringLiteral("Section5"), 360, {}};
    return d;
}

} // namespace

DataReport1::DataReport1(QWidget* parent)
    : DataReport1(EmployeeReportData::allEmployees(), parent) {}

DataReport1::DataReport1(QList<BandedReport::Row> rows, QWidget* parent)
    : QPrintPreviewDialog(parent), m_rows(std::move(rows)) {
    setUp();
}

DataReport1::~DataReport1() = default;

const BandedReport::Definition& DataReport1::definition() {
    static const BandedReport::Definition report = employeeReport();
    return report;
}

void DataReport1::setUp() {
    setObjectName(QStringLiteral("DataReport1"));
    setWindowTitle(QStringLiteral("DataReport1"));
    setAttribute(Qt::WA_DeleteOnClose);
    BandedReport::preparePrinter(definition(), *printer());
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { BandedReport::print(definition(), m_rows, *target); });
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(tr("Save as PDF…"));
        pdf->setObjectName(QStringLiteral("actSaveAsPdf"));
        pdf->setToolTip(tr("Save the report as a PDF file"));
        connect(pdf, &QAction::triggered, this, &DataReport1::saveAsPdfClicked);
    }
}

void DataReport1::setDataSource(QList<BandedReport::Row> rows) {
    m_rows = std::move(rows);
    if (auto* preview = findChild<QPrintPreviewWidget*>())
        preview->updatePreview();
}

BandedReport::Layout DataReport1::layout() const {
    QPrinter* target = const_cast<DataReport1*>(this)->printer();
    const double pixelsPerTwip = target->resolution() / 1440.0;
    const int areaHeight =
        static_cast<int>(target->pageRect(QPrinter::DevicePixel).height() / pixelsPerTwip);
    return BandedReport::layOut(definition(), m_rows, areaHeight);
}

bool DataReport1::saveAsPdf(const QString& file) const {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    pdf.setDocName(windowTitle());
    pdf.setPageLayout(const_cast<DataReport1*>(this)->printer()->pageLayout());
    return BandedReport::print(definition(), m_rows, pdf);
}

void DataReport1::saveAsPdfClicked() {
    QString file = QFileDialog::getSaveFileName(
        this, tr("Save as PDF"), QStringLiteral("DataReport1.pdf"), tr("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    if (!saveAsPdf(file))
        Messages::critical(tr("The report could not be saved as %1.").arg(file));
}
