#include "store/RowStream.h"

#include "store/Connection.h"

namespace store {

namespace {

// Rows fetched from a server's cursor at a time: a screenful or two of a list.
constexpr int Batch = 200;

} // namespace

RowStream::RowStream(std::shared_ptr<Connection> connection, const QString& sql,
                     const QVariantList& values)
    : m_connection(std::move(connection))
{
    if (!m_connection->onServer()) {
        m_rows = m_connection->selectPinned(sql, values);
        return;
    }
    m_cursor = m_connection->declareCursor(sql, values);
    fetchBatch();
}

RowStream::~RowStream()
{
    m_rows = QSqlQuery(); // the engine's statement goes first
    if (m_cursor.isEmpty())
        return;
    try {
        m_connection->selectPinnedWhole(QStringLiteral("CLOSE ") + m_cursor);
    } catch (...) {
        // The read view's end closes it, too.
    }
}

void RowStream::fetchBatch()
{
    m_rows = m_connection->selectPinnedWhole(
        QStringLiteral("FETCH %1 FROM %2").arg(Batch).arg(m_cursor));
    m_inBatch = 0;
}

bool RowStream::next()
{
    if (!m_rows.next()) {
        // A batch shorter than asked for was the cursor's last.
        if (m_cursor.isEmpty() || m_inBatch < Batch)
            return false;
        fetchBatch();
        if (!m_rows.next())
            return false;
    }
    ++m_inBatch;
    return true;
}

} // namespace store
