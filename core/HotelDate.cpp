/*
 * Holds the shared form for stored stay dates and converts between it, QDate and the desk's own
 * form. Writing and reading each ask hotelDateForm() at the time of the call, so a text written
 * under one form may not read back after another is set.
 */
#include "core/HotelDate.h"

#include "core/DateText.h"

#include <QLocale>
#include <QMutex>
#include <QRegularExpression>

namespace DateText {

namespace {

QMutex formLock;
QString knownHotelForm; // guarded by formLock

bool isDirectionMark(QChar c)
{
    return c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0x061C);
}

} // namespace

void setHotelDateForm(const QString& form)
{
    const QMutexLocker lock(&formLock);
    knownHotelForm = form;
}

QString hotelDateForm()
{
    {
        // The lock covers only the shared form; it is released before the locale is worked out,
        // which does not touch that form.
        const QMutexLocker lock(&formLock);
        if (!knownHotelForm.isEmpty())
            return knownHotelForm;
    }
    return hotelFormOf(QLocale());
}

QString hotelFormOf(const QLocale& locale)
{
    QString format;
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat))
        if (!isDirectionMark(c))
            format += c;
    static const QRegularExpression years(QStringLiteral("y+"));
    format.replace(years, QStringLiteral("yyyy"));
    // Day and month as numbers of one or two digits, the year of four, between separators that
    // are no letters or quotes; "MMM" (a month name) is not such a form.
    static const QRegularExpression numbersOnly(
        QStringLiteral("^(?:(?<![d])d{1,2}(?![d])|(?<![M])M{1,2}(?![M])|yyyy|[^A-Za-z'])+$"));
    // The pattern accepts its parts in any number and order, so day, month and year are each
    // looked for as well. "M/d/yy" has become "M/d/yyyy" and passes; "d MMM yyyy" fails and gives
    // the ISO form.
    const bool plain = numbersOnly.match(format).hasMatch() && format.contains(QLatin1Char('d')) &&
                       format.contains(QLatin1Char('M')) && format.contains(QLatin1Char('y'));
    return plain ? format.trimmed() : QStringLiteral("yyyy-MM-dd");
}

QString plainDigits(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (isDirectionMark(c))
            continue;
        // digitValue() is -1 for what is no digit, and such characters are kept.
        const int digit = c.digitValue();
        plain += digit >= 0 ? QChar(u'0' + digit) : c;
    }
    return plain.trimmed();
}

QString storedShortDate(const QDate& date)
{
    return QLocale::c().toString(date, hotelDateForm());
}

QDate readStoredShortDate(const QString& text)
{
    return QLocale::c().toDate(plainDigits(text), hotelDateForm());
}

QString shownFromStored(const QString& stored)
{
    const QDate date = readStoredShortDate(stored);
    return date.isValid() ? shortDate(date) : stored;
}

} // namespace DateText
