#pragma once

#include <QDateTime>
#include <QString>

#include "store/Action.h"

// The close of the hotel's business day: every night before the business day is posted to the
// stays of the guests in the house, once, whichever desk gets there first. It runs by itself at
// the first action after the day-change hour, and when an Administrator asks for it.
namespace DayClose {

// The setting that holds the hour (0 to 23) at which a new business day begins.
inline const QString DayChangeHourSetting = QStringLiteral("DayChangeHour");
inline constexpr int DefaultDayChangeHour = 4;

// The hour as the file holds it (the default when it holds none or one that is not an hour).
int dayChangeHour();
// The business day at `moment`: before the day-change hour it is still the day before.
QDate businessDate(const QDateTime& moment, int changeHour);
// The business day now, by the hotel's hour (read from the file).
QDate businessDateNow();

// Inside the running action: when the business day has not been closed yet, closes it: takes
// every guest in the house whose stay an older version began into the ledger, posts each stay's
// nights before the business day and records the close. Returns the nights posted (0 when the
// day was closed already).
int closeIfDue();

// The Administrator's command: closes the business day as closeIfDue() does, and posts what is
// due even when the day was closed before. One action, with a user-log row; `nightsPosted`
// receives the nights it posted. Refused for anyone but an Administrator.
store::ActionResult closeNow(int* nightsPosted = nullptr);

// Makes every action of the program close the business day first when it is due.
void closeBeforeEveryAction();

} // namespace DayClose
