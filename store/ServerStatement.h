#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class QSqlDriver;
struct pg_conn;

namespace store {

// A statement with values run on a server connection in one exchange: the values travel apart
// from the statement text (libpq's PQexecParams), and the rows come back as a query the
// callers read as any other. The driver's own way takes three exchanges a statement (PREPARE,
// EXECUTE with the values written into its text, DEALLOCATE), which is most of what an
// action costs on a server on the same machine.
struct ServerStatement {
    QSqlQuery query;
    // Empty when the statement ran; else the server's message, its SQLSTATE, and whether the
    // connection broke.
    QString problem;
    QString state;
    bool lost = false;
};
// `keep`: the statement is kept by the connection for the next time it is run (for the
// statements a program runs again and again, not one made for a single use).
ServerStatement runWithValues(const QSqlDriver* driver, pg_conn* connection, const QString& sql,
                              const QVariantList& values, bool keep = true);

// `sql` with its positional placeholders numbered ($1, $2, ...), as the server's protocol
// takes them; a question mark inside a quoted text or name stays.
QByteArray numberedPlaceholders(const QString& sql);

} // namespace store
