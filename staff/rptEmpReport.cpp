/*
 * Asks for an employee number and produces that employee's report. The constructor opens a
 * connection that the screen keeps, and showReport runs a cursor on it, turns the result into rows
 * and hands them to a DataReport1 window. That window is made on the first request and given new
 * rows on later ones. When PrintHook names a file, the report is saved there as PDF instead of
 * being shown.
 */
#include "staff/rptEmpReport.h"

#include "ui_rptEmpReport.h"

#include "common/Guarded.h"
#include "common/Messages.h"
#include "reports/PrintHook.h"
#include "common/WorkScreen.h"
#include "staff/DataReport1.h"
#include "staff/rules/EmployeeReportData.h"
#include "staff/rules/Employees.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Location.h"
#include "store/Recordset.h"

rptEmpReport::rptEmpReport(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::rptEmpReport>())
{
    m_ui->setupUi(this);
    WorkScreen::prepare(this, {.frame = WorkScreen::Frame::Tool,
                               .placed = false,
                               .size = WorkScreen::Size::FixedByLayout,
                               .namedByCaption = true});
    connect(m_ui->Command1, &QPushButton::clicked, this, guarded(this, &rptEmpReport::showReport));
    m_ui->Command1->setDefault(true);

    m_connection = store::Connection::open(store::hotelLocation());
    Database::OpenDatabase();
    m_ui->Combo1->addItems(Employees::numbers(*Database::rsEmployee3));
    // Filling the list can select its first number. Undoing that leaves the text empty, so
    // showReport asks for a number instead of reporting on one nobody chose.
    m_ui->Combo1->setCurrentIndex(-1);
    m_ui->Combo1->clearEditText();
}

rptEmpReport::~rptEmpReport() = default;

void rptEmpReport::showReport()
{
    const QString empId = m_ui->Combo1->currentText();
    if (empId.isEmpty()) {
        Messages::exclamation(tr("Please enter Book ID."), tr("Invalid value"));
        return;
    }
    // The first request finds no cursor yet; later ones close the previous cursor before it is
    // replaced.
    if (m_cursor && m_cursor->isOpen())
        m_cursor->close();
    m_cursor = EmployeeReportData::employeeCursor(m_connection, empId);
    QList<BandedReport::Row> rows = EmployeeReportData::rows(*m_cursor);
    const QString criterion = tr("Employee %1").arg(empId);
    if (m_report) {
        m_report->setDataSource(std::move(rows), criterion);
    } else {
        m_report = new DataReport1(std::move(rows), this, criterion);
        // While the report is open the form behind it takes no input, so its rows cannot be
        // exchanged while they are being read.
        m_report->setWindowModality(Qt::ApplicationModal);
    }
    if (const QString file = PrintHook::fileFor(QStringLiteral("Employee Report"));
        !file.isEmpty()) {
        if (QString problem; !m_report->saveAsPdf(file, &problem))
            Messages::critical(tr("The report could not be saved as %1. %2").arg(file, problem));
        return;
    }
    m_report->show();
    m_report->raise();
}
