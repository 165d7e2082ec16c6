/*
 * Shows the employee report in a print preview and sends the same rows to paper, PDF or CSV.
 * Preview, printer and PDF all go through printOn, which wraps the rows in a freshly built frame
 * and hands them to BandedReport::print. The dialog's own printer holds the page layout that the
 * PDF and layout() take over. The rows are held in the dialog, so what it prints changes only
 * through setDataSource.
 */
#include "staff/DataReport1.h"

#include "common/Messages.h"
#include "common/SavedBeside.h"
#include "common/WorkScreen.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "reports/ReportOutput.h"
#include "reports/rules/Csv.h"
#include "staff/rules/EmployeeReportData.h"
#include "store/Database.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace {

// Names and addresses are given the width of the page, so that they are not cut short.
constexpr int FieldWidth = 7200;
// A function and not a constant, so that the text is translated when it is asked for. It heads the
// printed page and is also handed to the save dialogs.
QString title()
{
    return DataReport1::tr("Employee Report");
}

// Each control reads name, left, top, width, height, caption, field. One of the last two stays
// empty: a filled field makes BandedReport show the row's value, otherwise the caption is shown.
BandedReport::Definition employeeReport()
{
    BandedReport::Definition d;
    d.fontFamily = QStringLiteral("Arial");
    d.fontPointSize = 8.25;
    // The headers hold no controls but still take up room: the first employee starts at 720 twips
    // on the first page and at 360 on later ones.
    d.reportHeader = {QStringLiteral("Section4"), 360, {}};
    d.pageHeader = {QStringLiteral("Section2"), 360, {}};
    d.detail = {
        QStringLiteral("Section1"),
        1440,
        {
            {QStringLiteral("Label1"),
             432,
             144,
             1290,
             240,
             QCoreApplication::translate("DataReport1", "EmpID:"),
             {}},
            {QStringLiteral("txtEmpID"), 1872, 144, 1440, 240, {}, QStringLiteral("EmpID")},
            {QStringLiteral("Label2"),
             432,
             576,
             1290,
             240,
             QCoreApplication::translate("DataReport1", "Name:"),
             {}},
            {QStringLiteral("txtName"), 1872, 576, FieldWidth, 240, {}, QStringLiteral("Name")},
            {QStringLiteral("Label3"),
             432,
             1008,
             1305,
             240,
             QCoreApplication::translate("DataReport1", "Address:"),
             {}},
            {QStringLiteral("txtAddress"),
             1872,
             1008,
             FieldWidth,
             240,
             {},
             QStringLiteral("Address")},
        }};
    d.pageFooter = {QStringLiteral("Section3"), 360, {}};
    // "Total" is looked up in the footer row that frame() builds, not in an employee's row, so the
    // two keys must stay the same.
    d.reportFooter = {
        QStringLiteral("Section5"),
        360,
        {{QStringLiteral("txtTotal"), 432, 120, FieldWidth, 240, {}, QStringLiteral("Total")}}};
    return d;
}

} // namespace

DataReport1::DataReport1(QWidget* parent) : DataReport1(EmployeeReportData::allEmployees(), parent)
{
}

DataReport1::DataReport1(QList<BandedReport::Row> rows, QWidget* parent, const QString& criterion)
    : QPrintPreviewDialog(parent), m_rows(std::move(rows)), m_criterion(criterion)
{
    setUp();
}

DataReport1::~DataReport1() = default;

// Built at the first call and shared by every report after that, so the captions keep the language
// in force at that moment.
const BandedReport::Definition& DataReport1::definition()
{
    static const BandedReport::Definition report = employeeReport();
    return report;
}

