#pragma once

#include "core/Money.h"

#include <QString>
#include <QVariant>

// What the rows of the payment log and the guest accounts mean.
namespace PaymentLog {

// The entry that opens a guest's account (check-in or reservation) records the room; an entry
// written by a guest payment leaves the room empty.
bool isOpeningEntry(const QString& roomType, const QString& roomNo);

// The money of one log entry: the advance for the entry that opened the account, the payment
// for a payment entry. Returned as stored.
QString entryAmount(const QString& roomType, const QString& roomNo, const QString& advance,
                    const QString& payment);

// What a guest's account holds: the total paid once a payment has been recorded (it counts
// the advance), else the advance taken when the account was opened.
QString accountAmount(const QString& advance, const QString& totalPaid);

// A stored number or number text as text ("1000", "7.5", "12abc"); a missing value is empty.
QString storedText(const QVariant& value);

// An amount as the file holds it (a number, or a number text of any age), read exactly; what
// is not an amount reads as 0, as it always has.
Money amountOf(const QVariant& stored);
Money amountOf(const QString& stored);

} // namespace PaymentLog
