#pragma once

#include <QString>

#include <stdexcept>

namespace store {

// A failure of the database engine, carrying the file it concerns and the engine's own text.
class StoreError : public std::runtime_error {
public:
    // `aboutTheFile`: the file itself is at fault (missing, in use by another program,
    // read-only, damaged, not a database, missing a table), not the data of one statement.
    StoreError(const QString& file, const QString& cause, bool aboutTheFile = false);

    const QString& file() const { return m_file; }
    const QString& cause() const { return m_cause; }
    bool aboutTheFile() const { return m_aboutTheFile; }
    // A message for the user that names the file and the cause.
    QString message() const;
    // Why an action was refused, as one clause for its message: the cause, naming the file
    // when the file itself is at fault.
    QString reason() const;

private:
    QString m_file;
    QString m_cause;
    bool m_aboutTheFile = false;
};

} // namespace store
