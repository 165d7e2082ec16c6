/*
 * Reads log and account rows by their content: the room fields decide which amount column counts,
 * and stored values of mixed types go through text to become Money.
 */
#include "payments/rules/PaymentLog.h"

#include "core/Numbers.h"

namespace PaymentLog {

bool isOpeningEntry(const QString& roomType, const QString& roomNo)
{
    return !roomType.isEmpty() || !roomNo.isEmpty();
}

QString entryAmount(const QString& roomType, const QString& roomNo, const QString& advance,
                    const QString& payment)
{
    return isOpeningEntry(roomType, roomNo) ? advance : payment;
}

QString accountAmount(const QString& advance, const QString& totalPaid)
{
    // An empty total reads as zero too, so the advance stands until a payment is recorded.
    return Money::readStored(totalPaid).isZero() ? advance : totalPaid;
}

QString storedText(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Doubles take their own path so that 1000.0 reads as "1000".
    if (value.typeId() == QMetaType::Double)
        return Numbers::show(value.toDouble());
    return value.toString();
}

Money amountOf(const QVariant& stored)
{
    return Money::readStored(storedText(stored));
}

Money amountOf(const QString& stored)
{
    return Money::readStored(stored);
}

} // namespace PaymentLog
