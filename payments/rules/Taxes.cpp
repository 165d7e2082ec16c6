/*
 * Works out gross amounts, splits them into net, service charge and VAT, and adds them up into a
 * bill. Intermediate products are kept in a wide integer and brought back to Money by cents(),
 * which does the rounding and the limit check. billOf runs twice over the data: first each charge
 * is grossed up and split alone, then each rate is split once from its summed gross, and the
 * difference is put back on one charge. An amount that does not fit in Money empties the whole
 * result instead of being cut short.
 */
#include "payments/rules/Taxes.h"

#include "store/Ledger.h"

#include <QLocale>

#include <algorithm>
#include <map>
#include <utility>

namespace Taxes {

namespace {

// A price times two rates, all in Money units, can outgrow 64 bits, so products are formed in 128
// bits and narrowed only after the limit check.
__extension__ typedef __int128 Wide;

// A hundred per cent, in the units rates are held in.
constexpr Wide Hundred = Wide(100) * Money::UnitsPerWhole;
constexpr Wide UnitsPerCent = Money::UnitsPerWhole / 100;

// numerator / denominator (denominator positive), in units, rounded to cents with halves away
// from zero, as tax figures are rounded.
std::optional<Money> cents(Wide numerator, Wide denominator)
{
    // Dividing by denominator and cent in one step means rounding happens once. Division cuts
    // towards zero and the remainder keeps the numerator's sign, so 4.765 becomes 4.77, -4.765
    // becomes -4.77 and 4.764 becomes 4.76.
    const Wide step = denominator * UnitsPerCent;
    Wide quotient = numerator / step;
    const Wide remainder = numerator % step;
    const Wide twice = remainder < 0 ? -2 * remainder : 2 * remainder;
    if (twice >= step)
        quotient += numerator < 0 ? -1 : 1;
    const Wide units = quotient * UnitsPerCent;
    if (units > Money::LimitUnits || units < -Money::LimitUnits)
        return std::nullopt;
    return Money::fromUnits(static_cast<qint64>(units));
}

Wide units(Money amount)
{
    return amount.units();
}

std::optional<Money> difference(Money a, Money b)
{
    return a.minus(b);
}

// The group of a charge in the bill's summary: the tourist tax apart, the rest by rate.
using GroupKey = std::pair<bool, qint64>;

// The charges are indexes into the bill's list. The gross is wide so that it can be summed freely
// and checked against the limit once, when the group is complete.
struct Group {
    std::vector<std::size_t> charges;
    Wide gross = 0;
};

bool add(Figures& to, const Figures& figures)
{
    const auto net = to.net.plus(figures.net);
    const auto service = to.serviceCharge.plus(figures.serviceCharge);
    const auto taxable = to.taxable.plus(figures.taxable);
    const auto vat = to.vat.plus(figures.vat);
    const auto gross = to.gross.plus(figures.gross);
    // All five sums are checked before anything is assigned, so a failed add leaves the target
    // unchanged.
    if (!net || !service || !taxable || !vat || !gross)
        return false;
    to = {*net, *service, *taxable, *vat, *gross};
    return true;
}

// `by` less the sum of `charges`' figures, figure by figure.
std::optional<Figures> leftOver(const Figures& by, const std::vector<Figures>& all,
                                const std::vector<std::size_t>& charges)
{
    Figures sum;
    for (std::size_t i : charges)
        if (!add(sum, all[i]))
            return std::nullopt;
    const auto net = difference(by.net, sum.net);
    const auto service = difference(by.serviceCharge, sum.serviceCharge);
    const auto taxable = difference(by.taxable, sum.taxable);
    const auto vat = difference(by.vat, sum.vat);
    if (!net || !service || !taxable || !vat)
        return std::nullopt;
    // The gross left over is zero by construction, because the group's gross is itself the sum of
    // its charges' rounded gross amounts.
    return Figures{*net, *service, *taxable, *vat, Money()};
}

} // namespace

Money Setup::vatRateOf(const QString& taxClass) const
{
    if (taxClass == Ledger::TaxClass::Rooms)
        return vatRooms;
    if (taxClass == Ledger::TaxClass::FoodAndDrink)
        return vatFoodAndDrink;
    if (taxClass == TouristTaxClass)
        return {};
    // A class that matches none of the above, an empty one included, is taxed at the other rate.
    return vatOther;
}

std::optional<Money> grossOf(Money price, Money vatRate, const Setup& setup)
{
    const Wide v = units(vatRate);
    const Wide s = units(setup.serviceRate);
    // What the gross and the price each are, as parts of the net (over a hundred per cent
    // squared): net, service charge, VAT on the net and, where it is due, on the service.
    const Wide vatBase = Hundred + (setup.serviceSubjectToVat ? s : 0);
    // With 5 % VAT also due on a 10 % service charge, and neither in the price, the gross is 10000
    // + 1000 + 550 = 11550 parts against a price of 10000, so 100 becomes 115.50. If the price
    // holds the VAT but not the service, it is 10500 parts and 100 becomes 110. When it holds
    // both, the parts are equal and the price is only rounded to cents.
    const Wide grossParts = Hundred * Hundred + s * Hundred + v * vatBase;
    Wide priceParts = Hundred * Hundred;
    if (setup.serviceIncluded)
        priceParts += s * Hundred;
    if (setup.pricesIncludeVat)
        priceParts += v * (Hundred + (setup.serviceIncluded && setup.serviceSubjectToVat ? s : 0));
    return cents(units(price) * grossParts, priceParts);
}

std::optional<Figures> split(Money gross, Money vatRate, const Setup& setup)
{
    const std::optional<Money> g = cents(units(gross), 1);
    if (!g)
        return std::nullopt;
    const Wide v = units(vatRate);
    const Wide s = units(setup.serviceRate);
    Figures f;
    f.gross = *g;
    // Without a service charge both ways of charging VAT have the same base, so that case is
    // handled here too. At 5 % and 10 %, a gross of 100 gives taxable 95.24, VAT 4.76, net 86.58
    // and service 8.66. VAT and service are found by subtraction, so the parts add up to the gross
    // exactly.
    if (setup.serviceSubjectToVat || s == 0) {
        // The VAT is on the net and the service charge together: take it off first.
        const auto taxable = cents(units(*g) * Hundred, Hundred + v);
        if (!taxable)
            return std::nullopt;
        const auto net = cents(units(*taxable) * Hundred, Hundred + s);
        const auto vat = g->minus(*taxable);
        if (!net || !vat)
            return std::nullopt;
        const auto service = taxable->minus(*net);
        if (!service)
            return std::nullopt;
        f.taxable = *taxable;
        f.vat = *vat;
        f.net = *net;
        f.serviceCharge = *service;
        return f;
    }
    // The VAT is on the net alone; the service charge is what is left.
    const auto net = cents(units(*g) * Hundred, Hundred + v + s);
    if (!net)
        return std::nullopt;
    const auto vat = cents(units(*net) * v, Hundred);
    if (!vat)
        return std::nullopt;
    const auto withoutVat = g->minus(*vat);
    const auto service = withoutVat ? withoutVat->minus(*net) : std::nullopt;
    if (!service)
        return std::nullopt;
    f.net = *net;
    f.taxable = *net;
    f.vat = *vat;
    f.serviceCharge = *service;
    return f;
}

Figures untaxed(Money gross)
{
    // The whole amount goes in as net and nothing as taxable, which keeps net, service and VAT
    // adding up to the gross.
    return {gross, Money(), Money(), Money(), gross};
}

std::optional<Money> touristTax(int nights, const Setup& setup)
{
    if (nights <= 0 || setup.touristTaxPerNight.isZero())
        return Money();
    return setup.touristTaxPerNight.timesWhole(nights);
}

std::optional<Bill> billOf(const std::vector<Charge>& charges, const Setup& setup)
{
    Bill bill;
    std::map<GroupKey, Group> groups;
    for (std::size_t i = 0; i < charges.size(); ++i) {
        const Charge& charge = charges[i];
        const bool tourist = charge.taxClass == TouristTaxClass;
        const Money rate = setup.vatRateOf(charge.taxClass);
        const std::optional<Money> gross =
            tourist ? cents(units(charge.price), 1) : grossOf(charge.price, rate, setup);
        if (!gross)
            return std::nullopt;
        const std::optional<Figures> figures =
            tourist ? std::optional<Figures>(untaxed(*gross)) : split(*gross, rate, setup);
        if (!figures)
            return std::nullopt;
        bill.charges.push_back(*figures);
        // Classes with equal rates share a group. The flag keeps the tourist tax apart from
        // charges at 0 % VAT, and since false sorts before true its group comes last in the map.
        Group& group = groups[{tourist, rate.units()}];
        group.charges.push_back(i);
        group.gross += units(*gross);
    }
    for (const auto& [key, group] : groups) {
        if (group.gross > Money::LimitUnits || group.gross < -Money::LimitUnits)
            return std::nullopt;
        const Money gross = *Money::fromUnits(static_cast<qint64>(group.gross));
        const Money rate = *Money::fromUnits(key.second);
        const std::optional<Figures> figures =
            key.first ? std::optional<Figures>(untaxed(gross)) : split(gross, rate, setup);
        if (!figures)
            return std::nullopt;
        // What rounding the rate once leaves over goes on its largest charge.
        const auto left = leftOver(*figures, bill.charges, group.charges);
        if (!left)
            return std::nullopt;
        // Size is taken without sign, so a large correction can be chosen, and the first of equals
        // wins. With the default set-up, two charges of 10 have VAT of 0.48 each, but their sum of
        // 20 has 0.95, so the first charge ends with 0.47. The group is never empty, as it is
        // created together with its first charge.
        const std::size_t largest = *std::max_element(
            group.charges.begin(), group.charges.end(), [&bill](std::size_t a, std::size_t b) {
                const auto size = [](Money m) { return m.isNegative() ? -m.units() : m.units(); };
                return size(bill.charges[a].gross) < size(bill.charges[b].gross);
            });
        if (!add(bill.charges[largest], *left))
            return std::nullopt;
        bill.rates.push_back({key.first, rate, *figures});
        // The total is built from the figures of the rates, which the adjusted charges now match.
        if (!add(bill.total, *figures))
            return std::nullopt;
    }
    return bill;
}

QString rateText(Money rate)
{
    QString text = rate.storedText();
    // The stored text uses a point, replaced here by the decimal sign of the default locale, so
    // 7.5 shows as "7,5 %" where a comma is used.
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return QStringLiteral("%1 %").arg(text);
}

} // namespace Taxes
