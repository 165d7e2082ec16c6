#pragma once

#include "core/Money.h"
#include "store/Action.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Drinks, their prices and the total of a bar order.
namespace BarPrices {

// The drink categories, in the order of the price settings' rows.
const QStringList& categories();

// Every drink of the catalogue, in table order, as the file holds it now.
QStringList drinkNames();
// The catalogue's drinks of each category, one list per entry of categories().
std::array<QStringList, 4> drinksByCategory();

struct DrinkPrice {
    QString category;
    QString price; // as stored
};
// The drink's price record as the file holds it now, matched exactly by name; the later one
// when there are two.
std::optional<DrinkPrice> priceOf(const QString& drinkName);

// The total of an order, or why there is none.
struct OrderTotal {
    std::optional<Money> total;
    QString problem;
    bool quantityAtFault = false; // else no priced drink is chosen, or the total is too large
};
// Rate (strictly an amount, as stored) times the quantity (the leading-number rule: "2 bottles"
// counts 2, an empty quantity 0), exactly. A rate that is not an amount, as when no priced
// drink has been chosen, a negative quantity or a total past the largest amount give none.
OrderTotal orderTotal(const QString& rate, const QString& quantity);

// One row of the price settings: the drink named and the new price typed.
struct PriceRow {
    QString drink;
    QString price;
};

// Prices the drink of the first row whose price is filled in; later rows are ignored. The
// price is read by Money::read with its default options and stored in the file's form. A drink that
// already has a price, under any category, keeps it (refused as AlreadyDone), judged by the file as
// it is when the price is saved. A refusal's field names the category of the row at fault.
store::ActionResult savePrice(const std::array<PriceRow, 4>& rows);

} // namespace BarPrices
