#pragma once

#include "reports/ReportFrame.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

// Prints a report made of columns: the frame (hotel, title, date printed, criterion, page n of
// m) and the column headings on every page, the rows as they come, a page at a time, and the
// totals at the end. The rows are streamed, never held, so a report of any length prints in
// constant memory, and the printing can be cancelled between rows.
namespace TablePrinter {

struct Column {
    QString heading;
    int width = 1440; // twips; all columns are narrowed alike when the page is narrower
    bool alignRight = false;
};

struct Report {
    ReportFrame::Heading heading;
    QList<Column> columns;
    qint64 rowCount = 0; // how many rows `rows` hands over (for "Page n of m")
    // The lines printed after the last row, one cell per column, asked for once the rows are
    // printed (a report may sum the rows as they pass); `totalLines` says how many there are.
    int totalLines = 0;
    std::function<QList<QStringList>()> totals;
};

// Hands every row (one text per column) in order to `each` until it returns false.
using Rows = std::function<void(const std::function<bool(const QStringList& cells)>& each)>;
// Told how many rows are printed so far; returning false cancels the printing.
using Progress = std::function<bool(qint64 printed)>;

struct Outcome {
    int pages = 0;          // 0 when the printer (or the PDF file) could not be opened
    bool cancelled = false; // the job is withdrawn, and no PDF file is left
};

// Prints the report and ends the job.
Outcome print(QPrinter& printer, const Report& report, const Rows& rows,
              const Progress& progress = {});

// How many pages `rows` rows take when `perPage` fit on a page and `totalLines` lines of totals
// follow them, kept together on the last page.
int pageCount(qint64 rows, qint64 perPage, qint64 totalLines);

} // namespace TablePrinter
