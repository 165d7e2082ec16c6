#include "payments/rules/DailyReport.h"

#include "core/DateText.h"
#include "core/ShortDateWriter.h"
#include "payments/rules/PaymentLog.h"
#include "reports/rules/Csv.h"
#include "store/Connection.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace DailyReport {

const QString DateSpanSql = QStringLiteral(
    "SELECT (SELECT min(Date_Modified) FROM Payment_Table WHERE Date_Modified >= '0'), "
    "(SELECT max(Date_Modified) FROM Payment_Table WHERE Date_Modified < ':')");

namespace {

// The columns every listing selects: the five shown as stored, then what the amount is made
// of (see rowFromQuery).
const QString LogColumns = QStringLiteral(
    "SELECT Payment_Type, GuestID, Name, Room_No, Payment_Date, Room_Type, Advance, payment");
const QString AccountColumns = QStringLiteral(
    "SELECT Payment_Type, GuestID, Name, Room_No, Date_Modified, Advance, Total_Paid");

QString tableOf(Listing::Source source)
{
    return source == Listing::Source::Log ? QStringLiteral(" FROM Payment_log")
                                          : QStringLiteral(" FROM Payment_Table");
}
// One guest's entries in the order they were written; guest IDs typed in either case
// ("GuID7-..." and "GUID7-...") sort together, as the index on the ID keeps them.
const QString GuestOrder = QStringLiteral(" ORDER BY GuestID COLLATE NOCASE, rowid");
const QString TableOrder = QStringLiteral(" ORDER BY rowid");

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A LIKE pattern for texts that begin with `prefix`, letters of either case: the wildcards and
// the escape character match themselves. SQLite folds the case of ASCII letters only, so a
// letter beyond ASCII matches any one character here and the exact test is left to C++.
QString likePrefix(const QString& prefix)
{
    QString pattern;
    for (const QChar c : prefix) {
        if (c == u'%' || c == u'_' || c == u'\\')
            pattern += QLatin1Char('\\') + c;
        else if (c.unicode() >= 0x80 && !c.isLowSurrogate())
            pattern += QLatin1Char('_');
        else if (!c.isLowSurrogate())
            pattern += c;
    }
    return pattern + QLatin1Char('%');
}

// The rows whose `column` begins with `text`, either case, in `order`.
Listing beginningWith(Listing::Source source, const QString& column, const QString& text,
                      const QString& order, QString Row::*field)
{
    Listing listing{
        source, QStringLiteral(" WHERE ") + column + QStringLiteral(" LIKE ? ESCAPE '\\'"),
        order,  {likePrefix(text)},
        {},     {},
        false};
    if (!isAscii(text))
        listing.keep = [text, field](const Row& row) {
            return (row.*field).startsWith(text, Qt::CaseInsensitive);
        };
    return listing;
}

// A stray date centuries away must not make a search walk every day in between.
constexpr qint64 MostDays = 200 * 366;

// Every day from `first` to `last` at least as the short date shows it (case-folded, so that
// a typed prefix is matched in either case by a plain comparison) and as the file stores it,
// in the order of the shown text, so that the days beginning with a prefix lie together. The
// calendar's texts do not change, so the days are kept, and a span asked for later widens
// them: a desk asks for its file's span again and again, and for one day more after midnight.
const std::vector<std::pair<QString, QString>>& calendarCovering(const QDate& first,
                                                                 const QDate& last)
{
    struct Span {
        QDate first;
        QDate last;
        QString locale;
        std::vector<std::pair<QString, QString>> days;
    };
    static Span kept;
    const QString locale = QLocale().name() + DateText::shortDate(QDate(2001, 2, 3));
    const bool usable = kept.locale == locale && kept.first.isValid();
    if (usable && kept.first <= first && last <= kept.last)
        return kept.days;
    QDate from = first;
    QDate to = last;
    if (usable && std::min(from, kept.first).daysTo(std::max(to, kept.last)) <= 2 * MostDays) {
        from = std::min(from, kept.first);
        to = std::max(to, kept.last);
    }
    kept = {from, to, locale, {}};
    if (from.isValid() && to.isValid()) {
        ShortDateWriter shown;
        kept.days.reserve(static_cast<size_t>(from.daysTo(to)) + 1);
        for (QDate day = from; day <= to; day = day.addDays(1))
            kept.days.emplace_back(shown.write(day).toCaseFolded(), DateText::storedDate(day));
    }
    std::sort(kept.days.begin(), kept.days.end());
    return kept.days;
}

// The accounts last changed on a day whose short date begins with `text`. The days are
// found from the calendar between the first and the last date in the file, and the accounts
// of those days through the index on the date.
Listing changedOn(const QString& text, store::Connection& connection)
{
    QSqlQuery span = connection.selectPinned(DateSpanSql);
    QJsonArray days;
    if (span.next()) {
        const QDate last = DateText::fromStoredDate(span.value(1).toString());
        const QDate first =
            std::max(DateText::fromStoredDate(span.value(0).toString()), last.addDays(-MostDays));
        const QString folded = text.toCaseFolded();
        const auto& calendar = calendarCovering(first, last);
        const QString firstStored = DateText::storedDate(first);
        const QString lastStored = DateText::storedDate(last);
        auto day = std::lower_bound(
            calendar.begin(), calendar.end(), folded,
            [](const auto& entry, const QString& prefix) { return entry.first < prefix; });
        for (; day != calendar.end() && day->first.startsWith(folded); ++day)
            if (day->second >= firstStored && day->second <= lastStored)
                days.append(day->second);
    }
    // A date value may carry a time after the day; '~' sorts after anything that follows it.
    return {Listing::Source::Accounts,
            QStringLiteral(" WHERE rowid IN (SELECT account.rowid FROM json_each(?) AS day "
                           "JOIN Payment_Table AS account ON account.Date_Modified >= "
                           "day.value AND account.Date_Modified < day.value || '~')"),
            TableOrder,
            {QString::fromUtf8(QJsonDocument(days).toJson(QJsonDocument::Compact))},
            {},
            {},
            false};
}

// The log entries of the payment types that begin with `text`. They are counted through the
// index on the type; the list then comes through that index when it is short, and otherwise
// through the guest-ID index, whose order it is shown in, so that its first page comes
// without sorting every entry of a common type first.
Listing ofPaymentType(const QString& text, store::Connection& connection)
{
    Listing listing = beginningWith(Listing::Source::Log, QStringLiteral("Payment_Type"), text,
                                    GuestOrder, &Row::paymentType);
    listing.count = countOf(listing, connection);
    constexpr qint64 SortedAtMost = 5000;
    listing.walkInOrder = *listing.count > SortedAtMost;
    return listing;
}

} // namespace

