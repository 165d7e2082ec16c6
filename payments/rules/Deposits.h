#pragma once

#include "core/Money.h"
#include "payments/rules/Invoices.h"

#include <QDate>
#include <QString>

// A booking's deposit in the books: money taken on the day it is paid (a Deposit entry on the
// booking, a payment-log row, a receipt), moved to the guest's stay at check-in, and kept or
// given back when the booking is cancelled or the guest does not come. An entry is never
// changed: a later change of the deposit files the difference.
namespace Deposits {

inline const QString TakeActivity = QStringLiteral("Take Deposit");
inline const QString RefundActivity = QStringLiteral("Refund Deposit");
inline const QString KeepActivity = QStringLiteral("Keep Deposit");
inline const QString MoveActivity = QStringLiteral("Move Deposit To Stay");

// How a booking's money is named in the payment log, on receipts and invoices: "BK12".
QString reference(qint64 bookingId);

// What the books need of a booking.
struct BookingRef {
    qint64 bookingId = 0;
    QString name;
    QDate arrival;
    QString roomType;
    QString roomNo;
    Invoices::GuestDetails guest;
};

// What the booking holds as deposit now: its deposits less what was given back or moved on.
Money heldFor(qint64 bookingId);

// Inside the running action: the booking's deposit changed from `before` to `after` (a new
// booking's from nothing): takes the difference as a new deposit or gives it back as a refund,
// each with its log row, receipt and user-log row. Nothing when they are equal. Returns the
// receipt's number, 0 when none was issued.
qint64 fileChange(const BookingRef& booking, Money before, Money after, const QString& method);

// Inside the check-in's action: moves what the booking holds to the guest's stay (a transfer
// out of the booking and one into the stay), so the guest's folio shows it paid.
void moveToStay(const BookingRef& booking, qint64 stayId, const QString& guestId);

// What becomes of the deposit of a booking cancelled or not come.
enum class Disposal { Keep, Refund };

// Inside the cancelling action: keeps what the booking holds as a cancellation charge issued
// on a numbered invoice, or gives it back (a refund entry with its receipt and a negative
// payment-log row). Returns the invoice's or the receipt's number; 0 when nothing was held.
qint64 dispose(const BookingRef& booking, Disposal disposal, const QString& method);

} // namespace Deposits
