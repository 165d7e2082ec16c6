#pragma once

#include <QString>

// The program's SQL is written as the embedded engine reads it. On a server the same
// statements are given in PostgreSQL's form:
//  - quoted names are folded to lower case, as PostgreSQL folds the unquoted ones, so "Name"
//    and Name stay the same column;
//  - LIKE ignores the case of letters, as it does in the embedded engine (ILIKE);
//  - "a IS ?" compares with NULL as the embedded engine does (IS NOT DISTINCT FROM);
//  - INSERT OR IGNORE becomes ON CONFLICT DO NOTHING;
//  - max() and min() of several values are greatest() and least() (the aggregates stay);
//  - total(x), the sum that is 0 over no rows, is coalesce(sum(x), 0);
//  - "WHERE +column", which keeps the embedded engine off an index, loses its plus;
//  - "SELECT * FROM" a hotel table lists the table's own columns, without the row number
//    column every table has on a server (and "SELECT rowid AS rowid, *" puts it first).
// COLLATE NOCASE needs no change: a server's hotel has a collation of that name.
namespace store::Dialect {

QString forServer(const QString& sql);

// A column name as a server reports it (lower case) in the case the hotel's tables give it.
QString columnName(const QString& name);

} // namespace store::Dialect
