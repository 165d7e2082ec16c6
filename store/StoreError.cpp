#include "store/StoreError.h"

namespace store {

StoreError::StoreError(const QString& file, const QString& cause)
    : std::runtime_error((file + QStringLiteral(": ") + cause).toStdString()), m_file(file),
      m_cause(cause)
{
}

QString StoreError::message() const
{
    return QStringLiteral("The hotel database \"%1\" cannot be used:\n%2").arg(m_file, m_cause);
}

} // namespace store
