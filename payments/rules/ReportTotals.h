#pragma once

#include "core/Money.h"

#include <QString>

namespace store {
class Connection;
}

// The daily report's totals: the exact sums of the Amount, Service Charge and VAT columns of
// every payment-log entry, rounded only when shown.
namespace ReportTotals {

struct Totals {
    qint64 rows = 0;
    MoneyTotal amount;
    MoneyTotal serviceCharge;
    MoneyTotal vat;

    // One entry's money with its 10 % service charge and 5 % VAT (or that of `entries`
    // entries of the same money).
    void add(Money money, qint64 entries = 1);
    // A total as the report shows it: rounded once to cents, halves to even, with the
    // locale's separators.
    static QString shown(const MoneyTotal& total);
};

// The totals of every entry as `connection`'s read view sees the file, in one pass over the
// entries not yet summed. What was summed before is kept in the file (table ReportTotals, up
// to an entry), so an opening reads only the entries logged since; the file drops what is
// kept itself whenever a logged amount changes or an entry is removed. When at least
// `renewAfter` entries (none when negative) were logged since, the kept sums are moved
// forward through the writer, as a best effort: a file that cannot be written now still
// gives its totals.
constexpr qint64 RenewAfter = 2000;
Totals ofLog(store::Connection& connection, qint64 renewAfter = RenewAfter);

// The same totals by one pass over every entry, nothing kept or reused.
Totals ofWholeLog(store::Connection& connection);

// The totals of the entries paid between two stored dates (`to` compared as a prefix bound,
// see DailyReport::paidBetween), in one pass through the index on the date.
Totals ofEntriesBetween(store::Connection& connection, const QString& from, const QString& to);

} // namespace ReportTotals
