#include "signin/LoginThrottle.h"

#include "store/Action.h"
#include "store/UserLog.h"

#include <algorithm>

namespace LoginThrottle {

namespace {
const QString LogIn = QStringLiteral("Log In");
const QString Failed = QStringLiteral("Failed");
} // namespace

int delayAfter(int failures)
{
    if (failures < FreeTries)
        return 0;
    qint64 delay = FirstDelaySeconds;
    for (int extra = failures - FreeTries; extra > 0 && delay < LongestDelaySeconds; --extra)
        delay *= 2;
    return static_cast<int>(std::min<qint64>(delay, LongestDelaySeconds));
}

qint64 secondsToWait(const QString& userName, const QDateTime& now)
{
    // The failures of the name since its last successful sign-in or password reset.
    const auto failures = store::firstRowNow(
        QStringLiteral(
            "SELECT COUNT(*), MAX(rowid) FROM userlog_Table "
            "WHERE UserName = ? AND Activity = ? AND Status = ? AND rowid > "
            "COALESCE((SELECT MAX(rowid) FROM userlog_Table WHERE Status = 'Successful' AND "
            "((UserName = ? AND Activity = ?) OR Activity = ?)), 0)"),
        {userName, LogIn, Failed, userName, LogIn, resetActivity(userName)});
    const int count = failures ? failures->at(0).toInt() : 0;
    const int delay = delayAfter(count);
    if (delay == 0)
        return 0;
    const auto last = store::firstRowNow(
        QStringLiteral("SELECT LogDate, LogTime FROM userlog_Table WHERE rowid = ?"),
        {failures->at(1)});
    const QDateTime failedAt(
        QDate::fromString(last ? last->at(0).toString() : QString(), Qt::ISODate),
        QTime::fromString(last ? last->at(1).toString() : QString(), Qt::ISODate));
    if (!failedAt.isValid())
        return delay;
    // A clock set back never makes the wait longer than the delay itself.
    return std::clamp<qint64>(delay - failedAt.secsTo(now), 0, delay);
}

void recordFailure(const QString& userName)
{
    UserLog::appendFor(userName, LogIn, Failed);
}

QString resetActivity(const QString& userName)
{
    return QStringLiteral("Reset Password of ") + userName;
}

} // namespace LoginThrottle
