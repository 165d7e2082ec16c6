/*
 * Begins the transaction on construction and rolls it back on destruction unless commit() was
 * called.
 */
#include "store/Transaction.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/StoreError.h"

namespace store {

Transaction::Transaction(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
    m_connection->beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_connection->rollback();
}

void Transaction::commit()
{
    // Set first, so the destructor skips the rollback even when the commit throws.
    m_done = true;
    m_connection->commit();
}

} // namespace store
