#include "frontdesk/rules/FileRows.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QSqlQuery>

namespace FileRows {

namespace {

store::Connection& connection()
{
    if (!Database::cnHotel)
        Database::OpenDatabase();
    return *Database::cnHotel;
}

QString quoted(const QString& identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

qint64 scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = connection().executeOnWriter(sql, values);
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

qint64 countEqual(const QString& table, const QString& column, const QString& value)
{
    return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                      .arg(quoted(table), quoted(column)),
                  {value});
}

qint64 count(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)), {});
}

bool deleteFirst(const std::shared_ptr<store::Recordset>& snapshot, const QString& table,
                 const QString& column, const QString& value)
{
    // By the file's own row: a snapshot's row may be gone and its row number given to another.
    QSqlQuery first = connection().executeOnWriter(
        QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1")
            .arg(quoted(table), quoted(column)),
        {value});
    if (!first.next())
        return false;
    const qint64 rowid = first.value(0).toLongLong();
    connection().execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table)),
                         {rowid});
    snapshot->requery();
    connection().onRollback([weak = std::weak_ptr<store::Recordset>(snapshot)] {
        if (const auto rows = weak.lock()) {
            try {
                rows->requery();
            } catch (const store::StoreError&) {
                // The snapshot keeps its rows; the file is whole either way.
            }
        }
    });
    return true;
}

QStringList texts(const QString& sql, const QVariantList& values)
{
    QStringList list;
    QSqlQuery q = connection().executeOnWriter(sql, values);
    while (q.next())
        list << q.value(0).toString();
    return list;
}

} // namespace FileRows
