#pragma once

#include "payments/rules/DailyReport.h"

#include <QDate>
#include <QString>

#include <functional>

class QPrinter;

// Lays the daily evaluation report out on a printer: the heading with the hotel, the user and
// the date, the column headings, then every row at the positions of the columns, on as many
// pages as it takes, the heading repeated on each page.
namespace ReportPrinter {

struct Heading {
    QString hotelName;
    QString hotelAddress;
    QString userName;
    QDate date;
};

// Hands every row of the report in order to `each` until it returns false.
using Rows = std::function<void(const std::function<bool(const DailyReport::Row&)>& each)>;
// Told how many rows are printed so far; returning false cancels the printing.
using Progress = std::function<bool(qint64 printed)>;

struct Outcome {
    int pages = 0;          // 0 when the printer (or the PDF file) could not be opened
    bool cancelled = false; // nothing is printed, and no PDF file is left
};

// Prints the rows as they come, a page at a time, and ends the job.
Outcome print(QPrinter& printer, const Heading& heading, const Rows& rows,
              const Progress& progress = {});

} // namespace ReportPrinter
