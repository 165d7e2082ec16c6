/*
 * Checks CSV fields, page counts for printed tables and the hotel statistics against results
 * worked out by hand. The first two are table-driven and need no database; the statistics tests
 * file stays and payments by SQL in a TestWorld, then read them through the screen or directly
 * through HotelStatistics. Today is 15 July 2009 throughout, and the expected nights depend on it.
 * The last test also follows the stored day counts from one reading to the next, so its steps
 * build on each other and must keep their order.
 */
#include "../support/TestWorld.h"

#include "reports/TablePrinter.h"
#include "reports/frmStatistics.h"
#include "reports/rules/Csv.h"
#include "reports/rules/HotelStatistics.h"
#include "store/Database.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QDateEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>

namespace {

// The insert names no columns, so values go by position: the departure date comes first and the
// arrival near the end, which is why the bound values are reversed against the parameters.
void filedStay(const TestWorld& world, const QString& arrived, const QString& left)
{
    world.exec(QStringLiteral("INSERT INTO CheckOut_Table VALUES (?, '11:00:00 AM', 'GUID', "
                              "'Guest', '', '', '', '', '', '', '', 'Single Room', '101', '0', ?, "
                              "'9:00:00 AM', '0', '0')"),
               {left, arrived});
}

// A guest still in the house has no departure date, so the nights run from arrival up to today.
void inHouse(const TestWorld& world, const QString& arrived)
{
    world.exec(QStringLiteral("INSERT INTO CheckIn_Table (DOChk, GuID, Name, TOChk, RoomType, "
                              "RoomNo, Advance) VALUES (?, 'GUID', 'Guest', '9:00:00 AM', "
                              "'Single Room', '102', '0')"),
               {arrived});
}

// A log entry as check-in writes it (room recorded, the advance counts) or as a payment
// writes it (no room, the payment counts).
void paid(const TestWorld& world, const QString& type, const QString& day, const QString& amount,
          bool opening = false)
{
    // Both amount columns are always filled, with '0' in the one that doesn't apply: an opening
    // entry of 1000 binds 1000 then 0, a payment 0 then 1000. The day that counts is the last
    // bound value, not the fixed 7/1/2009.
    world.exec(QStringLiteral("INSERT INTO Payment_log VALUES ('GUID', 'Guest', '7/1/2009', ?, ?, "
                              "?, ?, ?, 0, 0, ?, 'admin')"),
               {type, opening ? QVariant(QStringLiteral("Single Room")) : QVariant(),
                opening ? QVariant(QStringLiteral("101")) : QVariant(),
                opening ? amount : QStringLiteral("0"), opening ? QStringLiteral("0") : amount,
                day});
}

// One number per day of the span in date order, zeros included, so a result can be compared with a
// plain list.
QList<int> occupied(const HotelStatistics::Figures& figures)
{
    QList<int> nights;
    for (const auto& day : figures.days)
        nights << day.occupied;
    return nights;
}

// The database is opened before cnHotel is dereferenced. Today is passed in as a fixed date, so
// the result doesn't depend on when the test runs.
HotelStatistics::Figures readNow(const QDate& from, const QDate& to)
{
    Database::OpenDatabase();
    return HotelStatistics::read(*Database::cnHotel, from, to, QDate(2009, 7, 15));
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row.
class ReportsTest : public QObject {
    Q_OBJECT

private slots:
    void csvFields_data()
    {
        // A comma, a quote or a line break puts the field in quotes. A first character that a
        // spreadsheet could take as the start of a formula also gets an apostrophe in front,
        // inside the quotes.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Ann Lee"
                               << "Ann Lee";
        QTest::newRow("comma") << "Lee, Ann"
                               << "\"Lee, Ann\"";
        // A quote within the field is doubled, so 5" rule becomes "5"" rule" once wrapped.
        QTest::newRow("quote") << "5\" rule"
                               << "\"5\"\" rule\"";
        QTest::newRow("line break") << "1 High St\nLeeds"
                                    << "\"1 High St\nLeeds\"";
        // Both rules meet here: the apostrophe goes in front and the inner quotes are doubled.
        QTest::newRow("formula") << "=HYPERLINK(\"x\")"
                                 << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("plus") << "+1 555"
                              << "\"'+1 555\"";
        QTest::newRow("minus") << "-2+3"
                               << "\"'-2+3\"";
        QTest::newRow("at") << "@SUM(A1)"
                            << "\"'@SUM(A1)\"";
        QTest::newRow("tab") << "\t=1"
                             << "\"'\t=1\"";
        QTest::newRow("carriage return") << "\r=1"
                                         << "\"'\r=1\"";
        // Only the first character decides, so an equals sign further in leaves the field bare.
        QTest::newRow("formula sign inside") << "A=B"
                                             << "A=B";
        // Empty text stays empty and gets no quotes.
        QTest::newRow("empty") << ""
                               << "";
    }

    // Each field as written, and read back as the spreadsheet shows it.
    void csvFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(Csv::textField(text), field);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        Csv::Writer csv(file, {QStringLiteral("Name"), QStringLiteral("Amount")});
        // The amount goes through numberField, which leaves its minus sign without an apostrophe;
        // the same text as a text field would get one.
        QVERIFY(csv.row({Csv::textField(text), Csv::numberField(QStringLiteral("-20.5"))}));
        // Reading strips the quotes but keeps the apostrophe, as it is part of the content: -2+3
        // comes back as '-2+3. Whether to expect it is taken from the field column.
        const bool guarded = field.startsWith(QLatin1String("\"'"));
        QCOMPARE(Csv::read(file.data()),
                 (QList<QStringList>{{"Name", "Amount"},
                                     {guarded ? QLatin1Char('\'') + text : text, "-20.5"}}));
    }

    // Rows and total lines share the pages, rounded up, with at least one page even when there is
    // nothing to print.
    void pageCount_data()
    {
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<qint64>("perPage");
        QTest::addColumn<qint64>("totalLines");
        QTest::addColumn<int>("pages");
        // The qint64 casts are needed because Qt Test checks each value against the exact type of
        // its column.
        QTest::newRow("nothing") << qint64(0) << qint64(50) << qint64(0) << 1;
        QTest::newRow("totals only") << qint64(0) << qint64(50) << qint64(2) << 1;
        QTest::newRow("one page with totals") << qint64(48) << qint64(50) << qint64(2) << 1;
        // 49 rows and 2 totals make 51 lines, one more than a page holds; with 48 rows they fit
        // exactly.
        QTest::newRow("totals pushed over") << qint64(49) << qint64(50) << qint64(2) << 2;
        QTest::newRow("full pages, then totals") << qint64(100) << qint64(50) << qint64(2) << 3;
        QTest::newRow("full pages, no totals") << qint64(100) << qint64(50) << qint64(0) << 2;
    }

    void pageCount()
    {
        QFETCH(qint64, rows);
        QFETCH(qint64, perPage);
        QFETCH(qint64, totalLines);
        QTEST(TablePrinter::pageCount(rows, perPage, totalLines), "pages");
    }

    // The charts against figures counted by hand on a few stays and payments.
    void chartsShowHandCountedFigures()
    {
        TestWorld world;
        world.signIn(QStringLiteral("admin"), QStringLiteral("Administrator"));
        filedStay(world, QStringLiteral("7/10/2009"), QStringLiteral("7/12/2009")); // 10, 11
        filedStay(world, QStringLiteral("7/11/2009"), QStringLiteral("7/11/2009")); // no night
        filedStay(world, QStringLiteral("7/5/2009"), QStringLiteral("7/11/2009"));  // 5 to 10
        filedStay(world, QStringLiteral("someday"), QStringLiteral("7/11/2009"));   // unreadable
        inHouse(world, QStringLiteral("7/13/2009"));                                // 13 to today
        inHouse(world, QStringLiteral("7/20/2009"));                                // not yet come
        paid(world, QStringLiteral("Accomodation"), QStringLiteral("2009-07-10"),
             QStringLiteral("1000"), true);
        paid(world, QStringLiteral("Bar"), QStringLiteral("2009-07-10"), QStringLiteral("25.5"));
        paid(world, QStringLiteral("Accomodation"), QStringLiteral("2009-07-12"),
             QStringLiteral("1,200.25"));
        paid(world, QStringLiteral("Laundry"), QStringLiteral("2009-07-12"), QStringLiteral("30"));
        // This payment and the next lie just outside the span read below, one after today and one
        // in the month before, and must appear in no chart.
        paid(world, QStringLiteral("Bar"), QStringLiteral("2009-07-16"), QStringLiteral("99"));
        paid(world, QStringLiteral("Bar"), QStringLiteral("2009-06-30"), QStringLiteral("5"));

        auto* screen = new frmStatistics;
        screen->show();
        // The last thirty days at first, up to today.
        QCOMPARE(control<QDateEdit>(screen, QStringLiteral("dtTo"))->date(), QDate(2009, 7, 15));
        // Both ends count: 16 June to 15 July is fifteen days in each month.
        QCOMPARE(screen->figures().days.size(), 30);
        control<QDateEdit>(screen, QStringLiteral("dtFrom"))->setDate(QDate(2009, 7, 9));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("cmdShow")), Qt::LeftButton);

