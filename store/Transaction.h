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

// What a writing action did: stored whole, or nothing stored and why (the engine's text;
// it names the file when the file itself is at fault, as StoreError::reason() does).
struct WriteResult {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
};

// Runs `work` as one transaction on the shared connection; any store failure inside rolls
// everything back and comes back as the result's error.
WriteResult atomically(const std::function<void()>& work);

} // namespace store
