/*
 * Keeps an in-memory copy of a query's rows with a current position, and writes changes to the
 * database through the connection. Opening only stores the SQL; the rows are read when a position
 * or field value is first asked for, and the column names can be read earlier on their own.
 * Changes gather in an edit buffer until update() turns them into an INSERT or UPDATE; the four
 * move methods and find() write a pending edit first. After a successful write the copy is changed
 * to match, and a rollback handler is left with the connection to undo that change in memory.
 */
#include "store/Recordset.h"

#include "store/Connection.h"
#include "store/Dialect.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QSqlRecord>

#include <algorithm>

namespace store {

namespace {
// Quotes inside the name are doubled, so a"b becomes "a""b" and stays one identifier.
QString quoted(const QString& identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(u'"', QStringLiteral("\"\"")) +
           QLatin1Char('"');
}
} // namespace

Recordset::Recordset(std::shared_ptr<Connection> connection, QString table, QString sql,
                     QVariantList values)
    : m_connection(std::move(connection)), m_table(std::move(table)), m_sql(std::move(sql)),
      m_values(std::move(values))
{
}

std::shared_ptr<Recordset> Recordset::openTable(std::shared_ptr<Connection> connection,
                                                const QString& table, const QString& tail,
                                                const QVariantList& values)
{
    // The row id is selected first because load() takes it from column 0 and starts the fields at
    // column 1.
    QString sql = QStringLiteral("SELECT rowid AS rowid, * FROM ") + quoted(table);
    if (!tail.isEmpty())
        sql += QLatin1Char(' ') + tail;
    // The constructor is private, so make_shared cannot be used; the object must still be owned by
    // a shared_ptr, as the writes call weak_from_this().
    return std::shared_ptr<Recordset>(new Recordset(std::move(connection), table, sql, values));
}

std::shared_ptr<Recordset> Recordset::openQuery(std::shared_ptr<Connection> connection,
                                                const QString& sql, const QVariantList& values)
{
    // The empty table name marks the snapshot as read-only: requireWritable() refuses it, and
    // load() expects no leading row id.
    return std::shared_ptr<Recordset>(new Recordset(std::move(connection), {}, sql, values));
}

void Recordset::fail(const QString& cause) const
{
    throw StoreError(m_connection->file(), cause);
}

void Recordset::close()
{
    // m_fetched is left alone: a snapshot that was already read then counts no rows, while one not
    // yet read throws when load() is reached.
    m_open = false;
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_addedBeforeFetch.clear();
}

void Recordset::load(bool latest) const
{
    if (!m_open)
        fail(QStringLiteral("The snapshot is closed."));
    // A requery reads on the writer's side to get the present rows; the first read uses the pinned
    // view.
    QSqlQuery q = latest ? m_connection->executeOnWriter(m_sql, m_values)
                         : m_connection->selectPinned(m_sql, m_values);
    const QSqlRecord record = q.record();
    const int offset = m_table.isEmpty() ? 0 : 1; // table snapshots lead with the rowid
    QStringList columns;
    for (int i = offset; i < record.count(); ++i)
        columns << (m_connection->onServer() ? Dialect::columnName(record.fieldName(i))
                                             : record.fieldName(i));
    // Rows are gathered in a local list and moved into the members only at the end, so an
    // exception on the way leaves the old rows and position as they were.
    std::vector<Row> rows;
    const int count = record.count();
    while (q.next()) {
        Row row;
        row.rowid = offset ? q.value(0).toLongLong() : 0;
        row.values.reserve(count - offset);
        for (int i = offset; i < count; ++i)
            row.values.append(q.value(i));
        rows.push_back(std::move(row));
    }
    m_columns = columns;
    m_columnsKnown = true;
    m_rows = std::move(rows);
    // With no rows, position 0 already equals the row count, so eof() is true.
    m_position = 0;
    m_positionedAfterDelete = false;
    m_fetched = true;
}

void Recordset::ensureFetched() const
{
    if (m_fetched)
        return;
    load(false);
    if (m_addedBeforeFetch.empty())
        return;
    // A view pinned after the rows were added holds them already: they are kept once, last.
    std::erase_if(m_rows, [this](const Row& fetched) {
        return std::any_of(m_addedBeforeFetch.begin(), m_addedBeforeFetch.end(),
                           [&fetched](const Row& added) { return added.rowid == fetched.rowid; });
    });
    for (Row& added : m_addedBeforeFetch)
        m_rows.push_back(std::move(added));
    m_addedBeforeFetch.clear();
    // For example, fetched row ids 5, 6, 7 with 6 added earlier become 5, 7, 6, and the position
    // is 2.
    m_position = static_cast<qsizetype>(m_rows.size()) - 1; // the last added row is current
}

void Recordset::ensureColumns() const
{
    if (m_columnsKnown)
        return;
    if (!m_open)
        fail(QStringLiteral("The snapshot is closed."));
    // LIMIT 0 gives the column names without any rows, so a table snapshot used only to add rows
    // is never read whole.
    QSqlQuery q = m_connection->selectPinned(QStringLiteral("SELECT * FROM ") + quoted(m_table) +
                                             QStringLiteral(" LIMIT 0"));
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        m_columns << (m_connection->onServer() ? Dialect::columnName(record.fieldName(i))
                                               : record.fieldName(i));
    m_columnsKnown = true;
}

bool Recordset::eof() const
{
    ensureFetched();
    // Positions run from -1 (before the first row) through 0 to count - 1 (a row) up to the count
    // or beyond (past the end).
    return m_position >= static_cast<qsizetype>(m_rows.size());
}

bool Recordset::bof() const
{
    ensureFetched();
    return m_rows.empty() || m_position < 0;
}

void Recordset::writeEditsIfAny()
{
    if (m_adding || !m_edit.isEmpty())
        update();
}

void Recordset::moveFirst()
{
    ensureFetched();
    writeEditsIfAny();
    m_position = 0;
    m_positionedAfterDelete = false;
}

void Recordset::moveNext()
{
    ensureFetched();
    // Storing a new row makes it the last and current one, so the step below then goes past the
    // end.
    writeEditsIfAny();
    // After a delete the following row has already slid into the current position. With rows A, B,
    // C and B deleted at 1, C is now at 1, so only the flag is cleared; a step would miss C.
    if (m_positionedAfterDelete)
        m_positionedAfterDelete = false;
    else if (m_position < static_cast<qsizetype>(m_rows.size()))
        ++m_position;
}

void Recordset::movePrevious()
{
    ensureFetched();
    writeEditsIfAny();
    m_positionedAfterDelete = false;
    // After a delete this step also lands correctly, on the row before the removed one.
    if (m_position > 0)
        --m_position;
    else
        m_position = -1;
}

void Recordset::moveLast()
{
    ensureFetched();
    writeEditsIfAny();
    m_positionedAfterDelete = false;
    m_position = m_rows.empty() ? 0 : static_cast<qsizetype>(m_rows.size()) - 1;
}

int Recordset::recordCount() const
{
    ensureFetched();
    return static_cast<int>(m_rows.size());
}

int Recordset::bookmark() const
{
    return eof() || m_position < 0 ? -1 : static_cast<int>(m_position);
}

void Recordset::setBookmark(int bookmark)
{
    ensureFetched();
    m_positionedAfterDelete = false;
    // A negative bookmark goes past the end, not before the first row. The upper end is not
    // checked: a number at or above the count simply makes eof() true.
    m_position = bookmark < 0 ? static_cast<qsizetype>(m_rows.size()) : bookmark;
}

int Recordset::fieldCount() const
{
    ensureColumns();
    return static_cast<int>(m_columns.size());
}

QString Recordset::fieldName(int column) const
{
    ensureColumns();
    // A number out of range gives an empty name instead of an error.
    return m_columns.value(column);
}

int Recordset::fieldIndex(const QString& name) const
{
    ensureColumns();
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::columnOrThrow(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        fail(QStringLiteral("There is no column \"%1\".").arg(name));
    return index;
}

void Recordset::requireCurrent(const char* operation) const
{
    // After a delete the position may point at the next row, but that row does not count as
    // current until a move has been made. The call to eof() also fetches the rows, so callers may
    // index m_rows afterwards.
    if (eof() || m_position < 0 || m_positionedAfterDelete)
        fail(QStringLiteral("%1: there is no current row.").arg(QString::fromLatin1(operation)));
}

void Recordset::requireWritable(const char* operation) const
{
    if (m_table.isEmpty())
        fail(QStringLiteral("%1: the snapshot is read-only.").arg(QString::fromLatin1(operation)));
    if (!m_open)
        fail(QStringLiteral("The snapshot is closed."));
}

QVariant Recordset::value(int column) const
{
    // During an edit, changed columns read from the buffer and the others from the stored row.
    // During AddNew no stored row is consulted: a column not yet set reads as null.
    if (m_adding || !m_edit.isEmpty()) {
        if (column >= 0 && column < m_edit.size() &&
            (m_adding || m_editedColumns[static_cast<size_t>(column)]))
            return m_edit[column];
        if (m_adding)
            return {};
    }
    requireCurrent("Reading a field");
    const Row& row = m_rows[static_cast<size_t>(m_position)];
    if (column < 0 || column >= row.values.size())
        fail(QStringLiteral("There is no column number %1.").arg(column));
    return row.values[column];
}

QVariant Recordset::value(const QString& name) const
{
    return value(columnOrThrow(name));
}

QString Recordset::text(int column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

QString Recordset::text(const QString& name) const
{
    return text(columnOrThrow(name));
}

void Recordset::setValue(int column, const QVariant& value)
{
    requireWritable("Setting a field");
    ensureColumns();
    if (column < 0 || column >= m_columns.size())
        fail(QStringLiteral("There is no column number %1.").arg(column));
    // The first change copies the whole current row into the buffer, so that writeEdit() can later
    // put the buffer in the row's place. A buffer that is not empty is also the sign that an edit
    // is in progress; later calls add to it.
    if (!m_adding && m_edit.isEmpty()) {
        requireCurrent("Setting a field");
        m_edit = m_rows[static_cast<size_t>(m_position)].values;
        m_editedColumns.assign(static_cast<size_t>(m_columns.size()), false);
    }
    m_edit[column] = value;
    m_editedColumns[static_cast<size_t>(column)] = true;
}

void Recordset::setValue(const QString& name, const QVariant& value)
{
    setValue(columnOrThrow(name), value);
}

void Recordset::addNew()
{
    requireWritable("AddNew");
    ensureColumns();
    if (m_adding || !m_edit.isEmpty())
        update();
    m_adding = true;
    // One null value per column, so that setValue() can assign by index.
    m_edit = QVariantList(m_columns.size());
    m_editedColumns.assign(static_cast<size_t>(m_columns.size()), false);
}

void Recordset::cancelUpdate()
{
    // The three members are reset together, since an edit counts as pending while either m_adding
    // is set or m_edit holds values.
    m_adding = false;
    m_edit.clear();
    m_editedColumns.clear();
}

qsizetype Recordset::indexOfRowid(qint64 rowid) const
{
    for (qsizetype i = 0; i < static_cast<qsizetype>(m_rows.size()); ++i)
        if (m_rows[static_cast<size_t>(i)].rowid == rowid)
            return i;
    return -1;
}

std::pair<QString, QVariantList> Recordset::sameRow(const Row& row) const
{
    // A row id alone is not enough: SQLite hands a deleted row's id to the next row added, so
    // a snapshot read before that would change someone else's row. The row must also still
    // hold every value the snapshot read.
    QString where = QStringLiteral("rowid = ?");
    // The values must follow the order of the question marks: the row id first, then the columns.
    // IS is used because a comparison with = is never true for NULL, so a row with an empty column
    // would not be found.
    QVariantList values{row.rowid};
    for (int i = 0; i < m_columns.size(); ++i) {
        where += QStringLiteral(" AND ") + quoted(m_columns[i]) + QStringLiteral(" IS ?");
        values << row.values.value(i);
    }
    return {where, values};
}

QString Recordset::rowGoneMessage() const
{
    return QCoreApplication::translate(
               "Store", "The row of %1 was changed or removed since this screen read it; "
                        "nothing was changed. Open the screen again to see the rows as they "
                        "are now.")
        .arg(m_table);
}

void Recordset::update()
{
    if (!m_adding && m_edit.isEmpty())
        return;
    // A failed write drops the edit, so that moving on does not try it again.
    try {
        writeEdit();
    } catch (...) {
        cancelUpdate();
        throw;
    }
}

void Recordset::writeEdit()
{
    requireWritable("Update");
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < m_columns.size(); ++i) {
        // Only columns that were set are named: an INSERT leaves the others to the table's
        // defaults, and an UPDATE does not touch them.
        if (!m_editedColumns[static_cast<size_t>(i)])
            continue;
        names << quoted(m_columns[i]);
        marks << QStringLiteral("?");
        values << m_edit[i];
    }
    // The rollback handlers hold a weak pointer, so that they do not keep the snapshot alive; if
    // it is gone by then, they do nothing.
    std::weak_ptr<Recordset> self = weak_from_this();
    if (m_adding) {
        const QString sql =
            names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoted(m_table), names.join(u", "), marks.join(u", "));
        // The buffer is copied into the row here, before cancelUpdate() empties it.
        Row row{m_connection->insert(sql, values), m_edit};
        const qint64 rowid = row.rowid;
        cancelUpdate();
        // A new row goes to the end whatever the query's order or filter. If nothing was fetched
        // yet it waits in its own list, which spares reading the table just to add to it.
        if (m_fetched) {
            m_rows.push_back(std::move(row));
            m_position = static_cast<qsizetype>(m_rows.size()) - 1;
            m_positionedAfterDelete = false;
        } else {
            m_addedBeforeFetch.push_back(std::move(row));
        }
        m_connection->onRollback([self, rowid] {
            if (auto rs = self.lock()) {
                auto drop = [rowid](std::vector<Row>& rows) {
                    std::erase_if(rows, [rowid](const Row& r) { return r.rowid == rowid; });
                };
                drop(rs->m_rows);
                drop(rs->m_addedBeforeFetch);
                // If the removed row was current and last, say position 3 of 4 rows, the position
                // now equals the count of 3 and is past the end.
                rs->m_position = std::min<qsizetype>(rs->m_position, rs->m_rows.size());
            }
        });
        return;
    }
    Row& row = m_rows[static_cast<size_t>(m_position)];
    // The condition is built from the values as they were read, not from the edited ones, so it
    // must come before row.values is replaced.
    const auto [where, whereValues] = sameRow(row);
    // The new values come first and those of the condition after them, as their marks stand in the
    // statement.
    values << whereValues;
    // Two changed columns give: "Name" = ?, "City" = ?. The list is never empty here, because an
    // edit begins only with setValue(), which marks a column.
    const int changed = m_connection->execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(quoted(m_table), names.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?"),
                 where),
        values);
    if (changed != 1)
        fail(rowGoneMessage());
    const QVariantList before = row.values;
    const qint64 rowid = row.rowid;
    row.values = m_edit;
    cancelUpdate();
    m_connection->onRollback([self, rowid, before] {
        if (auto rs = self.lock()) {
            // The row is looked up by its id, since its position may have shifted since the write.
            const qsizetype i = rs->indexOfRowid(rowid);
            if (i >= 0)
                rs->m_rows[static_cast<size_t>(i)].values = before;
        }
    });
}

