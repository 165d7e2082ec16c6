/*
 * Keeps what is owed after a stay as ledger entries, so an account's balance is computed from
 * those entries at each call and not stored here. settleStay clears a leaving guest's balance by a
 * refund or by a pair of entries that moves it to an account, and payOnAccount later brings that
 * account down. Where money changes hands, TakenMoney::record runs first, because the ledger entry
 * carries the receipt number it returns. The listing functions join the account rows with the
 * computed balances.
 */
#include "payments/rules/OpenBalances.h"

#include "core/Clock.h"
#include "payments/rules/TakenMoney.h"
#include "store/OpenAccounts.h"
#include "store/UserLog.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace OpenBalances {

using store::ActionResult;
using store::Refusal;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OpenBalances", text);
}

// Each account's balance: its charges (the balances moved to it) less what was paid on it.
std::map<qint64, MoneyTotal> balances()
{
    std::map<qint64, MoneyTotal> totals;
    for (const OpenAccounts::Amount& a : OpenAccounts::amounts()) {
        const bool paid = Ledger::sideOf(a.kind) == Ledger::Side::Paid;
        // A payment is stored as a positive amount and counted negative here: a balance of 500
        // moved in and 200 paid leave 300. A moved credit is already negative and stays so.
        totals[a.accountId].add(a.amount, paid ? -1 : 1);
    }
    return totals;
}

Account accountOf(const OpenAccounts::Row& row, const std::map<qint64, MoneyTotal>& totals)
{
    // An account without ledger entries is missing from the totals and has a balance of zero.
    const auto at = totals.find(row.accountId);
    const Money balance = at == totals.end() ? Money() : at->second.value().value_or(Money());
    return {row.accountId, row.name, row.company, row.guestId, row.openedOn, balance};
}

// Keeps the order of OpenAccounts::all(), which withBalance relies on for its pages. Accounts in
// credit are included, since only a zero balance is left out.
std::vector<Account> allWithBalance()
{
    const std::map<qint64, MoneyTotal> totals = balances();
    std::vector<Account> found;
    for (const OpenAccounts::Row& row : OpenAccounts::all()) {
        Account account = accountOf(row, totals);
        if (!account.balance.isZero())
            found.push_back(account);
    }
    return found;
}

// Turns a credit such as -30 into the 30 shown to the user.
Money negated(Money amount)
{
    return Money().minus(amount).value_or(Money());
}

// The account that takes the balance: the chosen one, or one opened now.
std::optional<qint64> accountFor(const AccountChoice& choice)
{
    // A chosen id wins over any name given with it. An id that is not found yields none and does
    // not fall through to opening a new account.
    if (choice.accountId != 0)
        return OpenAccounts::find(choice.accountId) ? std::optional(choice.accountId)
                                                    : std::nullopt;
    // A new account needs a name that is more than spaces; the company may stay empty.
    if (choice.name.trimmed().isEmpty())
        return std::nullopt;
    return OpenAccounts::open(
        {0, choice.name.trimmed(), choice.company.trimmed(), choice.guestId, {}, {}});
}

// The part shared by the refund, transfer and balance entries. Without an open stay the entry has
// stay id 0 and no room, but still names the guest. The caller adds method, reason, document
// number or account.
Ledger::Entry stayEntry(const std::optional<Ledger::Stay>& stay, const QString& guestId,
                        const QString& kind, Money amount, const QString& description)
{
    Ledger::Entry e;
    e.stayId = stay ? stay->stayId : 0;
    e.guestId = guestId;
    e.kind = kind;
    e.entryDate = Clock::today();
    if (stay) {
        e.roomType = stay->roomType;
        e.roomNo = stay->roomNo;
    }
    e.description = description;
    e.amount = amount;
    return e;
}

} // namespace

QString reference(qint64 accountId)
{
    return QStringLiteral("AC%1").arg(accountId);
}

QString unsettledText(const QString& guestId, Money balance)
{
    if (balance.isNegative())
        return tr("Guest %1 is in credit by %2: refund it or keep it on an open account. "
                  "Nothing was filed.")
            .arg(guestId, negated(balance).storedText());
    return tr("Guest %1 still owes %2: take the payment first or move it to an open account. "
              "Nothing was filed.")
        .arg(guestId, balance.storedText());
}

