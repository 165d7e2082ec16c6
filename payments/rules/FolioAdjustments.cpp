/*
 * Corrects a guest's account by appending negative entries to the ledger and leaving the original
 * rows as they are. Typed input is checked first, outside the action; the guest, the user's right
 * and the charge are then read inside store::runAction, so the decision rests on the stored state
 * at that moment. Helpers hand back either a value or a refusal, and a caller must return the
 * refusal before it touches the value. Complimentary nights and voids share takeBack, which
 * mirrors one charge, while refunds and discounts check a typed amount against the guest's
 * statement.
 */
#include "payments/rules/FolioAdjustments.h"

#include "core/Clock.h"
#include "payments/rules/CashierRights.h"
#include "payments/rules/GuestPayments.h"
#include "store/UserLog.h"

#include <QCoreApplication>

#include <algorithm>
#include <set>
#include <variant>

namespace FolioAdjustments {

namespace {

using store::ActionResult;
using store::Refusal;

// A free function stands in for QObject::tr, since nothing here is a QObject. The context string
// is part of the lookup key, so changing it would detach the existing translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("FolioAdjustments", text);
}

ActionResult notInHouse(const QString& guestId)
{
    return ActionResult::refused(Refusal::NotFound,
                                 tr("No guest in the house has the guest ID \"%1\". Nothing was "
                                    "saved.")
                                     .arg(guestId),
                                 QStringLiteral("cboGuID"));
}

// What is typed for every adjustment: a reason.
std::optional<ActionResult> missingReason(const QString& reason)
{
    // The result is inverted: an empty optional means the reason is acceptable. Trimming makes a
    // reason of blanks count as missing, and callers trim again when they store it.
    if (!reason.trimmed().isEmpty())
        return std::nullopt;
    return ActionResult::refused(Refusal::MissingInput,
                                 tr("Reason: say why the account is corrected. Nothing was "
                                    "saved."),
                                 ReasonField);
}

// The reason and the amount typed for a refund or a discount: the amount, or the refusal
// naming the box.
std::variant<Money, ActionResult> reasonAndAmount(const QString& reason, const QString& text)
{
    // The reason is tested before the amount, so when both are wrong the user is sent to the
    // reason box first.
    if (const auto refused = missingReason(reason))
        return *refused;
    const Money::Reading reading = Money::read(text);
    if (!reading)
        return ActionResult::refused(
            Refusal::InvalidInput, Money::problemText(reading.problem, tr("Amount")), AmountField);
    // Zero reads as a valid amount, so it needs its own test; without it an entry that changes
    // nothing would be posted and logged.
    if (reading.value->isZero())
        return ActionResult::refused(Refusal::InvalidInput,
                                     tr("Amount: enter an amount greater than 0."), AmountField);
    return *reading.value;
}

Money negated(Money amount)
{
    // Subtracting from a zero amount flips the sign: 25.00 becomes -25.00, and -25.00 becomes
    // 25.00. Both directions are used, to build entries and to log them.
    return Money().minus(amount).value_or(Money());
}

// Inside the action: the guest's statement as the file holds it now, when the signed-in user
// may use `right` (if the adjustment needs one); otherwise the refusal.
std::variant<GuestPayments::Statement, ActionResult>
allowedStatement(const QString& guestId, std::optional<CashierRights::Right> right)
{
    // Must run inside the action, because the returned statement supplies the limits that refund
    // and discount compare against. The checks go from guest to right to bill status, and the
    // first that fails decides the message.
    const std::optional<GuestPayments::Statement> now = GuestPayments::statementOf(guestId);
    if (!now)
        return notInHouse(guestId);
    // An empty `right` skips the check altogether, which is how a void passes through here.
    if (right)
        if (const auto refused = CashierRights::refusalUnlessAllowed(*right))
            return *refused;
    // Past this point the status is Ok, so callers may use the bill and paid totals without
    // testing it again.
    if (now->billStatus != GuestPayments::Statement::BillStatus::Ok)
        return ActionResult::refused(Refusal::InvalidInput,
                                     tr("The account of guest %1 cannot be worked out now (see "
                                        "the guest's folio). Nothing was saved.")
                                         .arg(guestId));
    return *now;
}

void logAdjustment(const QString& activity, const QString& guestId, Money amount,
                   const QString& reason)
{
    // The reason is trimmed here as well, so callers may pass it as typed. The row reads like
    // "Void Folio Entry G7: 25.00, wrong room", with the amount written as passed in.
    UserLog::append(QStringLiteral("%1 %2: %3, %4")
                        .arg(activity, guestId, amount.storedText(), reason.trimmed()));
}

// Appends the entry with its user-log row, naming the amount taken off.
ActionResult post(const Ledger::Entry& e, const QString& activity, qint64* entry)
{
    // Expects an entry whose amount is already negative. The log gets the opposite sign, so an
    // entry of -25.00 is logged as 25.00 taken off. Call it within an action, so that the entry
    // and its log row belong together.
    const qint64 number = Ledger::append(e);
    logAdjustment(activity, e.guestId, negated(e.amount), e.reason);
    // Callers that don't need the entry number pass null, the default in the header.
    if (entry)
        *entry = number;
    return {};
}

// The charge of the guest's open stay that a complimentary night (`night`) or a void takes
// back, or the refusal.
std::variant<Ledger::Entry, ActionResult> chargeToTakeBack(const QString& guestId, qint64 entryId,
                                                           bool night)
{
    // Zero or less means nothing was chosen. Catching it here gives a "choose" message instead of
    // reporting entry 0 as not found.
    if (entryId <= 0)
        return ActionResult::refused(Refusal::MissingInput,
                                     tr("Entry: choose the charge to take back. Nothing was "
                                        "saved."),
                                     EntryField);
    const std::optional<Ledger::Stay> stay = Ledger::openStayOf(guestId);
    // Without an open stay the list is empty, so the search below fails and the guest gets the
    // same NotFound refusal as for an unknown entry number.
    const std::vector<Ledger::Entry> entries =
        stay ? Ledger::ofStay(stay->stayId) : std::vector<Ledger::Entry>{};
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [entryId](const Ledger::Entry& e) { return e.entryId == entryId; });
    // Shared by the refusals whose text has just the entry number to fill in. The NotFound text
    // below also names the guest, so it is built separately.
    const auto refused = [entryId](Refusal why, const char* text) {
        return ActionResult::refused(why, tr(text).arg(entryId), EntryField);
    };
    // The end test has to come first, since the second half dereferences `found`. Payments and
    // other entries off the charge side are reported as not found too.
    if (found == entries.end() || Ledger::sideOf(found->kind) != Ledger::Side::Charge)
        return ActionResult::refused(Refusal::NotFound,
                                     tr("Entry %1 is not a charge of guest %2's stay. Nothing was "
                                        "saved.")
                                         .arg(entryId)
                                         .arg(guestId),
                                     EntryField);
    // Either sign of a correction is enough: a reference to another entry, or one of the two
    // correcting kinds. This stops a void from being voided to bring a charge back.
    if (found->corrects != 0 || found->kind == Ledger::Kind::Void ||
        found->kind == Ledger::Kind::Complimentary)
        return refused(Refusal::NotAllowed, "Entry %1 is itself a correction. Nothing was saved.");
    // Keeps a charge from being taken back twice. If entry 12 is a charge and entry 15 has
    // corrects = 12, a second request for 12 ends here.
    if (std::any_of(entries.begin(), entries.end(),
                    [entryId](const Ledger::Entry& e) { return e.corrects == entryId; }))
        return refused(Refusal::AlreadyDone,
                       "Entry %1 has been taken back already. Nothing was saved.");
    // The two kind tests are a pair: nights go only through complimentary, which needs the right
    // to discount, and other charges only through voidEntry. Dropping the second would let a night
    // be removed without that right.
    if (night && found->kind != Ledger::Kind::Night)
        return refused(Refusal::NotAllowed, "Entry %1 is not a night: only a night is given free; "
                                            "another charge is voided. Nothing was saved.");
    if (!night && found->kind == Ledger::Kind::Night)
        return refused(Refusal::NotAllowed, "Entry %1 is a night: a night is given free as a "
                                            "complimentary night, not voided. Nothing was saved.");
    // Returned by value, because the vector that `found` points into ends with this function.
    return *found;
}

