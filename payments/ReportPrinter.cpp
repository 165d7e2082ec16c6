#include "payments/ReportPrinter.h"

#include "payments/rules/ReportTotals.h"

namespace ReportPrinter {

namespace {

// Printed columns: their headings, widths (twips) and the list column each shows.
struct PrintedColumn {
    const char* heading;
    int width;
    int column;
};
const PrintedColumn printedColumns[] = {
    {"S/No", 800, DailyReport::SerialNo},
    {"Payment Type", 1500, DailyReport::PaymentType},
    {"Name", 2400, DailyReport::Name},
    {"Room No.", 1000, DailyReport::RoomNo},
    {"Payment Date", 1500, DailyReport::PaymentDate},
    {"Amount", 1500, DailyReport::Amount},
    {"Service Charge", 1500, DailyReport::ServiceCharge},
    {"V.A.T", 1300, DailyReport::Vat},
};

} // namespace

Outcome print(QPrinter& printer, ReportFrame::Heading heading, qint64 rowCount, const Rows& rows,
              const Progress& progress)
{
    heading.title = QStringLiteral("Daily Evaluation Report");
    TablePrinter::Report report{std::move(heading), {}, rowCount, 1, {}};
    for (const PrintedColumn& c : printedColumns)
        report.columns.append(
            {QString::fromLatin1(c.heading), c.width, DailyReport::isAmountColumn(c.column)});

    ReportTotals::Totals totals; // of the rows printed
    report.totals = [&totals] {
        return QList<QStringList>{{QString(), QString(),
                                   QStringLiteral("Total of %1 entries").arg(totals.rows),
                                   QString(), QString(), ReportTotals::Totals::shown(totals.amount),
                                   ReportTotals::Totals::shown(totals.serviceCharge),
                                   ReportTotals::Totals::shown(totals.vat)}};
    };
    const TablePrinter::Rows cells = [&](const auto& each) {
        int serial = 0;
        rows([&](const DailyReport::Row& row) {
            totals.add(row.money);
            QStringList texts;
            ++serial;
            for (const PrintedColumn& c : printedColumns)
                texts << DailyReport::cellText(row, c.column, serial);
            return each(texts);
        });
    };
    return TablePrinter::print(printer, report, cells, progress);
}

} // namespace ReportPrinter
