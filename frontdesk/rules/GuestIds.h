#pragma once

#include <QDate>
#include <QString>

// Guest IDs: prefix, month, "-", serial, "-", year ("GUID7-104-2009", "ReID7-104-2009").
// The serial comes from the number of guests in the house; an ID that any guest's rows
// already carry (in CheckIn_Table, Payment_Table, Payment_log or CheckOut_Table, letter case
// ignored) is passed over for the next free serial, so one ID always names one guest.
namespace GuestIds {

inline const QString CheckInPrefix = QStringLiteral("GUID");
inline const QString FirstCheckInPrefix = QStringLiteral("GuID"); // empty house, serial 100
inline const QString ReservationPrefix = QStringLiteral("ReID");

enum class Series { CheckIn, Reservation };

QString format(const QString& prefix, int month, qint64 serial, int year);

// Whether any guest's rows carry `id` (letter case ignored).
bool isUsed(const QString& id);

// The lowest serial from `from` on whose ID (prefix, month, year) no guest's rows carry.
qint64 firstFreeSerial(const QString& prefix, int month, int year, qint64 from);

// The IDs one check-in or reservation screen hands out: month and year of the day the screen
// was opened, the serial from the number of guests in the house.
class Sequence {
public:
    Sequence(Series series, const QDate& openedOn);

    // The ID the next stored guest gets.
    QString current() const;
    qint64 serial() const { return m_serial; }

    // After a guest was stored, here or on another screen: the serial from the guests in the
    // house now.
    void advance();

private:
    void settle(qint64 from);

    Series m_series;
    int m_month;
    int m_year;
    QString m_prefix;
    qint64 m_serial = 100;
};

} // namespace GuestIds
