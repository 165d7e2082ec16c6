/*
 * Pins down how Money turns text into amounts and back. There are two ways in: read() takes typed
 * text in a locale's form and refuses doubtful input with a problem code, while readStored() takes
 * file text, uses no locale and falls back to 0. Results are mostly compared through storedText(),
 * which shows the exact value without rounding to cents; shown() is tested separately for the
 * locale's form. The last two tests cover arithmetic at the upper limit and MoneyTotal, whose sum
 * may pass that limit. Table-driven tests take their rows from the slot of the same name ending in
 * _data.
 */
#include "core/Money.h"

#include <QLocale>
#include <QTest>

// Amounts are read, summed, stored and shown exactly.
class TestMoney : public QObject {
    Q_OBJECT

private slots:
    void readsTypedAmounts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::addColumn<int>("problem");

        using P = Money::Problem;
        // The typed text comes as a QString because one row needs U+202F, which Latin-1 cannot
        // hold. The problem is passed as an int to match its column, since QFETCH must ask for the
        // type the column was declared with.
        const auto row = [](const char* name, const char* locale, const QString& text,
                            const char* stored, P problem) {
            QTest::newRow(name) << QString::fromLatin1(locale) << text
                                << QString::fromLatin1(stored) << int(problem);
        };
        row("plain", "en_US", QStringLiteral("1500"), "1500", P::None);
        row("cents", "en_US", QStringLiteral("100.50"), "100.5", P::None);
        row("grouped", "en_US", QStringLiteral("1,000.00"), "1000", P::None);
        row("grouped millions", "en_US", QStringLiteral("62,382,101.5"), "62382101.5", P::None);
        row("blanks around", "en_US", QStringLiteral("  25 "), "25", P::None);
        row("german comma", "de_DE", QStringLiteral("150,50"), "150.5", P::None);
        row("german grouped", "de_DE", QStringLiteral("1.000,25"), "1000.25", P::None);
        // A point groups thousands in German, but here only one digit follows it, so it cannot be
        // grouping and is read as the decimal point. The next row is similar: 1500 has no grouping
        // and two digits follow the point.
        row("german, file's own form", "de_DE", QStringLiteral("150.5"), "150.5", P::None);
        row("german, plain file form", "de_DE", QStringLiteral("1500.75"), "1500.75", P::None);
        // The locale's own group separator may be a no-break space, which few people can type, so
        // an ordinary space has to work too.
        row("french no-break space", "fr_FR", QStringLiteral("1\u202F000,5"), "1000.5", P::None);
        row("french plain space", "fr_FR", QStringLiteral("1 000,5"), "1000.5", P::None);
        // A group separator must have exactly three digits after it. Dropping the comma instead
        // would turn 1,00 into 100.
        row("bad grouping", "en_US", QStringLiteral("1,00"), "", P::NotANumber);
        row("short group inside", "en_US", QStringLiteral("1,5,000"), "", P::NotANumber);
        row("letters", "en_US", QStringLiteral("abc"), "", P::NotANumber);
        row("trailing letters", "en_US", QStringLiteral("12abc"), "", P::NotANumber);
        // Exponents are refused in typed text, although readStored() accepts them.
        row("exponent", "en_US", QStringLiteral("1e308"), "", P::NotANumber);
        row("infinity", "en_US", QStringLiteral("inf"), "", P::NotANumber);
        row("negative", "en_US", QStringLiteral("-500"), "", P::Negative);
        row("huge", "en_US", QStringLiteral("99999999999999999999"), "", P::TooLarge);
        // The limit itself, 1000000000000, is allowed; one cent more is not.
        row("just over the limit", "en_US", QStringLiteral("1000000000000.01"), "", P::TooLarge);
        row("the limit", "en_US", QStringLiteral("1000000000000"), "1000000000000", P::None);
        // Typed amounts may have two decimals at most, and a third is refused, not rounded. Zeros
        // at the end do not count, so 1.5000 passes as 1.5.
        row("three decimals", "en_US", QStringLiteral("1.005"), "", P::TooManyDecimals);
        row("trailing zeros are not decimals", "en_US", QStringLiteral("1.5000"), "1.5", P::None);
        row("empty", "en_US", QString(), "", P::Empty);
        row("lone point", "en_US", QStringLiteral("."), "", P::NotANumber);
    }

    void readsTypedAmounts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(int, problem);
        // The default options refuse negative amounts, which the "negative" row relies on.
        const Money::Reading reading = Money::read(text, {}, QLocale(locale));
        QCOMPARE(int(reading.problem), problem);
        // A value is present exactly when the row expects stored text, so a refused amount can
        // never carry a number along with its problem.
        QCOMPARE(reading.value.has_value(), !stored.isEmpty());
        if (reading.value)
            QCOMPARE(reading.value->storedText(), stored);
        // Each refusal must have a message that starts with the name of the field it concerns.
        if (problem != int(Money::Problem::None))
            QVERIFY(Money::problemText(reading.problem, QStringLiteral("Payment"))
                        .startsWith(QStringLiteral("Payment: ")));
    }

    // With allowNegative set, the minus sign is kept both in the stored text and in isNegative().
    void readsNegativesOnlyWhereAllowed()
    {
        Money::Options options;
        options.allowNegative = true;
        const Money::Reading reading = Money::read(QStringLiteral("-12.5"), options, QLocale::c());
        QVERIFY(reading);
        QCOMPARE(reading.value->storedText(), QStringLiteral("-12.5"));
        QVERIFY(reading.value->isNegative());
    }

    // Stored text is never refused. Reading skips blanks and stops at the first character that
    // does not fit, so " 1 2abc" gives 12; text without a usable number, or with one beyond the
    // limit, gives 0.
    void readsStoredTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("seed form") << QStringLiteral("4700") << QStringLiteral("4700");
        QTest::newRow("decimal") << QStringLiteral("49.9995") << QStringLiteral("49.9995");
        QTest::newRow("grouped by an older version")
            << QStringLiteral("1,000.00") << QStringLiteral("1000");
        // A comma counts only as proper grouping: 1,000.00 is 1000, but in 1,5 the reading stops
        // at the comma and leaves 1.
        QTest::newRow("comma not grouping") << QStringLiteral("1,5") << QStringLiteral("1");
        QTest::newRow("leading number") << QStringLiteral(" 1 2abc") << QStringLiteral("12");
        QTest::newRow("exponent") << QStringLiteral("1.5e3") << QStringLiteral("1500");
        QTest::newRow("stored infinity") << QStringLiteral("Inf") << QStringLiteral("0");
        QTest::newRow("beyond the limit") << QStringLiteral("1e308") << QStringLiteral("0");
        QTest::newRow("garbage") << QStringLiteral("abc") << QStringLiteral("0");
        QTest::newRow("empty") << QString() << QStringLiteral("0");
        QTest::newRow("negative") << QStringLiteral("-25.25") << QStringLiteral("-25.25");
        // Six decimals are kept. 0.0000025 is 2.5 millionths, halfway between 2 and 3, and goes to
        // the even 2.
        QTest::newRow("below a millionth, half to even")
            << QStringLiteral("0.0000025") << QStringLiteral("0.000002");
        QTest::newRow("thirds from doubles")
            << QStringLiteral("0.333333333333333") << QStringLiteral("0.333333");
    }

    void readsStoredTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(Money::readStored(text).storedText(), stored);
    }

    void showsInTheLocalesForm_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("grouping") << "en_US"
                                  << "62382101"
                                  << "62,382,101.00";
        // Display rounds to two decimals, with halves going to the even cent: 5.025 lies between
        // 5.02 and 5.03 and gives 5.02, while 5.035 gives 5.04.
        QTest::newRow("half to even down") << "en_US"
                                           << "5.025"
                                           << "5.02";
        QTest::newRow("half to even up") << "en_US"
                                         << "5.035"
                                         << "5.04";
        QTest::newRow("negative") << "en_US"
                                  << "-1234.5"
                                  << "-1,234.50";
        QTest::newRow("german") << "de_DE"
                                << "7101.5"
                                << "7.101,50";
        QTest::newRow("small") << "en_US"
                               << "0.004"
                               << "0.00";
    }

    void showsInTheLocalesForm()
    {
        QFETCH(QString, locale);
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        // The locale affects only the showing; the amount is read the same way for each row.
        QCOMPARE(Money::readStored(amount).shown(QLocale(locale)), shown);
    }

    void arithmeticIsExactAndBounded()
    {
        const Money rate = Money::readStored(QStringLiteral("12.5"));
        const Money hours = Money::readStored(QStringLiteral("160"));
        // times(), plus() and fromWhole() return an optional, which is empty when the result
        // passes the limit, so callers must check it before use. percent() returns the amount
        // directly.
        QCOMPARE(rate.times(hours)->storedText(), QStringLiteral("2000"));
        // 999.99 * 5 / 100 is 49.9995, and all four decimals stay in the stored text.
        QCOMPARE(Money::readStored(QStringLiteral("999.99")).percent(5).storedText(),
                 QStringLiteral("49.9995"));
        // With doubles this sum would be 0.30000000000000004.
        QCOMPARE(Money::readStored(QStringLiteral("0.1"))
                     .plus(Money::readStored(QStringLiteral("0.2")))
                     ->storedText(),
                 QStringLiteral("0.3"));
        const Money limit = *Money::fromWhole(Money::LimitWhole);
        QVERIFY(!limit.plus(Money::readStored(QStringLiteral("0.01"))));
        QVERIFY(!limit.times(Money::readStored(QStringLiteral("2"))));
        QVERIFY(!Money::fromWhole(Money::LimitWhole + 1));
    }

    // Rows of half a unit: rounding each row before adding loses what the exact sum keeps.
    void totalsAreSummedExactlyAndRoundedOnce()
    {
        // 3080 * 0.005 = 15.4. Rounding each row to cents first would give 0.00 in total with
        // halves to even, or 30.80 with halves rounded up.
        MoneyTotal vat;
        const Money halfCent = Money::readStored(QStringLiteral("0.005"));
        for (int i = 0; i < 3080; ++i)
            vat.add(halfCent);
        QCOMPARE(vat.storedText(), QStringLiteral("15.4"));
        QCOMPARE(vat.shown(QLocale(QStringLiteral("en_US"))), QStringLiteral("15.40"));

        MoneyTotal huge;
        const Money limit = *Money::fromWhole(Money::LimitWhole);
        for (int i = 0; i < 20; ++i)
            huge.add(limit);
        // Twenty times the limit can still be summed and shown, here with 0 decimals, but it no
        // longer fits a single Money, so value() is empty.
        QCOMPARE(huge.shown(QLocale(QStringLiteral("en_US")), 0),
                 QStringLiteral("20,000,000,000,000"));
        QVERIFY(!huge.value());
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
