#pragma once

#include "admin/DatabaseCopy.h"

#include <QSqlDatabase>
#include <QString>

// Whether a file offered to be put in place of the hotel database is exactly one: nothing
// in it may run code or hide a table, it must have every table and column, someone must be
// able to sign in with it as an administrator, and it must be sound.
namespace HotelFile {

// The first object of the file that a hotel database never holds (a trigger, a view, an
// unknown table or index, a table or index defined otherwise), or an empty text. Files of
// earlier versions that lack some of the later indexes pass: opening them adds those.
QString foreignObject(QSqlDatabase& db);

// The reason why nobody could sign in as an administrator, or an empty text.
QString noAdministrator(QSqlDatabase& db);

// The largest number a counter or a row number of a restored file may hold: kept exactly
// wherever a number passes through a double, far beyond any hotel's counts and far from the
// engine's largest, so that every next number stays a positive whole number.
inline constexpr qint64 MostCounted = (qint64(1) << 53) - 1;

// The first stored value the program could not go on with, or an empty text: a counter or
// row number that is no whole number from 0 to MostCounted (the next invoice number would
// overflow), or an Administrator whose stored password is in a form it cannot check.
QString unusableValue(QSqlDatabase& db);

// Every check in order, cheapest first, the check of every page last; the first problem as
// a clause ("it holds a trigger ..."), DatabaseCopy::Cancelled, or an empty text.
QString examine(QSqlDatabase& db, DatabaseCopy::Depth depth,
                const DatabaseCopy::Progress& progress = {});

// A read-only connection to a file that may have been crafted: the engine trusts nothing in
// its schema. Closed when it goes.
class ReadOnly {
public:
    explicit ReadOnly(const QString& file);
    ~ReadOnly();
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    // The cause when the file could not be opened, or an empty text.
    const QString& problem() const { return m_problem; }
    QSqlDatabase db() const;

private:
    QString m_name;
    QString m_problem;
};

} // namespace HotelFile
