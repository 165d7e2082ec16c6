#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The daily evaluation report: every payment-log entry with the service charge and VAT its
// money carries, the totals, and the searches.
namespace DailyReport {

// The list's columns, in order.
enum Column { SerialNo, PaymentType, GuestId, Name, RoomNo, PaymentDate, Amount, ServiceCharge,
              Vat, ColumnCount };
const QStringList& headings();

struct Row {
    QString paymentType;
    QString guestId;
    QString name;
    QString roomNo;
    QString paymentDate; // as stored (a date value)
    QString amount;      // as stored
    double money = 0;    // the amount read by the leading-number rule
    double serviceCharge = 0;
    double vat = 0;
};

// A row for the money `amount` (read by the leading-number rule): 10 % service charge and
// 5 % VAT, each worked out as amount / 100 * rate and kept as it is shown.
Row makeRow(QString paymentType, QString guestId, QString name, QString roomNo,
            QString paymentDate, QString amount);

// The text of one cell; `serial` is the row's running number.
QString cellText(const Row& row, int column, int serial);
// A stored date value in the short date format; other text as stored.
QString shownDate(const QString& stored);

struct Totals {
    qint64 amount = 0;
    qint64 serviceCharge = 0;
    qint64 vat = 0;
};
// Each total adds the rows' cells in turn, rounding to a whole number (halves to even) after
// every addition.
Totals totals(const std::vector<Row>& rows);

struct Listing {
    std::vector<Row> rows;
    Totals totals;
};

// Reopens the store and reads every payment-log entry, ordered by guest ID, with the totals.
// This is the report's full list.
Listing loadFullList();

enum class Criterion { Name, Date, PaymentType };
// Rows whose searched text begins with `text`, letters of either case, matched literally.
// Name and date search the guests' accounts (name, date of last change in the short date
// format); payment type searches the payment-log entries.
std::vector<Row> search(Criterion criterion, const QString& text);

} // namespace DailyReport