void DataReport1::setUp()
{
    setObjectName(QStringLiteral("DataReport1"));
    setWindowTitle(tr("DataReport1"));
    WorkScreen::prepare(this, {.placed = false, .longTexts = false});
    // The margins must be set before anything is laid out, since they decide the printable area
    // and with it the page breaks.
    BandedReport::preparePrinter(definition(), *printer());
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { printOn(*target); });
    // QPrintPreviewDialog gives no access to its toolbar, so it is looked up among the children.
    // Without one, the two save actions are not added.
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(tr("Save as PDF…"));
        pdf->setObjectName(QStringLiteral("actSaveAsPdf"));
        pdf->setToolTip(tr("Save the report as a PDF file"));
        connect(pdf, &QAction::triggered, this, &DataReport1::saveAsPdfClicked);
        QAction* csv = bar->addAction(tr("Export CSV…"));
        csv->setObjectName(QStringLiteral("actExportCsv"));
        csv->setToolTip(tr("Save the employees' numbers, names and addresses as a CSV file"));
        connect(csv, &QAction::triggered, this, [this] {
            ReportOutput::exportCsv(this, title(),
                                    [this](QIODevice& device) { return writeCsv(device); });
        });
    }
}

// Built anew for each printing, so the heading carries the time and user of that moment and the
// total follows the current rows: 12 rows give "Employees listed: 12".
BandedReport::Frame DataReport1::frame() const
{
    return {{Database::HotelName, Database::HotelAddress, title(), Session::CurrentUserName,
             Clock::now(), m_criterion},
            {{QStringLiteral("Total"), tr("Employees listed: %1").arg(m_rows.size())}}};
}

bool DataReport1::printOn(QPrinter& printer) const
{
    const BandedReport::Frame framed = frame();
    return BandedReport::print(definition(), m_rows, printer, &framed);
}

bool DataReport1::writeCsv(QIODevice& device) const
{
    // A row is a hash without an order of its own; this list fixes the order of the fields and
    // keeps them in line with the column names given to the writer.
    const QStringList columns{QStringLiteral("EmpID"), QStringLiteral("Name"),
                              QStringLiteral("Address")};
    Csv::Writer csv(device, columns);
    for (const BandedReport::Row& row : m_rows) {
        QStringList fields;
        for (const QString& column : columns)
            fields << Csv::textField(row.value(column));
        csv.row(fields);
    }
    return csv.ok();
}

// Both members are set before the preview is updated, because the update asks for a repaint that
// prints from them.
void DataReport1::setDataSource(QList<BandedReport::Row> rows, const QString& criterion)
{
    m_rows = std::move(rows);
    m_criterion = criterion;
    if (auto* preview = findChild<QPrintPreviewWidget*>())
        preview->updatePreview();
}

// Repeats the measuring that print does, so the page breaks agree. A printable height of 9 inches
// is 12960 twips, of which 10660 are left to the bands; the page footer starts at 10300, so six
// employees fit on a page. Tops are counted from below the frame's heading. The const_cast is
// needed because printer() is not const.
BandedReport::Layout DataReport1::layout() const
{
    QPrinter* target = const_cast<DataReport1*>(this)->printer();
    const double pixelsPerTwip = target->resolution() / 1440.0;
    const int areaHeight =
        static_cast<int>(target->pageRect(QPrinter::DevicePixel).height() / pixelsPerTwip);
    return BandedReport::layOut(definition(), m_rows, BandedReport::bandArea(areaHeight),
                                frame().footer);
}

// The PDF goes to the path SavedBeside hands over, not straight to `file`. Copying the dialog's
// page layout gives it the paper, orientation and margins of the preview. An empty reason means
// success.
bool DataReport1::saveAsPdf(const QString& file, QString* problem) const
{
    const QString why = SavedBeside::writePdf(file, [this](const QString& path) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        pdf.setDocName(windowTitle());
        pdf.setPageLayout(const_cast<DataReport1*>(this)->printer()->pageLayout());
        return printOn(pdf);
    });
    if (problem)
        *problem = why;
    return why.isEmpty();
}

void DataReport1::saveAsPdfClicked()
{
    const QString file = ReportOutput::askSaveFile(this, title(), tr("Save as PDF"),
                                                   QStringLiteral(".pdf"), tr("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    if (QString problem; !saveAsPdf(file, &problem))
        Messages::critical(tr("The report could not be saved as %1. %2").arg(file, problem));
}
