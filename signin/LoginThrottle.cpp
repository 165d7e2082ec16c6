/*
 * Works out how long a user name must wait after wrong passwords, from logged failures and from
 * tries still open in SignInTries. begin() opens a try only when no wait is due, and finish()
 * removes it, turning a failed one into a log row. All state is in the store, so callers must run
 * these steps inside actions.
 */
#include "signin/LoginThrottle.h"

#include "core/DateText.h"
#include "store/Action.h"
#include "store/Database.h"
#include "store/UserLog.h"

#include <algorithm>

namespace LoginThrottle {

namespace {

// finish() writes these texts and secondsToWait searches for them; the success row of
// Accounts::logIn must use the same activity.
const QString LogIn = QStringLiteral("Log In");
const QString Failed = QStringLiteral("Failed");

// An unreadable date gives an invalid moment, which the callers test for.
QDateTime momentOf(const QVariant& date, const QVariant& time)
{
    return QDateTime(QDate::fromString(date.toString(), Qt::ISODate),
                     QTime::fromString(time.toString(), Qt::ISODate));
}

} // namespace

int delayAfter(int failures)
{
    if (failures < FreeTries)
        return 0;
    // Five failures give 30 seconds, six 60, and ten reach 960, cut to 900. The loop stops at the
    // limit, so a huge count cannot overflow.
    qint64 delay = FirstDelaySeconds;
    for (int extra = failures - FreeTries; extra > 0 && delay < LongestDelaySeconds; --extra)
        delay *= 2;
    return static_cast<int>(std::min<qint64>(delay, LongestDelaySeconds));
}

qint64 secondsToWait(const QString& userName, const QDateTime& now)
{
    // The failures of the name since its last successful sign-in, password reset or restore.
    const auto failures = store::firstRowNow(
        QStringLiteral(
            "SELECT COUNT(*), MAX(rowid) FROM userlog_Table "
            "WHERE UserName = ? AND Activity = ? AND Status = ? AND rowid > "
            "COALESCE((SELECT MAX(rowid) FROM userlog_Table WHERE Status = 'Successful' AND "
            "((UserName = ? AND Activity = ?) OR Activity = ? OR Activity = ?)), 0)"),
        {userName, LogIn, Failed, userName, LogIn, resetActivity(userName), RestoreActivity});
    // The tries of the name still open: each counts as a failure until it ends.
    const auto open = store::firstRowNow(
        QStringLiteral("SELECT COUNT(*), MAX(TryID) FROM SignInTries WHERE UserName = ?"),
        {userName});
    const int failed = failures ? failures->at(0).toInt() : 0;
    const int opened = open ? open->at(0).toInt() : 0;
    // Four logged failures and one open try make five, hence 30 seconds.
    const int delay = delayAfter(failed + opened);
    if (delay == 0)
        return 0;
    // The wait runs from the later of the last failure and the last open try: with a delay of 60
    // and 20 seconds gone, 40 remain.
    QDateTime last;
    if (failed > 0) {
        const auto row = store::firstRowNow(
            QStringLiteral("SELECT LogDate, LogTime FROM userlog_Table WHERE rowid = ?"),
            {failures->at(1)});
        if (row)
            last = momentOf(row->at(0), row->at(1));
    }
    if (opened > 0) {
        const auto row = store::firstRowNow(
            QStringLiteral("SELECT StartedOn, StartedAt FROM SignInTries WHERE TryID = ?"),
            {open->at(1)});
        const QDateTime started = row ? momentOf(row->at(0), row->at(1)) : QDateTime();
        if (started.isValid() && (!last.isValid() || started > last))
            last = started;
    }
    // With no readable moment the full delay applies.
    if (!last.isValid())
        return delay;
    // A clock set back never makes the wait longer than the delay itself.
    return std::clamp<qint64>(delay - last.secsTo(now), 0, delay);
}

Try begin(const QString& userName, const QDateTime& now)
{
    Try attempt{userName, 0, secondsToWait(userName, now)};
    if (attempt.wait > 0)
        return attempt;
    attempt.id = Database::cnHotel->insert(
        QStringLiteral("INSERT INTO SignInTries (UserName, StartedOn, StartedAt) VALUES (?, ?, ?)"),
        {userName, DateText::storedDate(now.date()), DateText::storedTime(now.time())},
        QStringLiteral("TryID"));
    return attempt;
}

void finish(const Try& attempt, Outcome outcome)
{
    // Newer tries stay: when try 12 succeeds, 9 goes too but 14 remains.
    if (outcome == Outcome::Succeeded)
        store::readNow(QStringLiteral("DELETE FROM SignInTries WHERE UserName = ? AND TryID <= ?"),
                       {attempt.userName, attempt.id});
    else
        store::readNow(QStringLiteral("DELETE FROM SignInTries WHERE TryID = ?"), {attempt.id});
    // The log row replaces the deleted try, so the count stays level.
    if (outcome == Outcome::Failed)
        UserLog::appendFor(attempt.userName, LogIn, Failed);
}

void forgetTries(const QString& userName)
{
    store::readNow(QStringLiteral("DELETE FROM SignInTries WHERE UserName = ?"), {userName});
}

QString resetActivity(const QString& userName)
{
    return QStringLiteral("Reset Password of ") + userName;
}

} // namespace LoginThrottle
