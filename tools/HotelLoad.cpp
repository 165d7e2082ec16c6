/*
 * Copies a SQLite hotel file into a PostgreSQL database that holds no hotel yet, and reports the
 * outcome as text. The target comes from the folder's settings; the file is opened read-only and
 * its schema checked before the server is contacted. Tables and rows then go in under one server
 * transaction. A store::StoreError raised at any step ends in one handler, which turns it into the
 * error text, and both named connections are dropped last.
 */
#include "tools/HotelLoad.h"

#include "store/Connection.h"
#include "store/HotelCopy.h"
#include "store/Location.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace HotelLoad {

namespace {

const QString SourceName = QStringLiteral("tesmar-load-source");
const QString ServerName = QStringLiteral("tesmar-load-server");

// Throws with the driver's message when the statement fails, so a refused BEGIN or COMMIT stops
// the load. The label tells the sides apart: the file's path for the source, the location's label
// for the server.
QSqlQuery must(QSqlDatabase& db, const QString& sql, const QString& label)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw store::StoreError(label, q.lastError().text());
    return q;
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
        outcome.error = QCoreApplication::translate(
                            "HotelLoad", "The settings of %1 name no database server (Tesmar.ini, "
                                         "[Database] Server=...).")
                            .arg(folder);
        return outcome;
    }
    if (!QFileInfo(file).isFile()) {
        outcome.error = QCoreApplication::translate("HotelLoad", "%1 is not a file.").arg(file);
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
            throw store::StoreError(
                file, QCoreApplication::translate("HotelLoad", "It is not a hotel database: %1.")
                          .arg(mismatch));
        // One read transaction, so the tables are copied as they were at one moment.
        must(source, QStringLiteral("BEGIN"), file);

        QSqlDatabase server = store::openServerDatabase(ServerName, location.server);
        const QStringList present = Schema::objectNames(server, store::Engine::PostgreSQL);
        // One table of the schema is enough to refuse. PostgreSQL folds unquoted names to lower
        // case, hence toLower().
        for (const Schema::Table& table : Schema::tables())
            if (present.contains(table.name.toLower()))
                throw store::StoreError(
                    label, QCoreApplication::translate(
                               "HotelLoad", "It already holds a hotel; it is left as it is."));

        must(server, QStringLiteral("BEGIN"), label);
        try {
            Schema::create(server, label, store::Engine::PostgreSQL);
            const HotelCopy::Outcome copied = HotelCopy::copyAll(
                {source, store::Engine::SQLite, file}, {server, store::Engine::PostgreSQL, label});
            // copyAll hands this problem back as text; throwing it takes the same way through
            // ROLLBACK as a failed statement.
            if (!copied.problem.isEmpty())
                throw store::StoreError(label, copied.problem);
            for (const QString& table : copied.skipped)
                outcome.notes << QCoreApplication::translate(
                                     "HotelLoad", "%1: not a table of this program; not loaded")
                                     .arg(table);
            for (const HotelCopy::Copied& table : copied.tables)
                outcome.notes << QCoreApplication::translate("HotelLoad", "%1: %2 rows")
                                     .arg(table.table)
                                     .arg(table.rows);
            must(server, QStringLiteral("COMMIT"), label);
            // The server's planner learns what the tables hold, and which of their pages every
            // desk may read from the indexes alone, now rather than when its background work
            // comes round to them. The hotel is loaded whether or not this succeeds.
            QStringList tables;
            for (const HotelCopy::Copied& table : copied.tables)
                tables << table.table;
            // VACUUM cannot run inside a transaction, so it has to follow COMMIT. Without a table
            // list it would work through the whole database, which the check for an empty list
            // prevents.
            if (!tables.isEmpty())
                QSqlQuery(server).exec(QStringLiteral("VACUUM (ANALYZE) ") + tables.join(u", "));
        } catch (...) {
            QSqlQuery(server).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const store::StoreError& e) {
        outcome.error =
            QCoreApplication::translate("HotelLoad", "The hotel was not loaded into %1: %2 (%3)")
                .arg(label, e.cause(), e.file());
        // The notes are gathered before COMMIT, so a COMMIT that fails would otherwise leave row
        // counts for tables that were rolled back.
        outcome.notes.clear();
    }
    // Qt wants no handle or query left on a connection when it is removed; those here ended with
    // the try block. A name that was never added is ignored.
    QSqlDatabase::removeDatabase(SourceName);
    QSqlDatabase::removeDatabase(ServerName);
    return outcome;
}

} // namespace HotelLoad
