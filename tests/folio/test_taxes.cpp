/*
 * Works out bills by hand and holds the tax rules to the cent. The table-driven test takes one
 * price through both routes, gross then split and a one-charge bill, and expects the same five
 * figures from each. The bill test mixes classes and rates, then checks three levels against each
 * other: the charges, the totals per rate and the total of the bill. Amounts are compared as
 * stored text, so an expected figure must be written exactly as the store writes it, "2164.5" and
 * not "2164.50".
 */
#include "payments/rules/Taxes.h"
#include "store/Ledger.h"

#include <QTest>

// Lets a Setup travel inside a QVariant, which the data table's setup column and QFETCH need. It
// has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(Taxes::Setup)

// The taxes of a charge and of a bill, against figures worked out by hand.
class TaxesTest : public QObject {
    Q_OBJECT

    static Money money(const char* text) { return Money::readStored(QString::fromLatin1(text)); }

    // Joins the five figures in the fixed order net, service charge, taxable, VAT, gross. One
    // comparison then covers all five, and a failure prints the whole row side by side.
    static QString shown(const Taxes::Figures& f)
    {
        return QStringList{f.net.storedText(), f.serviceCharge.storedText(), f.taxable.storedText(),
                           f.vat.storedText(), f.gross.storedText()}
            .join(u'|');
    }

    // Starts from the default Setup and replaces only the service charge and price rules. The VAT
    // rates keep their defaults, so a test that needs another rate passes or sets it separately.
    // Rates are percentages: "10" means 10 %.
    static Taxes::Setup setup(bool pricesIncludeVat, const char* serviceRate, bool serviceIncluded,
                              bool serviceSubjectToVat)
    {
        Taxes::Setup s;
        s.pricesIncludeVat = pricesIncludeVat;
        s.serviceRate = money(serviceRate);
        s.serviceIncluded = serviceIncluded;
        s.serviceSubjectToVat = serviceSubjectToVat;
        return s;
    }

private slots:
    // net | service charge | taxable | VAT | gross
    void oneCharge_data()
    {
        // Values in each row are streamed in the order of these columns, and the names must match
        // those fetched in oneCharge().
        QTest::addColumn<Taxes::Setup>("setup");
        QTest::addColumn<QString>("vatRate");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("figures");
        // 2500 / 1.05 = 2380.95 taxable, VAT 119.05; 2380.95 / 1.10 = 2164.50 net.
        QTest::newRow("everything included (the defaults)") << Taxes::Setup{} << "5"
                                                            << "2500"
                                                            << "2164.5|216.45|2380.95|119.05|2500";
        // 2500 / 1.15 = 2173.91 net; VAT 5 % of it 108.70; the service charge is the rest.
        QTest::newRow("service charge not subject to VAT") << setup(true, "10", true, false) << "5"
                                                           << "2500"
                                                           << "2173.91|217.39|2173.91|108.7|2500";
        // With a rate of 0 the net equals the taxable amount: 2500 / 1.05 = 2380.95, and nothing
        // is left for the service charge.
        QTest::newRow("no service charge") << setup(true, "0", true, true) << "5"
                                           << "2500"
                                           << "2380.95|0|2380.95|119.05|2500";
        // The price holds the service charge, VAT is added: 2500 * 1.05 = 2625.
        QTest::newRow("VAT added on top") << setup(false, "10", true, true) << "5"
                                          << "2500"
                                          << "2272.73|227.27|2500|125|2625";
        // Both added: 2000 + 10 % = 2200, + 5 % = 2310.
        QTest::newRow("VAT and service charge added on top")
            << setup(false, "10", false, true) << "5"
            << "2000"
            << "2000|200|2200|110|2310";
        // The price holds VAT on the net only (2100 = 2000 * 1.05); the service charge and its
        // VAT are added.
        QTest::newRow("service charge added to a price with VAT")
            << setup(true, "10", false, true) << "5"
            << "2100"
            << "2000|200|2200|110|2310";
        // VAT is taken on the net alone: 1000 + 100 service charge + 20 % of 1000 = 1300. Were the
        // service charge taxed too, the gross would be 1320.
        QTest::newRow("both added, service charge free of VAT, 20 %")
            << setup(false, "10", false, false) << "20"
            << "1000"
            << "1000|100|1000|200|1300";
        // A correction: -100 / 1.0725 = -93.24, halves and all rounded away from zero.
        QTest::newRow("a correction at 7.25 %") << setup(true, "0", true, true) << "7.25"
                                                << "-100"
                                                << "-93.24|0|-93.24|-6.76|-100";
        // At a VAT rate of 0 the gross is the taxable amount, and the included service charge is
        // still taken out: 110 / 1.10 = 100 net and 10.
        QTest::newRow("no VAT") << Taxes::Setup{} << "0"
                                << "110"
                                << "100|10|110|0|110";
    }

    // Takes the price to its gross first and splits that gross, because split() works down from
    // what the guest pays. A price of 2500 with VAT on top is split as 2625, not as 2500.
    void oneCharge()
    {
        QFETCH(Taxes::Setup, setup);
        QFETCH(QString, vatRate);
        QFETCH(QString, price);
        QFETCH(QString, figures);
        const Money rate = Money::readStored(vatRate);
        const auto gross = Taxes::grossOf(Money::readStored(price), rate, setup);
        QVERIFY(gross);
        const auto split = Taxes::split(*gross, rate, setup);
        QVERIFY(split);
        QCOMPARE(shown(*split), figures);
        // The bill gets the price, not the gross, so it has to add what the setup leaves out of
        // the price by itself. The rate under test goes into a copy of the setup as the rate of
        // class Other, the class of the single charge. With one charge there is no rounding to
        // share out, so the total must equal the split.
        const auto bill = Taxes::billOf({{Money::readStored(price), Ledger::TaxClass::Other}}, [&] {
            Taxes::Setup s = setup;
            s.vatOther = rate;
            return s;
        }());
        QVERIFY(bill);
        QCOMPARE(shown(bill->total), figures);
    }

