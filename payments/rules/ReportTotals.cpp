#include "payments/rules/ReportTotals.h"

#include "payments/rules/LogEngine.h"
#include "store/Connection.h"
#include "store/StoreError.h"

#include <QByteArray>
#include <QHash>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace ReportTotals {

using LogEngine::readerEngine;
using LogEngine::Statement;

namespace {

// Reads stored amounts as Money::readStored does. A log holds few distinct amount texts, so
// each text is read once; the memory this takes is bounded, whatever the log holds.
class AmountReader {
public:
    Money read(sqlite3_stmt* statement, int column)
    {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER: {
            const qint64 whole = sqlite3_column_int64(statement, column);
            return Money::fromWhole(whole).value_or(Money());
        }
        default:
            break;
        }
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        const QByteArray key = QByteArray::fromRawData(bytes, size);
        if (const auto seen = m_seen.constFind(key); seen != m_seen.cend())
            return *seen;
        const Money money = Money::readStored(QString::fromUtf8(bytes, size));
        if (m_seen.size() < MaxKept)
            m_seen.insert(QByteArray(bytes, size), money);
        return money;
    }

private:
    static constexpr qsizetype MaxKept = 4096;
    QHash<QByteArray, Money> m_seen;
};

bool isSet(sqlite3_stmt* statement, int column)
{
    return sqlite3_column_type(statement, column) != SQLITE_NULL &&
           sqlite3_column_bytes(statement, column) > 0;
}

// Adds every entry the statement selects (rowid, Room_Type, Room_No, Advance, payment) to
// `totals`; `last` becomes the last entry read.
void sumEntries(Statement& entries, Totals& totals, qint64& last)
{
    // An entry that opens an account records the room and counts its advance; an entry of a
    // payment leaves the room empty and counts the payment.
    sqlite3_stmt* s = entries.get();
    AmountReader amounts;
    while (entries.step()) {
        last = sqlite3_column_int64(s, 0);
        totals.add(amounts.read(s, isSet(s, 1) || isSet(s, 2) ? 3 : 4));
    }
}

// Adds the entries after `after` to `totals`, in one pass; `last` becomes the last entry
// read.
void sumAfter(sqlite3* db, const QString& file, qint64 after, Totals& totals, qint64& last)
{
    Statement entries(db,
                      "SELECT rowid, Room_Type, Room_No, Advance, payment FROM Payment_log "
                      "WHERE rowid > ?1 ORDER BY rowid",
                      file);
    entries.bind(1, after);
    last = after;
    sumEntries(entries, totals, last);
}

// A kept sum: exact decimal text, within what one amount can hold (sums of hotel takings
// are far inside it; a sum beyond it is summed afresh).
std::optional<Money> keptSum(const QString& text)
{
    const Money::Reading reading = Money::read(text, {true, Money::Decimals, false}, QLocale::c());
    return reading.value;
}

// The entry that kept sums end at, as a text that changes when the entry does.
const char* const EntryPrint =
    "SELECT coalesce(GuestID, '') || '|' || coalesce(Payment_Date, '') || '|' || "
    "coalesce(Advance, '') || '|' || coalesce(payment, '') FROM Payment_log WHERE rowid = ?";

struct Kept {
    qint64 generation = 0; // moved on by the file whenever kept sums become wrong
    qint64 upTo = 0;
    QString lastEntry;
    Totals totals;
    bool usable = false;
};

// The kept row's values (Generation, UpToEntry, Entries, Amount, ServiceCharge, Vat,
// LastEntry) as sums; usable is left for the caller, who checks the entry they end at.
Kept keptFrom(const QVariantList& row)
{
    Kept kept;
    kept.generation = row.at(0).toLongLong();
    kept.upTo = row.at(1).toLongLong();
    kept.totals.rows = row.at(2).toLongLong();
    const auto amount = keptSum(row.at(3).toString());
    const auto service = keptSum(row.at(4).toString());
    const auto vat = keptSum(row.at(5).toString());
    kept.lastEntry = row.at(6).toString();
    if (!amount || !service || !vat || kept.upTo <= 0)
        return kept;
    kept.totals.amount.add(*amount);
    kept.totals.serviceCharge.add(*service);
    kept.totals.vat.add(*vat);
    kept.usable = true;
    return kept;
}

