#pragma once

#include <QDateTime>
#include <QString>

// Slows down guessing: after five wrong passwords in a row for one user name, each further
// try waits a delay that doubles with every further failure. The failures are rows of the
// user log ("Log In", status "Failed"), so the count survives a restart of the program; a
// successful sign-in of the name, a reset of its password, or a restore of the database
// starts it again.
//
// Copies of the program on one file (or desks on one server) share the count: a try is opened
// in one transaction with the reading of the count and the wait (a row of SignInTries that
// counts as a failure until the try ends), before the password is checked. Copies that press
// OK together thus take turns: past the free tries, only one of them gets a check.
namespace LoginThrottle {

inline constexpr int FreeTries = 5;
inline constexpr int FirstDelaySeconds = 30;
inline constexpr int LongestDelaySeconds = 15 * 60;

// The user-log activity of a restore: the failures before it are not carried over.
inline const QString RestoreActivity = QStringLiteral("Database Restore");

// The delay after `failures` wrong passwords in a row: none up to FreeTries, then
// FirstDelaySeconds, doubling with each further failure up to LongestDelaySeconds.
int delayAfter(int failures);

// Seconds `userName` must still wait before the next try at `now`; 0 when it may try now.
// Counts the failures and the tries still open, as the file holds them now; throws
// store::StoreError.
qint64 secondsToWait(const QString& userName, const QDateTime& now);

// One try at a password.
struct Try {
    QString userName;
    qint64 id = 0;   // its SignInTries row; 0 when it was not opened
    qint64 wait = 0; // seconds to wait first, when it was not opened
};

// Inside an action: the try of `userName` at `now`, opened when the name need not wait;
// otherwise not opened, with the seconds to wait.
Try begin(const QString& userName, const QDateTime& now);
// Inside an action: ends the try. A failed one is logged as a wrong password; a successful
// one also ends the name's older tries (left open by a copy that stopped part way).
enum class Outcome { Failed, Succeeded, Abandoned };
void finish(const Try& attempt, Outcome outcome);

// Inside an action: forgets the open tries of `userName` (a reset of its password).
void forgetTries(const QString& userName);

// The activity that an administrator's reset of `userName`'s password logs.
QString resetActivity(const QString& userName);

} // namespace LoginThrottle
