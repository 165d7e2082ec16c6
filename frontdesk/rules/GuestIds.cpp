#include "frontdesk/rules/GuestIds.h"

#include "frontdesk/rules/FileRows.h"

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
    return FileRows::count(QStringLiteral("CheckIn_Table"));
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
        const QString column = QLatin1Char('"') + QString::fromLatin1(place.column) + QLatin1Char('"');
        const QString condition = scan ? column + QStringLiteral(" = ? COLLATE NOCASE LIMIT 1")
                                       : column + QStringLiteral(" IN (%1) LIMIT 1").arg(marks);
        if (!FileRows::texts(sqlFor(place, condition), values).isEmpty())
            return true;
    }
    return false;
}

qint64 firstFreeSerial(const QString& prefix, int month, int year, qint64 from)
{
    if (!isUsed(format(prefix, month, from, year)))
        return from; // the usual case: a few index lookups
    const QString tail = QStringLiteral("-%1").arg(year);
    QSet<qint64> used;
    // One range of the index per case form of the head: the IDs of that prefix and month.
    for (const QString& head : caseVariants(QStringLiteral("%1%2-").arg(prefix).arg(month))) {
        const QString end = head.left(head.size() - 1) + QLatin1Char('.'); // '-' + 1
        for (const IdColumn& place : idColumns) {
            const QString condition = QStringLiteral("\"%1\" >= ? AND \"%1\" < ?")
                                          .arg(QString::fromLatin1(place.column));
            for (const QString& id : FileRows::texts(sqlFor(place, condition), {head, end})) {
                if (!id.endsWith(tail))
                    continue;
                bool ok = false;
                const qint64 serial =
                    id.mid(head.size(), id.size() - head.size() - tail.size()).toLongLong(&ok);
                if (ok && serial >= from)
                    used.insert(serial);
            }
        }
    }
    qint64 serial = from;
    while (used.contains(serial))
        ++serial;
    return serial;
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
