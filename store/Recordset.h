#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <utility>
#include <vector>

namespace store {

class Connection;

// A static snapshot of rows with its own current row, in the manner of a client-side
// recordset: it shows the rows as its connection's pinned view holds them when it is first
// read (in the turn of the event loop it was opened in, as they were then), writes back at
// once through the connection, and never sees rows written by others until requeried.
class Recordset : public std::enable_shared_from_this<Recordset> {
public:
    // "SELECT * FROM table" followed by an optional tail (WHERE / ORDER BY with ? values).
    // The snapshot can add, change and delete rows of the table.
    static std::shared_ptr<Recordset> openTable(std::shared_ptr<Connection> connection,
                                                const QString& table, const QString& tail = {},
                                                const QVariantList& values = {});
    // Any SELECT; such a snapshot is read-only.
    static std::shared_ptr<Recordset> openQuery(std::shared_ptr<Connection> connection,
                                                const QString& sql,
                                                const QVariantList& values = {});

    bool isOpen() const { return m_open; }
    void close();

    // Position. On an empty snapshot the moves do nothing and eof() stays true.
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    int recordCount() const;
    // Names the current row, as a start for find(); -1 past the end.
    int bookmark() const;
    void setBookmark(int bookmark);

    // Fields of the current row by 0-based number or by column name (case ignored).
    int fieldCount() const;
    QString fieldName(int column) const;
    int fieldIndex(const QString& name) const; // -1 when there is no such column
    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    // The value as text; a column without a value reads as empty text.
    QString text(int column) const;
    QString text(const QString& name) const;
    void setValue(int column, const QVariant& value);
    void setValue(const QString& name, const QVariant& value);

    // AddNew ... Update adds a row, which becomes the current row; setValue ... Update
    // stores the current row's changes. Both reach the file when update() returns.
    void addNew();
    void update();
    void cancelUpdate();
    // Deletes the current row from the file at once; moveNext() then goes to the row after it.
    void deleteCurrent();

    // Re-reads the rows as the file holds them now and goes to the first.
    void requery();

    // Moves to the next row (from the current row, or from the start bookmark, after skipping
    // `skip` rows) whose column begins with `prefix`, letters of either case; the text is
    // matched literally. Past the end when none: returns false.
    bool find(const QString& column, const QString& prefix, int skip = 0, int start = -1);

private:
    struct Row {
        qint64 rowid = 0;
        QVariantList values;
    };

    Recordset(std::shared_ptr<Connection> connection, QString table, QString sql,
              QVariantList values);
    void ensureFetched() const;
    void ensureColumns() const;
    void load(bool latest) const;
    void requireCurrent(const char* operation) const;
    void requireWritable(const char* operation) const;
    void writeEditsIfAny();
    void writeEdit();
    int columnOrThrow(const QString& name) const;
    qsizetype indexOfRowid(qint64 rowid) const;
    std::pair<QString, QVariantList> sameRow(const Row& row) const;
    QString rowGoneMessage() const;
    [[noreturn]] void fail(const QString& cause) const;

    std::shared_ptr<Connection> m_connection;
    QString m_table; // empty for read-only query snapshots
    QString m_sql;
    QVariantList m_values;
    bool m_open = true;

    mutable bool m_fetched = false;
    mutable bool m_columnsKnown = false;
    mutable QStringList m_columns;
    mutable std::vector<Row> m_rows;
    // Rows added before the snapshot was first read; they join the fetched rows.
    mutable std::vector<Row> m_addedBeforeFetch;
    mutable qsizetype m_position = 0;
    mutable bool m_positionedAfterDelete = false;

    // Edits in progress: a new row (AddNew) or changes to the current row.
    bool m_adding = false;
    QVariantList m_edit;
    std::vector<bool> m_editedColumns;
};

} // namespace store
