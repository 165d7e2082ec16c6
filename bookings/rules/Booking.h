#pragma once

#include "core/Money.h"

#include <QDate>
#include <QString>

#include <optional>

// A stay taken ahead, by date: one Bookings row.
enum class BookingStatus { Booked, CheckedIn, Cancelled, NoShow };

namespace BookingStatusText {
inline const QString Booked = QStringLiteral("Booked");
inline const QString CheckedIn = QStringLiteral("Checked In");
inline const QString Cancelled = QStringLiteral("Cancelled");
inline const QString NoShow = QStringLiteral("No-Show");
QString of(BookingStatus status);
std::optional<BookingStatus> parse(const QString& text);
} // namespace BookingStatusText

// The guest's details as a booking keeps them.
struct BookingGuest {
    QString name;
    QString address;
    QString city;
    QString state;
    QString country;
    QString company;
    QString designation;
    QString phone;
};

// The longest a booking lasts (a year, in a leap year too). Any booking that keeps a night on
// or after a day therefore arrives at most this many days before it.
constexpr int LongestStayDays = 366;

struct Booking {
    qint64 id = 0;
    BookingGuest guest;
    QString roomType;
    QString roomNo; // empty: any room of the type, chosen at check-in
    QDate arrival;
    QDate departure; // the morning the guest leaves; the nights are arrival .. departure - 1
    int guests = 1;
    Money deposit;
    QString note;
    BookingStatus status = BookingStatus::Booked;
    QString guestId;    // the guest ID given at check-in
    qint64 version = 1; // grows with every change, so a screen can tell it showed an older one

    int nights() const { return int(arrival.daysTo(departure)); }
};

// What a clerk typed on the booking screen, before it is read.
struct BookingEntry {
    BookingGuest guest;
    QString roomType;
    QString roomNo;
    QString arrival;   // short date text
    QString departure; // short date text
    QString guests;
    QString deposit;
    QString depositMethod; // how a deposit, or more of it, was paid (Ledger::methods()); Cash
    QString note;
};