const char* const KeptRow = "SELECT Generation, UpToEntry, Entries, Amount, ServiceCharge, Vat, "
                            "LastEntry FROM ReportTotals WHERE Id = 1";

Kept readKept(sqlite3* db, const QString& file)
{
    sqlite3_stmt* probe = nullptr;
    // A file opened without the program's later tables keeps nothing.
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM ReportTotals", -1, &probe, nullptr) != SQLITE_OK)
        return {};
    sqlite3_finalize(probe);
    Statement row(db, KeptRow, file);
    if (!row.step())
        return {};
    Kept kept = keptFrom({sqlite3_column_int64(row.get(), 0), sqlite3_column_int64(row.get(), 1),
                          sqlite3_column_int64(row.get(), 2), row.text(3), row.text(4), row.text(5),
                          row.text(6)});
    if (!kept.usable)
        return kept;
    // The entry the sums end at must still be the one they were made with.
    Statement entry(db, EntryPrint, file);
    entry.bind(1, kept.upTo);
    kept.usable = entry.step() && entry.text(0) == kept.lastEntry;
    return kept;
}

// The same on a server, through the pinned view.
Kept readKeptOnServer(store::Connection& connection)
{
    QSqlQuery row = connection.selectPinned(QString::fromLatin1(KeptRow));
    if (!row.next())
        return {};
    QVariantList values;
    for (int i = 0; i < 7; ++i)
        values << row.value(i);
    Kept kept = keptFrom(values);
    if (!kept.usable)
        return kept;
    QSqlQuery entry = connection.selectPinned(QString::fromLatin1(EntryPrint), {kept.upTo});
    kept.usable = entry.next() && entry.value(0).toString() == kept.lastEntry;
    return kept;
}

// Keeps `totals`, summed up to `upTo` as the read view saw the file, unless the file has
// dropped the sums the view saw since (its generation moved on). Best effort.
void renewKept(store::Connection& connection, qint64 generationSeen, qint64 upTo,
               const Totals& totals)
{
    try {
        connection.beginTransaction();
        QSqlQuery now = connection.executeOnWriter(
            QStringLiteral("SELECT Generation FROM ReportTotals WHERE Id = 1"));
        const qint64 generation = now.next() ? now.value(0).toLongLong() : 0;
        now.finish();
        QSqlQuery entry = connection.executeOnWriter(QString::fromLatin1(EntryPrint), {upTo});
        const QString lastEntry = entry.next() ? entry.value(0).toString() : QString();
        entry.finish();
        if (generation != generationSeen || lastEntry.isNull()) {
            connection.rollback();
            return;
        }
        connection.execute(
            QStringLiteral("INSERT INTO ReportTotals (Id, Generation, UpToEntry, Entries, Amount, "
                           "ServiceCharge, Vat, LastEntry) VALUES (1, ?, ?, ?, ?, ?, ?, ?) "
                           "ON CONFLICT (Id) DO UPDATE SET Generation = excluded.Generation, "
                           "UpToEntry = excluded.UpToEntry, Entries = excluded.Entries, "
                           "Amount = excluded.Amount, ServiceCharge = excluded.ServiceCharge, "
                           "Vat = excluded.Vat, LastEntry = excluded.LastEntry"),
            {generation, upTo, totals.rows, totals.amount.storedText(),
             totals.serviceCharge.storedText(), totals.vat.storedText(), lastEntry});
        connection.commit();
    } catch (const store::StoreError&) {
        connection.rollback(); // the totals shown stand; they are kept another time
    }
}

