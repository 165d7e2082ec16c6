#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Date and time texts as the screens show them, and the stored forms of date and time values.
namespace DateText {

// The locale's short date format with the year always written with four digits.
QString shortDateFormat();
// The locale's time format with seconds (as "2:05:09 PM" in an English locale), no time zone.
QString timeFormat();

QString shortDate(const QDate& date);
QString time(const QTime& time);

// Read back what shortDate() / time() wrote; invalid when the text is not such a date or time.
QDate parseShortDate(const QString& text);
QTime parseTime(const QString& text);

// Stored form of date values and time values: ISO text that sorts and compares as dates.
QString storedDate(const QDate& date); // "2009-07-15"
QString storedTime(const QTime& time); // "14:05:09"
QDate fromStoredDate(const QString& text);

// "hh:mm:ss AM/PM": twelve-hour clock, two digits each ("02:05:09 PM", "12:30:00 AM").
QString twelveHourTime(const QTime& time);

} // namespace DateText
