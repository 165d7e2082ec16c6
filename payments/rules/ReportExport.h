#pragma once

#include "payments/rules/DailyReport.h"

class QIODevice;

namespace store {
class Connection;
}

// The daily report written as CSV: the header row, then every row of a listing as
// DailyReport::csvFields writes it.
namespace ReportExport {

// Writes the rows of `listing` as `connection`'s read view sees the file. Lists of the payment
// log are written straight from the engine, each distinct amount and date read once, so that
// exporting ten years of takings takes little more than reading them; other lists go row by
// row through DailyReport. False when a write failed.
bool writeCsv(const DailyReport::Listing& listing, store::Connection& connection,
              QIODevice& device);

// The same, row by row through DailyReport::rowFromQuery and csvFields (the reference the
// fast path must match).
bool writeCsvByRows(const DailyReport::Listing& listing, store::Connection& connection,
                    QIODevice& device);

} // namespace ReportExport
