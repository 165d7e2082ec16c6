#pragma once

#include <QString>

#include <stdexcept>

namespace store {

// A failure of the database engine, carrying the file it concerns and the engine's own text.
class StoreError : public std::runtime_error {
public:
    StoreError(const QString& file, const QString& cause);

    const QString& file() const { return m_file; }
    const QString& cause() const { return m_cause; }
    // A message for the user that names the file and the cause.
    QString message() const;

private:
    QString m_file;
    QString m_cause;
};

} // namespace store