// Billed 300 with 180 paid gives 120 owed; billed 100 with 130 paid gives -30, a credit.
Money LeavingStay::balance() const
{
    return billed.minus(paid).value_or(Money());
}

// No value means the check-out may go on; a value is the refusal to hand back. The refusals all
// come before the first ledger entry or receipt is written.
std::optional<ActionResult> settleStay(const LeavingStay& leaving, const Settlement& settlement)
{
    const QString& guestId = leaving.guestId;
    const Money balance = leaving.balance();
    // Tested before the chosen way, so a settled stay passes whatever the settlement says and no
    // entry of zero is written.
    if (balance.isZero())
        return std::nullopt;
    if (settlement.way == Settlement::Way::None)
        return ActionResult::refused(Refusal::NotAllowed, unsettledText(guestId, balance));
    const std::optional<Ledger::Stay> stay = Ledger::openStayOf(guestId);
    if (settlement.way == Settlement::Way::Refund) {
        // Only a negative balance can be given back. A debt has to be moved to an account or paid
        // first.
        if (!balance.isNegative())
            return ActionResult::refused(
                Refusal::NotAllowed,
                tr("Guest %1 owes %2 and has nothing to refund. Nothing was filed.")
                    .arg(guestId, balance.storedText()));
        const Money refund = balance; // negative: money given back
        Ledger::Entry e = stayEntry(stay, guestId, Ledger::Kind::Refund, refund,
                                    tr("Credit refunded at check-out"));
        e.method = settlement.method.isEmpty() ? Ledger::Method::Cash : settlement.method;
        e.reason = tr("Credit at check-out");
        // The refund is negative, so adding it lowers what the receipt shows as paid: 130 paid
        // with a refund of -30 leaves 100, equal to the 100 billed.
        const qint64 receipt = TakenMoney::record(
            {guestId, leaving.name, leaving.checkInDate, stay ? stay->roomType : QString(),
             stay ? stay->roomNo : QString(), refund, leaving.paid.plus(refund).value_or(Money()),
             leaving.billed});
        // Ties the ledger entry to its receipt; Receipts looks up a receipt's method through this
        // number.
        e.documentNo = receipt;
        Ledger::append(e);
        UserLog::append(RefundActivity);
        return std::nullopt;
    }
    // This may open a new account, so it comes after the checks on the balance and the way.
    const std::optional<qint64> accountId = accountFor(settlement.account);
    if (!accountId)
        return ActionResult::refused(
            Refusal::NotFound,
            settlement.account.accountId != 0
                ? tr("Open account %1 is not in the file. Nothing was filed.")
                      .arg(settlement.account.accountId)
                : tr("Name the open account that takes the balance. Nothing was filed."),
            QStringLiteral("cboOpenAccount"));
    // The stay ends at nothing; the account carries what it owed (or its credit).
    Ledger::Entry out = stayEntry(stay, guestId, Ledger::Kind::Transfer, balance,
                                  tr("Balance moved to open account %1").arg(*accountId));
    // Both entries carry the same signed amount. For 120 owed, a Transfer of 120 closes the stay
    // and a Balance of 120 charges the account; for a credit both are -30.
    Ledger::append(out);
    Ledger::Entry in = stayEntry(stay, guestId, Ledger::Kind::Balance, balance,
                                 tr("Balance of the stay of %1").arg(guestId));
    // stayEntry filled in the stay. It is cleared so that this entry belongs to the account alone
    // and does not charge the stay again; guest and room remain to show where the balance came
    // from.
    in.stayId = 0;
    in.accountId = *accountId;
    Ledger::append(in);
    UserLog::append(MoveToAccountActivity);
    return std::nullopt;
}

std::vector<Account> accounts()
{
    const std::map<qint64, MoneyTotal> totals = balances();
    std::vector<Account> found;
    for (const OpenAccounts::Row& row : OpenAccounts::all())
        found.push_back(accountOf(row, totals));
    // OpenAccounts::all() lists the oldest first, and the choice at check-out wants the newest on
    // top.
    std::reverse(found.begin(), found.end());
    return found;
}

std::optional<Account> find(qint64 accountId)
{
    const std::optional<OpenAccounts::Row> row = OpenAccounts::find(accountId);
    if (!row)
        return std::nullopt;
    return accountOf(*row, balances());
}