// On a database server the entries are summed through the pinned view: the server counts
// the entries of each amount as written (an entry that opens an account counts its advance,
// any other its payment), and the desk reads each distinct text once and adds it as often as
// it was counted. A log holds few distinct amounts, so a few rows cross the network instead
// of every entry; the sum stays exact, each entry's charges rounded as the file's are.
// Adds the entries `where` selects to `totals`; `last` becomes the last entry added, when
// there was one.
void addOnServer(store::Connection& connection, Totals& totals, const QString& where = {},
                 const QVariantList& values = {}, qint64* last = nullptr)
{
    QSqlQuery amounts = connection.selectPinned(
        QStringLiteral("SELECT CASE WHEN coalesce(Room_Type, '') <> '' OR "
                       "coalesce(Room_No, '') <> '' THEN Advance ELSE payment END, count(*), "
                       "max(rowid) FROM Payment_log") +
            where + QStringLiteral(" GROUP BY 1"),
        values);
    while (amounts.next()) {
        const QString text = amounts.value(0).toString();
        totals.add(text.isEmpty() ? Money() : Money::readStored(text),
                   amounts.value(1).toLongLong());
        if (last)
            *last = std::max(*last, amounts.value(2).toLongLong());
    }
}

Totals sumOnServer(store::Connection& connection, const QString& where = {},
                   const QVariantList& values = {})
{
    Totals totals;
    addOnServer(connection, totals, where, values);
    return totals;
}

} // namespace

void Totals::add(Money money, qint64 entries)
{
    rows += entries;
    amount.add(money, entries);
    serviceCharge.add(money.percent(10), entries);
    vat.add(money.percent(5), entries);
}

QString Totals::shown(const MoneyTotal& total)
{
    return total.shown(QLocale(), 2);
}

Totals ofLog(store::Connection& connection, qint64 renewAfter)
{
    // On a server every action takes the hotel's one lock and numbers its entries while it
    // holds it, so the entries a view sees are those numbered up to a point (less any that
    // were rolled back), as in the file: sums kept up to an entry stay true there as well.
    const bool onServer = connection.onServer();
    sqlite3* db = onServer ? nullptr : readerEngine(connection);
    const Kept kept = onServer ? readKeptOnServer(connection) : readKept(db, connection.file());
    const qint64 from = kept.usable ? kept.upTo : 0;
    Totals totals = kept.usable ? kept.totals : Totals{};
    qint64 last = from;
    if (onServer) {
        addOnServer(connection, totals, QStringLiteral(" WHERE rowid > ?"), {from}, &last);
    } else {
        sumAfter(db, connection.file(), from, totals, last);
    }
    const qint64 added = totals.rows - (kept.usable ? kept.totals.rows : 0);
    if (renewAfter >= 0 && added > 0 && added >= renewAfter)
        renewKept(connection, kept.generation, last, totals);
    return totals;
}

Totals ofWholeLog(store::Connection& connection)
{
    if (connection.onServer())
        return sumOnServer(connection);
    Totals totals;
    qint64 last = 0;
    sumAfter(readerEngine(connection), connection.file(), 0, totals, last);
    return totals;
}

} // namespace ReportTotals

namespace ReportTotals {

Totals ofEntriesBetween(store::Connection& connection, const QString& from, const QString& to)
{
    if (connection.onServer())
        return sumOnServer(connection, QStringLiteral(" WHERE Payment_Date BETWEEN ? AND ?"),
                           {from, to});
    Statement entries(readerEngine(connection),
                      "SELECT rowid, Room_Type, Room_No, Advance, payment FROM Payment_log "
                      "WHERE Payment_Date BETWEEN ?1 AND ?2",
                      connection.file());
    entries.bind(1, from);
    entries.bind(2, to);
    Totals totals;
    qint64 last = 0;
    sumEntries(entries, totals, last);
    return totals;
}

} // namespace ReportTotals