// Takes a charge back in full: a complimentary night, which needs the right to discount, or a
// void of another charge.
ActionResult takeBack(const QString& guestId, qint64 entryId, const QString& reason,
                      const QString& kind, qint64* entry)
{
    if (const auto refused = missingReason(reason))
        return *refused;
    // The kind alone selects the path: it sets the right required, which charges qualify, the
    // wording and the log activity.
    const bool night = kind == Ledger::Kind::Complimentary;
    return store::runAction([&]() -> ActionResult {
        const auto read = allowedStatement(
            guestId, night ? std::optional(CashierRights::Right::Discount) : std::nullopt);
        if (const auto* refused = std::get_if<ActionResult>(&read))
            return *refused;
        const auto found = chargeToTakeBack(guestId, entryId, night);
        if (const auto* refused = std::get_if<ActionResult>(&found))
            return *refused;
        const auto& original = std::get<Ledger::Entry>(found);
        // The entry mirrors the charge so that the two sum to zero. A charge of 2 at 40.00, amount
        // 80.00, gives quantity 2, unit price -40.00 and amount -80.00. Only the money changes
        // sign; negating the quantity as well would make quantity times price positive again.
        Ledger::Entry e;
        e.stayId = original.stayId;
        e.guestId = original.guestId;
        e.kind = kind;
        // Dated as the original charge, not today, so both fall on the same day; a discount, by
        // contrast, takes today's date.
        e.entryDate = original.entryDate;
        e.roomType = original.roomType;
        e.roomNo = original.roomNo;
        e.description = night ? QStringLiteral("Complimentary night, %1").arg(original.description)
                              : QStringLiteral("Void, %1").arg(original.description);
        e.quantity = original.quantity;
        e.unitPrice = negated(original.unitPrice);
        e.amount = negated(original.amount);
        e.taxClass = original.taxClass;
        // This link is what marks the charge as taken back for chargeToTakeBack and
        // correctableEntries.
        e.corrects = original.entryId;
        e.reason = reason.trimmed();
        return post(e, night ? ComplimentaryActivity : VoidActivity, entry);
    });
}

} // namespace