const QStringList& headings()
{
    static const QStringList all = {QCoreApplication::translate("DailyReport", "S/No"),
                                    QCoreApplication::translate("DailyReport", "Payment Type"),
                                    QCoreApplication::translate("DailyReport", "Guest ID"),
                                    QCoreApplication::translate("DailyReport", "Name"),
                                    QCoreApplication::translate("DailyReport", "Room No"),
                                    QCoreApplication::translate("DailyReport", "Date of Payment"),
                                    QCoreApplication::translate("DailyReport", "Amount"),
                                    QCoreApplication::translate("DailyReport", "Service Charge"),
                                    QCoreApplication::translate("DailyReport", "VAT")};
    return all;
}

Row makeRow(QString paymentType, QString guestId, QString name, QString roomNo, QString paymentDate,
            QString amount)
{
    const Money money = Money::readStored(amount);
    return {std::move(paymentType), std::move(guestId), std::move(name), std::move(roomNo),
            std::move(paymentDate), std::move(amount),  money,           money.percent(10),
            money.percent(5)};
}

QString shownDate(const QString& stored)
{
    const QDate date = DateText::fromStoredDate(stored);
    return date.isValid() ? DateText::shortDate(date) : stored;
}

QString cellText(const Row& row, int column, int serial)
{
    switch (column) {
    case SerialNo:
        return QString::number(serial);
    case PaymentType:
        return row.paymentType;
    case GuestId:
        return row.guestId;
    case Name:
        return row.name;
    case RoomNo:
        return row.roomNo;
    case PaymentDate:
        return shownDate(row.paymentDate);
    case Amount:
        return shownMoney(row.money, row.amount);
    case ServiceCharge:
        return shownMoney(row.serviceCharge);
    case Vat:
        return shownMoney(row.vat);
    default:
        return {};
    }
}

bool isAmountColumn(int column)
{
    return column == Amount || column == ServiceCharge || column == Vat;
}

namespace {

// A stored amount that reads as 0 but is written otherwise ("abc").
bool isNoNumber(Money money, const QString& stored)
{
    static const QRegularExpression zero(QStringLiteral("^\\s*[-+]?[0.,]*\\s*$"));
    return money.isZero() && !stored.isEmpty() && !zero.match(stored).hasMatch();
}

} // namespace

