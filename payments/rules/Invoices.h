#pragma once

#include "payments/rules/Folio.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// Invoices issued at check-out: numbered from one sequence without gaps, stored with their
// lines as issued, and never changed, so that a reprint is the same document.
namespace Invoices {

// Where the guest is from, as the check-in record holds it.
struct GuestDetails {
    QString address;
    QString city;
    QString state;
    QString country;
    QString company;
    QString phone;
};

struct Line {
    enum class Section { Charge, Payment };
    Section section = Section::Charge;
    QString date; // stored date, or empty
    QString description;
    QString quantity;
    QString unitPrice; // amounts in the file's form
    QString amount;
    QString serviceCharge;
    QString vat;

    friend bool operator==(const Line&, const Line&) = default;
};

// The taxes of one VAT rate (or of the tourist tax) as the document states them; amounts in
// the file's form.
struct TaxLine {
    bool touristTax = false;
    QString vatRate;
    QString net;
    QString serviceCharge;
    QString taxable;
    QString vat;
    QString gross;

    friend bool operator==(const TaxLine&, const TaxLine&) = default;
};

struct Invoice {
    qint64 number = 0;
    QString issuedOn; // stored date
    QString issuedAt; // stored time
    QString issuedBy;
    QString hotelName;
    QString hotelAddress;
    QString guestId;
    QString name;
    GuestDetails guest;
    QString roomType;
    QString roomNo;
    QString checkInDate;  // as the stay stored it
    QString checkOutDate; // as the check-out screen showed it
    int nights = 0;
    QString charges; // amounts in the file's form
    QString serviceCharge;
    QString vat;
    QString paid;
    QString balance;
    std::vector<Line> lines;
    // Stated from the time the invoice states its taxes per rate: the hotel's VAT number and
    // the taxes; earlier invoices have none and are shown as they were.
    bool taxesStated = false;
    QString vatNumber;
    std::vector<TaxLine> taxes;

    friend bool operator==(const Invoice&, const Invoice&) = default;
};

// Inside the running action (check-out): takes the next number and stores the invoice of the
// folio with every line, the hotel's name and address as the company information holds them
// now, and the user signed in. Throws store::StoreError like every write. Returns the number.
qint64 issue(const Folio::Statement& folio, const GuestDetails& guest, const QString& checkOutDate);

// The taxes per rate of a bill, as a document stores them; `negated` for a credit note.
std::vector<TaxLine> taxLines(const std::vector<Taxes::RateTotal>& rates);
TaxLine negated(const TaxLine& line);
// Stores them under the number of an invoice or a credit note, inside the running action; and
// reads them back.
enum class Document { Invoice, CreditNote };
void storeTaxes(Document document, qint64 number, const std::vector<TaxLine>& taxes);
std::vector<TaxLine> storedTaxes(Document document, qint64 number);

// The invoice as it was issued; none when there is no invoice with the number.
std::optional<Invoice> find(qint64 number);

// A line of the look-up list.
struct Summary {
    qint64 number = 0;
    QString issuedOn; // stored date
    QString guestId;
    QString name;
    QString roomNo;
    QString charges;
    QString balance;
    qint64 creditNoteNo = 0; // the credit note that took it back; 0: none
};

enum class Criterion { Number, Guest, Date };
// Invoices whose number is the typed number, whose guest's name or ID begins with the typed
// text (letter case ignored, matched literally), or that were issued on the typed date; every
// invoice for an empty text. Newest first. `problem` receives why a typed number or date
// cannot be read (then nothing is found).
std::vector<Summary> search(Criterion criterion, const QString& text, QString* problem = nullptr);

} // namespace Invoices
