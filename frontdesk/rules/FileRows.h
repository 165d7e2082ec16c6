#pragma once

#include "store/Recordset.h"

#include <QString>
#include <QVariantList>

#include <memory>

// Reads and deletes that must see the file as it is now, not as a screen's snapshot showed it
// when the screen loaded. Table and column names are the program's own; values are bound.
namespace FileRows {

// Number of rows of `table` whose `column` equals `value` exactly.
qint64 countEqual(const QString& table, const QString& column, const QString& value);
// Number of rows of `table`.
qint64 count(const QString& table);

// Deletes the first row (in table order) whose `column` equals `value` from the file, and
// re-reads `snapshot` so that it shows the table without it (and again with it, should the
// transaction roll back). Returns false, changing nothing, when the file holds no such row.
bool deleteFirst(const std::shared_ptr<store::Recordset>& snapshot, const QString& table,
                 const QString& column, const QString& value);

// The first column of every row a query returns, as text.
QStringList texts(const QString& sql, const QVariantList& values = {});

} // namespace FileRows
