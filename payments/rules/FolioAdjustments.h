#pragma once

#include "store/Action.h"
#include "store/Ledger.h"

#include <QString>

#include <vector>

// Corrections of a guest's account while the guest is in the house, each a ledger entry of its
// own with a reason and a user-log row naming the guest, the kind, the amount and the reason:
// money given back (a refund), a discount, a night given free, a charge taken back (a void).
// Refunds need the right to refund; discounts and complimentary nights the right to discount
// (CashierRights), both checked against the account as the file holds it when the action runs.
namespace FolioAdjustments {

inline const QString RefundActivity = QStringLiteral("Refund To Guest");
inline const QString DiscountActivity = QStringLiteral("Discount To Guest");
inline const QString ComplimentaryActivity = QStringLiteral("Complimentary Night");
inline const QString VoidActivity = QStringLiteral("Void Folio Entry");

// What the refund writes into the payment log and on the receipt as the payment type.
inline const QString RefundPaymentType = QStringLiteral("Refund");

// The boxes a refusal may name.
inline const QString AmountField = QStringLiteral("txtAdjustAmount");
inline const QString MethodField = QStringLiteral("cboRefundMethod");
inline const QString ReasonField = QStringLiteral("txtReason");
inline const QString EntryField = QStringLiteral("cboLedgerEntry");

// The charges of the guest's open stay that may still be taken back: not themselves a
// correction, and taken back by nothing so far. Nights are given free, other charges voided.
std::vector<Ledger::Entry> correctableEntries(const QString& guestId);

// Gives money back to the guest: a refund entry (paid side, the amount negative) with its
// method, a payment-log entry with the negative payment on the day, the account rewritten and
// a receipt. Refused above what the guest has paid so far. `receipt` receives its number.
store::ActionResult refund(const QString& guestId, const QString& amount, const QString& method,
                           const QString& reason, qint64* receipt = nullptr);

// Takes an amount off the guest's charges (a discount entry, the amount negative). Refused
// above the charges so far.
store::ActionResult discount(const QString& guestId, const QString& amount, const QString& reason,
                             qint64* entry = nullptr);

// Gives a posted night of the guest's stay free: a complimentary entry taking the night's
// amount back in full, naming the night.
store::ActionResult complimentary(const QString& guestId, qint64 nightEntry, const QString& reason,
                                  qint64* entry = nullptr);

// Takes a posted charge of the guest's stay (not a night: nights are given free) back in full:
// a void entry naming it.
store::ActionResult voidEntry(const QString& guestId, qint64 chargeEntry, const QString& reason,
                              qint64* entry = nullptr);

} // namespace FolioAdjustments
