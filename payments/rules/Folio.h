#pragma once

#include "core/Money.h"
#include "payments/rules/Taxes.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// A guest's folio: the running list of what the stay has cost and what the guest has paid.
// Every line is an entry of the stay's ledger or a charge posted to the room: nights at the
// room the guest held that night and the rate agreed for the stay (the nights not yet posted
// as they will be posted), bar orders and other charges, credits and corrections, the
// advance and every payment. The payment screen, the
// check-out screen and the invoice all take their figures from here.
namespace Folio {

// Kinds of posted charge, as the file stores them.
inline const QString BarKind = QStringLiteral("Bar");
inline const QString OtherKind = QStringLiteral("Other");
inline const QString CorrectionKind = QStringLiteral("Correction");

struct Line {
    // Room: nights of the stay; Posted: charges posted to the room; Adjustment: other
    // entries of the stay's ledger (credits, corrections); Advance and Payment: money.
    enum class Kind { Room, Posted, Adjustment, Advance, Payment };
    Kind kind = Kind::Room;
    QDate date;
    QString description;
    QString quantity; // nights or items, as shown; empty for payments
    Money unitPrice;
    Money amount;        // negative for a correction
    Money gross;         // what the guest pays for it: the amount with any tax it leaves out
    Money serviceCharge; // of the gross: the share of the bill's service charge
    Money vat;           // of the gross: the share of the bill's VAT at the line's rate
    QString taxClass;    // what the line is charged under for the taxes (Ledger::TaxClass)
    qint64 chargeId = 0; // the posted charge's number; 0 for other lines
    qint64 entryId = 0;  // the ledger entry (a run of nights: its first); 0 when not posted yet
    QString roomType;    // of a night
    QString roomNo;
    QString method; // how money was paid
    bool corrected = false;

    friend bool operator==(const Line&, const Line&) = default;
};

// What the folio is worked out from: the guest's stay as the file holds it.
struct Stay {
    QString guestId;
    QString name;
    QString checkInDate; // as the check-in screen stored it
    QString roomType;
    QString roomNo;
    QString advance; // as stored at check-in

    friend bool operator==(const Stay&, const Stay&) = default;
};

struct Statement {
    enum class Status { Ok, UnreadableDate, UnknownRoomType, TooLarge };
    Status status = Status::Ok;

    Stay stay;
    QDate asOf;
    int nights = 0; // days from check-in to asOf; a stay begun that day counts one
    Money rate;     // the rate agreed for the stay
    std::vector<Line> charges;
    std::vector<Line> payments;
    Money totalCharges;                  // every charge line, service charge and VAT included
    Money serviceCharge;                 // of which service charge
    Money vat;                           // of which VAT
    std::vector<Taxes::RateTotal> taxes; // the charges' taxes per VAT rate
    Money paid;                          // the advance and every payment of the stay
    Money balance;                       // total charges less paid: what the guest still owes
    qint64 lastChargeId = 0;             // the newest posted charge of the file when read

    bool ok() const { return status == Status::Ok; }
    friend bool operator==(const Statement&, const Statement&) = default;
};

// Whole days from check-in to `asOf`; a stay that began that day counts one. A check-in date
// after `asOf` gives a negative count, kept as it is.
int nightsBetween(const QDate& checkIn, const QDate& asOf);

// The nightly rate of the room type as the rate row holds it now; none for a type that is not
// one of the four. A missing rate row rates every room at 0.
std::optional<Money> currentRate(const QString& roomType);

// The folio of `stay` as of `asOf`, read from the file now (inside an action: as it sees it).
Statement workOut(const Stay& stay, const QDate& asOf);

// The stay of the guest in the house with this ID (the later row when the ID is there twice),
// as the file holds it now; none when no guest in the house has it.
std::optional<Stay> stayNow(const QString& guestId);

// Why a folio could not be worked out, for a message; empty when it could.
QString problemText(const Statement& statement);

// A date as folio lines show it: the short date format.
QString shownDate(const QDate& date);

} // namespace Folio
