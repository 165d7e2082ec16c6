#include "store/Action.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/SessionRights.h"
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

std::function<void()>& preamble()
{
    static std::function<void()> work;
    return work;
}

// Actions run inside actions (a booked check-in admits the guest); the preamble runs once, in
// the outermost.
int depth = 0;

struct Nesting {
    Nesting() { ++depth; }
    ~Nesting() { --depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
};

} // namespace

void setActionPreamble(std::function<void()> work)
{
    preamble() = std::move(work);
}

ActionResult runAction(const std::function<ActionResult()>& work)
{
    try {
        connection();
        Transaction transaction(Database::cnHotel);
        const Nesting nesting;
        if (depth == 1) {
            // Who acts is checked against the accounts as they are now, before anything is
            // written, however the action was reached.
            if (auto refusal = SessionRights::refusalUnlessAccountHolds())
                return *refusal;
            if (preamble())
                preamble()();
        }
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
