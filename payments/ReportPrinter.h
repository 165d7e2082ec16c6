#pragma once

#include "payments/rules/DailyReport.h"
#include "reports/TablePrinter.h"

#include <functional>

class QPrinter;

// Lays the daily evaluation report out through the shared report printer: the columns the
// printed report has always had, every row as it comes, and the totals of the rows printed.
namespace ReportPrinter {

// Hands every row of the report in order to `each` until it returns false.
using Rows = std::function<void(const std::function<bool(const DailyReport::Row&)>& each)>;
using Progress = TablePrinter::Progress;
using Outcome = TablePrinter::Outcome;

// Prints the `rowCount` rows that `rows` hands over under `heading` (its title is set here),
// and ends the job.
Outcome print(QPrinter& printer, ReportFrame::Heading heading, qint64 rowCount, const Rows& rows,
              const Progress& progress = {});

} // namespace ReportPrinter
