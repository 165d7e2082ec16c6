/*
 * Reads the drinks catalogue and its prices, multiplies a rate by a quantity for a bar order, and
 * records the first price of a drink. The functions keep no state between calls and read the file
 * each time. What ties them together is the order of categories(): drinksByCategory files its
 * lists by that index, and savePrice turns a row's index into its category.
 */
#include "payments/rules/BarPrices.h"

#include "payments/rules/PaymentLog.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace BarPrices {

namespace {
using store::ActionResult;
using store::Refusal;
} // namespace

// The position of each name is a contract, and the number of names must stay equal to the 4 in the
// arrays used by drinksByCategory and savePrice. Reordering the list would save prices under the
// wrong category.
const QStringList& categories()
{
    static const QStringList all = {QStringLiteral("Soft Drinks"), QStringLiteral("Beer"),
                                    QStringLiteral("Juice"), QStringLiteral("Wine")};
    return all;
}

QStringList drinkNames()
{
    QStringList names;
    QSqlQuery q = store::readNow(QStringLiteral("SELECT Drink_Name FROM Drinks ORDER BY rowid"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

std::array<QStringList, 4> drinksByCategory()
{
    std::array<QStringList, 4> lists;
    QSqlQuery q = store::readNow(
        QStringLiteral("SELECT Drink_Name, Drink_Category FROM Drinks ORDER BY rowid"));
    while (q.next()) {
        const qsizetype category = categories().indexOf(q.value(1).toString());
        // The match is exact, capitals included. "Beer" goes to list 1; a drink whose category is
        // not in the list appears in none of the four, though drinkNames still returns it.
        if (category >= 0)
            lists[static_cast<size_t>(category)] << q.value(0).toString();
    }
    return lists;
}

std::optional<DrinkPrice> priceOf(const QString& drinkName)
{
    // The highest rowid comes first, so LIMIT 1 picks the row added last.
    const auto row = store::firstRowNow(
        QStringLiteral("SELECT Drink_Category, Price FROM Drink_price WHERE Drink_Name = ? "
                       "ORDER BY rowid DESC LIMIT 1"),
        {drinkName});
    if (!row)
        return std::nullopt;
    return DrinkPrice{row->value(0).toString(), PaymentLog::storedText(row->value(1))};
}

OrderTotal orderTotal(const QString& rate, const QString& quantity)
{
    // Read in the C locale because the rate is in the stored form, with a point for decimals
    // whatever the desk's regional settings. An empty rate is a problem here, unlike an empty
    // quantity.
    const Money::Reading price = Money::read(
        rate, {/*allowNegative=*/false, Money::Decimals, /*allowEmpty=*/false}, QLocale::c());
    if (!price)
        return {std::nullopt,
                QCoreApplication::translate("BarPrices",
                                            "Choose a drink that has a price before taking the "
                                            "order."),
                false};
    const Money count = Money::readStored(quantity);
    if (count.isNegative())
        return {std::nullopt,
                QCoreApplication::translate("BarPrices", "Quantity: the number of drinks cannot be "
                                                         "negative."),
                true};
    // times gives no value when the product is too large. A rate of 2.50 and a quantity of "3
    // bottles" give 7.50.
    const std::optional<Money> total = price.value->times(count);
    if (!total)
        return {std::nullopt,
                Money::problemText(Money::Problem::TooLarge,
                                   QCoreApplication::translate("BarPrices", "Order total")),
                true};
    return {total, {}, false};
}

store::ActionResult savePrice(const std::array<PriceRow, 4>& rows)
{
    int taken = -1;
    // Stops at the first row with a price. With row 1 holding 150 and row 3 holding 200, taken
    // becomes 1, so the Beer row is saved and the Wine row is not looked at.
    for (int i = 0; i < 4 && taken < 0; ++i)
        if (!rows[static_cast<size_t>(i)].price.isEmpty())
            taken = i;
    if (taken < 0)
        return ActionResult::refused(
            Refusal::MissingInput,
            QCoreApplication::translate("BarPrices", "Record is Incomplete"));
    const PriceRow& row = rows[static_cast<size_t>(taken)];
    const QString category = categories().at(taken);
    if (row.drink.isEmpty())
        return ActionResult::refused(
            Refusal::MissingInput,
            QCoreApplication::translate(
                "BarPrices", "Choose or type the name of the %1 to price. Nothing was saved.")
                .arg(category),
            category);
    // The drink name and the price are checked before the action starts, so bad input is refused
    // without touching the file.
    const Money::Reading price = Money::read(row.price);
    if (!price)
        return ActionResult::refused(
            Refusal::InvalidInput,
            Money::problemText(
                price.problem,
                QCoreApplication::translate("BarPrices", "New Price (%1)").arg(category)),
            category);

    return store::runAction([&] {
        // Checked in the same action as the insert, not when the form was filled in. The query
        // leaves the category out, so a drink priced as Beer is refused under Wine too.
        if (store::numberNow(QStringLiteral("SELECT count(*) FROM Drink_price WHERE "
                                            "Drink_Name = ?"),
                             {row.drink}) > 0)
            return ActionResult::refused(
                Refusal::AlreadyDone,
                QCoreApplication::translate("BarPrices", "Record Already Exits"), category);
        Database::cnHotel->execute(
            QStringLiteral("INSERT INTO Drink_price (Drink_Name, Drink_Category, Price) "
                           "VALUES (?, ?, ?)"),
            {row.drink, category, price.value->storedText()});
        // A default result means success.
        return ActionResult{};
    });
}

} // namespace BarPrices
