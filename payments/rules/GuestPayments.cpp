#include "payments/rules/GuestPayments.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "payments/rules/PaymentLog.h"
#include "store/Database.h"
#include "store/Transaction.h"

#include <QSqlQuery>

namespace GuestPayments {

namespace {

// CheckIn_Table columns.
constexpr int ColDOChk = 0;
constexpr int ColGuID = 1;
constexpr int ColName = 2;
constexpr int ColRoomType = 11;
constexpr int ColAdvance = 13;

// The Rate_Table column of each room type.
const char* const roomTypes[] = {"Single Room", "Double Room", "Suite Room", "Deluxe Suite"};
const char* const rateColumns[] = {"SingleRoom", "DoubleRoom", "SuiteRoom", "DeluxeSuite"};

std::optional<double> rateOf(const QString& roomType)
{
    for (int i = 0; i < 4; ++i) {
        if (roomType != QLatin1String(roomTypes[i]))
            continue;
        store::Recordset& rates = *Database::rsRate;
        if (rates.eof())
            return 0.0;
        return Numbers::leading(rates.text(QString::fromLatin1(rateColumns[i])));
    }
    return std::nullopt;
}

// The payments of the guest's current stay so far: those logged after the entry that opened
// the account (a guest ID of an earlier stay may have been given out again).
double paidSoFar(const QString& guestId)
{
    QSqlQuery q = Database::cnHotel->executeOnWriter(
        QStringLiteral("SELECT Room_Type, Room_No, payment FROM Payment_log WHERE GuestID = ? "
                       "ORDER BY rowid"),
        {guestId});
    double sum = 0;
    while (q.next()) {
        if (PaymentLog::isOpeningEntry(q.value(0).toString(), q.value(1).toString()))
            sum = 0;
        else
            sum += Numbers::leading(PaymentLog::storedText(q.value(2)));
    }
    return sum;
}

int countOf(const QString& sql, const QString& guestId)
{
    QSqlQuery q = Database::cnHotel->executeOnWriter(sql, {guestId});
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

const QStringList& paymentTypes()
{
    static const QStringList types = {QStringLiteral("Accomodation"), QStringLiteral("Bar"),
                                      QStringLiteral("Laundry"), QStringLiteral("Restaurant")};
    return types;
}

QStringList guestIds()
{
    QStringList ids;
    store::Recordset& guests = *Database::rsCheckIn1;
    for (guests.moveFirst(); !guests.eof(); guests.moveNext())
        ids << guests.text(ColGuID);
    return ids;
}

std::optional<Guest> findGuest(const QString& guestId)
{
    std::optional<Guest> found;
    store::Recordset& guests = *Database::rsCheckIn1;
    for (guests.moveFirst(); !guests.eof(); guests.moveNext()) {
        if (guests.text(ColGuID) != guestId)
            continue;
        found = Guest{guestId, guests.text(ColName), guests.text(ColDOChk),
                      guests.text(ColRoomType), guests.text(ColAdvance)};
    }
    return found;
}

int daysStayed(const QDate& checkIn, const QDate& today)
{
    const auto days = static_cast<int>(checkIn.daysTo(today));
    return days == 0 ? 1 : days;
}

Bill workOutBill(const Guest& guest, const QString& advanceShown)
{
    Bill bill;
    const QDate checkIn = DateText::parseShortDate(guest.checkInDate);
    if (!checkIn.isValid()) {
        bill.status = Bill::Status::UnreadableDate;
        return bill;
    }
    bill.days = daysStayed(checkIn, Clock::today());
    const std::optional<double> rate = rateOf(guest.roomType);
    if (!rate) {
        bill.status = Bill::Status::UnknownRoomType;
        return bill;
    }
    bill.rate = *rate;
    bill.total = bill.rate * bill.days;
    bill.balance = bill.total - Numbers::leading(advanceShown);
    return bill;
}

SaveResult recordPayment(const Payment& payment)
{
    using Outcome = SaveResult::Outcome;
    if (payment.guestId.isEmpty())
        return {Outcome::NoGuestChosen, {}, 0};
    SaveResult result;
    const store::WriteResult written = store::atomically([&] {
        if (countOf(QStringLiteral("SELECT count(*) FROM CheckIn_Table WHERE GuID = ?"),
                    payment.guestId) == 0) {
            result.outcome = Outcome::UnknownGuest;
            return;
        }
        if (countOf(QStringLiteral("SELECT count(*) FROM Payment_Table WHERE GuestID = ?"),
                    payment.guestId) == 0) {
            result.outcome = Outcome::NoAccount;
            return;
        }
        const QString today = DateText::storedDate(Clock::today());
        result.totalPaid = Numbers::leading(payment.advance) + paidSoFar(payment.guestId) +
                           Numbers::leading(payment.amount);
        Database::cnHotel->execute(
            QStringLiteral("INSERT INTO Payment_log (GuestID, Name, CheckIn_Date, Payment_Type, "
                           "Advance, payment, Total_Paid, Total_Bill, Payment_Date, User_Name) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {payment.guestId, payment.name, payment.checkInDate, payment.paymentType,
             payment.advance, payment.amount, result.totalPaid, payment.totalBill, today,
             Session::CurrentUserName});
        Database::cnHotel->execute(
            QStringLiteral("UPDATE Payment_Table SET Name = ?, CheckIn_Date = ?, Advance = ?, "
                           "payment = ?, Total_Paid = ?, Total_Bill = ?, Date_Modified = ?, "
                           "User_Name = ? WHERE GuestID = ?"),
            {payment.name, payment.checkInDate, payment.advance, payment.amount,
             result.totalPaid, payment.totalBill, today, Session::CurrentUserName,
             payment.guestId});
    });
    if (!written)
        return {Outcome::StoreFailed, written.error, 0};
    return result;
}

} // namespace GuestPayments
