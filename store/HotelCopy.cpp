#include "store/HotelCopy.h"

#include "store/Connection.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace HotelCopy {

namespace {

// Rows written in one statement.
constexpr int RowsPerInsert = 200;

bool onServer(const Side& side)
{
    return side.engine == store::Engine::PostgreSQL;
}

QString quoted(const QString& identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(u'"', QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// A name as the side keeps it: a server keeps the hotel's names in lower case.
QString nameOn(const Side& side, const QString& name)
{
    return quoted(onServer(side) ? name.toLower() : name);
}

QSqlQuery run(const Side& side, const QString& sql)
{
    QSqlQuery q(side.db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw store::StoreError(side.label, q.lastError().text());
    return q;
}

// The tables of the source in the order they were made: the hotel's own first, then those of
// later features. The engines' own bookkeeping is left out.
QStringList tablesOf(const Side& side)
{
    QSqlQuery q =
        run(side, onServer(side) ? QStringLiteral("SELECT tablename FROM pg_tables WHERE "
                                                  "schemaname = current_schema()")
                                 : QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                  "'table' AND name NOT LIKE 'sqlite%' ORDER BY "
                                                  "rowid"));
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    if (!onServer(side))
        return found;
    // A server lists its tables in no particular order: put them in the order the schema
    // defines, and anything else after them.
    QStringList ordered;
    for (const Schema::Table& table : Schema::tables())
        if (found.removeAll(table.name.toLower()) > 0)
            ordered << table.name;
    // A server's own bookkeeping (the actions' commit marks) is no part of the hotel.
    for (const Schema::AddedObject& object : Schema::addedObjects())
        if (found.removeAll(object.name.toLower()) > 0 && !object.createSql.isEmpty())
            ordered << object.name;
    return ordered + found;
}

qint64 copyTable(const Side& from, const Side& to, const QString& table)
{
    const Schema::Table* hotelTable = Schema::find(table);
    QStringList columns;
    QString select;
    if (hotelTable) {
        // The hotel's tables are copied with their row numbers, every value as the text the
        // file holds (a server keeps them as text, and the program writes them so).
        columns = hotelTable->columnNames();
        QStringList read;
        for (const QString& c : columns)
            read << (onServer(from) ? nameOn(from, c)
                                    : QStringLiteral("CAST(%1 AS TEXT)").arg(quoted(c)));
        select = QStringLiteral("SELECT %1, rowid FROM %2 ORDER BY rowid")
                     .arg(read.join(u", "), nameOn(from, table));
        columns << QStringLiteral("rowid");
    } else {
        // A table of a later feature, column by column as the target's types take them; a
        // server's table has no row numbers, so its rows go in the order of its first column
        // (the key, where it has one).
        QSqlQuery probe =
            run(from, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(nameOn(from, table)));
        for (int i = 0; i < probe.record().count(); ++i)
            columns << probe.record().fieldName(i);
        select = QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                     .arg(nameOn(from, table),
                          onServer(from) ? QStringLiteral("1") : QStringLiteral("rowid"));
    }
    QStringList targetColumns;
    for (const QString& c : columns)
        targetColumns << nameOn(to, c);
    const QString insertHead = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                                   .arg(nameOn(to, table), targetColumns.join(u", "));
    const QString marks = QStringLiteral("(") +
                          QStringList(columns.size(), QStringLiteral("?")).join(u", ") +
                          QStringLiteral(")");

    QSqlQuery rows = run(from, select);
    qint64 copied = 0;
    QVariantList batch;
    int inBatch = 0;
    const auto flush = [&] {
        if (inBatch == 0)
            return;
        QSqlQuery insert(to.db);
        store::runPrepared(insert, insertHead + QStringList(inBatch, marks).join(u", "), batch,
                           to.label);
        batch.clear();
        inBatch = 0;
    };
    while (rows.next()) {
        for (int i = 0; i < columns.size(); ++i)
            batch << rows.value(i);
        ++copied;
        if (++inBatch == RowsPerInsert)
            flush();
    }
    if (rows.lastError().isValid())
        throw store::StoreError(from.label, rows.lastError().text());
    flush();
    return copied;
}

// A server's numbering goes on from the highest number copied, so new rows never take a
// copied row's number. (The embedded engine does so by itself.)
void continueSequences(const Side& server)
{
    QSqlQuery serials =
        run(server, QStringLiteral("SELECT table_name, column_name FROM "
                                   "information_schema.columns WHERE table_schema = "
                                   "current_schema() AND column_default LIKE 'nextval(%'"));
    QList<std::pair<QString, QString>> found;
    while (serials.next())
        found.append({serials.value(0).toString(), serials.value(1).toString()});
    // The names come from the server's own catalogue; sent as they are, not in the form
    // the program's statements are given on a server.
    for (const auto& [table, column] : found)
        run(server, QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                   "coalesce((SELECT max(%3) FROM %1), 0) + 1, false)")
                        .arg(quoted(table), column, quoted(column)));
}

qint64 countOf(const Side& side, const QString& table)
{
    QSqlQuery q = run(side, QStringLiteral("SELECT count(*) FROM %1").arg(nameOn(side, table)));
    return q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

Outcome copyAll(const Side& from, const Side& to, const TableProgress& progress)
{
    Outcome outcome;
    const QStringList tables = tablesOf(from);
    QSqlDatabase target = to.db;
    const QStringList targetObjects = Schema::objectNames(target, to.engine);
    int done = 0;
    for (const QString& table : tables) {
        if (progress && !progress(table, done, int(tables.size()))) {
            outcome.problem = Stopped;
            return outcome;
        }
        ++done;
        if (!targetObjects.contains(table.toLower())) {
            outcome.skipped << table;
            continue;
        }
        copyTable(from, to, table);
        outcome.tables.append({table, 0});
    }
    if (onServer(to))
        continueSequences(to);
    // Counted on both sides after the copy, inside the caller's transactions: what is kept is
    // what was compared.
    for (Copied& copied : outcome.tables) {
        const qint64 inSource = countOf(from, copied.table);
        copied.rows = countOf(to, copied.table);
        if (inSource != copied.rows) {
            outcome.problem = QStringLiteral("the table %1 holds %2 rows in the copy but %3 in "
                                             "what was copied")
                                  .arg(copied.table)
                                  .arg(copied.rows)
                                  .arg(inSource);
            return outcome;
        }
    }
    return outcome;
}

} // namespace HotelCopy