    // Three VAT rates and the tourist tax on one bill: each rate worked out once from the sum
    // of its charges, each charge's figures adding up to its rate's.
    void billPerRate()
    {
        // The rooms rate is left at its default, which the expected "VAT 5" row relies on.
        Taxes::Setup setup;
        setup.vatFoodAndDrink = money("10");
        setup.vatOther = money("20");
        setup.touristTaxPerNight = money("2.5");
        const auto touristTax = Taxes::touristTax(3, setup);
        QVERIFY(touristTax);
        QCOMPARE(touristTax->storedText(), QStringLiteral("7.5"));
        // No nights give a tax of zero, not an empty optional: the empty one is kept apart from a
        // real amount of nothing.
        QCOMPARE(Taxes::touristTax(0, setup), std::optional<Money>(Money()));

        const std::vector<Taxes::Charge> charges = {
            {money("2500"), Ledger::TaxClass::Rooms},
            {money("2500"), Ledger::TaxClass::Rooms},
            {money("2500"), Ledger::TaxClass::Rooms},
            {money("120"), Ledger::TaxClass::FoodAndDrink},
            {money("45.5"), Ledger::TaxClass::FoodAndDrink},
            {money("300"), Ledger::TaxClass::Other},
            {*touristTax, Taxes::TouristTaxClass},
        };
        const auto bill = Taxes::billOf(charges, setup);
        QVERIFY(bill);
        QStringList rates;
        for (const Taxes::RateTotal& rate : bill->rates)
            rates << QStringLiteral("%1 %2: %3")
                         .arg(rate.touristTax ? QStringLiteral("tourist") : QStringLiteral("VAT"),
                              rate.vatRate.storedText(), shown(rate.figures));
        // 7500 / 1.05 = 7142.86, not 3 * 2380.95; 165.50 / 1.10 = 150.45; 300 / 1.20 = 250.
        QCOMPARE(rates,
                 (QStringList{"VAT 5: 6493.51|649.35|7142.86|357.14|7500",
                              "VAT 10: 136.77|13.68|150.45|15.05|165.5",
                              "VAT 20: 227.27|22.73|250|50|300", "tourist 0: 7.5|0|0|0|7.5"}));
        // The tourist tax counts in net and gross but not in taxable. Net plus service charge is
        // therefore 7550.81 while taxable is 7543.31, and the 7.50 between them is the tourist
        // tax.
        QCOMPARE(shown(bill->total), QStringLiteral("6865.05|685.76|7543.31|422.19|7973"));

        // The cent the rate's rounding leaves over goes on its largest (first) night.
        QStringList lines;
        // Three nights at 2380.95 make 7142.85 against the rate's 7142.86, so the first night is
        // raised to 2380.96. Its VAT drops to 119.04, since 3 * 119.05 would be 357.15 and not
        // 357.14, and its gross stays 2500.
        for (const Taxes::Figures& f : bill->charges)
            lines << shown(f);
        QCOMPARE(
            lines,
            (QStringList{"2164.51|216.45|2380.96|119.04|2500", "2164.5|216.45|2380.95|119.05|2500",
                         "2164.5|216.45|2380.95|119.05|2500", "99.17|9.92|109.09|10.91|120",
                         "37.6|3.76|41.36|4.14|45.5", "227.27|22.73|250|50|300", "7.5|0|0|0|7.5"}));
        // Adds the charges back up under the rate they belong to. The tourist tax flag is compared
        // as well as the rate, so that a class taxed at 0 % could not be mixed with the tourist
        // tax, which also shows a rate of 0.
        for (const Taxes::RateTotal& rate : bill->rates) {
            MoneyTotal net, service, taxable, vat, gross;
            for (std::size_t i = 0; i < charges.size(); ++i) {
                if ((charges[i].taxClass == Taxes::TouristTaxClass) != rate.touristTax ||
                    setup.vatRateOf(charges[i].taxClass) != rate.vatRate)
                    continue;
                const Taxes::Figures& f = bill->charges[i];
                // Taxable is left out of this sum because it overlaps net and service charge. For
                // the first night: 2164.51 + 216.45 + 119.04 = 2500.
                QCOMPARE(*f.net.plus(f.serviceCharge)->plus(f.vat), f.gross);
                net.add(f.net);
                service.add(f.serviceCharge);
                taxable.add(f.taxable);
                vat.add(f.vat);
                gross.add(f.gross);
            }
            // The sums must match to the cent, with no tolerance, or a printed bill's lines would
            // not add up to its totals.
            QCOMPARE(shown({*net.value(), *service.value(), *taxable.value(), *vat.value(),
                            *gross.value()}),
                     shown(rate.figures));
        }
    }

    void rateText()
    {
        QCOMPARE(Taxes::rateText(money("5")), QStringLiteral("5 %"));
        QCOMPARE(Taxes::rateText(money("7.25")), QStringLiteral("7.25 %"));
    }
};

// Needs only a core application, as no widget is opened here. The moc include has to follow the
// class, because Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TaxesTest)
#include "test_taxes.moc"
