#include "frontdesk/rules/GuestIds.h"

#include "store/Action.h"

#include <QSqlQuery>

#include <QSet>

namespace GuestIds {

namespace {

struct IdColumn {
    const char* table;
    const char* column;
};

// Every place a guest ID is kept.
constexpr IdColumn idColumns[] = {
    {"CheckIn_Table", "GuID"},
    {"Payment_Table", "GuestID"},
    {"Payment_log", "GuestID"},
    {"CheckOut_Table", "GuID"},
};

qint64 guestsInHouse()
{
    return store::numberNow(QStringLiteral("SELECT count(*) FROM CheckIn_Table"));
}

// The text with its ASCII letters in every mix of upper and lower case ("ReID" gives 16), so
// that lookups ignore case and still use the indexes on the ID columns.
QStringList caseVariants(const QString& text)
{
    QStringList variants{QString()};
    for (const QChar c : text) {
        const bool letter = c.unicode() < 0x80 && c.isLetter();
        QStringList next;
        for (const QString& head : std::as_const(variants)) {
            if (letter) {
                next << head + c.toUpper() << head + c.toLower();
            } else {
                next << head + c;
            }
        }
        variants = next;
    }
    return variants;
}

// The first column of every row the query returns, as text.
QStringList texts(const QString& sql, const QVariantList& values)
{
    QStringList list;
    QSqlQuery query = store::readNow(sql, values);
    while (query.next())
        list << query.value(0).toString();
    return list;
}

QString sqlFor(const IdColumn& place, const QString& condition)
{
    return QStringLiteral("SELECT \"%2\" FROM \"%1\" WHERE %3")
        .arg(QString::fromLatin1(place.table), QString::fromLatin1(place.column), condition);
}

} // namespace

QString format(const QString& prefix, int month, qint64 serial, int year)
{
    return QStringLiteral("%1%2-%3-%4").arg(prefix).arg(month).arg(serial).arg(year);
}

bool isUsed(const QString& id)
{
    // A server finds an ID in either case through its indexes of the lower-case IDs.
    if (store::hotelOnServer()) {
        for (const IdColumn& place : idColumns)
            if (!texts(sqlFor(place, QStringLiteral("lower(\"%1\") = lower(?) LIMIT 1")
                                         .arg(QString::fromLatin1(place.column))),
                       {id})
                     .isEmpty())
                return true;
        return false;
    }
    qsizetype letters = 0;
    for (const QChar c : id)
        letters += c.unicode() < 0x80 && c.isLetter() ? 1 : 0;
    // The IDs made here have four letters; a text with many would have too many case forms.
    const bool scan = letters > 8;
    const QStringList variants = scan ? QStringList{id} : caseVariants(id);
    QVariantList values;
    for (const QString& variant : variants)
        values << variant;
    const QString marks = QStringList(variants.size(), QStringLiteral("?")).join(u',');
    for (const IdColumn& place : idColumns) {
        const QString column =
            QLatin1Char('"') + QString::fromLatin1(place.column) + QLatin1Char('"');
        const QString condition = scan ? column + QStringLiteral(" = ? COLLATE NOCASE LIMIT 1")
                                       : column + QStringLiteral(" IN (%1) LIMIT 1").arg(marks);
        if (!texts(sqlFor(place, condition), values).isEmpty())
            return true;
    }
    return false;
}

qint64 firstFreeSerial(const QString& prefix, int month, int year, qint64 from)
{
    // The serials are probed a batch at a time through the ID indexes, every case form of
    // each candidate at once, so the cost follows the run of serials already given out from
    // `from` on, not the years of IDs kept.
    // A server finds them through its indexes of the lower-case IDs instead.
    constexpr qint64 batch = 32;
    const bool onServer = store::hotelOnServer();
    for (qint64 start = from;; start += batch) {
        QVariantList values;
        for (qint64 serial = start; serial < start + batch; ++serial) {
            const QString id = format(prefix, month, serial, year);
            if (onServer)
                values << id.toLower();
            else
                for (const QString& variant : caseVariants(id))
                    values << variant;
        }
        const QString marks = QStringList(values.size(), QStringLiteral("?")).join(u',');
        QSet<QString> used; // upper case
        for (const IdColumn& place : idColumns) {
            const QString column = QStringLiteral("\"%1\"").arg(QString::fromLatin1(place.column));
            const QString condition =
                (onServer ? QStringLiteral("lower(%1)").arg(column) : column) +
                QStringLiteral(" IN (%1)").arg(marks);
            for (const QString& id : texts(sqlFor(place, condition), values))
                used.insert(id.toUpper());
        }
        for (qint64 serial = start; serial < start + batch; ++serial)
            if (!used.contains(format(prefix, month, serial, year).toUpper()))
                return serial;
    }
}

Sequence::Sequence(Series series, const QDate& openedOn)
    : m_series(series), m_month(openedOn.month()), m_year(openedOn.year())
{
    const qint64 guests = guestsInHouse();
    if (series == Series::Reservation)
        m_prefix = ReservationPrefix;
    else
        m_prefix = guests > 0 ? CheckInPrefix : FirstCheckInPrefix;
    settle(guests > 0 ? guests + 101 : 100);
}

QString Sequence::current() const
{
    return format(m_prefix, m_month, m_serial, m_year);
}

void Sequence::advance()
{
    if (m_series == Series::CheckIn)
        m_prefix = CheckInPrefix;
    settle(guestsInHouse() + 101);
}

void Sequence::settle(qint64 from)
{
    m_serial = firstFreeSerial(m_prefix, m_month, m_year, from);
}

} // namespace GuestIds
