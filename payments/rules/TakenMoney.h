#pragma once

#include "core/Money.h"

#include <QString>

// Money taken or given back outside a guest's payment screen (a booking's deposit, a refund, a
// payment on an open account): the payment-log row the daily report counts on the day it
// happens, and the receipt handed over.
namespace TakenMoney {

// The payment type such money is logged under.
inline const QString PaymentType = QStringLiteral("Accomodation");

struct Taking {
    QString reference;   // the guest ID, booking or account the money belongs to ("BK12")
    QString name;        // whose money it is
    QString checkInDate; // as the stay or booking shows it; empty for none
    QString roomType;    // on the receipt only: the log row of a payment names no room
    QString roomNo;
    Money amount;    // negative for money given back
    Money paidSoFar; // what the reference holds paid after this
    Money bill;      // what the reference has been charged so far
};

// Inside the running action: appends the payment-log row dated today and issues the receipt.
// Returns the receipt's number. Throws store::StoreError like every write.
qint64 record(const Taking& taking);

} // namespace TakenMoney