std::vector<Ledger::Entry> correctableEntries(const QString& guestId)
{
    const std::optional<Ledger::Stay> stay = Ledger::openStayOf(guestId);
    if (!stay)
        return {};
    const std::vector<Ledger::Entry> entries = Ledger::ofStay(stay->stayId);
    // The numbers are gathered in a pass of their own, so the result doesn't depend on whether a
    // correction is listed before or after its charge.
    std::set<qint64> takenBack;
    for (const Ledger::Entry& e : entries)
        if (e.corrects)
            takenBack.insert(e.corrects);
    std::vector<Ledger::Entry> open;
    // These conditions match the tests in chargeToTakeBack and should change together with them.
    // With night 5, bar charge 6 and a void 7 that corrects 6, only 5 is returned: 6 is in the set
    // and 7 is itself a correction.
    for (const Ledger::Entry& e : entries)
        if (Ledger::sideOf(e.kind) == Ledger::Side::Charge && e.corrects == 0 &&
            e.kind != Ledger::Kind::Void && e.kind != Ledger::Kind::Complimentary &&
            !takenBack.contains(e.entryId))
            open.push_back(e);
    return open;
}

ActionResult refund(const QString& guestId, const QString& amountText, const QString& method,
                    const QString& reason, qint64* receipt)
{
    const auto typed = reasonAndAmount(reason, amountText);
    if (const auto* refused = std::get_if<ActionResult>(&typed))
        return *refused;
    const Money amount = std::get<Money>(typed);
    // The method must be one of the ledger's own list, and the same list is shown in the refusal.
    if (!Ledger::methods().contains(method))
        return ActionResult::refused(Refusal::InvalidInput,
                                     tr("Method: choose how the money is given back: %1. Nothing "
                                        "was saved.")
                                         .arg(Ledger::methods().join(QStringLiteral(", "))),
                                     MethodField);
    return store::runAction([&]() -> ActionResult {
        const auto read = allowedStatement(guestId, CashierRights::Right::Refund);
        if (const auto* refused = std::get_if<ActionResult>(&read))
            return *refused;
        const auto& now = std::get<GuestPayments::Statement>(read);
        // Refunding exactly what was paid is allowed: with 200.00 paid, 200.00 passes and 250.00
        // is refused.
        if (amount > now.paid)
            return ActionResult::refused(
                Refusal::InvalidInput,
                tr("Guest %1 has paid %2 so far: a refund of %3 is more than that. Nothing was "
                   "saved.")
                    .arg(guestId, GuestPayments::amountText(now.paid),
                         GuestPayments::amountText(amount)),
                AmountField);
        // Filed through GuestPayments rather than post, since money changes hands. The amount goes
        // in negative, and an empty result is reported as a total that is too large.
        const std::optional<qint64> number =
            GuestPayments::fileMoneyMoved(now, {Ledger::Kind::Refund, RefundPaymentType,
                                                negated(amount), method, reason.trimmed()});
        if (!number)
            return ActionResult::refused(Refusal::InvalidInput,
                                         Money::problemText(Money::Problem::TooLarge, tr("Amount")),
                                         AmountField);
        // The typed amount is still positive here, so it is logged without negating, in line with
        // what post writes for the other adjustments.
        logAdjustment(RefundActivity, guestId, amount, reason);
        if (receipt)
            *receipt = *number;
        return {};
    });
}

