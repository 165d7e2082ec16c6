/*
 * Reads the paid-side ledger entries by the user who posted them, and stores and reads back closed
 * shifts. The entry queries share one kind filter whose placeholders and bound values are built by
 * two separate helpers, so the order of the text and the order of the values must agree. A closed
 * shift keeps the entry number it counted up to; given to moneyPostedSince, that number yields
 * what was posted after it.
 */
#include "store/Takings.h"

#include "core/DateText.h"
#include "store/Action.h"
#include "store/Connection.h"
#include "store/Database.h"

#include <QSqlQuery>

namespace Takings {

namespace {

// Gives one "?" per paid kind, so the kinds are bound and not written into the SQL: two kinds give
// "Kind IN (?, ?)".
QString kindPlaces()
{
    QStringList places;
    for (qsizetype i = 0; i < Ledger::paidKinds().size(); ++i)
        places << QStringLiteral("?");
    return QStringLiteral("Kind IN (%1)").arg(places.join(QStringLiteral(", ")));
}

// The kinds go after the caller's values, so the kind filter must come last in the condition; only
// values appended to the result, such as a limit, may follow.
QVariantList withKinds(QVariantList values)
{
    for (const QString& kind : Ledger::paidKinds())
        values << kind;
    return values;
}

// The paid-side entries of one user and day.
QString postedOnDay()
{
    return QStringLiteral("PostedOn = ? AND PostedBy = ? AND ") + kindPlaces();
}

// The positions are those of the column list in lastShiftOf, so the two must change together.
Shift shiftFrom(const QVariantList& row)
{
    Shift s;
    s.shiftId = row.value(0).toLongLong();
    s.userName = row.value(1).toString();
    s.businessDate = DateText::fromStoredDate(row.value(2).toString());
    s.closedAt = row.value(3).toString();
    s.cashExpected = Money::readStored(row.value(4).toString());
    s.cashCounted = Money::readStored(row.value(5).toString());
    s.difference = Money::readStored(row.value(6).toString());
    s.closedBy = row.value(7).toString();
    s.upToEntry = row.value(8).toLongLong();
    return s;
}

} // namespace

std::vector<Ledger::Entry> moneyPostedBy(const QString& user, const QDate& day, qint64 offset,
                                         qint64 limit)
{
    // Values are bound as day, user, kinds, limit, offset. The SQL names LIMIT first, so limit
    // precedes offset here although the parameters come the other way round.
    return Ledger::entriesMatching(postedOnDay() +
                                       QStringLiteral(" ORDER BY EntryID LIMIT ? OFFSET ?"),
                                   withKinds({DateText::storedDate(day), user}) << limit << offset);
}

qint64 countPostedBy(const QString& user, const QDate& day)
{
    return store::numberNow(
        QStringLiteral("SELECT count(*) FROM LedgerEntries WHERE %1").arg(postedOnDay()),
        withKinds({DateText::storedDate(day), user}));
}

std::vector<Ledger::Entry> allMoneyPostedBy(const QString& user, const QDate& day)
{
    return Ledger::entriesMatching(postedOnDay() + QStringLiteral(" ORDER BY EntryID"),
                                   withKinds({DateText::storedDate(day), user}));
}

std::vector<Ledger::Entry> moneyPostedSince(const QString& user, qint64 afterEntry)
{
    return Ledger::entriesMatching(
        QStringLiteral("EntryID > ? AND PostedBy = ? AND %1 ORDER BY EntryID").arg(kindPlaces()),
        withKinds({afterEntry, user}));
}

qint64 newestEntry()
{
    // max() gives NULL on an empty table; coalesce makes that 0.
    return store::numberNow(QStringLiteral("SELECT coalesce(max(EntryID), 0) FROM LedgerEntries"));
}

QStringList cashierNames()
{
    QStringList names;
    // UNION drops duplicates, so a user with both an account and entries is listed once.
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT UserName FROM Password_Table WHERE UserName IS NOT NULL UNION "
                       "SELECT PostedBy FROM LedgerEntries WHERE PostedBy IS NOT NULL ORDER BY 1"));
    while (q.next())
        if (const QString name = q.value(0).toString(); !name.isEmpty())
            names << name;
    return names;
}

std::optional<Shift> lastShiftOf(const QString& user)
{
    // The highest ShiftID decides which shift is last, not ClosedAt.
    const auto row = store::firstRowNow(
        QStringLiteral("SELECT ShiftID, UserName, BusinessDate, ClosedAt, CashExpected, "
                       "CashCounted, Difference, ClosedBy, UpToEntry FROM CashierShifts WHERE "
                       "UserName = ? ORDER BY ShiftID DESC LIMIT 1"),
        {user});
    if (!row)
        return std::nullopt;
    return shiftFrom(*row);
}

qint64 appendShift(const Shift& s)
{
    return Database::cnHotel->insert(
        QStringLiteral("INSERT INTO CashierShifts (UserName, BusinessDate, ClosedAt, CashExpected, "
                       "CashCounted, Difference, ClosedBy, UpToEntry) VALUES (?, ?, ?, ?, ?, ?, ?, "
                       "?)"),
        {s.userName, DateText::storedDate(s.businessDate), s.closedAt, s.cashExpected.storedText(),
         s.cashCounted.storedText(), s.difference.storedText(), s.closedBy, s.upToEntry},
        QStringLiteral("ShiftID"));
}

} // namespace Takings
