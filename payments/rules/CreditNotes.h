#pragma once

#include "payments/rules/Invoices.h"
#include "store/Action.h"

#include <QString>

#include <optional>
#include <vector>

// Credit notes: an issued invoice is never changed; a credit note takes the whole of it back.
// Numbered from a sequence of their own without gaps, stored as issued and never changed,
// one per invoice.
namespace CreditNotes {

struct CreditNote {
    qint64 number = 0;
    qint64 invoiceNo = 0;
    QString invoiceIssuedOn; // stored date
    QString issuedOn;        // stored date
    QString issuedAt;        // stored time
    QString issuedBy;
    QString reason;
    QString hotelName;
    QString hotelAddress;
    QString vatNumber;
    QString guestId;
    QString name;
    QString charges; // negative, in the file's form
    QString serviceCharge;
    QString vat;
    std::vector<Invoices::Line> lines; // the invoice's charge lines, negated
    std::vector<Invoices::TaxLine> taxes;

    friend bool operator==(const CreditNote&, const CreditNote&) = default;
};

// Issues the credit note of invoice `invoiceNo` for `reason`, with its user-log row: only an
// Administrator, only once per invoice. `number` receives the credit note's number.
store::ActionResult issue(qint64 invoiceNo, const QString& reason, qint64* number = nullptr);

// The credit note as it was issued; none when there is none with the number.
std::optional<CreditNote> find(qint64 number);

} // namespace CreditNotes
