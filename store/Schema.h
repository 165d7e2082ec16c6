#pragma once

#include "store/Location.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

// The twenty tables of the hotel database, defined once. Rows are read and written by position
// through the enumerations of store/Columns.h, so the order of the columns here is binding.
namespace Schema {

struct Column {
    QString name;
    QString type; // declared SQLite type; empty keeps values exactly as written
};

struct Table {
    QString name;
    std::vector<Column> columns;
    QStringList columnNames() const;
};

const std::vector<Table>& tables();
const Table* find(const QString& tableName);

// What the program keeps in a hotel database besides the twenty tables: their lookup indexes,
// and the tables (with their own indexes) that later features added. The twenty tables and
// their columns never change; a file that lacks any of these gets it, empty, when it is
// opened (see Database::OpenDatabase), so files of every earlier version keep opening.
struct AddedObject {
    QString name;      // of the table or index, as sqlite_master names it
    QString createSql; // CREATE ... IF NOT EXISTS
    // The statement on a database server, where it differs from what serverForm() makes of
    // createSql (a trigger, for one). An object with no createSql is a server's alone.
    QString serverSql = {};
    // An object of the embedded engine alone (a server has no statement it would guard).
    bool fileOnly = false;
};
const std::vector<AddedObject>& addedObjects();
// The statement that creates `object` on the given engine; empty when the engine has none.
QString createSql(const AddedObject& object, store::Engine engine);

// The statement that creates `table` as every hotel database holds it. On a server every
// table also has a last column, rowid, numbering its rows in the order they were added, as
// the embedded engine numbers them itself.
QString createTableSql(const Table& table, store::Engine engine = store::Engine::SQLite);

// What a server needs before the added objects: the NOCASE collation, the trigger functions.
// Each statement may be run again.
QStringList serverPrelude();

// The names of the tables, indexes and triggers of the database, in lower case.
QStringList objectNames(QSqlDatabase& db, store::Engine engine);

// Creates every table and index in an empty database (throws store::StoreError).
void create(QSqlDatabase& db, const QString& file, store::Engine engine = store::Engine::SQLite);

// The first difference between the database's tables and this schema ("table X is missing",
// "table X has columns ..."), or an empty text when every table and column is as defined.
QString firstMismatch(QSqlDatabase& db, store::Engine engine = store::Engine::SQLite);

} // namespace Schema
