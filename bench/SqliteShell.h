#pragma once

#include <QString>

// The sqlite3 command-line program, the yardstick for the program's own reads.
namespace SqliteShell {

// Whether the program can be run.
bool available();

// Runs `sql` on `file` with sqlite3, its output read and thrown away; returns false with the
// reason in `error` when the program fails.
bool run(const QString& file, const QString& sql, QString* error = nullptr);

} // namespace SqliteShell
