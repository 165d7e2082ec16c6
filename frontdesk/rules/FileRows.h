#pragma once

#include "store/Recordset.h"

#include <QString>

#include <memory>

// Deleting a row as the file holds it now, not as a screen's snapshot showed it when the
// screen loaded. Table and column names are the program's own; values are bound.
namespace FileRows {

// Inside an action's transaction. Deletes the first row (in table order) whose `column`
// equals `value` from the file, and re-reads `snapshot` so that it shows the table without it
// (and again with it, should the transaction roll back). Returns false, changing nothing,
// when the file holds no such row.
bool deleteFirst(const std::shared_ptr<store::Recordset>& snapshot, const QString& table,
                 const QString& column, const QString& value);

} // namespace FileRows
