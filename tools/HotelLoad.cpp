#include "tools/HotelLoad.h"

#include "store/Connection.h"
#include "store/Location.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace HotelLoad {

namespace {

const QString SourceName = QStringLiteral("tesmar-load-source");
const QString ServerName = QStringLiteral("tesmar-load-server");
// Rows sent to the server in one statement.
constexpr int RowsPerInsert = 200;

QString quoted(const QString& identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(u'"', QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QSqlQuery must(QSqlDatabase& db, const QString& sql, const QString& label)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw store::StoreError(label, q.lastError().text());
    return q;
}

// The tables of the file besides the engine's own, in the order they were made.
QStringList sourceTables(QSqlDatabase& source, const QString& file)
{
    QSqlQuery q = must(source,
                       QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                      "name NOT LIKE 'sqlite%' ORDER BY rowid"),
                       file);
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Copies one table: the hotel tables with their row numbers and every value as the text the
// file holds (a server keeps them as text), a table of a later feature column by column.
qint64 copyTable(QSqlDatabase& source, QSqlDatabase& server, const QString& table,
                 const QString& file, const QString& label)
{
    const Schema::Table* hotelTable = Schema::find(table);
    QStringList columns;
    QString select;
    if (hotelTable) {
        columns = hotelTable->columnNames();
        QStringList asText;
        for (const QString& c : columns)
            asText << QStringLiteral("CAST(%1 AS TEXT)").arg(quoted(c));
        select = QStringLiteral("SELECT %1, rowid FROM %2 ORDER BY rowid")
                     .arg(asText.join(u", "), quoted(table));
        columns << QStringLiteral("rowid");
    } else {
        QSqlQuery probe = must(source, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted(table)), file);
        for (int i = 0; i < probe.record().count(); ++i)
            columns << probe.record().fieldName(i);
        select = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted(table));
    }
    QStringList serverColumns;
    for (const QString& c : columns)
        serverColumns << quoted(c.toLower());
    const QString insertHead = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                                   .arg(quoted(table.toLower()), serverColumns.join(u", "));
    QString marks = QStringLiteral("(") + QStringList(columns.size(), QStringLiteral("?")).join(u", ") +
                    QStringLiteral(")");

    QSqlQuery rows = must(source, select, file);
    qint64 copied = 0;
    QVariantList batch;
    int inBatch = 0;
    const auto flush = [&] {
        if (inBatch == 0)
            return;
        QSqlQuery insert(server);
        store::runPrepared(insert,
                           insertHead + QStringList(inBatch, marks).join(QStringLiteral(", ")),
                           batch, label);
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
        throw store::StoreError(file, rows.lastError().text());
    flush();
    return copied;
}

// Sequences go on from the highest number loaded, so new rows never take a loaded row's number.
void continueSequences(QSqlDatabase& server, const QString& label)
{
    QSqlQuery serials = must(server,
                             QStringLiteral("SELECT table_name, column_name FROM "
                                            "information_schema.columns WHERE table_schema = "
                                            "current_schema() AND column_default LIKE 'nextval(%'"),
                             label);
    QList<std::pair<QString, QString>> found;
    while (serials.next())
        found.append({serials.value(0).toString(), serials.value(1).toString()});
    for (const auto& [table, column] : found)
        must(server,
             QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                            "coalesce((SELECT max(%3) FROM %4), 0) + 1, false)")
                 .arg(quoted(table), column, quoted(column), quoted(table)),
             label);
}

qint64 countOf(QSqlDatabase& db, const QString& table, const QString& label)
{
    QSqlQuery q = must(db, QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)), label);
    return q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

Outcome loadIntoServer(const QString& file, const QString& folder)
{
    Outcome outcome;
    const store::Location location = store::hotelLocation(folder);
    if (!location.problem.isEmpty()) {
        outcome.error = QStringLiteral("%1: %2").arg(location.label(), location.problem);
        return outcome;
    }
    if (!location.onServer()) {
        outcome.error = QStringLiteral("The settings of %1 name no database server (Tesmar.ini, "
                                       "[Database] Server=...).")
                            .arg(folder);
        return outcome;
    }
    if (!QFileInfo(file).isFile()) {
        outcome.error = QStringLiteral("%1 is not a file.").arg(file);
        return outcome;
    }
    const QString label = location.label();
    try {
        QSqlDatabase source = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), SourceName);
        source.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        source.setDatabaseName(
            QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?mode=ro"));
        if (!source.open())
            throw store::StoreError(file, source.lastError().text());
        if (const QString mismatch = Schema::firstMismatch(source); !mismatch.isEmpty())
            throw store::StoreError(file, QStringLiteral("It is not a hotel database: %1.").arg(mismatch));
        // One read transaction, so the tables are copied as they were at one moment.
        must(source, QStringLiteral("BEGIN"), file);
        const QStringList tables = sourceTables(source, file);

        QSqlDatabase server = store::openServerDatabase(ServerName, location.server);
        const QStringList present = Schema::objectNames(server, store::Engine::PostgreSQL);
        for (const Schema::Table& table : Schema::tables())
            if (present.contains(table.name.toLower()))
                throw store::StoreError(label, QStringLiteral("It already holds a hotel; it is left as it is."));

        must(server, QStringLiteral("BEGIN"), label);
        try {
            Schema::create(server, label, store::Engine::PostgreSQL);
            const QStringList made = Schema::objectNames(server, store::Engine::PostgreSQL);
            QStringList copied;
            for (const QString& table : tables) {
                if (!made.contains(table.toLower())) {
                    outcome.notes << QStringLiteral("%1: not a table of this program; not loaded").arg(table);
                    continue;
                }
                copyTable(source, server, table, file, label);
                copied << table;
            }
            continueSequences(server, label);
            // Counted inside the transaction: what is committed is what was compared.
            for (const QString& table : copied) {
                const qint64 inFile = countOf(source, table, file);
                const qint64 onServer = countOf(server, table.toLower(), label);
                if (inFile != onServer)
                    throw store::StoreError(label, QStringLiteral("The table %1 holds %2 rows on the "
                                                                  "server but %3 in the file.")
                                                       .arg(table)
                                                       .arg(onServer)
                                                       .arg(inFile));
                outcome.notes << QStringLiteral("%1: %2 rows").arg(table).arg(onServer);
            }
            must(server, QStringLiteral("COMMIT"), label);
        } catch (...) {
            QSqlQuery(server).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const store::StoreError& e) {
        outcome.error = QStringLiteral("The hotel was not loaded into %1: %2 (%3)")
                            .arg(label, e.cause(), e.file());
        outcome.notes.clear();
    }
    QSqlDatabase::removeDatabase(SourceName);
    QSqlDatabase::removeDatabase(ServerName);
    return outcome;
}

} // namespace HotelLoad