void Recordset::deleteCurrent()
{
    requireWritable("Delete");
    // A pending edit is dropped, not written; the row at the current position is the one deleted.
    cancelUpdate();
    requireCurrent("Delete");
    Row removed = m_rows[static_cast<size_t>(m_position)];
    const auto [where, whereValues] = sameRow(removed);
    if (m_connection->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_table), where),
                              whereValues) != 1)
        fail(rowGoneMessage());
    // The position stays where it is, and the flag tells moveNext() and find() that the next row
    // has moved into it.
    const qsizetype at = m_position;
    m_rows.erase(m_rows.begin() + at);
    m_positionedAfterDelete = true;
    std::weak_ptr<Recordset> self = weak_from_this();
    m_connection->onRollback([self, at, removed] {
        if (auto rs = self.lock()) {
            // The row returns to its old place, or to the end if the list has become shorter:
            // place 4 with only 3 rows left becomes 3.
            const qsizetype place = std::min<qsizetype>(at, rs->m_rows.size());
            rs->m_rows.insert(rs->m_rows.begin() + place, removed);
        }
    });
}

void Recordset::requery()
{
    cancelUpdate();
    // These rows are in the database already, so the fresh read brings them in where the query
    // selects them.
    m_addedBeforeFetch.clear();
    load(true);
}

bool Recordset::find(const QString& column, const QString& prefix, int skip, int start)
{
    ensureFetched();
    writeEditsIfAny();
    const int index = columnOrThrow(column);
    qsizetype from = start >= 0 ? start : m_position;
    // The row after a deleted one already stands at the current position, so "find next" with a
    // skip of 1 after a delete at 2 starts at 2, not 3. An explicit start is not adjusted.
    if (m_positionedAfterDelete && start < 0)
        skip = 0;
    m_positionedAfterDelete = false;
    from += skip;
    // A position before the first row, or a negative skip, starts the search at row 0.
    for (qsizetype i = std::max<qsizetype>(from, 0); i < static_cast<qsizetype>(m_rows.size());
         ++i) {
        const QVariant& v = m_rows[static_cast<size_t>(i)].values[index];
        // A null value never matches, even with an empty prefix, which matches the first value
        // that is not null.
        if (!v.isNull() && v.toString().startsWith(prefix, Qt::CaseInsensitive)) {
            m_position = i;
            return true;
        }
    }
    // The earlier position is lost when nothing matches; a caller who wants to return to it must
    // take bookmark() beforehand.
    m_position = static_cast<qsizetype>(m_rows.size());
    return false;
}

} // namespace store
