#include "payments/rules/Receipts.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/rules/PaymentLog.h"
#include "store/Action.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Ledger.h"

#include <QSqlQuery>

namespace Receipts {

namespace {

// The method of the money a receipt was issued for is kept with the money's ledger entry,
// which names the receipt; a receipt from before methods were kept has none.
const QString Columns = QStringLiteral(
    "ReceiptNo, IssuedOn, IssuedAt, TakenBy, HotelName, HotelAddress, GuestID, Name, RoomType, "
    "RoomNo, PaymentType, Amount, PaidSoFar, Balance, (SELECT e.Method FROM LedgerEntries e "
    "WHERE e.DocumentNo = r.ReceiptNo AND e.Kind IN (?, ?, ?) ORDER BY e.EntryID LIMIT 1)");

QVariantList moneyKinds()
{
    return {Ledger::Kind::Payment, Ledger::Kind::Deposit, Ledger::Kind::Refund};
}

Receipt fromQuery(const QSqlQuery& q)
{
    const auto text = [&q](int column) { return PaymentLog::storedText(q.value(column)); };
    return {q.value(0).toLongLong(),
            text(1),
            text(2),
            text(3),
            text(4),
            text(5),
            text(6),
            text(7),
            text(8),
            text(9),
            text(10),
            text(11),
            text(12),
            text(13),
            text(14)};
}

} // namespace

qint64 issue(const Receipt& r)
{
    const auto company = store::firstRowNow(
        QStringLiteral("SELECT HotelName, Address FROM Company_Table ORDER BY rowid LIMIT 1"));
    const QDateTime now = Clock::now();
    // The number the database gave the receipt, on a server too (where a query has no last
    // inserted id of its own).
    return Database::cnHotel->insert(
        QStringLiteral("INSERT INTO Receipts (IssuedOn, IssuedAt, TakenBy, HotelName, "
                       "HotelAddress, GuestID, Name, RoomType, RoomNo, PaymentType, Amount, "
                       "PaidSoFar, Balance) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {DateText::storedDate(now.date()), DateText::storedTime(now.time()),
         Session::CurrentUserName, company ? company->value(0).toString() : QString(),
         company ? company->value(1).toString() : QString(), r.guestId, r.name, r.roomType,
         r.roomNo, r.paymentType, r.amount, r.paidSoFar, r.balance},
        QStringLiteral("ReceiptNo"));
}

std::optional<Receipt> find(qint64 number)
{
    QSqlQuery q =
        store::readNow(QStringLiteral("SELECT %1 FROM Receipts r WHERE ReceiptNo = ?").arg(Columns),
                       moneyKinds() << number);
    if (!q.next())
        return std::nullopt;
    return fromQuery(q);
}

std::vector<Receipt> ofGuest(const QString& guestId)
{
    std::vector<Receipt> found;
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT %1 FROM Receipts r WHERE GuestID = ? ORDER BY ReceiptNo")
            .arg(Columns),
        moneyKinds() << guestId);
    while (q.next())
        found.push_back(fromQuery(q));
    return found;
}

} // namespace Receipts
