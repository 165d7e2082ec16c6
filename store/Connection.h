#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace store {

class WriterLink;

// A connection to the hotel database file.
//
// Reads go through a read view pinned when the connection opens (a read transaction on the
// WAL database), so every snapshot opened on it shows the file as it was at that moment, even
// when it fetches its rows later. Writes go through one writer per file, shared by every
// connection to it, and reach the file when the call returns (or when the enclosing
// Transaction commits).
class Connection {
public:
    // Opens the file for reading and writing; throws StoreError naming the file and the cause
    // (missing, unreadable, not a database, read-only, ...). Never creates a file.
    static std::shared_ptr<Connection> open(const QString& file);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& file() const { return m_file; }

    // Runs one statement with bound values on the writer; returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& values = {});
    // Runs a statement on the writer and returns its query (for INSERT ... lastInsertId, or
    // for reads that must see the latest rows, as a requery does).
    QSqlQuery executeOnWriter(const QString& sql, const QVariantList& values = {});
    // A query on the pinned read view.
    QSqlQuery selectPinned(const QString& sql, const QVariantList& values = {});

    // Transactions on the shared writer; nested begin/commit pairs join the outermost one.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;
    // Registers a step that undoes an in-memory change if the running transaction rolls back.
    void onRollback(std::function<void()> undo);

    // Names of the tables in the file as of the pinned view.
    const QStringList& tableNames() const { return m_tables; }

    // The writer's engine connection (the online backup needs its handle).
    QSqlDatabase writerDatabase() const;

private:
    explicit Connection(const QString& file);
    [[noreturn]] void fail(const QString& cause) const;

    QString m_file;
    QString m_readerName;
    QStringList m_tables;
    std::shared_ptr<WriterLink> m_writer;
};

// Binds values to a prepared query and runs it; throws StoreError with the engine's text.
void runPrepared(QSqlQuery& query, const QString& sql, const QVariantList& values,
                 const QString& file);

} // namespace store
