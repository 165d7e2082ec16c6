/*
 * Searches the check-out records by name or telephone and returns one entry per guest, ready to
 * fill in a booking.
 */
#include "bookings/rules/ReturningGuests.h"

#include "store/Action.h"

#include <QSqlQuery>

namespace ReturningGuests {

namespace {

// A LIKE pattern that matches `text` literally.
QString literal(const QString& text)
{
    // The backslash must be escaped first, or the ones added for % and _ would be doubled in turn.
    // "50%_" becomes "50\%\_".
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return escaped;
}

} // namespace

QList<Found> find(const QString& text, int most)
{
    const QString wanted = text.trimmed();
    QList<Found> found;
    if (wanted.size() < 2)
        return found;
    // The inner query takes the highest rowid per name and telephone as the latest stay and counts
    // the stays; the join then fetches that stay's details. A guest recorded under two telephones
    // appears twice.
    QSqlQuery rows = store::readNow(
        QStringLiteral(
            "SELECT o.Name, o.Address, o.City, o.State, o.Country, o.Company, o.Designation, "
            "o.Phone, o.DOChkOut, g.stays FROM CheckOut_Table o JOIN ("
            "SELECT max(rowid) AS latest, count(*) AS stays FROM CheckOut_Table "
            "WHERE Name LIKE ? ESCAPE '\\' OR Phone LIKE ? ESCAPE '\\' "
            "GROUP BY Name, Phone) g ON o.rowid = g.latest ORDER BY o.rowid DESC LIMIT ?"),
        {literal(wanted) + u'%', u'%' + literal(wanted) + u'%', most});
    while (rows.next()) {
        Found f;
        // Filled by position, so the order of the selected columns must follow the members of
        // BookingGuest.
        f.guest = {rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                   rows.value(3).toString(), rows.value(4).toString(), rows.value(5).toString(),
                   rows.value(6).toString(), rows.value(7).toString()};
        f.lastCheckOut = rows.value(8).toString();
        f.stays = rows.value(9).toInt();
        found << f;
    }
    return found;
}

} // namespace ReturningGuests