std::vector<Account> withBalance(int first, int count)
{
    const std::vector<Account> all = allWithBalance();
    // A page outside the list is empty, which also keeps the iterator arithmetic below within
    // bounds.
    if (first < 0 || first >= int(all.size()) || count <= 0)
        return {};
    const auto from = all.begin() + first;
    // The last page may be short: with 5 accounts, first 3 and count 10 give the fourth and fifth.
    return {from, from + std::min<std::ptrdiff_t>(count, all.end() - from)};
}

int countWithBalance()
{
    return int(allWithBalance().size());
}

// Checks what was typed before the action starts, then the account inside it, so the balance
// compared is read in the same action that writes the payment.
ActionResult payOnAccount(const AccountPayment& payment, qint64* receipt)
{
    const QString amountBox = QStringLiteral("txtAmount");
    const Money::Reading reading = Money::read(payment.amount);
    if (!reading)
        return ActionResult::refused(Refusal::InvalidInput,
                                     Money::problemText(reading.problem, tr("Amount")), amountBox);
    const Money amount = *reading.value;
    if (amount.isZero())
        return ActionResult::refused(Refusal::InvalidInput,
                                     tr("Amount: type the amount paid, more than 0."), amountBox);
    if (!Ledger::methods().contains(payment.method))
        return ActionResult::refused(Refusal::InvalidInput,
                                     tr("Method: choose how the account was paid."),
                                     QStringLiteral("cboMethod"));
    return store::runAction([&] {
        const std::optional<Account> now = find(payment.accountId);
        if (!now)
            return ActionResult::refused(
                Refusal::NotFound, tr("Open account %1 is not in the file. Nothing was saved.")
                                       .arg(payment.accountId));
        // Comes before the checks on what is owed, so a user whose screen is out of date is told
        // the new balance, even if it is now zero.
        if (now->balance != payment.shownBalance)
            return ActionResult::refused(
                Refusal::Changed,
                tr("The balance of open account %1 changed on another screen since this screen "
                   "showed it; it now shows %2. Nothing was saved.")
                    .arg(QString::number(now->accountId), now->balance.storedText()));
        if (now->balance.isNegative() || now->balance.isZero())
            return ActionResult::refused(
                Refusal::NotAllowed,
                tr("Open account %1 owes nothing. Nothing was saved.").arg(now->accountId));
        // Paying exactly the balance is allowed and brings the account to zero; a payment can't
        // put it in credit.
        if (amount > now->balance)
            return ActionResult::refused(
                Refusal::InvalidInput,
                tr("Amount: %1 is more than open account %2 owes (%3). Nothing was saved.")
                    .arg(amount.storedText(), QString::number(now->accountId),
                         now->balance.storedText()),
                amountBox);
        Ledger::Entry e;
        e.accountId = now->accountId;
        e.guestId = now->guestId;
        e.kind = Ledger::Kind::Payment;
        e.entryDate = Clock::today();
        e.description = tr("Payment on open account %1").arg(now->accountId);
        e.amount = amount;
        e.method = payment.method;
        const Money left = now->balance.minus(amount).value_or(Money());
        MoneyTotal paidSoFar;
        // The receipt shows everything paid on the account so far. The new payment is not in the
        // ledger yet, so it is added after the loop.
        for (const Ledger::Entry& earlier : Ledger::ofAccount(now->accountId)) {
            if (Ledger::sideOf(earlier.kind) == Ledger::Side::Paid)
                paidSoFar.add(earlier.amount);
        }
        paidSoFar.add(amount);
        const Money paid = paidSoFar.value().value_or(amount);
        // The billed figure is rebuilt as paid plus left: charges of 250 with 50 paid earlier and
        // 80 now give 130 paid, 120 left and 250 billed.
        const qint64 number = TakenMoney::record({reference(now->accountId),
                                                  now->name,
                                                  {},
                                                  {},
                                                  {},
                                                  amount,
                                                  paid,
                                                  paid.plus(left).value_or(paid)});
        e.documentNo = number;
        Ledger::append(e);
        UserLog::append(AccountPaymentActivity);
        // A refusal returns earlier and leaves the caller's variable as it was.
        if (receipt)
            *receipt = number;
        return ActionResult{};
    });
}

} // namespace OpenBalances
