#include "payments/rules/BarPrices.h"

#include "core/Numbers.h"
#include "payments/rules/PaymentLog.h"
#include "store/Database.h"
#include "store/Transaction.h"

namespace BarPrices {

namespace {
constexpr int ColName = 0;
constexpr int ColCategory = 1;
constexpr int ColPrice = 2;
} // namespace

const QStringList& categories()
{
    static const QStringList all = {QStringLiteral("Soft Drinks"), QStringLiteral("Beer"),
                                    QStringLiteral("Juice"), QStringLiteral("Wine")};
    return all;
}

QStringList drinkNames()
{
    QStringList names;
    store::Recordset& drinks = *Database::rsDrinks;
    for (drinks.moveFirst(); !drinks.eof(); drinks.moveNext())
        names << drinks.text(ColName);
    return names;
}

std::array<QStringList, 4> drinksByCategory()
{
    std::array<QStringList, 4> lists;
    store::Recordset& drinks = *Database::rsDrinks;
    for (drinks.moveFirst(); !drinks.eof(); drinks.moveNext()) {
        const qsizetype category = categories().indexOf(drinks.text(ColCategory));
        if (category >= 0)
            lists[static_cast<size_t>(category)] << drinks.text(ColName);
    }
    return lists;
}

std::optional<DrinkPrice> priceOf(const QString& drinkName)
{
    std::optional<DrinkPrice> found;
    store::Recordset& prices = *Database::rsDrinkPrice;
    for (prices.moveFirst(); !prices.eof(); prices.moveNext()) {
        if (prices.text(ColName) == drinkName)
            found = DrinkPrice{prices.text(ColCategory),
                               PaymentLog::storedText(prices.value(ColPrice))};
    }
    return found;
}

std::optional<double> orderTotal(const QString& rate, const QString& quantity)
{
    double value = 0;
    if (!Numbers::strict(rate, &value))
        return std::nullopt;
    return value * Numbers::leading(quantity);
}

SavePriceResult savePrice(const std::array<PriceRow, 4>& rows)
{
    using Outcome = SavePriceResult::Outcome;
    int taken = -1;
    for (int i = 0; i < 4 && taken < 0; ++i)
        if (!rows[static_cast<size_t>(i)].price.isEmpty())
            taken = i;
    if (taken < 0)
        return {Outcome::Incomplete, -1, {}};
    const PriceRow& row = rows[static_cast<size_t>(taken)];
    if (row.drink.isEmpty())
        return {Outcome::NoDrinkName, taken, {}};

    store::Recordset& prices = *Database::rsDrinkPrice;
    for (prices.moveFirst(); !prices.eof(); prices.moveNext())
        if (prices.text(ColName) == row.drink)
            return {Outcome::AlreadyPriced, taken, {}};

    const store::WriteResult written = store::atomically([&] {
        prices.addNew();
        prices.setValue(ColName, row.drink);
        prices.setValue(ColCategory, categories().at(taken));
        prices.setValue(ColPrice, row.price);
        prices.update();
    });
    if (!written)
        return {Outcome::StoreFailed, taken, written.error};
    return {Outcome::Saved, taken, {}};
}

} // namespace BarPrices
