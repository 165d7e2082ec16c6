#include "payments/rules/DailyReport.h"

#include "core/DateText.h"
#include "core/Numbers.h"
#include "payments/rules/PaymentLog.h"
#include "store/Database.h"

#include <QSqlQuery>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace DailyReport {

namespace {

// The value as the list shows it (15 significant digits), so that the totals add what the
// user sees.
double asShown(double value)
{
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return value; // a whole number of up to 15 digits is shown exactly
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::general, 15);
    double shown = value;
    std::from_chars(buffer, written.ptr, shown);
    return shown;
}

using LogFilter = std::function<bool(const QString& paymentType)>;

// The log's entries ordered by guest ID, each guest's entries in the order they were written.
// The guest-ID index gives each entry its place; the table is then read in its own order and
// each row put in its place. Reading the table through the index would visit its pages at
// random, and sorting the rows here costs more than reading the index.
std::vector<Row> readLog(const LogFilter& keep)
{
    Database::OpenDatabase();
    struct Place {
        qint64 rowid;
        size_t position;
    };
    std::vector<Place> places;
    QSqlQuery order = Database::cnHotel->selectPinned(
        QStringLiteral("SELECT rowid FROM Payment_log ORDER BY GuestID, rowid"));
    while (order.next())
        places.push_back({order.value(0).toLongLong(), places.size()});
    std::sort(places.begin(), places.end(),
              [](const Place& a, const Place& b) { return a.rowid < b.rowid; });

    std::vector<Row> rows(places.size());
    std::vector<bool> kept(places.size(), false);
    auto place = places.cbegin();
    QSqlQuery q = Database::cnHotel->selectPinned(
        QStringLiteral("SELECT rowid, Payment_Type, GuestID, Name, Room_Type, Room_No, "
                       "Payment_Date, Advance, payment FROM Payment_log ORDER BY rowid"));
    while (q.next()) {
        const qint64 rowid = q.value(0).toLongLong();
        while (place != places.cend() && place->rowid < rowid)
            ++place;
        if (place == places.cend() || place->rowid != rowid)
            continue;
        QString paymentType = q.value(1).toString();
        if (keep && !keep(paymentType))
            continue;
        const QString roomType = q.value(4).toString();
        QString roomNo = q.value(5).toString();
        QString amount = PaymentLog::entryAmount(roomType, roomNo,
                                                 PaymentLog::storedText(q.value(7)),
                                                 PaymentLog::storedText(q.value(8)));
        rows[place->position] = makeRow(std::move(paymentType), q.value(2).toString(),
                                        q.value(3).toString(), std::move(roomNo),
                                        q.value(6).toString(), std::move(amount));
        kept[place->position] = true;
    }
    if (keep) { // close the gaps of the entries left out
        size_t to = 0;
        for (size_t from = 0; from < rows.size(); ++from)
            if (kept[from])
                rows[to++] = std::move(rows[from]);
        rows.resize(to);
    }
    return rows;
}

std::vector<Row> searchAccounts(const std::function<bool(const QString& name,
                                                         const QString& dateModified)>& keep)
{
    Database::OpenDatabase();
    QSqlQuery q = Database::cnHotel->selectPinned(
        QStringLiteral("SELECT Payment_Type, GuestID, Name, Room_No, Date_Modified, Advance, "
                       "Total_Paid FROM Payment_Table ORDER BY rowid"));
    std::vector<Row> rows;
    while (q.next()) {
        const QString name = q.value(2).toString();
        const QString dateModified = q.value(4).toString();
        if (!keep(name, dateModified))
            continue;
        rows.push_back(makeRow(q.value(0).toString(), q.value(1).toString(), name,
                               q.value(3).toString(), dateModified,
                               PaymentLog::accountAmount(PaymentLog::storedText(q.value(5)),
                                                         PaymentLog::storedText(q.value(6)))));
    }
    return rows;
}

} // namespace

const QStringList& headings()
{
    static const QStringList all = {
        QStringLiteral("S/No"),   QStringLiteral("Payment Type"),    QStringLiteral("Guest ID"),
        QStringLiteral("Name"),   QStringLiteral("Room No"),         QStringLiteral("Date of Payment"),
        QStringLiteral("Amount"), QStringLiteral("Service Charge"), QStringLiteral("VAT")};
    return all;
}

Row makeRow(QString paymentType, QString guestId, QString name, QString roomNo,
            QString paymentDate, QString amount)
{
    const double money = Numbers::leading(amount);
    Row row{std::move(paymentType), std::move(guestId), std::move(name), std::move(roomNo),
            std::move(paymentDate), std::move(amount), money, 0, 0};
    row.serviceCharge = asShown(money / 100 * 10);
    row.vat = asShown(money / 100 * 5);
    return row;
}

QString shownDate(const QString& stored)
{
    const QDate date = DateText::fromStoredDate(stored);
    return date.isValid() ? DateText::shortDate(date) : stored;
}

QString cellText(const Row& row, int column, int serial)
{
    switch (column) {
    case SerialNo: return QString::number(serial);
    case PaymentType: return row.paymentType;
    case GuestId: return row.guestId;
    case Name: return row.name;
    case RoomNo: return row.roomNo;
    case PaymentDate: return shownDate(row.paymentDate);
    case Amount: return row.amount;
    case ServiceCharge: return Numbers::show(row.serviceCharge);
    case Vat: return Numbers::show(row.vat);
    default: return {};
    }
}

Totals totals(const std::vector<Row>& rows)
{
    Totals t;
    for (const Row& row : rows) {
        t.amount = Numbers::roundToWhole(row.money + static_cast<double>(t.amount));
        t.serviceCharge = Numbers::roundToWhole(row.serviceCharge + static_cast<double>(t.serviceCharge));
        t.vat = Numbers::roundToWhole(row.vat + static_cast<double>(t.vat));
    }
    return t;
}

Listing loadFullList()
{
    Listing listing;
    listing.rows = readLog({});
    listing.totals = totals(listing.rows);
    return listing;
}

std::vector<Row> search(Criterion criterion, const QString& text)
{
    auto begins = [&text](const QString& value) {
        return value.startsWith(text, Qt::CaseInsensitive);
    };
    switch (criterion) {
    case Criterion::Name:
        return searchAccounts([&](const QString& name, const QString&) { return begins(name); });
    case Criterion::Date:
        return searchAccounts([&](const QString&, const QString& dateModified) {
            return begins(shownDate(dateModified));
        });
    case Criterion::PaymentType:
        return readLog(begins);
    }
    return {};
}

} // namespace DailyReport
