#pragma once

#include "core/Money.h"

#include <QString>

#include <optional>
#include <vector>

// A receipt for each payment a guest makes, stored as handed over so that a reprint is the
// same document.
namespace Receipts {

struct Receipt {
    qint64 number = 0;
    QString issuedOn; // stored date
    QString issuedAt; // stored time
    QString takenBy;
    QString hotelName;
    QString hotelAddress;
    QString guestId;
    QString name;
    QString roomType;
    QString roomNo;
    QString paymentType;
    QString amount; // amounts in the file's form
    QString paidSoFar;
    QString balance; // what the guest still owed after the payment
    QString method;  // how the money moved, as its ledger entry holds it; not stored here

    friend bool operator==(const Receipt&, const Receipt&) = default;
};

// Inside the running action that took the payment: stores the receipt with the next receipt
// number and returns the number. Throws store::StoreError like every write.
qint64 issue(const Receipt& receipt);

// The receipt as issued; none when there is no receipt with the number.
std::optional<Receipt> find(qint64 number);

// The receipts of a guest ID, oldest first.
std::vector<Receipt> ofGuest(const QString& guestId);

} // namespace Receipts
