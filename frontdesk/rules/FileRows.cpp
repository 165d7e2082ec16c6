#include "frontdesk/rules/FileRows.h"

#include "store/Action.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/StoreError.h"

namespace FileRows {

namespace {

QString quoted(const QString& identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

} // namespace

bool deleteFirst(const std::shared_ptr<store::Recordset>& snapshot, const QString& table,
                 const QString& column, const QString& value)
{
    // By the file's own row: a snapshot's row may be gone and its row number given to another.
    const auto first = store::firstRowNow(
        QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1")
            .arg(quoted(table), quoted(column)),
        {value});
    if (!first)
        return false;
    store::Connection& connection = *Database::cnHotel;
    connection.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table)),
                       {first->value(0)});
    snapshot->requery();
    connection.onRollback([weak = std::weak_ptr<store::Recordset>(snapshot)] {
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

} // namespace FileRows
