#pragma once

#include "core/Money.h"

#include <QString>

#include <optional>
#include <vector>

// The taxes a charge carries: VAT at the rate of what is charged (rooms, food and drink,
// other), the service charge, and the tourist tax per night. Plain arithmetic on amounts, with
// no file behind it, so that every figure can be checked by hand.
namespace Taxes {

// What the tourist tax is charged under: a line of its own, outside VAT and service charge.
inline const QString TouristTaxClass = QStringLiteral("Tourist tax");

// How the hotel's prices are taxed. Rates are per cent (5 is 5 %).
struct Setup {
    QString vatNumber; // the hotel's own VAT number, printed on its invoices
    Money vatRooms = *Money::fromWhole(5);
    Money vatFoodAndDrink = *Money::fromWhole(5);
    Money vatOther = *Money::fromWhole(5);
    bool pricesIncludeVat = true; // the price is what the guest pays
    Money serviceRate = *Money::fromWhole(10);
    bool serviceIncluded = true;     // the price holds the service charge
    bool serviceSubjectToVat = true; // VAT is charged on the service charge too
    Money touristTaxPerNight;        // 0: none

    // The VAT rate of a tax class (Ledger::TaxClass); the tourist tax carries none.
    Money vatRateOf(const QString& taxClass) const;

    friend bool operator==(const Setup&, const Setup&) = default;
};

// One amount taken apart. gross = net + serviceCharge + vat; taxable is what the VAT is
// charged on (the net, with the service charge where it is subject to VAT). All in cents.
struct Figures {
    Money net;
    Money serviceCharge;
    Money taxable;
    Money vat;
    Money gross;

    friend bool operator==(const Figures&, const Figures&) = default;
};

// What the guest pays for a charge whose price is `price`: the price itself when it holds VAT
// and service charge, else the price with what it leaves out added; in cents. None past the
// largest amount.
std::optional<Money> grossOf(Money price, Money vatRate, const Setup& setup);

// A gross amount taken apart at the VAT rate: the taxable amount and the VAT first (the VAT
// is what the gross holds above the taxable amount), then the net and the service charge.
// Each figure is rounded once, to cents, halves away from zero as tax is rounded.
std::optional<Figures> split(Money gross, Money vatRate, const Setup& setup);
// The tourist tax: no VAT, no service charge.
Figures untaxed(Money gross);

// The tourist tax of `nights` nights; zero when the hotel charges none or the count is not
// positive.
std::optional<Money> touristTax(int nights, const Setup& setup);

// A charge of a bill.
struct Charge {
    Money price;      // as posted (negative for a correction)
    QString taxClass; // Ledger::TaxClass, or TouristTaxClass
};

// The taxes of one rate (or of the tourist tax) on a bill.
struct RateTotal {
    bool touristTax = false;
    Money vatRate; // 0 for the tourist tax
    Figures figures;

    friend bool operator==(const RateTotal&, const RateTotal&) = default;
};

// The taxes of a bill: per VAT rate, worked out once from the sum of the gross amounts of its
// charges; per charge, the charge's own figures with what the rounding of the rate leaves
// over put on its largest charge, so that the charges of each rate add up to the rate's
// figures exactly.
struct Bill {
    std::vector<Figures> charges; // in the order given
    std::vector<RateTotal> rates; // by rate, lowest first; the tourist tax last
    Figures total;

    friend bool operator==(const Bill&, const Bill&) = default;
};
std::optional<Bill> billOf(const std::vector<Charge>& charges, const Setup& setup);

// A rate as the invoice shows it: "5 %", "7.5 %".
QString rateText(Money rate);

} // namespace Taxes
