#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Drinks, their prices and the total of a bar order.
namespace BarPrices {

// The drink categories, in the order of the price settings' rows.
const QStringList& categories();

// Every drink of the catalogue, in table order.
QStringList drinkNames();
// The catalogue's drinks of each category, one list per entry of categories().
std::array<QStringList, 4> drinksByCategory();

struct DrinkPrice {
    QString category;
    QString price; // as typed when it was set
};
// The drink's price record, matched exactly by name; the later one when there are two.
std::optional<DrinkPrice> priceOf(const QString& drinkName);

// Rate (strictly a number) times the quantity (leading-number rule); nothing when the rate is
// not a number, as when no priced drink has been chosen.
std::optional<double> orderTotal(const QString& rate, const QString& quantity);

// One row of the price settings: the drink named and the new price typed.
struct PriceRow {
    QString drink;
    QString price;
};

struct SavePriceResult {
    enum class Outcome { Saved, Incomplete, NoDrinkName, AlreadyPriced, StoreFailed };
    Outcome outcome = Outcome::Saved;
    int row = -1;  // the row taken: the first whose price is filled in
    QString error; // the engine's text when the store failed
};

// Prices the drink of the first row whose price is filled in; later rows are ignored. A drink
// that already has a price, under any category, keeps it.
SavePriceResult savePrice(const std::array<PriceRow, 4>& rows);

} // namespace BarPrices
