/*
 * Checks the conversion of numbers and dates to and from text. Numbers::leading() takes whatever
 * number a text starts with, while strict() refuses anything that is not wholly a number; show()
 * and roundToWhole() cover the way back. The date tests compare fixed US texts, and then
 * ShortDateWriter against DateText::shortDate() across many locales. The default locale is shared
 * by the whole process, so a test that changes it has to put it back.
 */
#include "core/DateText.h"
#include "core/Numbers.h"
#include "core/ShortDateWriter.h"

#include <QLocale>
#include <QTest>

class NumbersTest : public QObject {
    Q_OBJECT

private slots:
    // The fixed texts in dateTexts(), such as 7/4/2009, are the US forms, so the result must not
    // depend on the machine's own locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void leading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // Blanks, tabs and line feeds are skipped even between digits, and reading stops at the
        // first character that does not fit: " 1 500" gives 1500, but "1,500" gives 1.
        QTest::newRow("blanks inside") << " 1 500" << 1500.0;
        QTest::newRow("comma stops") << "1,500" << 1.0;
        QTest::newRow("trailing letters") << "12abc" << 12.0;
        QTest::newRow("sign exponent") << "-3.5e2x" << -350.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        // An exponent without digits is ignored, leaving 1.
        QTest::newRow("bare exponent") << "1e" << 1.0;
        QTest::newRow("tab and line feed") << "\t2\n5" << 25.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("plus sign") << "+7" << 7.0;
        // Too large for a double; the result is 0 and not infinity.
        QTest::newRow("huge exponent") << "1e999" << 0.0;
    }
    void leading()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(Numbers::leading(text), expected);
    }

    void show_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // The double is really 0.30000000000000004; the text must hide that tail.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.3";
        QTest::newRow("fraction of a percent") << 999.99 / 100 * 5 << "49.9995";
        QTest::newRow("whole") << 4500.0 << "4500";
        QTest::newRow("no grouping") << 1234567.0 << "1234567";
        QTest::newRow("negative") << -500.0 << "-500";
        // Compared as text because -0.0 == 0.0 would hide a stray minus sign.
        QTest::newRow("negative zero") << -0.0 << "0";
    }
    void show()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(Numbers::show(value), expected);
    }

    void roundToWhole_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        // Halves go to the even neighbour, also below zero: 2.5 gives 2, 3.5 gives 4 and -2.5
        // gives -2. Other fractions go to the nearest whole number.
        QTest::newRow("2.5 to even") << 2.5 << qint64(2);
        QTest::newRow("3.5 to even") << 3.5 << qint64(4);
        QTest::newRow("7.5 to 8") << 7.5 << qint64(8);
        QTest::newRow("-2.5") << -2.5 << qint64(-2);
        QTest::newRow("2.6") << 2.6 << qint64(3);
    }
    void roundToWhole()
    {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(Numbers::roundToWhole(value), expected);
    }

    void strictReading()
    {
        double v = -1;
        QVERIFY(Numbers::strict(QStringLiteral(" 12.5 "), &v));
        QCOMPARE(v, 12.5);
        QVERIFY(!Numbers::strict(QStringLiteral("12abc"), &v));
        QVERIFY(!Numbers::strict(QString(), &v));
        // Blanks are allowed around the number but not inside it, unlike in leading().
        QVERIFY(!Numbers::strict(QStringLiteral("1 500"), &v));
        // The refused texts must leave the caller's variable alone, so it still holds 12.5 from
        // the one success.
        QCOMPARE(v, 12.5);
    }

    void dateTexts()
    {
        const QDate date(2009, 7, 4);
        QCOMPARE(DateText::shortDate(date), QStringLiteral("7/4/2009"));
        QCOMPARE(DateText::parseShortDate(QStringLiteral("7/4/2009")), date);
        QVERIFY(!DateText::parseShortDate(QStringLiteral("not a date")).isValid());
        const QTime time(14, 5, 9);
        QCOMPARE(DateText::time(time), QStringLiteral("2:05:09 PM"));
        QCOMPARE(DateText::parseTime(QStringLiteral("2:05:09 PM")), time);
        // twelveHourTime() pads the hour to two digits, which time() does not. Half past midnight
        // is 12:30 AM and noon is 12 PM.
        QCOMPARE(DateText::twelveHourTime(time), QStringLiteral("02:05:09 PM"));
        QCOMPARE(DateText::twelveHourTime(QTime(0, 30)), QStringLiteral("12:30:00 AM"));
        QCOMPARE(DateText::twelveHourTime(QTime(12, 0)), QStringLiteral("12:00:00 PM"));
        QCOMPARE(DateText::storedDate(date), QStringLiteral("2009-07-04"));
    }

    // The writer must give shortDate()'s text for every day, in locales with month names,
    // other digits, other orders and literal letters in their formats.
    void shortDateWriter_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"C", "en_US", "de_DE", "fr_FR", "ru_RU", "ja_JP", "zh_CN", "ko_KR",
                                 "ar_EG", "fa_IR", "hi_IN", "bg_BG", "hu_HU", "lt_LT"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void shortDateWriter()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        // Made after the default locale is set, and then used for every day of the row, so
        // anything the writer keeps between calls is tested as well.
        ShortDateWriter writer;
        // The range takes in two changes of year and 29 February 2000.
        for (QDate day(1999, 12, 1); day <= QDate(2001, 3, 2); day = day.addDays(1))
            QCOMPARE(writer.write(day), DateText::shortDate(day));
        // A year of three digits, a leap day far ahead and a null date must match shortDate() too.
        for (const QDate& day : {QDate(999, 5, 6), QDate(2400, 2, 29), QDate()})
            QCOMPARE(writer.write(day), DateText::shortDate(day));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

QTEST_GUILESS_MAIN(NumbersTest)
#include "test_numbers.moc"
