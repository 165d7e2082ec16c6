/*
 * Writes and reads dates and times in two kinds of text: the current locale's form for the screen,
 * and fixed forms for storing that do not change with the locale. Each locale writer shares its
 * format function with its parser, so a change of format reaches both.
 */
#include "core/DateText.h"

#include <QLocale>
#include <QRegularExpression>

namespace DateText {

QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // "yy" or "yyy" becomes "yyyy"; a format that already has four stays as it is.
    static const QRegularExpression years(QStringLiteral("y+"));
    format.replace(years, QStringLiteral("yyyy"));
    return format;
}

QString timeFormat()
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // The blanks around the zone go too: "h:mm:ss AP t" becomes "h:mm:ss AP".
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    format.replace(zone, QString());
    return format.trimmed();
}

QString shortDate(const QDate& date)
{
    return QLocale().toString(date, shortDateFormat());
}

QString time(const QTime& t)
{
    return QLocale().toString(t, timeFormat());
}

QDate parseShortDate(const QString& text)
{
    return QLocale().toDate(text.trimmed(), shortDateFormat());
}

QTime parseTime(const QString& text)
{
    return QLocale().toTime(text.trimmed(), timeFormat());
}

QString storedDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString storedTime(const QTime& t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

QDate fromStoredDate(const QString& text)
{
    // Ten characters are the length of "2009-07-15"; a time after them is ignored.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

QString twelveHourTime(const QTime& t)
{
    // Hours 0 and 12 both show as 12, and 13 as 01; AM or PM tells them apart.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

} // namespace DateText
