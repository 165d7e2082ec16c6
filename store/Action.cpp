#include "store/Action.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QSqlRecord>

namespace store {

namespace {

Connection& connection()
{
    if (!Database::cnHotel)
        Database::OpenDatabase();
    return *Database::cnHotel;
}

} // namespace

ActionResult runAction(const std::function<ActionResult()>& work)
{
    try {
        connection();
        Transaction transaction(Database::cnHotel);
        ActionResult result = work();
        if (result.done())
            transaction.commit();
        return result; // an uncommitted transaction rolls back as it goes
    } catch (const StoreError& error) {
        return ActionResult::storeFailed(error.reason());
    }
}

QSqlQuery readNow(const QString& sql, const QVariantList& values)
{
    return connection().executeOnWriter(sql, values);
}

bool hotelOnServer()
{
    return connection().onServer();
}

std::optional<QVariantList> firstRowNow(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = readNow(sql, values);
    if (!query.next())
        return std::nullopt;
    QVariantList row;
    const int columns = query.record().count();
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row << query.value(i);
    return row;
}

qint64 numberNow(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = readNow(sql, values);
    return query.next() ? query.value(0).toLongLong() : 0;
}

} // namespace store