        // The 10th has two guests, from the stays of 10 to 12 and 5 to 11 July. The 12th has none,
        // as a departure day is no night, and the guest in the house fills the 13th to the 15th.
        const QList<int> nights{1, 2, 1, 0, 1, 1, 1}; // 9 to 15 July
        QCOMPARE(occupied(screen->figures()), nights);
        QList<qreal> drawn;
        for (const QPointF& point : screen->occupancySeries()->points())
            drawn << point.y();
        // The sizes are compared first so that the loop can't index past the points drawn.
        QCOMPARE(drawn.size(), nights.size());
        for (int i = 0; i < nights.size(); ++i)
            QCOMPARE(drawn[i], qreal(nights[i]));

        // The advance of 1000 counts as accommodation on its day, and 1,200.25 is read despite its
        // comma. Laundry is neither accommodation nor bar, so it falls under other.
        const QList<qreal> accommodation{0, 1000, 0, 1200.25, 0, 0, 0};
        const QList<qreal> bar{0, 25.5, 0, 0, 0, 0, 0};
        const QList<qreal> other{0, 0, 0, 30, 0, 0, 0};
        const QList<QLineSeries*> daily = screen->dailySeries();
        QCOMPARE(daily.size(), 3);
        for (const auto& [series, expected] :
             {std::pair{daily[0], accommodation}, {daily[1], bar}, {daily[2], other}})
            for (int i = 0; i < expected.size(); ++i)
                QCOMPARE(series->at(i).y(), expected[i]);