QString shownMoney(Money money, const QString& stored)
{
    return isNoNumber(money, stored) ? stored : money.shown(QLocale(), 2);
}

QStringList csvHeadings()
{
    return headings().mid(PaymentType);
}

QStringList csvFields(const Row& row)
{
    const QDate date = DateText::fromStoredDate(row.paymentDate);
    return {Csv::textField(row.paymentType),
            Csv::textField(row.guestId),
            Csv::textField(row.name),
            Csv::textField(row.roomNo),
            Csv::textField(date.isValid() ? date.toString(Qt::ISODate) : row.paymentDate),
            isNoNumber(row.money, row.amount) ? Csv::textField(row.amount)
                                              : Csv::numberField(row.money.storedText()),
            Csv::numberField(row.serviceCharge.storedText()),
            Csv::numberField(row.vat.storedText())};
}

QString Listing::sql() const
{
    QString condition = where;
    if (walkInOrder) // '+' keeps the engine off the index on the searched column
        condition.replace(QStringLiteral(" WHERE "), QStringLiteral(" WHERE +"));
    return (source == Source::Log ? LogColumns : AccountColumns) + tableOf(source) + condition +
           order;
}

QString Listing::countSql() const
{
    return QStringLiteral("SELECT count(*)") + tableOf(source) + where;
}

Listing fullList()
{
    return {Listing::Source::Log, {}, GuestOrder, {}, {}, {}, false};
}

Listing paidBetween(const QDate& from, const QDate& to, store::Connection& connection)
{
    // A date value may carry a time after the day; '~' sorts after anything that follows it.
    Listing listing{Listing::Source::Log,
                    QStringLiteral(" WHERE Payment_Date BETWEEN ? AND ?"),
                    GuestOrder,
                    {DateText::storedDate(from), DateText::storedDate(to) + QLatin1Char('~')},
                    {},
                    {},
                    false};
    listing.count = countOf(listing, connection);
    // A long span is walked in guest-ID order, so that its first page comes without sorting
    // every entry of the span first; a short one is found through the date and sorted.
    constexpr qint64 SortedAtMost = 5000;
    listing.walkInOrder = *listing.count > SortedAtMost;
    return listing;
}

std::pair<QDate, QDate> paymentSpan(store::Connection& connection)
{
    QSqlQuery span = connection.selectPinned(QStringLiteral(
        "SELECT (SELECT min(Payment_Date) FROM Payment_log WHERE Payment_Date >= '0'), "
        "(SELECT max(Payment_Date) FROM Payment_log WHERE Payment_Date < ':')"));
    if (!span.next())
        return {};
    return {DateText::fromStoredDate(span.value(0).toString().left(10)),
            DateText::fromStoredDate(span.value(1).toString().left(10))};
}

Listing search(Criterion criterion, const QString& text, store::Connection& connection)
{
    switch (criterion) {
    case Criterion::Name:
        return beginningWith(Listing::Source::Accounts, QStringLiteral("Name"), text, TableOrder,
                             &Row::name);
    case Criterion::Date:
        return changedOn(text, connection);
    case Criterion::PaymentType:
        return ofPaymentType(text, connection);
    }
    return {};
}

Row rowFromQuery(const Listing& listing, const QSqlQuery& record)
{
    QString roomNo = record.value(3).toString();
    QString amount = listing.source == Listing::Source::Log
                         ? PaymentLog::entryAmount(record.value(5).toString(), roomNo,
                                                   PaymentLog::storedText(record.value(6)),
                                                   PaymentLog::storedText(record.value(7)))
                         : PaymentLog::accountAmount(PaymentLog::storedText(record.value(5)),
                                                     PaymentLog::storedText(record.value(6)));
    return makeRow(record.value(0).toString(), record.value(1).toString(),
                   record.value(2).toString(), std::move(roomNo), record.value(4).toString(),
                   std::move(amount));
}

qint64 countOf(const Listing& listing, store::Connection& connection)
{
    if (listing.count)
        return *listing.count;
    if (!listing.keep) {
        QSqlQuery count = connection.selectPinned(listing.countSql(), listing.values);
        return count.next() ? count.value(0).toLongLong() : 0;
    }
    QSqlQuery rows = connection.selectPinned(listing.sql(), listing.values);
    qint64 kept = 0;
    while (rows.next())
        kept += listing.keep(rowFromQuery(listing, rows)) ? 1 : 0;
    return kept;
}

} // namespace DailyReport
