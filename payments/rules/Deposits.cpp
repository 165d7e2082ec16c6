/*
 * Keeps a booking's deposit as signed ledger entries and works out what is held from them: the
 * paid side less the charge side. Money in or out goes through fileMoney(), which appends the
 * entry before the receipt is made; a kept deposit goes the other way round, invoice first,
 * because its entry carries the invoice's number. moveToStay() files two transfers of opposite
 * sign and no receipt, as no money changes hands. None of these functions opens an action itself,
 * so the entry, its document and the user-log row rely on the action the caller is running.
 */
#include "payments/rules/Deposits.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "payments/rules/Folio.h"
#include "payments/rules/TaxSettings.h"
#include "payments/rules/Taxes.h"
#include "payments/rules/TakenMoney.h"
#include "store/Ledger.h"
#include "store/StoreError.h"
#include "store/UserLog.h"

#include <QCoreApplication>

namespace Deposits {

namespace {

// The booking's own entries: those that moved to a stay or an account belong there.
std::vector<Ledger::Entry> ownEntries(qint64 bookingId)
{
    std::vector<Ledger::Entry> own;
    for (const Ledger::Entry& e : Ledger::ofBooking(bookingId)) {
        if (e.stayId == 0 && e.accountId == 0)
            own.push_back(e);
    }
    return own;
}

// Amounts keep their signs, so a deposit of 100 and a refund filed as -30 make 70 on the paid
// side.
Money sumOf(const std::vector<Ledger::Entry>& entries, Ledger::Side side)
{
    MoneyTotal total;
    for (const Ledger::Entry& e : entries) {
        if (Ledger::sideOf(e.kind) == side)
            total.add(e.amount);
    }
    const std::optional<Money> sum = total.value();
    // Thrown rather than returned as zero, which callers would take for a booking that holds
    // nothing.
    if (!sum)
        throw store::StoreError(
            {}, QCoreApplication::translate("Deposits", "The entries of a booking add up to more "
                                                        "than an amount can hold."));
    return *sum;
}

// Sets neither a stay nor an account, which is what lets ownEntries() count the entry as the
// booking's.
Ledger::Entry bookingEntry(const BookingRef& booking, const QString& kind, Money amount,
                           const QString& description)
{
    Ledger::Entry e;
    e.bookingId = booking.bookingId;
    e.kind = kind;
    e.entryDate = Clock::today();
    e.roomType = booking.roomType;
    e.roomNo = booking.roomNo;
    e.description = description;
    e.amount = amount;
    return e;
}

// Logs and hands a receipt for money taken (positive) or given back (negative).
qint64 takeMoney(const BookingRef& booking, Money amount)
{
    // Must read the ledger after the append in fileMoney(): when 20 of a deposit of 50 is given
    // back, the amount is -20 and the paid total already 30.
    const std::vector<Ledger::Entry> own = ownEntries(booking.bookingId);
    return TakenMoney::record({reference(booking.bookingId), booking.name,
                               DateText::storedShortDate(booking.arrival), booking.roomType,
                               booking.roomNo, amount, sumOf(own, Ledger::Side::Paid),
                               sumOf(own, Ledger::Side::Charge)});
}

// Money in or out of the booking: its ledger entry, then its log row and receipt, which show
// what the booking holds with the entry counted.
qint64 fileMoney(const BookingRef& booking, const QString& kind, Money amount,
                 const QString& description, const QString& method, const QString& reason)
{
    Ledger::Entry e = bookingEntry(booking, kind, amount, description);
    e.method = method.isEmpty() ? Ledger::Method::Cash : method;
    e.reason = reason;
    Ledger::append(e);
    return takeMoney(booking, amount);
}

// The invoice of a kept deposit: the cancellation charge against the deposit that paid it.
qint64 issueCancellationInvoice(const BookingRef& booking, Money held)
{
    // Filled by hand, since a booking has no stay for Folio::workOut() to read: the reference,
    // such as BK12, takes the place of the guest ID and the arrival that of the check-in date.
    Folio::Statement folio;
    folio.stay = {reference(booking.bookingId),
                  booking.name,
                  DateText::storedShortDate(booking.arrival),
                  booking.roomType,
                  booking.roomNo,
                  QStringLiteral("0")};
    folio.asOf = Clock::today();
    Folio::Line charge;
    charge.kind = Folio::Line::Kind::Posted;
    charge.date = Clock::today();
    charge.description = QCoreApplication::translate("Deposits", "Cancellation charge, booking %1")
                             .arg(booking.bookingId);
    charge.quantity = QStringLiteral("1");
    charge.unitPrice = held;
    charge.amount = held;
    charge.taxClass = Ledger::TaxClass::Other;
    // Taxed as every other charge is, with the hotel's tax set-up.
    const std::optional<Taxes::Bill> taxes =
        Taxes::billOf({{held, charge.taxClass}}, TaxSettings::current());
    if (taxes) {
        // billOf() returns its charges in the order given, and only one was given, so the front
        // one is this line's.
        charge.gross = taxes->charges.front().gross;
        charge.serviceCharge = taxes->charges.front().serviceCharge;
        charge.vat = taxes->charges.front().vat;
    }
    Folio::Line paid;
    paid.kind = Folio::Line::Kind::Payment;
    paid.date = Clock::today();
    paid.description =
        QCoreApplication::translate("Deposits", "Deposit of booking %1").arg(booking.bookingId);
    paid.amount = held;
    folio.charges = {charge};
    folio.payments = {paid};
    if (taxes)
        folio.taxes = taxes->rates;
    // With a single charge line and a single payment, the totals are those lines' own figures and
    // need no adding up.
    folio.totalCharges = charge.gross;
    folio.serviceCharge = charge.serviceCharge;
    folio.vat = charge.vat;
    folio.paid = held;
    return Invoices::issue(folio, booking.guest, DateText::storedShortDate(Clock::today()));
}

} // namespace

QString reference(qint64 bookingId)
{
    return QStringLiteral("BK%1").arg(bookingId);
}

Money heldFor(qint64 bookingId)
{
    const std::vector<Ledger::Entry> own = ownEntries(bookingId);
    const Money paid = sumOf(own, Ledger::Side::Paid);
    // A deposit of 100 with 30 given back holds 70. Keeping it adds a charge of 70, so 70 less 70
    // leaves nothing and a second dispose() files nothing.
    const std::optional<Money> held = paid.minus(sumOf(own, Ledger::Side::Charge));
    return held.value_or(Money());
}

qint64 fileChange(const BookingRef& booking, Money before, Money after, const QString& method)
{
    // The sign picks the branch: from 50 to 80 gives 30, a deposit; from 80 to 50 gives -30, filed
    // with its minus sign as a refund. Both figures are the caller's and are not checked against
    // heldFor().
    const std::optional<Money> difference = after.minus(before);
    if (!difference || difference->isZero())
        return 0;
    if (!difference->isNegative()) {
        const qint64 receipt = fileMoney(
            booking, Ledger::Kind::Deposit, *difference,
            QCoreApplication::translate("Deposits", "Deposit, booking %1").arg(booking.bookingId),
            method, {});
        UserLog::append(TakeActivity);
        return receipt;
    }
    const qint64 receipt =
        fileMoney(booking, Ledger::Kind::Refund, *difference,
                  QCoreApplication::translate("Deposits", "Deposit given back, booking %1")
                      .arg(booking.bookingId),
                  method,
                  QCoreApplication::translate("Deposits", "Deposit lowered from %1 to %2")
                      .arg(before.storedText(), after.storedText()));
    UserLog::append(RefundActivity);
    return receipt;
}

void moveToStay(const BookingRef& booking, qint64 stayId, const QString& guestId)
{
    const Money held = heldFor(booking.bookingId);
    if (held.isZero())
        return;
    // Subtracting from zero turns the sign: 80 held leaves the booking as -80.
    const std::optional<Money> out = Money().minus(held);
    Ledger::Entry leaving = bookingEntry(
        booking, Ledger::Kind::Transfer, out.value_or(Money()),
        QCoreApplication::translate("Deposits", "Deposit moved to the stay of %1").arg(guestId));
    // Only the guest is named here, not the stay. With a stay number ownEntries() would skip the
    // entry, and the booking would still seem to hold the money.
    leaving.guestId = guestId;
    Ledger::append(leaving);
    // Not built with bookingEntry(), so it carries no booking number: this half belongs to the
    // stay alone, and the two amounts cancel out across the books.
    Ledger::Entry arriving;
    arriving.stayId = stayId;
    arriving.guestId = guestId;
    arriving.kind = Ledger::Kind::Transfer;
    arriving.entryDate = Clock::today();
    arriving.roomType = booking.roomType;
    arriving.roomNo = booking.roomNo;
    arriving.description =
        QCoreApplication::translate("Deposits", "Deposit of booking %1").arg(booking.bookingId);
    arriving.amount = held;
    Ledger::append(arriving);
    UserLog::append(MoveActivity);
}

qint64 dispose(const BookingRef& booking, Disposal disposal, const QString& method)
{
    const Money held = heldFor(booking.bookingId);
    // Also the way out for a booking already settled, so no empty invoice or receipt is issued.
    if (held.isZero() || held.isNegative())
        return 0;
    if (disposal == Disposal::Refund) {
        // Filed as a negative amount, which brings heldFor() down to zero and shows on the receipt
        // as money given back.
        const qint64 receipt = fileMoney(
            booking, Ledger::Kind::Refund, Money().minus(held).value_or(Money()),
            QCoreApplication::translate("Deposits", "Deposit given back, booking %1")
                .arg(booking.bookingId),
            method, QCoreApplication::translate("Deposits", "Booking cancelled or not come"));
        UserLog::append(RefundActivity);
        return receipt;
    }
    // Issued before the entry is built, because documentNo below needs its number. No receipt is
    // made here: the money was taken when the deposit was paid.
    const qint64 invoice = issueCancellationInvoice(booking, held);
    Ledger::Entry charge =
        bookingEntry(booking, Ledger::Kind::CancellationCharge, held,
                     QCoreApplication::translate("Deposits", "Cancellation charge, booking %1")
                         .arg(booking.bookingId));
    charge.quantity = QStringLiteral("1");
    charge.unitPrice = held;
    // The same class as on the invoice line, so that the ledger and the invoice agree on how the
    // charge is taxed.
    charge.taxClass = Ledger::TaxClass::Other;
    charge.documentNo = invoice;
    charge.reason = QCoreApplication::translate("Deposits", "Deposit kept");
    // Filed as a positive amount on the charge side, it uses up the deposit without changing the
    // entries that recorded the payment.
    Ledger::append(charge);
    UserLog::append(KeepActivity);
    return invoice;
}

} // namespace Deposits
