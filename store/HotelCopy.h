#pragma once

#include "store/Location.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// Copies a whole hotel between its two engines: a hotel database file into a database
// server's hotel (a hotel moving to several desks, a backup put back on a server), and a
// server's hotel into a new hotel database file (a backup of a server). Both sides must hold
// every table already (Schema::create); the caller runs the copy inside its own transactions,
// so what it reads is one moment and what it writes is whole or nothing.
namespace HotelCopy {

// One side of a copy: an open engine connection and how messages name it.
struct Side {
    QSqlDatabase db;
    store::Engine engine;
    QString label;
};

// Told the name of each table before it is copied, with how many were copied before it;
// returns false to stop the copy (copyAll then returns Stopped).
using TableProgress = std::function<bool(const QString& table, int done, int total)>;

inline const QString Stopped = QStringLiteral("stopped");

// The rows copied of one table.
struct Copied {
    QString table;
    qint64 rows = 0;
};

struct Outcome {
    QString problem;      // empty when every table was copied and counted alike
    QList<Copied> tables; // the tables copied, in order
    QStringList skipped;  // tables of the source that the target does not know
};

// Copies every table of `from` into `to`, row by row in the order the rows were added (the
// hotel tables keep their row numbers, so the order stays), the hotel tables' values as the
// text the file holds, then lets the server's numbering go on after the highest number
// copied, and counts every table on both sides. Throws store::StoreError on a failure of
// either engine.
Outcome copyAll(const Side& from, const Side& to, const TableProgress& progress = {});

} // namespace HotelCopy
