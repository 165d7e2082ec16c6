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

} // namespace

QString format(const QString& prefix, int month, qint64 serial, int year)
{
    return QStringLiteral("%1%2-%3-%4").arg(prefix).arg(month).arg(serial).arg(year);
}

bool isUsed(const QString& id)
{
    for (const IdColumn& place : idColumns) {
        const QString sql = QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"%2\" = ? COLLATE NOCASE "
                                           "LIMIT 1")
                                .arg(QString::fromLatin1(place.table),
                                     QString::fromLatin1(place.column));
        if (!FileRows::texts(sql, {id}).isEmpty())
            return true;
    }
    return false;
}

qint64 firstFreeSerial(const QString& prefix, int month, int year, qint64 from)
{
    const QString head = QStringLiteral("%1%2-").arg(prefix).arg(month);
    const QString tail = QStringLiteral("-%1").arg(year);
    // The prefix, month and year hold no LIKE wildcard; LIKE ignores the case of letters.
    const QString pattern = head + QLatin1Char('%') + tail;
    QSet<qint64> used;
    for (const IdColumn& place : idColumns) {
        const QString sql = QStringLiteral("SELECT \"%2\" FROM \"%1\" WHERE \"%2\" LIKE ?")
                                .arg(QString::fromLatin1(place.table),
                                     QString::fromLatin1(place.column));
        for (const QString& id : FileRows::texts(sql, {pattern})) {
            const QString middle = id.mid(head.size(), id.size() - head.size() - tail.size());
            bool ok = false;
            const qint64 serial = middle.toLongLong(&ok);
            if (ok && serial >= from)
                used.insert(serial);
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
