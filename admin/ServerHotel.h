#pragma once

#include "admin/DatabaseCopy.h"

#include <QSqlDatabase>
#include <QString>

// Backups and restores of a hotel kept on a database server. A backup of a server is a hotel
// database file like any other (the program's own tables, columns and row numbers), so it can
// be put back on either engine.
namespace ServerHotel {

// Writes the hotel as `server` reads it into the new, empty database file of `copy`: every
// table made as in a new hotel file, every row copied in order, the rows counted on both
// sides. `server` must read one moment (a REPEATABLE READ transaction, or nobody else
// connected). Returns the cause of a failure, DatabaseCopy::Cancelled, or an empty text.
QString writeInto(const QSqlDatabase& server, const QString& label, DatabaseCopy::StagedCopy& copy,
                  const DatabaseCopy::Progress& progress);

// Replaces every row of the hotel on `server` with those of the hotel database file open on
// `file`, in one transaction of the server: the hotel's tables are emptied and filled from
// the file, the rows counted on both sides, the restore logged by `userName`, and the
// report's kept totals dropped (it sums the log afresh). On any failure or a cancel the
// server is left as it was. Returns the cause, DatabaseCopy::Cancelled, or an empty text.
QString replaceWith(const QSqlDatabase& server, const QString& label, const QSqlDatabase& file,
                    const QString& fileLabel, const QString& userName,
                    const DatabaseCopy::Progress& progress);

} // namespace ServerHotel
