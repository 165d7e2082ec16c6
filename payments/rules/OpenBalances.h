#pragma once

#include "core/Money.h"
#include "store/Action.h"
#include "store/Ledger.h"

#include <QString>

#include <optional>
#include <vector>

// Open accounts: what a guest or a company owes after the guest left, or keeps in credit,
// until it is paid or used. A stay's balance reaches an account at check-out; payments on the
// account settle it.
namespace OpenBalances {

inline const QString MoveToAccountActivity = QStringLiteral("Balance To Open Account");
inline const QString RefundActivity = QStringLiteral("Refund At Check Out");
inline const QString AccountPaymentActivity = QStringLiteral("Open Account Payment");

// How open-account money is named in the payment log and on receipts: "AC3".
QString reference(qint64 accountId);

struct Account {
    qint64 accountId = 0;
    QString name;
    QString company;
    QString guestId;  // the guest whose stay opened it; empty for a company's
    QString openedOn; // stored date
    Money balance;    // owed: positive; in credit: negative

    friend bool operator==(const Account&, const Account&) = default;
};

// Which account takes a balance: an account there is, or a new one with these names.
struct AccountChoice {
    qint64 accountId = 0; // 0: open a new account
    QString name;
    QString company;
    QString guestId;

    friend bool operator==(const AccountChoice&, const AccountChoice&) = default;
};

// What becomes of a stay's balance at check-out.
struct Settlement {
    enum class Way {
        None,      // nothing: only a stay with nothing owed and no credit may leave so
        ToAccount, // owed or credit moved to the chosen account
        Refund,    // a credit given back
    };
    Way way = Way::None;
    AccountChoice account;
    QString method = Ledger::Method::Cash;

    friend bool operator==(const Settlement&, const Settlement&) = default;
};

// What the guest leaving with a balance is told when nothing was chosen for it.
QString unsettledText(const QString& guestId, Money balance);

// A stay at check-out, as its folio stands.
struct LeavingStay {
    QString guestId;
    QString name;
    QString checkInDate; // as the stay stored it
    Money billed;
    Money paid;

    // Owed: positive; in credit: negative.
    Money balance() const;
};

// Inside the check-out's action: settles the balance of the guest's stay as chosen. Owed or credit
// moved to an account: a transfer on the stay that brings it to nothing and a balance entry on the
// account. A credit refunded: a refund entry on the stay with its receipt and a negative
// payment-log row. A balance of nothing needs no choice. Returns a refusal (nothing is then written
// by the check-out) when a balance remains without a way, when a debt is to be refunded, or when
// the chosen account is not there.
std::optional<store::ActionResult> settleStay(const LeavingStay& leaving,
                                              const Settlement& settlement);

// Every account, newest first, with its balance: to choose one at check-out.
std::vector<Account> accounts();
// The account with its balance now; none when there is no such account.
std::optional<Account> find(qint64 accountId);

// The accounts whose balance is not nothing, oldest first: `count` from `first` on.
std::vector<Account> withBalance(int first, int count);
int countWithBalance();

// A payment on an account as the report's screen takes it.
struct AccountPayment {
    qint64 accountId = 0;
    Money shownBalance; // the balance the screen showed
    QString amount;     // as typed
    QString method;
};

// Records the payment: a Payment entry on the account, a payment-log row on that day and a
// receipt, with a user-log row. Refused, writing nothing, when the amount is not an amount
// above nothing (field "txtAmount"), is more than the account owes, when the method is not
// one of the hotel's, when the account is not there, owes nothing, or changed since the screen
// showed it. `receipt` receives the receipt's number.
store::ActionResult payOnAccount(const AccountPayment& payment, qint64* receipt = nullptr);

} // namespace OpenBalances
