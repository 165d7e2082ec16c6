#include "store/StoreError.h"

namespace store {

StoreError::StoreError(const QString& file, const QString& cause, bool aboutTheFile)
    : std::runtime_error((file + QStringLiteral(": ") + cause).toStdString()), m_file(file),
      m_cause(cause), m_aboutTheFile(aboutTheFile)
{
}

QString StoreError::message() const
{
    return QStringLiteral("The hotel database \"%1\" cannot be used:\n%2").arg(m_file, m_cause);
}

QString StoreError::reason() const
{
    if (!m_aboutTheFile)
        return m_cause;
    QString cause = m_cause;
    if (cause.endsWith(u'.'))
        cause.chop(1); // the clause ends inside the action's own sentence
    return QStringLiteral("the hotel database \"%1\" cannot be used: %2").arg(m_file, cause);
}

} // namespace store
