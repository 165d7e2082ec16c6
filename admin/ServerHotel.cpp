/*
 * Copies a whole hotel between a PostgreSQL server and an SQLite file, in either direction, with
 * HotelCopy::copyAll() moving the rows. writeInto() checks the server's schema, then creates and
 * fills the tables in one transaction of the file; replaceWith() empties and refills the server's
 * tables in one transaction of the server. A failed statement is thrown as a StoreError inside,
 * and both public functions turn it into the returned text, which is empty on success.
 */
#include "admin/ServerHotel.h"

#include "admin/RestoreRules.h"
#include "store/Connection.h"
#include "store/HotelCopy.h"
#include "store/Schema.h"
#include "store/StoreError.h"
#include "store/UserLog.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ServerHotel {

namespace {

// The copy's progress as the screens show it: tables copied of all tables.
HotelCopy::TableProgress byTable(const DatabaseCopy::Progress& progress)
{
    // Wrapping an empty callback would give copyAll() one that looks usable but fails when called,
    // so empty stays empty.
    if (!progress)
        return {};
    return [progress](const QString&, int done, int total) {
        return progress(DatabaseCopy::Stage::Copying, done, total);
    };
}

void run(const QSqlDatabase& db, const QString& sql, const QString& label)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw store::StoreError(label, q.lastError().text());
}

QString problemOf(const HotelCopy::Outcome& copied)
{
    // copyAll() has its own mark for a stop, translated here to the one both public functions
    // promise; other causes, and the empty text of success, pass through.
    return copied.problem == HotelCopy::Stopped ? DatabaseCopy::Cancelled : copied.problem;
}

// Every table of the hotel the server holds, as one statement that empties them all. Rows
// kept as written are refused one by one, not when the whole table is emptied.
QString emptyingStatement(const QSqlDatabase& server)
{
    QSqlDatabase db = server;
    const QStringList present = Schema::objectNames(db, store::Engine::PostgreSQL);
    QStringList tables;
    for (const Schema::Table& table : Schema::tables())
        tables << table.name.toLower();
    // An added object is listed only if the server has it and it is a table: a missing name or an
    // index would make the whole TRUNCATE fail. Names are lower-cased because PostgreSQL folds
    // unquoted names that way.
    for (const Schema::AddedObject& object : Schema::addedObjects())
        if (present.contains(object.name.toLower()) &&
            object.createSql.startsWith(QLatin1String("CREATE TABLE")))
            tables << object.name.toLower();
    // Tables a and b give "TRUNCATE a, b RESTART IDENTITY". Naming them together lets tables that
    // reference each other be emptied.
    return QStringLiteral("TRUNCATE %1 RESTART IDENTITY").arg(tables.join(u", "));
}

} // namespace

QString writeInto(const QSqlDatabase& server, const QString& label, DatabaseCopy::StagedCopy& copy,
                  const DatabaseCopy::Progress& progress)
{
    static int counter = 0;
    // Qt replaces a connection whose name is already registered, so each call takes a new one,
    // beginning with tesmar-server-backup-1.
    const QString name = QStringLiteral("tesmar-server-backup-%1").arg(++counter);
    QString problem;
    {
        // The handle lives in this inner block because removeDatabase() needs every QSqlDatabase
        // of that name gone first.
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        file.setDatabaseName(copy.temporary());
        try {
            QSqlDatabase source = server;
            if (const QString mismatch = Schema::firstMismatch(source, store::Engine::PostgreSQL);
                !mismatch.isEmpty())
                throw store::StoreError(label, mismatch);
            if (!file.open())
                throw store::StoreError(copy.temporary(), file.lastError().text());
            // The copy is flushed to the disk once, when it is named.
            run(file, QStringLiteral("PRAGMA synchronous=OFF"), copy.temporary());
            run(file, QStringLiteral("BEGIN"), copy.temporary());
            Schema::create(file, copy.temporary(), store::Engine::SQLite);
            const HotelCopy::Outcome copied = HotelCopy::copyAll(
                {server, store::Engine::PostgreSQL, label},
                {file, store::Engine::SQLite, copy.temporary()}, byTable(progress));
            problem = problemOf(copied);
            // A stopped or failed copy takes the new tables back out along with the rows, since
            // they were created after the same BEGIN.
            run(file, problem.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"),
                copy.temporary());
        } catch (const store::StoreError& error) {
            problem = error.reason();
        }
        file.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

QString replaceWith(const QSqlDatabase& server, const QString& label, const QSqlDatabase& file,
                    const QString& fileLabel, const QString& userName,
                    const DatabaseCopy::Progress& progress)
{
    try {
        // This stands outside the inner try: if BEGIN fails there is no transaction to roll back.
        run(server, QStringLiteral("BEGIN"), label);
        try {
            run(server, emptyingStatement(server), label);
            const HotelCopy::Outcome copied =
                HotelCopy::copyAll({file, store::Engine::SQLite, fileLabel},
                                   {server, store::Engine::PostgreSQL, label}, byTable(progress));
            if (const QString problem = problemOf(copied); !problem.isEmpty()) {
                // copyAll() reports its problems as text, not as an exception, so the catch below
                // would not undo the emptying.
                run(server, QStringLiteral("ROLLBACK"), label);
                return problem;
            }
            if (progress)
                progress(DatabaseCopy::Stage::Finishing, 0, 0);
            // The row is added after the copy, as emptying the tables would have removed it, and
            // before COMMIT, so no restore is kept without it.
            QSqlQuery log(server);
            store::runPrepared(log,
                               QStringLiteral("INSERT INTO userlog_Table VALUES (?, ?, ?, ?, ?)"),
                               UserLog::rowFor(userName, Restore::Activity), label);
            // Totals the report kept in the file are not taken on trust: it sums the log afresh.
            run(server, QStringLiteral("DELETE FROM reporttotals"), label);
            // Sign-in tries that were under way when the file was saved are over.
            run(server, QStringLiteral("DELETE FROM signintries"), label);
            run(server, QStringLiteral("COMMIT"), label);
        } catch (...) {
            // Run directly and not through run(), so that a failing ROLLBACK cannot throw and hide
            // the first error.
            QSqlQuery(server).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const store::StoreError& error) {
        return error.reason();
    }
    return {};
}

} // namespace ServerHotel
