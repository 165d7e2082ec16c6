/*
 * Words a storage failure in three forms: file and cause joined for what(), a full sentence for
 * message(), and a clause for reason().
 */
#include "store/StoreError.h"

#include <QCoreApplication>

namespace store {

StoreError::StoreError(const QString& file, const QString& cause, bool aboutTheFile)
    : std::runtime_error((file + QStringLiteral(": ") + cause).toStdString()), m_file(file),
      m_cause(cause), m_aboutTheFile(aboutTheFile)
{
}

QString StoreError::message() const
{
    return QCoreApplication::translate("Store", "The hotel database \"%1\" cannot be used:\n%2")
        .arg(m_file, m_cause);
}

QString StoreError::reason() const
{
    if (!m_aboutTheFile)
        return m_cause;
    // The clause goes inside the action's own sentence.
    QString cause = m_cause;
    if (cause.endsWith(u'.'))
        cause.chop(1);
    // Only a capital followed by a small letter is lowered: "Disk full" becomes "disk full", while
    // "SQL error" stays.
    if (cause.size() > 1 && cause[0].isUpper() && cause[1].isLower())
        cause[0] = cause[0].toLower();
    return QStringLiteral("the hotel database \"%1\" cannot be used: %2").arg(m_file, cause);
}

} // namespace store
