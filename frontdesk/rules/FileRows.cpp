#include "frontdesk/rules/FileRows.h"

#include "store/Connection.h"
#include "store/Database.h"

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

bool deleteFirst(store::Recordset& snapshot, const QString& table, const QString& column,
                 const QString& value)
{
    const qint64 before = countEqual(table, column, value);
    if (before == 0)
        return false;
    const int index = snapshot.fieldIndex(column);
    for (snapshot.moveFirst(); !snapshot.eof(); snapshot.moveNext()) {
        if (snapshot.text(index) == value) {
            snapshot.deleteCurrent();
            break;
        }
    }
    // The snapshot's row may be one the file no longer holds (the snapshot is older than the
    // last change to the table): then the file's own first match goes.
    if (countEqual(table, column, value) == before) {
        connection().execute(QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 "
                                            "WHERE %2 = ? ORDER BY rowid LIMIT 1)")
                                 .arg(quoted(table), quoted(column)),
                             {value});
    }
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
