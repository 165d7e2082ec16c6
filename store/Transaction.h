#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace store {

class Connection;

// Makes every write of one user action a single transaction: committed whole by commit(),
// rolled back (with the snapshots' in-memory rows) when it goes out of scope uncommitted.
class Transaction {
public:
    explicit Transaction(std::shared_ptr<Connection> connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    std::shared_ptr<Connection> m_connection;
    bool m_done = false;
};

} // namespace store