        const QList<QBarSet*> months = screen->monthlySeries()->barSets();
        QCOMPARE(months.size(), 3);
        QCOMPARE(months[0]->count(), 1); // July only
        // 1000 + 1200.25. Months add up only the days within the span: the 99 of 16 July is
        // missing from the bar figure although it is in July.
        QCOMPARE(months[0]->at(0), 2200.25);
        QCOMPARE(months[1]->at(0), 25.5);
        QCOMPARE(months[2]->at(0), 30.0);
        // Compared as text, so the sum must be exact to the last digit, which a floating-point
        // comparison would not insist on.
        QCOMPARE(screen->figures().months[0].takings.accommodation.storedText(),
                 QStringLiteral("2200.25"));

        // A span that ends before it begins is refused and the charts stay.
        control<QDateEdit>(screen, QStringLiteral("dtFrom"))->setDate(QDate(2009, 7, 20));
        // From is now 20 July and To still 15 July. The figures must remain those of the last
        // accepted span.
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("cmdShow")), Qt::LeftButton);
        QCOMPARE(world.lastMessage().title, QStringLiteral("Hotel Statistics"));
        QCOMPARE(occupied(screen->figures()), nights);
        delete screen;
    }

    // The nights of filed stays are kept counted by day in the file: a reading adds the stays
    // filed since, and a filed stay changed or removed makes the file count afresh.
    void keptStayCountsFollowTheCheckOuts()
    {
        TestWorld world;
        // Identical stays with the nights of 1 and 2 July, so each stay changed later moves a
        // count by exactly one.
        for (int i = 0; i < 250; ++i)
            filedStay(world, QStringLiteral("7/1/2009"), QStringLiteral("7/3/2009"));
        const QDate from(2009, 7, 1);
        const QDate to(2009, 7, 4);
        QCOMPARE(occupied(readNow(from, to)), (QList<int>{250, 250, 0, 0}));
        // The first reading records how far it has counted, here up to stay 250, so the next can
        // go on from there.
        QCOMPARE(world.scalar(QStringLiteral("SELECT UpToStay FROM StatisticsKept")).toInt(), 250);

        // Adds the nights of 2 and 3 July: the 2nd goes from 250 to 251 and the 3rd from 0 to 1.
        filedStay(world, QStringLiteral("7/2/2009"), QStringLiteral("7/4/2009"));
        QCOMPARE(occupied(readNow(from, to)), (QList<int>{250, 251, 1, 0}));
        // Counts are kept by day, so a shorter span reads the same numbers for the days it shares.
        QCOMPARE(occupied(readNow(QDate(2009, 7, 3), to)), (QList<int>{1, 0}));

        world.exec(
            QStringLiteral("UPDATE CheckOut_Table SET DOChkOut = '7/2/2009' WHERE rowid = 1"));
        // Checked before the next reading: the change itself has already emptied the kept days, so
        // no stale count can be added to.
        QCOMPARE(world.scalar(QStringLiteral("SELECT count(*) FROM StatisticsStayDays")).toInt(),
                 0);
        // The first stay now leaves on the 2nd and loses that night, taking 251 down to 250.
        QCOMPARE(occupied(readNow(from, to)), (QList<int>{250, 250, 1, 0}));
        // The removed stay had both nights, so the 1st and the 2nd each drop to 249.
        world.exec(QStringLiteral("DELETE FROM CheckOut_Table WHERE rowid = 2"));
        QCOMPARE(occupied(readNow(from, to)), (QList<int>{249, 249, 1, 0}));
    }
};

QTEST_MAIN(ReportsTest)
#include "test_reports.moc"
