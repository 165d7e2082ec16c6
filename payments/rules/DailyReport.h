#pragma once

#include "core/Money.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class QSqlQuery;

namespace store {
class Connection;
}

// The daily evaluation report: every payment-log entry with the service charge and VAT its
// money carries, the totals, and the searches. Lists are read a page at a time (see
// ReportModel); the totals by ReportTotals.
namespace DailyReport {

// The list's columns, in order.
enum Column {
    SerialNo,
    PaymentType,
    GuestId,
    Name,
    RoomNo,
    PaymentDate,
    Amount,
    ServiceCharge,
    Vat,
    ColumnCount
};
const QStringList& headings();

struct Row {
    QString paymentType;
    QString guestId;
    QString name;
    QString roomNo;
    QString paymentDate; // as stored (a date value)
    QString amount;      // as stored
    Money money;         // the amount as the file's reader reads it
    Money serviceCharge; // 10 % of it
    Money vat;           // 5 % of it
};

// A row for the stored `amount`: 10 % service charge and 5 % VAT, exact.
Row makeRow(QString paymentType, QString guestId, QString name, QString roomNo, QString paymentDate,
            QString amount);

// The text of one cell; `serial` is the row's running number. Amounts are shown rounded to
// cents with the locale's separators; a stored amount that is no number is shown as stored.
QString cellText(const Row& row, int column, int serial);
// An amount as the list and the printed report show it.
QString shownMoney(Money money, const QString& stored = {});
bool isAmountColumn(int column);

// The export of a row: the columns from "Payment Type" on, the date as yyyy-MM-dd and the
// amounts as the file stores them ('.' point, no grouping), ready for Csv::Writer.
QStringList csvHeadings();
QStringList csvFields(const Row& row);
// A stored date value in the short date format; other text as stored.
QString shownDate(const QString& stored);

// Which rows a list shows, in which order: the rows of one table (the payment log, or the
// guests' accounts) that `where` selects, with its bound values, in `order`. `keep` is the
// exact test for rows the SQL can only narrow down (letters whose case SQLite does not fold);
// without it every row is kept.
struct Listing {
    enum class Source { Log, Accounts };
    Source source = Source::Log;
    QString where; // " WHERE ...", or empty for every row
    QString order; // " ORDER BY ..."
    QVariantList values;
    std::function<bool(const Row&)> keep;
    std::optional<qint64> count; // when the search has counted its rows already
    // The rows are found by walking the list's order rather than through an index on what
    // `where` tests (for a search that matches a large part of the table).
    bool walkInOrder = false;

    // The SELECT whose columns rowFromQuery() reads.
    QString sql() const;
    QString countSql() const;
};

// Every payment-log entry, ordered by guest ID, letters of either case together (one guest's
// entries in the order written).
Listing fullList();
// The payment-log entries paid from `from` to `to` (both days included), in the same order.
// `connection` counts them, to choose how they are found.
Listing paidBetween(const QDate& from, const QDate& to, store::Connection& connection);
// The first and the last day an entry was paid on; invalid dates for an empty log.
std::pair<QDate, QDate> paymentSpan(store::Connection& connection);

enum class Criterion { Name, Date, PaymentType };
// The first and the last date the accounts were changed on, which the date search reads.
extern const QString DateSpanSql;
// Rows whose searched text begins with `text`, letters of either case, matched literally.
// Name and date search the guests' accounts (name, date of last change in the short date
// format) in the order they were opened; payment type searches the payment-log entries in
// guest-ID order. `connection` gives the dates the accounts were changed on.
Listing search(Criterion criterion, const QString& text, store::Connection& connection);

// The row of a Listing's query at its current record.
Row rowFromQuery(const Listing& listing, const QSqlQuery& record);

// How many rows the listing shows, as `connection` sees the file.
qint64 countOf(const Listing& listing, store::Connection& connection);

} // namespace DailyReport
