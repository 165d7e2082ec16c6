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

void appendFor(const QString& userName, const QString& activity, const QString& status)
{
    if (!Database::rsUserLog)
        Database::OpenDatabase();
    const QDateTime now = Clock::now();
    store::Recordset& log = *Database::rsUserLog;
    log.addNew();
    log.setValue(0, userName);
    log.setValue(1, activity);
    log.setValue(2, DateText::storedDate(now.date()));
    log.setValue(3, DateText::storedTime(now.time()));
    log.setValue(4, status);
    log.update();
}

} // namespace UserLog
