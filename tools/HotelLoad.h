#pragma once

#include <QString>
#include <QStringList>

// Moves a hotel from its database file onto a database server: the way a hotel that grows
// from one desk to several takes its data along.
namespace HotelLoad {

struct Outcome {
    QString error;     // empty when the hotel was loaded whole
    QStringList notes; // one line per table: its name and the rows loaded
};

// Loads every table of the hotel database `file` (its rows in their order, their numbering
// kept) into the server the settings of `folder` name, as one transaction, then counts the
// rows of every table on both sides. Refuses a server that already holds a hotel, and a file
// that is not a hotel database; on any failure the server is left as it was.
Outcome loadIntoServer(const QString& file, const QString& folder);

} // namespace HotelLoad
