/*
 * Writes one payment-log row for money taken or given back and then issues the matching receipt
 * from the same figures. Both use the stored text of the amounts, so log and receipt agree.
 */
#include "payments/rules/TakenMoney.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/rules/Receipts.h"
#include "store/Connection.h"
#include "store/Database.h"

namespace TakenMoney {

qint64 record(const Taking& t)
{
    // No room on the row: the report then counts its payment column, as for any payment.
    Database::cnHotel->execute(
        QStringLiteral("INSERT INTO Payment_log (GuestID, Name, CheckIn_Date, Payment_Type, "
                       "Advance, payment, Total_Paid, Total_Bill, Payment_Date, User_Name) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {t.reference, t.name, t.checkInDate, PaymentType, QStringLiteral("0"),
         t.amount.storedText(), t.paidSoFar.storedText(), t.bill.storedText(),
         DateText::storedDate(Clock::today()), Session::CurrentUserName});
    // paidSoFar already includes this taking, so the amount is not subtracted again: a bill of 100
    // with 130 paid gives -30. When the difference cannot be held as Money, the receipt's balance
    // is left empty.
    const std::optional<Money> owed = t.bill.minus(t.paidSoFar);
    Receipts::Receipt receipt;
    receipt.guestId = t.reference;
    receipt.name = t.name;
    receipt.roomType = t.roomType;
    receipt.roomNo = t.roomNo;
    receipt.paymentType = PaymentType;
    receipt.amount = t.amount.storedText();
    receipt.paidSoFar = t.paidSoFar.storedText();
    receipt.balance = owed ? owed->storedText() : QString();
    return Receipts::issue(receipt);
}

} // namespace TakenMoney
