#pragma once

#include "store/Location.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace store {

class WriterLink;

// A connection to the hotel database: the file, or the database server several desks share.
//
// Reads go through a pinned read view: on the file a read transaction that ends when the
// program next waits for input (the next read begins another), on a server a read-only
// REPEATABLE READ transaction of its own; so what one turn of the event loop reads shows one
// moment. Writes go through one writer per database, shared by every connection to it, and
// reach the database when the call returns (or when the enclosing Transaction commits).
class Connection {
public:
    // Opens the file for reading and writing; throws StoreError naming the file and the cause
    // (missing, unreadable, not a database, read-only, ...). Never creates a file.
    static std::shared_ptr<Connection> open(const QString& file);
    // Opens the file, or connects to the server, of `location`.
    static std::shared_ptr<Connection> open(const Location& location);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // How messages name the database: the file, or the server.
    const QString& file() const { return m_file; }
    Engine engine() const { return m_engine; }
    bool onServer() const { return m_engine == Engine::PostgreSQL; }

    // Runs one statement with bound values on the writer; returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& values = {});
    // Runs a statement on the writer and returns its query (for INSERT ... lastInsertId, or
    // for reads that must see the latest rows, as a requery does).
    QSqlQuery executeOnWriter(const QString& sql, const QVariantList& values = {});
    // A query on the pinned read view.
    QSqlQuery selectPinned(const QString& sql, const QVariantList& values = {});
    // A short query on the pinned read view whose rows all arrive at once, so that other
    // statements can run on the view while they are read (a server streams a query's rows,
    // and a connection carries one stream at a time).
    QSqlQuery selectPinnedWhole(const QString& sql);
    // Runs an INSERT on the writer and returns the number the database gave the new row
    // (`key`: the table's own numbering column, rowid unless the table names one).
    qint64 insert(const QString& sql, const QVariantList& values = {},
                  const QString& key = QStringLiteral("rowid"));

    // On a server: declares a cursor of the pinned view for `sql` with `values` (see
    // RowStream) and returns its name; its rows come with "FETCH n FROM name" on the view.
    QString declareCursor(const QString& sql, const QVariantList& values);

    // Transactions on the shared writer; nested begin/commit pairs join the outermost one.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;
    // Registers a step that undoes an in-memory change if the running transaction rolls back.
    void onRollback(std::function<void()> undo);

    // Names of the tables in the file as of the pinned view.
    const QStringList& tableNames() const { return m_tables; }

    // Whether the database was found to hold every table and index this version adds, since
    // the writer's engine connection opened (Database checks once, not on every screen).
    bool schemaChecked() const;
    void setSchemaChecked();

    // The writer's engine connection (the online backup needs its handle).
    QSqlDatabase writerDatabase() const;

private:
    Connection(const QString& file, Engine engine);
    void beginOnServer();
    [[noreturn]] void fail(const QString& cause) const;

    QString m_file;
    Engine m_engine = Engine::SQLite;
    QString m_readerName;
    // The server's connection setting, on a server: the reader goes back to its idle pool.
    QString m_server;
    QStringList m_tables;
    std::shared_ptr<WriterLink> m_writer;
};

// Binds values to a prepared query and runs it; throws StoreError with the engine's text.
// On a server the statement is first given in the server's form (see Dialect).
void runPrepared(QSqlQuery& query, const QString& sql, const QVariantList& values,
                 const QString& file);

// Opens an engine connection named `name` to a server (see Location); throws StoreError.
// Its statements are then run in the server's form by runPrepared.
// The connection holds the hotel's in-use mark (shared with every other connection to the
// same hotel) while it is open; opening refuses while a restore holds the hotel alone.
QSqlDatabase openServerDatabase(const QString& name, const QString& server);

// Closes the server connections this program keeps idle for the next read view, so that it
// holds no connection to the hotel but those in use (before a restore takes the hotel alone,
// for one).
void closeIdleConnections();

// Whether the server connection behind `db` is gone (server stopped, network down).
bool connectionLost(const QSqlDatabase& db);

// Takes the hotel's in-use mark alone for as long as the server connection `db` stays open:
// true when no other connection to the hotel is open (of any desk, this one included), and
// from then on none can open. Throws StoreError when the server fails.
bool holdHotelAlone(const QSqlDatabase& db, const QString& label);

// The expression that names the channel on which every commit to the hotel is told to the
// desks listening (see ChangeNotifier).
QString changeChannel();

} // namespace store
