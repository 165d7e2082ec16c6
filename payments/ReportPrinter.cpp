/*
 * Turns the daily report's rows into table texts one at a time, without gathering them here.
 * TablePrinter::print calls back into `cells`, which pulls the rows from the caller, adds their
 * money to `totals` and hands on their texts. The totals row is built from the same `totals`, so
 * it has to be asked for after the rows have passed.
 */
#include "payments/ReportPrinter.h"

#include "payments/rules/ReportTotals.h"

#include <QCoreApplication>

namespace ReportPrinter {

namespace {

// Printed columns: their headings, widths (twips) and the list column each shows.
struct PrintedColumn {
    const char* heading;
    int width;
    int column;
};
// The order here is the printed order, and the row in `report.totals` follows it by position: its
// third cell stands under Name, its sixth to eighth under the amounts. A column added or moved
// here needs the same change there.
const PrintedColumn printedColumns[] = {
    {QT_TRANSLATE_NOOP("ReportPrinter", "S/No"), 800, DailyReport::SerialNo},
    {QT_TRANSLATE_NOOP("ReportPrinter", "Payment Type"), 1500, DailyReport::PaymentType},
    {QT_TRANSLATE_NOOP("ReportPrinter", "Name"), 2400, DailyReport::Name},
    {QT_TRANSLATE_NOOP("ReportPrinter", "Room No."), 1000, DailyReport::RoomNo},
    {QT_TRANSLATE_NOOP("ReportPrinter", "Payment Date"), 1500, DailyReport::PaymentDate},
    {QT_TRANSLATE_NOOP("ReportPrinter", "Amount"), 1500, DailyReport::Amount},
    {QT_TRANSLATE_NOOP("ReportPrinter", "Service Charge"), 1500, DailyReport::ServiceCharge},
    {QT_TRANSLATE_NOOP("ReportPrinter", "V.A.T"), 1300, DailyReport::Vat},
};

} // namespace

Outcome print(QPrinter& printer, ReportFrame::Heading heading, qint64 rowCount, const Rows& rows,
              const Progress& progress)
{
    heading.title = QCoreApplication::translate("ReportPrinter", "Daily Evaluation Report");
    TablePrinter::Report report{std::move(heading), {}, rowCount, 1, {}};
    for (const PrintedColumn& c : printedColumns)
        report.columns.append({QCoreApplication::translate("ReportPrinter", c.heading), c.width,
                               DailyReport::isAmountColumn(c.column)});

    ReportTotals::Totals totals; // of the rows printed
    report.totals = [&totals] {
        return QList<QStringList>{
            {QString(), QString(),
             QCoreApplication::translate("ReportPrinter", "Total of %1 entries").arg(totals.rows),
             QString(), QString(), ReportTotals::Totals::shown(totals.amount),
             ReportTotals::Totals::shown(totals.serviceCharge),
             ReportTotals::Totals::shown(totals.vat)}};
    };
    const TablePrinter::Rows cells = [&](const auto& each) {
        int serial = 0;
        rows([&](const DailyReport::Row& row) {
            totals.add(row.money);
            QStringList texts;
            // Counted up before the texts are made, so the first row is number 1.
            ++serial;
            for (const PrintedColumn& c : printedColumns)
                texts << DailyReport::cellText(row, c.column, serial);
            // Passes the table's answer back, so that a false ends the caller's loop as well.
            return each(texts);
        });
    };
    return TablePrinter::print(printer, report, cells, progress);
}

} // namespace ReportPrinter
