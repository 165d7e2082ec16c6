#pragma once

#include <QDate>
#include <QString>

class QLocale;

// Stay dates kept as text in the seed's columns (check-in, check-out, bookings, accounts).
namespace DateText {

// The hotel's date form: the one short date form in which the date texts of stays, bookings
// and accounts are kept in the seed's text columns, whatever the language of the desk that
// writes them, so that every desk reads every stay alike. The store sets it from the hotel's
// file each time it opens one; until then it is the form hotelFormOf() makes of this desk.
void setHotelDateForm(const QString& form); // empty: none known yet
QString hotelDateForm();
// What a locale's short date format makes as a hotel's form: four-digit years, plain digits, no
// writing-direction marks; "yyyy-MM-dd" for a format that has more than day, month and year
// numbers (a month name would not read back on a desk of another language).
QString hotelFormOf(const QLocale& locale);

// A date written and read in the hotel's form, for the seed's stay, booking and account
// columns. Reading takes digits of any script and ignores direction marks, as older desks
// wrote them; invalid when the text is not a date in that form.
QString storedShortDate(const QDate& date);
QDate readStoredShortDate(const QString& text);
// A stored stay date as this desk shows it; the stored text itself when it is not a date.
QString shownFromStored(const QString& stored);
// The text with its digits made plain (0-9) and direction marks and outer blanks taken away.
QString plainDigits(const QString& text);

} // namespace DateText
