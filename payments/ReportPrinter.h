#pragma once

#include "payments/rules/DailyReport.h"

#include <QDate>
#include <QString>

#include <vector>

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

// Prints and ends the job. Returns the number of pages, or 0 when the printer (or the PDF
// file) cannot be opened.
int print(QPrinter& printer, const Heading& heading, const std::vector<DailyReport::Row>& rows);

} // namespace ReportPrinter
