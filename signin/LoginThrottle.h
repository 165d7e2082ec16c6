#pragma once

#include <QDateTime>
#include <QString>

// Slows down guessing: after five wrong passwords in a row for one user name, each further
// try waits a delay that doubles with every further failure. The failures are rows of the
// user log ("Log In", status "Failed"), so the count survives a restart of the program; a
// successful sign-in of the name, or a reset of its password, starts it again.
namespace LoginThrottle {

inline constexpr int FreeTries = 5;
inline constexpr int FirstDelaySeconds = 30;
inline constexpr int LongestDelaySeconds = 15 * 60;

// The delay after `failures` wrong passwords in a row: none up to FreeTries, then
// FirstDelaySeconds, doubling with each further failure up to LongestDelaySeconds.
int delayAfter(int failures);

// Seconds `userName` must still wait before the next try at `now`; 0 when it may try now.
// Reads the user log as the file holds it now; throws store::StoreError.
qint64 secondsToWait(const QString& userName, const QDateTime& now);

// The user-log row of a wrong password (call it inside the action that stores it).
void recordFailure(const QString& userName);

// The activity that an administrator's reset of `userName`'s password logs.
QString resetActivity(const QString& userName);

} // namespace LoginThrottle
