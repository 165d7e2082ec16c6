/*
 * Keeps the OpenAccounts rows and reads the ledger amounts posted on them. find() and all() share
 * one column list and rowFrom(), while amounts() goes to LedgerEntries and leaves adding up the
 * balance to its caller.
 */
#include "store/OpenAccounts.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "store/Action.h"
#include "store/Connection.h"
#include "store/Database.h"

#include <QSqlQuery>

namespace OpenAccounts {

namespace {

// Includes the FROM clause, so a query adds only its WHERE or ORDER BY. rowFrom() relies on this
// column order, which is also the order of the fields in Row.
const QString Columns =
    QStringLiteral("AccountID, Name, Company, GuestID, OpenedOn, OpenedBy FROM OpenAccounts");

Row rowFrom(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(),   q.value(4).toString(), q.value(5).toString()};
}

} // namespace

qint64 open(const Row& row)
{
    return Database::cnHotel->insert(
        QStringLiteral("INSERT INTO OpenAccounts (Name, Company, GuestID, OpenedOn, OpenedBy) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {row.name, row.company, row.guestId, DateText::storedDate(Clock::today()),
         Session::CurrentUserName},
        QStringLiteral("AccountID"));
}

std::optional<Row> find(qint64 accountId)
{
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT ") + Columns + QStringLiteral(" WHERE AccountID = ?"), {accountId});
    if (!q.next())
        return std::nullopt;
    return rowFrom(q);
}

std::vector<Row> all()
{
    std::vector<Row> rows;
    QSqlQuery q =
        store::readNow(QStringLiteral("SELECT ") + Columns + QStringLiteral(" ORDER BY AccountID"));
    while (q.next())
        rows.push_back(rowFrom(q));
    return rows;
}

// Entries on no account have a NULL AccountID and are left out. The kind comes along because it
// decides whether an amount is a charge or money paid.
std::vector<Amount> amounts()
{
    std::vector<Amount> found;
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT AccountID, Kind, Amount FROM LedgerEntries WHERE AccountID IS NOT "
                       "NULL ORDER BY EntryID"));
    while (q.next())
        found.push_back({q.value(0).toLongLong(), q.value(1).toString(),
                         Money::readStored(q.value(2).toString())});
    return found;
}

} // namespace OpenAccounts
