#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

namespace store {

class Connection;

// The rows of a long listing on a connection's pinned view, read as a list scrolls to them.
//
// A server plans a statement for its last row: a listing in an order an index keeps, but
// narrowed by a test that another index answers, would be sorted whole before its first row
// came. Through a cursor of the read view the server plans for the first rows instead, and
// they are fetched a batch at a time. On the file the statement is stepped as it goes.
class RowStream {
public:
    // Runs `sql` with `values` on `connection`'s pinned view; throws StoreError.
    RowStream(std::shared_ptr<Connection> connection, const QString& sql,
              const QVariantList& values);
    ~RowStream();
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    // Moves to the next row; false at the end.
    bool next();
    // The current row's values.
    const QSqlQuery& row() const { return m_rows; }

private:
    void fetchBatch();

    std::shared_ptr<Connection> m_connection;
    QString m_cursor; // on a server
    QSqlQuery m_rows;
    int m_inBatch = 0; // rows read of the batch fetched last
};

} // namespace store