ActionResult discount(const QString& guestId, const QString& amountText, const QString& reason,
                      qint64* entry)
{
    const auto typed = reasonAndAmount(reason, amountText);
    if (const auto* refused = std::get_if<ActionResult>(&typed))
        return *refused;
    const Money amount = std::get<Money>(typed);
    return store::runAction([&]() -> ActionResult {
        const auto read = allowedStatement(guestId, CashierRights::Right::Discount);
        if (const auto* refused = std::get_if<ActionResult>(&read))
            return *refused;
        const auto& now = std::get<GuestPayments::Statement>(read);
        // The limit is the charges, not the unpaid balance, so what the guest has already paid
        // plays no part. With charges of 120.00, a discount of 120.00 passes and 130.00 is
        // refused.
        if (amount > now.bill)
            return ActionResult::refused(
                Refusal::InvalidInput,
                tr("The charges of guest %1 come to %2 so far: a discount of %3 is more than "
                   "that. Nothing was saved.")
                    .arg(guestId, GuestPayments::amountText(now.bill),
                         GuestPayments::amountText(amount)),
                AmountField);
        const std::optional<Ledger::Stay> stay = Ledger::openStayOf(guestId);
        // A discount applies to the account as a whole, so no charge is named in `corrects`, and
        // the quantity, unit price and tax class are left unset.
        Ledger::Entry e;
        e.stayId = stay ? stay->stayId : 0;
        e.guestId = guestId;
        e.kind = Ledger::Kind::Discount;
        e.entryDate = Clock::today();
        e.roomType = now.roomType;
        e.roomNo = now.roomNo;
        e.description = Ledger::Kind::Discount;
        e.amount = negated(amount);
        e.reason = reason.trimmed();
        return post(e, DiscountActivity, entry);
    });
}

ActionResult complimentary(const QString& guestId, qint64 nightEntry, const QString& reason,
                           qint64* entry)
{
    // Passing the Complimentary kind is what makes takeBack demand the right to discount and
    // accept only nights.
    return takeBack(guestId, nightEntry, reason, Ledger::Kind::Complimentary, entry);
}

ActionResult voidEntry(const QString& guestId, qint64 chargeEntry, const QString& reason,
                       qint64* entry)
{
    // With the Void kind, takeBack asks for no cashier right and turns nights away.
    return takeBack(guestId, chargeEntry, reason, Ledger::Kind::Void, entry);
}

} // namespace FolioAdjustments
