#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Today's arrivals, departures and guests in the house, for the front desk.
namespace TodayLists {

struct Line {
    qint64 bookingId = 0; // 0: a guest who came without a booking
    QString guestId;      // set for guests in the house
    QString name;
    QString phone;
    QString roomType;
    QString roomNo;
    QDate arrival;            // booking's arrival; for a guest in the house, the check-in date
    QDate departure;          // a guest in the house: the planned departure; a booking: its own
    bool overStaying = false; // a guest in the house past the planned departure
    int guests = 0;
    QString note;
};

struct Lists {
    QDate day;
    QList<Line> arrivals;   // bookings still booked that arrive today (or earlier and not come)
    QList<Line> departures; // guests in the house due to leave today, or over-staying
    QList<Line> inHouse;    // every guest in the house
};

// The columns every list shows, in the order of columnTitles() and cells().
enum Column : int { Room, Name, Phone, Arrival, Departure, Guests, Note, ColumnCount };

// The columns' titles, and a line's texts under them.
QStringList columnTitles();
QStringList cells(const Line& line);

// The lists for `day` (today) as the file holds them now.
Lists read(const QDate& day);

// The lists as a printable page (HTML), with the hotel's name and the counts.
QString document(const Lists& lists, const QString& hotelName);

} // namespace TodayLists
