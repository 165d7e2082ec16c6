/*
 * Appends log rows through the shared rsUserLog recordset, opening the database first if that is
 * not there yet.
 */
#include "store/UserLog.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "store/Database.h"

namespace UserLog {

void append(const QString& activity)
{
    appendFor(Session::CurrentUserName, activity);
}

QVariantList rowFor(const QString& userName, const QString& activity, const QString& status)
{
    // The clock is read once, so date and time cannot come from either side of midnight.
    const QDateTime now = Clock::now();
    return {userName, activity, DateText::storedDate(now.date()), DateText::storedTime(now.time()),
            status};
}

void appendFor(const QString& userName, const QString& activity, const QString& status)
{
    if (!Database::rsUserLog)
        Database::OpenDatabase();
    const QVariantList row = rowFor(userName, activity, status);
    store::Recordset& log = *Database::rsUserLog;
    log.addNew();
    // Values go in by position, so rowFor's order must match the recordset's columns.
    for (int column = 0; column < int(row.size()); ++column)
        log.setValue(column, row[column]);
    log.update();
}

} // namespace UserLog
