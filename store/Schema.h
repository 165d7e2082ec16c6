#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

// The twenty tables of the hotel database, defined once. Screens address columns by number,
// so the order of the columns here is binding.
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

// Creates every table and index in an empty database (throws store::StoreError).
void create(QSqlDatabase& db, const QString& file);

// The first difference between the database's tables and this schema ("table X is missing",
// "table X has columns ..."), or an empty text when every table and column is as defined.
QString firstMismatch(QSqlDatabase& db);

} // namespace Schema
