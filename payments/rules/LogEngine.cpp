#include "payments/rules/LogEngine.h"

#include "store/Connection.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace LogEngine {

sqlite3* readerEngine(store::Connection& connection)
{
    // The engine handle of the pinned read view is the one its queries run on.
    const QSqlQuery probe = connection.selectPinned(QStringLiteral("SELECT 1"));
    sqlite3* db = engineOf(probe.driver());
    if (!db)
        throw store::StoreError(
            connection.file(),
            QCoreApplication::translate("LogEngine", "The database engine is not SQLite."));
    return db;
}

} // namespace LogEngine
