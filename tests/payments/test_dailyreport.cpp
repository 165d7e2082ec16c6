/*
 * Drives the daily payment report from the outside: most tests write rows straight into
 * Payment_log or Payment_Table, open frmReport, work its controls by name and compare what the
 * screen, a PDF or a CSV then holds. The helpers fall into two groups, those that fill the tables
 * and those that read the screen or a printed file back as text. The log feeds the full list, its
 * totals and the payment type search, while the name and date searches find rows of Payment_Table.
 * Service charge and VAT are expected throughout as a tenth and a twentieth of the amount. A few
 * tests skip the screen and call the export, the money formatting or the kept totals directly, and
 * those that need a connection must call Database::OpenDatabase() before using Database::cnHotel.
 */
#include "PaymentsWorld.h"

#include "payments/ReportPrinter.h"
#include "reports/PrintHook.h"
#include "payments/frmReport.h"
#include "payments/rules/DailyReport.h"
#include "payments/rules/ReportExport.h"
#include "payments/rules/ReportModel.h"
#include "payments/rules/ReportTotals.h"
#include "common/FilePicker.h"
#include "reports/ReportOutput.h"
#include "reports/rules/Csv.h"
#include "store/Connection.h"
#include "store/Database.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QFileInfo>
#include <QCheckBox>
#include <QDateEdit>
#include <QScrollBar>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>

namespace {

// A log entry as check-in writes it (room recorded) or as a payment writes it (no room).
const QString LogEntrySql = QStringLiteral(
    "INSERT INTO Payment_log VALUES (?, ?, '7/10/2009', ?, ?, ?, ?, ?, 0, 0, ?, 'admin')");

// The values stand in the order of the eight placeholders of LogEntrySql, so a change to either
// must be made in both. Kept apart from logEntry() so that the tests with many rows can collect
// lists of values and hand them to execEach() in one go.
QVariantList logEntryValues(const QString& guestId, const QString& name, const QString& type,
                            const QString& roomNo, const QVariant& advance, const QVariant& payment,
                            const QString& date = QStringLiteral("2009-07-15"))
{
    // Without a room both the room type and the number are null variants rather than empty
    // strings, which is how a payment entry differs from a check-in entry.
    const QVariant roomType =
        roomNo.isEmpty() ? QVariant() : QVariant(QStringLiteral("Single Room"));
    const QVariant room = roomNo.isEmpty() ? QVariant() : QVariant(roomNo);
    return {guestId, name, type, roomType, room, advance, payment, date};
}

// The date is ISO text, as the tables hold it; the list shows the default one as 7/15/2009.
void logEntry(const TestWorld& world, const QString& guestId, const QString& name,
              const QString& type, const QString& roomNo, const QVariant& advance,
              const QVariant& payment, const QString& date = QStringLiteral("2009-07-15"))
{
    world.exec(LogEntrySql, logEntryValues(guestId, name, type, roomNo, advance, payment, date));
}

// Writes the guest's account, the row that name and date searches find. The last parameter lands
// in the Date_Modified column, the day a date search compares. A total paid of 0 makes the search
// show the advance instead: 250 with 0 paid is listed as 250.00, while 1000 with 4700 paid is
// listed as 4,700.00.
void account(const TestWorld& world, const QString& guestId, const QString& name,
             const QVariant& advance, const QVariant& totalPaid, const QString& modified)
{
    world.exec(QStringLiteral("INSERT INTO Payment_Table VALUES (?, ?, '7/10/2009', "
                              "'Accomodation', 'Single Room', '101', ?, 0, ?, 0, '2009-07-10', ?, "
                              "'admin')"),
               {guestId, name, advance, totalPaid, modified});
}

// The list as shown: one text list per row.
QList<QStringList> shownRows(frmReport* report)
{
    // Reads the model and not the painted view, so the cells are the display texts. The model
    // loads page by page, and rowCount() covers just the rows read so far; a test with a long log
    // has to scroll to the end before it calls this.
    const QAbstractItemModel* model =
        control<QTreeView>(report, QStringLiteral("lvReport"))->model();
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells;
    }
    return rows;
}

// The three boxes in the order of the list's money columns: amount, service charge, VAT.
QStringList totalsShown(frmReport* report)
{
    return {control<QLineEdit>(report, QStringLiteral("Text2"))->text(),
            control<QLineEdit>(report, QStringLiteral("Text3"))->text(),
            control<QLineEdit>(report, QStringLiteral("Text4"))->text()};
}

// Empty right after the screen opens; a refresh, a search or a date range fills it.
QString countShown(frmReport* report)
{
    return control<QLabel>(report, QStringLiteral("lblcount2"))->text();
}

// Goes through the controls as a user would, so the form's own checks run too. An empty criterion
// clears the combo box, which is how a test searches with nothing selected.
void searchFor(frmReport* report, const QString& criterion, const QString& text)
{
    auto* criteria = control<QComboBox>(report, QStringLiteral("Combo1"));
    if (criterion.isEmpty())
        criteria->setCurrentIndex(-1);
    else
        choose(criteria, criterion);
    auto* box = control<QLineEdit>(report, QStringLiteral("Text1"));
    // An empty text also counts as typeable, since all_of over no characters is true.
    const bool typeable =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (typeable)
        type(box, text);
    else // as an input method would enter it: the test keyboard types ASCII only
        box->setText(text);
    QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command1")), Qt::LeftButton);
}

// Returns the PDF's text as the pdftotext program extracts it, so that program must be on the
// path. If it can't start, runs over 30 seconds or reports an error, the result is empty; a check
// that some text is absent therefore proves something only beside one that finds text.
QString pdfText(const QString& file)
{
    QProcess pdftotext;
    // The layout option keeps the columns of a row side by side on one line, which the row
    // patterns below rely on. The final dash sends the text to standard output instead of a file.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

// Each slot builds its own world and shares nothing with the others through the class, which has
// no fields. Where a slot opens screens, it declares them after the world, so they are destroyed
// before the database they read.
class DailyReportTest : public QObject {
    Q_OBJECT

private slots:
    // The first row is the one with the lowest guest ID, which rowsAndTotals() gives to the first
    // value of the list.
    void rowsAndTotals_data()
    {
        QTest::addColumn<QVariantList>("advances"); // one opening entry per value
        QTest::addColumn<QStringList>("firstRow");  // Amount, Service Charge, VAT
        QTest::addColumn<QStringList>("totals");
        // Every amount in one form: cents, grouped, the totals exact and rounded once.
        QTest::newRow("150") << QVariantList{"150"} << QStringList{"150.00", "15.00", "7.50"}
                             << QStringList{"150.00", "15.00", "7.50"};
        // The VAT of 1.25 a row and the service charge of 2.50 a row need no rounding, so the
        // totals are plainly twice the row.
        QTest::newRow("summed exactly")
            << QVariantList{"25", "25"} << QStringList{"25.00", "2.50", "1.25"}
            << QStringList{"50.00", "5.00", "2.50"};
        // 0.025 a row is shown as 0.02 (half to even), but seven of them are 0.175: 0.18.
        QTest::newRow("rounded once, not per row")
            << QVariantList{"0.5", "0.5", "0.5", "0.5", "0.5", "0.5", "0.5"}
            << QStringList{"0.50", "0.05", "0.02"} << QStringList{"3.50", "0.35", "0.18"};
        // Takes a number, a grouped text and a small text together: 1000.5 + 1000.25 + 0.05 =
        // 2000.80. The first row's VAT is 50.025, shown as 50.02 because a half goes to the even
        // cent.
        QTest::newRow("stored as a real, grouped, with cents")
            << QVariantList{1000.5, "1,000.25", "0.05"}
            << QStringList{"1,000.50", "100.05", "50.02"}
            << QStringList{"2,000.80", "200.08", "100.04"};
        // A text that is no number stays visible in its row, has zero charges and adds nothing, so
        // the totals come from the 30 alone.
        QTest::newRow("non-numeric amount shown as stored")
            << QVariantList{"abc", 30} << QStringList{"abc", "0.00", "0.00"}
            << QStringList{"30.00", "3.00", "1.50"};
        QTest::newRow("negative (a refund)")
            << QVariantList{"-20", "100"} << QStringList{"-20.00", "-2.00", "-1.00"}
            << QStringList{"80.00", "8.00", "4.00"};
        // The totals' service charge is 106,238,210.099 and VAT 53,119,105.0495 before rounding,
        // so cents must survive sums above a thousand million.
        QTest::newRow("large") << QVariantList{"62382101", "999999999.99"}
                               << QStringList{"62,382,101.00", "6,238,210.10", "3,119,105.05"}
                               << QStringList{"1,062,382,100.99", "106,238,210.10",
                                              "53,119,105.05"};
    }

    void rowsAndTotals()
    {
        QFETCH(QVariantList, advances);
        QFETCH(QStringList, firstRow);
        TestWorld world;
        OpenScreens screens;
        // The counter gives the IDs GUID7-100-2009, GUID7-101-2009 and so on. The list is sorted
        // by guest ID, so the rows come out in the order of the values and rows[0] belongs to the
        // first one.
        int n = 0;
        for (const QVariant& advance : advances)
            logEntry(world, QStringLiteral("GUID7-%1-2009").arg(100 + n++), QStringLiteral("Guest"),
                     QStringLiteral("Accomodation"), QStringLiteral("101"), advance, 0);
        auto* report = screens.open<frmReport>();
        QCOMPARE(report->windowTitle(), QStringLiteral("Daily Evaluation Report"));
        QCOMPARE(countShown(report), QString()); // not shown right after loading
        const auto rows = shownRows(report);
        QCOMPARE(rows.size(), advances.size());
        // Six columns come before the money: serial number, payment type, guest ID, name, room and
        // date.
        QCOMPARE(rows[0].mid(6), firstRow);
        QTEST(totalsShown(report), "totals");
    }

    // The entries are written with the higher guest ID first, so the order checked below comes
    // from the list's sorting. Ann Lee has two entries, which must stay two rows with their own
    // amounts and not be merged per guest.
    void eachEntryShowsItsOwnMoney()
    {
        TestWorld world;
        OpenScreens screens;
        logEntry(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Bo Chan"),
                 QStringLiteral("Accomodation"), QStringLiteral("102"), QStringLiteral("500"), 0);
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("Accomodation"), QStringLiteral("101"), QStringLiteral("1000"), 0,
                 QStringLiteral("2009-07-14"));
        // The payment entry repeats the guest's advance of 1000 beside the 200 paid. Its row must
        // show the 200; counting the advance again would raise the total from 1,700 to 2,500 or
        // more.
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("Bar"), QString(), QStringLiteral("1000"), QStringLiteral("200"));
        auto* report = screens.open<frmReport>();
        const auto rows = shownRows(report);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (QStringList{"1", "Accomodation", "GUID7-100-2009", "Ann Lee", "101",
                                       "7/14/2009", "1,000.00", "100.00", "50.00"}));
        QCOMPARE(rows[1], (QStringList{"2", "Bar", "GUID7-100-2009", "Ann Lee", "", "7/15/2009",
                                       "200.00", "20.00", "10.00"}));
        QCOMPARE(rows[2][2], QStringLiteral("GUID7-101-2009"));
        // 1000 + 200 + 500 = 1,700, with a tenth and a twentieth of it.
        QCOMPARE(totalsShown(report), (QStringList{"1,700.00", "170.00", "85.00"}));
        // Amounts and their totals are right-aligned.
        const QAbstractItemModel* model =
            control<QTreeView>(report, QStringLiteral("lvReport"))->model();
        // The role's value may also carry a vertical alignment, so the horizontal flag is masked
        // out before the comparison.
        QCOMPARE(model->index(0, DailyReport::Vat).data(Qt::TextAlignmentRole).toInt() &
                     Qt::AlignRight,
                 int(Qt::AlignRight));
        QVERIFY(control<QLineEdit>(report, QStringLiteral("Text2"))->alignment() & Qt::AlignRight);

        // A criterion is selected first so that Refresh has something to clear; the index must be
        // back at -1 afterwards.
        control<QComboBox>(report, QStringLiteral("Combo1"))->setCurrentIndex(1);
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(countShown(report), QStringLiteral("Total Records = 3"));
        QCOMPARE(control<QComboBox>(report, QStringLiteral("Combo1"))->currentIndex(), -1);
    }

    // Each row names a criterion, the text typed and the rows expected in list order. An empty
    // list of IDs stands for a search that finds nothing and must end in a message.
    void searches_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("guestIds");
        QTest::addColumn<QStringList>("amounts");
        // The apostrophe belongs to the text sought, and a name matches from its beginning: both
        // O'Brien Ann and o'brien Cy are found.
        QTest::newRow("name, either case")
            << "Name"
            << "o'b" << QStringList{"GUID7-100-2009", "GUID7-102-2009"}
            << QStringList{"4,700.00", "300.00"};
        // The percent sign has to be taken literally. As a wildcard it would find the two O'Brien
        // accounts.
        QTest::newRow("name, wildcard typed") << "Name"
                                              << "O%" << QStringList{} << QStringList{};
        // The text is compared with the date as shown, 7/14/2009, although the table holds
        // 2009-07-14. The beginning of a date is enough.
        QTest::newRow("date") << "Date"
                              << "7/14" << QStringList{"GUID7-101-2009"} << QStringList{"250.00"};
        QTest::newRow("payment type")
            << "Payment Type"
            << "bA" << QStringList{"GUID7-100-2009"} << QStringList{"200.00"};
        // Folding the case of ASCII letters alone would miss Ölaf here.
        QTest::newRow("name beyond ASCII, either case")
            << "Name"
            << "öL" << QStringList{"GUID7-103-2009"} << QStringList{"80.00"};
        QTest::newRow("no match") << "Name"
                                  << "Zed'" << QStringList{} << QStringList{};
    }

    void searches()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, text);
        QFETCH(QStringList, guestIds);
        QFETCH(QStringList, amounts);
        TestWorld world;
        OpenScreens screens;
        // This account has 4700 paid in total, so a name search lists that sum and not the advance
        // of 1000. The others have 0 paid and are listed with their advances.
        account(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("O'Brien Ann"), "1000",
                4700.0, QStringLiteral("2009-07-15"));
        account(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Bo Chan"), "250", 0,
                QStringLiteral("2009-07-14"));
        account(world, QStringLiteral("GUID7-102-2009"), QStringLiteral("o'brien Cy"), "300", 0,
                QStringLiteral("2009-07-15"));
        account(world, QStringLiteral("GUID7-103-2009"), QStringLiteral("Ölaf Dahl"), "80", 0,
                QStringLiteral("2009-07-16"));
        // The log holds just these two entries, for one guest. They make up the full list, and the
        // payment type search picks from them, which is why it finds 200.00 and not the account's
        // 4,700.00.
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("O'Brien Ann"),
                 QStringLiteral("Accomodation"), QStringLiteral("101"), QStringLiteral("1000"), 0);
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("O'Brien Ann"),
                 QStringLiteral("Bar"), QString(), QStringLiteral("1000"), QStringLiteral("200"));
        auto* report = screens.open<frmReport>();
        // Taken before the search, to show below that searching leaves the totals boxes alone.
        const QStringList fullTotals = totalsShown(report);
        searchFor(report, criterion, text);

        const auto rows = shownRows(report);
        // A search without a match tells the user and goes back to the full list, so the two log
        // entries are shown again with the count of all records.
        if (guestIds.isEmpty()) {
            QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("No Match Found")});
            QCOMPARE(world.lastMessage().title, QStringLiteral("Information"));
            QCOMPARE(world.lastMessage().icon, QMessageBox::Information);
            QCOMPARE(rows.size(), 2);
            QCOMPARE(countShown(report), QStringLiteral("Total Records = 2"));
            return;
        }
        QVERIFY(world.messages.isEmpty());
        QCOMPARE(countShown(report), QStringLiteral("Total Matches found %1").arg(guestIds.size()));
        QStringList idsShown, amountsShown;
        for (const QStringList& row : rows) {
            idsShown << row[DailyReport::GuestId];
            amountsShown << row[DailyReport::Amount];
        }
        QCOMPARE(idsShown, guestIds);
        QCOMPARE(amountsShown, amounts);
        QCOMPARE(totalsShown(report), fullTotals); // the totals stay those of the full list
        // Rows found in the accounts read Accomodation as their type; the payment type search
        // finds the Bar entry, so it is left out here.
        if (criterion != QLatin1String("Payment Type"))
            QCOMPARE(rows[0][DailyReport::PaymentType], QStringLiteral("Accomodation"));
    }

    // The days a date search offers follow the file as it grows on either side, also after
    // an earlier search in the same program; days outside the file's span find nothing.
    void dateSearchFollowsTheFilesSpan()
    {
        // No log entry is written in this test: the date search finds its rows in the accounts
        // alone.
        TestWorld world;
        OpenScreens screens;
        account(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Bo Chan"), "250", 0,
                QStringLiteral("2009-07-14"));
        auto* report = screens.open<frmReport>();
        // Clears earlier messages first, so a message afterwards belongs to this search. When
        // there is one, the rows on screen are the full list and not matches, so no IDs are
        // returned.
        const auto idsFoundBy = [&](const QString& text) {
            world.messages.clear();
            searchFor(report, QStringLiteral("Date"), text);
            QStringList ids;
            if (world.messages.isEmpty())
                for (const QStringList& row : shownRows(report))
                    ids << row[DailyReport::GuestId];
            return ids;
        };
        QCOMPARE(idsFoundBy(QStringLiteral("7/14/2009")), QStringList{"GUID7-101-2009"});
        QCOMPARE(idsFoundBy(QStringLiteral("1/5/2031")), QStringList{});

        // The two accounts are written while the screen stays open and isn't refreshed. They
        // stretch the span from the single day 7/14/2009 to 3/3/1999 through 1/5/2031, and the
        // next search must notice both ends.
        account(world, QStringLiteral("GUID1-102-2031"), QStringLiteral("Ann Lee"), "80", 0,
                QStringLiteral("2031-01-05"));
        account(world, QStringLiteral("GUID3-103-1999"), QStringLiteral("Cy Day"), "90", 0,
                QStringLiteral("1999-03-03"));
        QCOMPARE(idsFoundBy(QStringLiteral("1/5/2031")), QStringList{"GUID1-102-2031"});
        QCOMPARE(idsFoundBy(QStringLiteral("3/3/1999")), QStringList{"GUID3-103-1999"});
        // The wider span brings in a 14 July of many other years, yet just the day with an account
        // may be found.
        QCOMPARE(idsFoundBy(QStringLiteral("7/14")), QStringList{"GUID7-101-2009"});

        // Dates are ISO text, so comparing them as text follows the calendar: '2031-01-05' sorts
        // after '2010', and the accounts of 1999 and 2009 stay. The span shrinks again, and the
        // same search must now find nothing.
        world.exec(QStringLiteral("DELETE FROM Payment_Table WHERE Date_Modified > '2010'"));
        QCOMPARE(idsFoundBy(QStringLiteral("1/5/2031")), QStringList{});
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("No Match Found")});
    }

    void searchNeedsACriterionAndAText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages");
        // Both messages come from one click, the criterion first; the missing criterion doesn't
        // stop the check of the text.
        QTest::newRow("neither") << ""
                                 << QStringList{"Select a Search Criteria", "Enter Text to Search"};
        QTest::newRow("text only") << "Ann" << QStringList{"Select a Search Criteria"};
    }

    void searchNeedsACriterionAndAText()
    {
        QFETCH(QString, text);
        TestWorld world;
        OpenScreens screens;
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann"),
                 QStringLiteral("Accomodation"), QStringLiteral("101"), QStringLiteral("10"), 0);
        auto* report = screens.open<frmReport>();
        // The empty criterion makes searchFor() deselect the combo box.
        searchFor(report, QString(), text);
        QTEST(world.messageTexts(), "messages");
        for (const auto& message : world.messages) {
            QCOMPARE(message.title, QStringLiteral("Error"));
            QCOMPARE(message.icon, QMessageBox::Critical);
        }
        // A refused search leaves the list as it was.
        QCOMPARE(shownRows(report).size(), 1);
    }

    // The printed report of a list two pages long: the frame and the headings on each page,
    // every row with its amounts as the list shows them, the totals of the rows at the end.
    void printedReportHoldsTheHeadingEveryRowAndTheTotals()
    {
        TestWorld world;
        OpenScreens screens;
        // Stored in mixed case, while the checks below look for the hotel name in capitals: the
        // printout converts it. The address is printed as stored.
        world.exec(QStringLiteral("UPDATE Company_Table SET HotelName = 'Quorvel Tesmar Hotel', "
                                  "Address = '12 Harbour Road'"));
        world.signIn(QStringLiteral("clerk"), QStringLiteral("Front Office"));
        // Enough rows to need a second page and no third, which the page counts below depend on.
        const int entries = 90;
        QList<QVariantList> written;
        // Each row gets its own name, room and amount: the first is Guest100 in room 101 with
        // 1000, the last Guest189 in room 190 with 1089. A row printed twice in place of another
        // would therefore leave a pattern unmatched.
        for (int i = 0; i < entries; ++i)
            written << logEntryValues(
                QStringLiteral("GUID7-%1-2009").arg(100 + i),
                QStringLiteral("Guest%1").arg(100 + i), QStringLiteral("Accomodation"),
                QStringLiteral("%1").arg(101 + i), QStringLiteral("%1").arg(1000 + i), 0);
        world.execEach(LogEntrySql, written);
        auto* report = screens.open<frmReport>();
        const QString file = world.folder() + QStringLiteral("/report.pdf");

        // Cancelled part way: nothing is left behind.
        QPrinter cancelled(QPrinter::HighResolution);
        cancelled.setOutputFormat(QPrinter::PdfFormat);
        cancelled.setOutputFileName(file);
        qint64 seen = 0;
        // The cancelled print runs without the screen, so the test opens the database itself and
        // fills its own model.
        Database::OpenDatabase();
        ReportModel model;
        model.show(DailyReport::fullList(), Database::cnHotel);
        // The last function receives the number of rows printed so far and says whether to go on.
        // At 70 it answers false, and the job must stop there: a later call would leave a higher
        // number in seen.
        const auto stopped = ReportPrinter::print(
            cancelled, {}, entries, [&model](const auto& each) { model.forEachRow(each); },
            [&seen](qint64 printed) {
                seen = printed;
                return printed < 70;
            });
        QVERIFY(stopped.cancelled);
        QCOMPARE(seen, 70);
        // The same path is used for the full print further down, so the file found there can't
        // come from this attempt.
        QVERIFY(!QFile::exists(file));

        // Stands in for the file dialog. It gives the path only if the form proposes the expected
        // file name; otherwise it returns an empty string and the text checks below have no file
        // to read.
        FilePicker::setHandler([&](const FilePicker::Request& request) {
            const QString offered = QFileInfo(request.start).fileName();
            return offered == QLatin1String("Daily Evaluation Report.pdf") ? file : QString();
        });
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("cmdSavePdf")),
                          Qt::LeftButton);
        // The handler refers to local variables, so it must be removed before the test function
        // returns.
        FilePicker::setHandler({});
        QVERIFY(world.messages.isEmpty());
        const QString text = pdfText(file);
        // Two of each means once per page.
        QCOMPARE(text.count(QStringLiteral("QUORVEL TESMAR HOTEL")), 2);
        QCOMPARE(text.count(QStringLiteral("DAILY EVALUATION REPORT")), 2);
        QCOMPARE(text.count(QStringLiteral("12 Harbour Road")), 2);
        QVERIFY(text.contains(QStringLiteral("User Name: CLERK")));
        // The time is compared to the second, so this holds only while the program sees a clock
        // standing at 10:00 on 7/15/2009.
        QVERIFY(text.contains(QStringLiteral("Date: 7/15/2009 10:00:00 AM")));
        QVERIFY(text.contains(QStringLiteral("Every entry of the payment log")));
        QVERIFY(text.contains(QStringLiteral("Page 1 of 2")));
        QVERIFY(text.contains(QStringLiteral("Page 2 of 2")));
        // A count of exactly two also shows that none of these words turns up elsewhere in the
        // printout, such as in the totals line.
        for (const char* heading :
             {"Payment Type", "Room No.", "Payment Date", "Amount", "Service Charge", "V.A.T"})
            QCOMPARE(text.count(QString::fromLatin1(heading)), 2);
        const QLocale locale;
        for (int i = 0; i < entries; ++i) {
            // For i = 0 the pattern asks for 1, Accomodation, Guest100, 101, 7/15/2009, 1,000.00,
            // 100.00 and 50.00 in that order; the printout has no guest ID between type and name.
            // The amounts are escaped because their decimal point would otherwise match any
            // character.
            const QRegularExpression line(
                QStringLiteral("%1\\s+Accomodation\\s+Guest%2\\s+%3\\s+7/15/2009\\s+%4\\s+%5\\s+%6")
                    .arg(i + 1)
                    .arg(100 + i)
                    .arg(101 + i)
                    .arg(QRegularExpression::escape(locale.toString(1000.0 + i, 'f', 2)),
                         QRegularExpression::escape(locale.toString((1000.0 + i) / 10, 'f', 2)),
                         QRegularExpression::escape(locale.toString((1000.0 + i) / 20, 'f', 2))));
            QVERIFY2(text.contains(line), qPrintable(line.pattern()));
        }
        // 1000 + ... + 1089 = 94,005; a tenth and a twentieth of it.
        QVERIFY2(text.contains(QRegularExpression(
                     QStringLiteral("Total of 90 entries\\s+94,005.00\\s+9,400.50\\s+4,700.25"))),
                 qPrintable(text.right(400)));
        // The totals come after the last row.
        QVERIFY(text.indexOf(QStringLiteral("Total of 90 entries")) >
                text.indexOf(QStringLiteral("Guest189")));
    }

    // A search's printout holds the rows found, its criterion and their own totals.
    void printedSearchHoldsItsCriterionAndItsRows()
    {
        TestWorld world;
        OpenScreens screens;
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("Accomodation"), QStringLiteral("101"), QStringLiteral("1000"), 0);
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("Bar"), QString(), QStringLiteral("1000"), QStringLiteral("35.5"));
        auto* report = screens.open<frmReport>();
        // Typed in lower case to find the entry stored as Bar; the printout quotes the text as
        // typed.
        searchFor(report, QStringLiteral("Payment Type"), QStringLiteral("bar"));
        const QString file = world.folder() + QStringLiteral("/bar.pdf");
        // Writes the file directly through the screen's output object, without the button or the
        // file dialog.
        QVERIFY(report->output()->writePdf(file));
        const QString text = pdfText(file);
        QVERIFY(text.contains(QStringLiteral("Payment Type beginning with \"bar\"")));
        QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
        // Rules out both the Accomodation row and the advance that the Bar entry carries along.
        QVERIFY(!text.contains(QStringLiteral("1,000.00")));
        // Unlike the boxes on the screen, which keep the totals of the full list, the printout
        // sums the rows it holds. The VAT is 1.775, which goes to 1.78 because the 8 is even.
        QVERIFY(text.contains(
            QRegularExpression(QStringLiteral("Total of 1 entries\\s+35.50\\s+3.55\\s+1.78"))));
    }

    void outputButtonsPreviewPrintAndKeepQuietOnAnEmptyList()
    {
        TestWorld world;
        OpenScreens screens;
        auto* report = screens.open<frmReport>();
        // Counts how often a file name is asked for; on an empty list neither the PDF nor the CSV
        // button may get that far.
        int asked = 0;
        FilePicker::setHandler([&](const FilePicker::Request&) {
            ++asked;
            return QString();
        });
        for (const char* button : {"cmdPreview", "Command4", "cmdSavePdf", "cmdExportCsv"})
            QTest::mouseClick(control<QPushButton>(report, QString::fromLatin1(button)),
                              Qt::LeftButton);
        FilePicker::setHandler({});
        QVERIFY(!report->findChild<QPrintPreviewDialog*>()); // an empty list prints nothing
        QVERIFY(!report->findChild<QDialog*>(QStringLiteral("printDialog")));
        QCOMPARE(asked, 0);

        // The open screen still holds the empty list, so the new entry needs the refresh that
        // follows before the buttons have something to print.
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("Accomodation"), QStringLiteral("101"), QStringLiteral("1000"), 0);
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command2")), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command4")), Qt::LeftButton);
        // The click returns while the dialog is open, so the test can go on to the preview.
        QVERIFY(report->findChild<QDialog*>(QStringLiteral("printDialog")));
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("cmdPreview")),
                          Qt::LeftButton);
        auto* preview = report->findChild<QPrintPreviewDialog*>(QStringLiteral("printPreview"));
        QVERIFY(preview && preview->isVisible());
        const QString file = world.folder() + QStringLiteral("/printed.pdf");
        // Sends the preview's own printer to a PDF file, so that what would go to paper can be
        // read back as text.
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(file);
        preview->findChild<QPrintPreviewWidget*>()->print();
        const QString text = pdfText(file);
        QVERIFY(text.contains(QStringLiteral("DAILY EVALUATION REPORT")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral(
            "Accomodation\\s+Ann Lee\\s+101\\s+7/15/2009\\s+1,000.00\\s+100.00\\s+50.00"))));
    }

    // A report of many thousand rows prints while the program goes on: timers fire, the
    // cursor shows it is busy, and the progress dialog comes up. Its Cancel stops the job and
    // leaves no file behind, with nothing said as if it were done.
    void longReportPrintsWithoutFreezingAndCancelLeavesNoFile()
    {
        TestWorld world;
        OpenScreens screens;
        // One recursive statement generates the 30000 entries inside the database, which avoids
        // binding that many rows from the test.
        world.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
            "INSERT INTO Payment_log SELECT 'GUID7-' || i || '-2009', 'Guest' || i, '7/10/2009', "
            "'Accomodation', 'Single Room', '101', 1000, 0, 0, 0, '2009-07-15', 'admin' FROM n"));
        auto* report = screens.open<frmReport>();
        // A folder of its own, so that finding it empty at the end rules out leftovers under other
        // names as well.
        const QString folder = world.folder() + QStringLiteral("/printed");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Daily Evaluation Report.pdf");
        // With this handler set, the print button writes to the given file and no print dialog has
        // to be answered.
        PrintHook::setHandler([&file](const QString&) { return file; });

        int ticks = 0;
        int busyTicks = 0;
        bool dialogSeen = false;
        bool cancelWhenShown = false;
        // The timer can fire during the print only if the job lets events through. Its ticks are
        // the evidence that the program isn't frozen, and they also give the test a chance to act
        // while the click below is still being handled.
        QTimer beat;
        beat.setInterval(10);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            ++ticks;
            // Ticks are counted as busy just while the wait cursor is set, which ties them to the
            // running job and leaves out those before or after it.
            if (const QCursor* cursor = QGuiApplication::overrideCursor();
                cursor && cursor->shape() == Qt::WaitCursor)
                ++busyTicks;
            // The dialog may exist before it is visible, so both are checked. It is looked up
            // afresh on each tick, since it is gone between the two jobs.
            auto* progress = report->findChild<QProgressDialog*>(QStringLiteral("printProgress"));
            if (progress && progress->isVisible()) {
                dialogSeen = true;
                if (cancelWhenShown)
                    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            }
        });
        beat.start();
        // The click comes back when the job is over, so the checks below look at a finished
        // result.
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command4")), Qt::LeftButton);
        QVERIFY2(busyTicks > 10, qPrintable(QString::number(busyTicks)));
        QVERIFY(dialogSeen);
        // An override cursor left behind would show the whole program as busy.
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(world.messages.isEmpty());
        QFile printed(file);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        // A PDF ends with this marker, so a file cut short would fail here; trimming removes a
        // line end after it.
        QVERIFY(printed.readAll().trimmed().endsWith("%%EOF")); // a whole file
        printed.close();

        // The first file has to go, or its presence after the second print would look like a
        // leftover of the cancelled job.
        QVERIFY(QFile::remove(file));
        // The timer's function holds these flags by reference, so changing them here is enough to
        // make the next job's dialog be cancelled on the first tick that sees it.
        dialogSeen = false;
        cancelWhenShown = true;
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command4")), Qt::LeftButton);
        beat.stop();
        PrintHook::setHandler({});
        QVERIFY(dialogSeen);
        QVERIFY(!QFile::exists(file));
        // Also covers a partly written file under another name.
        QVERIFY(QDir(folder).isEmpty());
        QVERIFY(world.messages.isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!report->findChild<QProgressDialog*>());
    }

    // Guest IDs typed in either case sort together, as the ID reads, not capitals first.
    void listIsOrderedByGuestIdLettersOfEitherCase()
    {
        TestWorld world;
        OpenScreens screens;
        // Sorted by character code, GUID7-102-2009 would come first and guid7-101-2009 last, after
        // ReID7-099-2009. The ReID entry also shows that the letters decide before the number
        // does, since 099 is the lowest number here.
        for (const char* id : {"GUID7-102-2009", "guid7-101-2009", "GuID7-100-2009",
                               "GUID7-103-2009", "ReID7-099-2009"})
            logEntry(world, QString::fromLatin1(id), QStringLiteral("Guest"),
                     QStringLiteral("Accomodation"), QStringLiteral("101"), QStringLiteral("10"),
                     0);
        auto* report = screens.open<frmReport>();
        QStringList ids;
        for (const QStringList& row : shownRows(report))
            ids << row[DailyReport::GuestId];
        QCOMPARE(ids, (QStringList{"GuID7-100-2009", "guid7-101-2009", "GUID7-102-2009",
                                   "GUID7-103-2009", "ReID7-099-2009"}));
    }

    // The range of payment dates: offered from the first to the last day of the log, off at
    // first (the whole log); on, the list, the count and the totals are those of its days.
    void dateRangeNarrowsTheListAndItsTotals()
    {
        TestWorld world;
        OpenScreens screens;
        // One entry lies before the range chosen below, two inside it and one after it.
        const std::pair<const char*, const char*> paid[] = {{"2009-07-10", "100"},
                                                            {"2009-07-12", "200"},
                                                            {"2009-07-13", "40.5"},
                                                            {"2009-07-15", "800"}};
        int n = 0;
        for (const auto& [day, amount] : paid)
            logEntry(world, QStringLiteral("GUID7-%1-2009").arg(100 + n++), QStringLiteral("Guest"),
                     QStringLiteral("Accomodation"), QStringLiteral("101"),
                     QString::fromLatin1(amount), 0, QString::fromLatin1(day));
        auto* report = screens.open<frmReport>();
        auto* from = control<QDateEdit>(report, QStringLiteral("dtFrom"));
        auto* to = control<QDateEdit>(report, QStringLiteral("dtTo"));
        QCOMPARE(from->date(), QDate(2009, 7, 10));
        QCOMPARE(to->date(), QDate(2009, 7, 15));
        QVERIFY(!from->isEnabled());
        QCOMPARE(shownRows(report).size(), 4);

        // Both days are set while the range is still off, and ticking the box then applies them
        // together.
        from->setDate(QDate(2009, 7, 11));
        to->setDate(QDate(2009, 7, 13));
        control<QCheckBox>(report, QStringLiteral("chkRange"))->setChecked(true);
        QVERIFY(from->isEnabled());
        QStringList amounts;
        for (const QStringList& row : shownRows(report))
            amounts << row[DailyReport::Amount];
        // The entry of 7/13 is included, so the last day belongs to the range.
        QCOMPARE(amounts, (QStringList{"200.00", "40.50"}));
        QCOMPARE(countShown(report), QStringLiteral("Total Records = 2"));
        // 12.025 is shown to the even cent.
        QCOMPARE(totalsShown(report), (QStringList{"240.50", "24.05", "12.02"}));

        // Refresh keeps the range; turned off, the whole log is back.
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(shownRows(report).size(), 2);
        control<QCheckBox>(report, QStringLiteral("chkRange"))->setChecked(false);
        QCOMPARE(shownRows(report).size(), 4);
        // All four entries again: 100 + 200 + 40.5 + 800 = 1,140.50, and the VAT of 57.025 goes to
        // the even cent.
        QCOMPARE(totalsShown(report), (QStringList{"1,140.50", "114.05", "57.02"}));
    }

    // The export: the rows of the list, UTF-8, a header row, the amounts as the file stores
    // them, and a name a spreadsheet would run kept as text.
    void exportedCsvReadsBackWithFormulasKeptAsText()
    {
        TestWorld world;
        OpenScreens screens;
        // The name begins with an equals sign and contains quotes, and the amount is stored with a
        // grouping comma; the export must write it as 1000.5.
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("=HYPERLINK(\"x\")"),
                 QStringLiteral("Accomodation"), QStringLiteral("101"), QStringLiteral("1,000.5"),
                 0);
        // A comma and letters beyond ASCII in the name, no room, and a negative payment.
        logEntry(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Öz, Ayşe"),
                 QStringLiteral("Bar"), QString(), QStringLiteral("0"), QStringLiteral("-20"));
        auto* report = screens.open<frmReport>();
        // Given without an extension: the form must add .csv, as the name opened below shows.
        const QString file = world.folder() + QStringLiteral("/takings");
        FilePicker::setHandler([&](const FilePicker::Request&) { return file; });
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("cmdExportCsv")),
                          Qt::LeftButton);
        FilePicker::setHandler({});
        QVERIFY(world.messages.isEmpty());
        QFile csv(file + QStringLiteral(".csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray content = csv.readAll();
        // Checked on the raw bytes, since reading the CSV back would undo the quoting. The
        // apostrophe comes first inside the field, and each quote of the name is doubled.
        QVERIFY(content.contains("\"'=HYPERLINK(\"\"x\"\")\""));
        // Amounts are plain numbers at full precision, so the VAT stays 50.025 where the list
        // would show 50.02, and dates stay in ISO form. The negative amounts get no apostrophe
        // although they begin with a minus; that mark is for texts.
        QCOMPARE(Csv::read(content),
                 (QList<QStringList>{
                     {"Payment Type", "Guest ID", "Name", "Room No", "Date of Payment", "Amount",
                      "Service Charge", "VAT"},
                     {"Accomodation", "GUID7-100-2009", "'=HYPERLINK(\"x\")", "101", "2009-07-15",
                      "1000.5", "100.05", "50.025"},
                     {"Bar", "GUID7-101-2009", "Öz, Ayşe", "", "2009-07-15", "-20", "-2", "-1"}}));

        // Straight from the engine or row by row, the same file.
        Database::OpenDatabase();
        // Run for the whole log and for a search, so that both writers are also compared on a
        // listing that leaves entries out.
        for (const DailyReport::Listing& listing :
             {DailyReport::fullList(),
              DailyReport::search(DailyReport::Criterion::PaymentType, QStringLiteral("b"),
                                  *Database::cnHotel)}) {
            QBuffer fast, byRows;
            fast.open(QIODevice::WriteOnly);
            byRows.open(QIODevice::WriteOnly);
            QVERIFY(ReportExport::writeCsv(listing, *Database::cnHotel, fast));
            QVERIFY(ReportExport::writeCsvByRows(listing, *Database::cnHotel, byRows));
            QCOMPARE(fast.data(), byRows.data());
        }
        QBuffer full;
        full.open(QIODevice::WriteOnly);
        ReportExport::writeCsv(DailyReport::fullList(), *Database::cnHotel, full);
        // The file saved by the button must match the direct export byte for byte.
        QCOMPARE(full.data(), content);

        // A file that cannot be written says so, and leaves nothing.
        const QString nowhere = world.folder() + QStringLiteral("/no/such/folder/x.csv");
        FilePicker::setHandler([&](const FilePicker::Request&) { return nowhere; });
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("cmdExportCsv")),
                          Qt::LeftButton);
        FilePicker::setHandler({});
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QVERIFY(world.lastMessage().text.contains(nowhere));
    }

    // Every first character a spreadsheet takes for a formula keeps the name as text, whether
    // the file is written straight from the engine or row by row.
    void exportKeepsEachFormulaAsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("field"); // as the file holds it
        // The expected fields are raw file bytes, with the enclosing quotes and the doubled inner
        // ones.
        QTest::newRow("equals") << "=HYPERLINK(\"x\")" << QByteArray("\"'=HYPERLINK(\"\"x\"\")\"");
        QTest::newRow("plus") << "+1 555" << QByteArray("\"'+1 555\"");
        QTest::newRow("minus") << "-2+3" << QByteArray("\"'-2+3\"");
        QTest::newRow("at") << "@SUM(A1)" << QByteArray("\"'@SUM(A1)\"");
        QTest::newRow("tab") << "\t=1" << QByteArray("\"'\t=1\"");
        QTest::newRow("carriage return") << "\r=1" << QByteArray("\"'\r=1\"");
        // An equals sign after the first character is harmless to a spreadsheet, so the name is
        // written without apostrophe or quotes.
        QTest::newRow("sign inside") << "A=B" << QByteArray("A=B");
    }
    void exportKeepsEachFormulaAsText()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, field);
        TestWorld world;
        logEntry(world, QStringLiteral("GUID7-100-2009"), name, QStringLiteral("Accomodation"),
                 QStringLiteral("101"), QStringLiteral("1000"), 0);
        // The whole file is compared, which also fixes the header, the line ends of carriage
        // return and line feed, and whole amounts without decimals: 1000, 100, 50.
        const QByteArray expected = "Payment Type,Guest ID,Name,Room No,Date of Payment,Amount,"
                                    "Service Charge,VAT\r\nAccomodation,GUID7-100-2009," +
                                    field + ",101,2009-07-15,1000,100,50\r\n";
        // No screen is opened in this test, so the connection the export needs is opened here.
        Database::OpenDatabase();
        QBuffer fast, byRows;
        fast.open(QIODevice::WriteOnly);
        byRows.open(QIODevice::WriteOnly);
        QVERIFY(ReportExport::writeCsv(DailyReport::fullList(), *Database::cnHotel, fast));
        QVERIFY(ReportExport::writeCsvByRows(DailyReport::fullList(), *Database::cnHotel, byRows));
        QCOMPARE(fast.data(), expected);
        QCOMPARE(byRows.data(), expected);
    }

    void amountsAreShownInTheLocalesForm_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en_US") << "en_US"
                               << "1234567.5"
                               << "1,234,567.50";
        QTest::newRow("de_DE") << "de_DE"
                               << "1234567.5"
                               << "1.234.567,50";
        // The French grouping sign is a narrow no-break space, written as an escape because it
        // can't be told from a plain space in the source.
        QTest::newRow("fr_FR") << "fr_FR"
                               << "1234.5" << QStringLiteral("1\u202f234,50");
        // The minus sign and the leading zero must both remain for an amount between -1 and 0.
        QTest::newRow("negative de_DE") << "de_DE"
                                        << "-0.5"
                                        << "-0,50";
        QTest::newRow("half a cent to even") << "en_US"
                                             << "2.125"
                                             << "2.12";
        QTest::newRow("at the limit") << "en_US"
                                      << "999999999999.99"
                                      << "999,999,999,999.99";
        // A text that is no number comes back unchanged, whatever the locale.
        QTest::newRow("no number") << "de_DE"
                                   << "n/a"
                                   << "n/a";
    }

    void amountsAreShownInTheLocalesForm()
    {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        // Remembers the default locale, which holds for the whole program and not just for this
        // test.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // The stored text is passed along with the number read from it, since it is what must be
        // shown when there is no number.
        const QString shown = DailyReport::shownMoney(Money::readStored(stored), stored);
        // Put back before the comparison, because QTEST leaves the function when it fails and the
        // tests after it would then run in the wrong locale.
        QLocale::setDefault(before);
        QTEST(shown, "shown");
    }

    // A long log: the list holds a page and reads on as it is scrolled, in guest-ID order, while
    // the count and the totals cover every entry from the start.
    void longListIsReadAsItIsScrolled()
    {
        TestWorld world;
        OpenScreens screens;
        // Several full pages and a part of one, so that reading has to cope with a last page that
        // isn't full.
        const int entries = 5 * ReportModel::PageSize + 37;
        QList<QVariantList> written;
        // Multiplying by the prime 7919 and taking the remainder visits each number below entries
        // exactly once, as long as entries isn't a multiple of it. The first IDs are thus 10000,
        // then the one for 7919 % entries, and so on. Starting at 10000 keeps the numbers at five
        // digits, so sorting them as text gives their numeric order.
        for (int i = 0; i < entries; ++i) // written out of guest-ID order
            written << logEntryValues(
                QStringLiteral("GUID7-%1-2009").arg(10000 + (i * 7919) % entries),
                QStringLiteral("Guest"), QStringLiteral("Accomodation"), QStringLiteral("101"),
                QStringLiteral("10"), 0);
        world.execEach(LogEntrySql, written);
        auto* report = screens.open<frmReport>();
        auto* list = control<QTreeView>(report, QStringLiteral("lvReport"));
        // A page, or two when the view asks for the next one to fill itself.
        QVERIFY2(list->model()->rowCount() <= 2 * ReportModel::PageSize,
                 qPrintable(QString::number(list->model()->rowCount())));
        // VAT is 0.5 an entry: entries / 2 and a half in all (entries is odd), rounded once,
        // half to even.
        const QLocale locale;
        // Compared while most rows are still unread, so the sums can't come from the rows in the
        // model.
        QCOMPARE(totalsShown(report), (QStringList{locale.toString(10.0 * entries, 'f', 2),
                                                   locale.toString(1.0 * entries, 'f', 2),
                                                   locale.toString(0.5 * entries, 'f', 2)}));
        // Moving the bar to its end makes the view ask the model for more rows, and handling the
        // events lets it lay them out and raise the maximum for the next pass. The limit of ten
        // passes turns a list that stops growing into a failed check instead of an endless loop.
        auto scrollToTheEnd = [list] {
            for (int pass = 0; pass < 10 && list->model()->canFetchMore({}); ++pass) {
                list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
                QCoreApplication::processEvents();
            }
        };
        scrollToTheEnd();
        QCOMPARE(list->model()->rowCount(), entries);
        QVERIFY(!list->model()->canFetchMore({}));

        // The model as a model, through a reset by Refresh.
        QAbstractItemModelTester tester(list->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(countShown(report), QStringLiteral("Total Records = %1").arg(entries));
        scrollToTheEnd();
        QCOMPARE(list->model()->rowCount(), entries);
        const auto rows = shownRows(report);
        // Serial numbers and IDs both rise by one from row to row, which shows that the pages join
        // without a gap or a repeat and that the shuffled entries came out sorted.
        for (int r = 0; r < entries; ++r) {
            QCOMPARE(rows[r][DailyReport::SerialNo], QString::number(r + 1));
            QCOMPARE(rows[r][DailyReport::GuestId], QStringLiteral("GUID7-%1-2009").arg(10000 + r));
        }
    }

    // Close lets the list go; the screen shown again reads the file as it is then.
    void shownAgainAfterCloseReadsTheFileAfresh()
    {
        TestWorld world;
        OpenScreens screens;
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("Accomodation"), QStringLiteral("101"), QStringLiteral("1000"), 0);
        auto* report = screens.open<frmReport>();
        // The pointer is kept across the close: the same model object must be emptied, not merely
        // hidden with the screen.
        const QAbstractItemModel* model =
            control<QTreeView>(report, QStringLiteral("lvReport"))->model();
        QCOMPARE(model->rowCount(), 1);
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command3")), Qt::LeftButton);
        QVERIFY(report->isHidden());
        QCOMPARE(model->rowCount(), 0);

        // Logged while the screen is hidden; it must appear below without a refresh.
        logEntry(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Bo Chan"),
                 QStringLiteral("Accomodation"), QStringLiteral("102"), QStringLiteral("500"), 0);
        report->show();
        QCOMPARE(shownRows(report).size(), 2);
        QCOMPARE(totalsShown(report), (QStringList{"1,500.00", "150.00", "75.00"}));
        // Showing the screen again counts as loading, so the count is blank as on the first
        // opening.
        QCOMPARE(countShown(report), QString());
    }

    // The totals kept in the database: what was summed once is reused, entries logged since are
    // added, and a change to a logged amount or a removed entry starts the sums over, even when
    // it happens while a report is summing.
    void keptTotalsFollowTheLog()
    {
        TestWorld world;
        // Five entries of 100.25, 200.25 and so on up to 500.25, 1501.25 in all. The statements
        // below address them by rowid, 1 to 5 in this order.
        for (int i = 0; i < 5; ++i)
            logEntry(world, QStringLiteral("GUID7-%1-2009").arg(100 + i), QStringLiteral("Guest"),
                     QStringLiteral("Accomodation"), QStringLiteral("101"),
                     QStringLiteral("%1.25").arg(100 * (i + 1)), 0);
        // Opens the database anew, so that it sees the latest log, and returns two lists of row
        // count and sums: one that may build on the kept totals, one from a full pass over the
        // log. The stored texts are compared because they are exact, where shown amounts would be
        // rounded.
        auto totalsNow = [](qint64 renewAfter) {
            Database::OpenDatabase();
            const auto kept = ReportTotals::ofLog(*Database::cnHotel, renewAfter);
            const auto whole = ReportTotals::ofWholeLog(*Database::cnHotel);
            const QStringList pair{QString::number(kept.rows), kept.amount.storedText(),
                                   kept.serviceCharge.storedText(), kept.vat.storedText()};
            const QStringList check{QString::number(whole.rows), whole.amount.storedText(),
                                    whole.serviceCharge.storedText(), whole.vat.storedText()};
            return std::pair{pair, check};
        };
        // The totals with what is kept, when they are those of a whole pass; else none.
        auto same = [&](qint64 renewAfter) -> QStringList {
            const auto [kept, whole] = totalsNow(renewAfter);
            // A mismatch gives an empty list, so value(0) or value(1) in a caller is an empty
            // string and its comparison fails; the warning shows both sides.
            if (kept != whole) {
                qWarning() << "kept" << kept << "whole" << whole;
                return {};
            }
            return kept;
        };
        QCOMPARE(same(1).value(0), QStringLiteral("5"));
        // The kept totals remember the last entry they cover, here the fifth.
        QCOMPARE(world.scalar(QStringLiteral("SELECT UpToEntry FROM ReportTotals")).toInt(), 5);

        // Becomes entry 6, after the last one covered, so it has to be added to the kept sums.
        logEntry(world, QStringLiteral("GUID7-200-2009"), QStringLiteral("Late"),
                 QStringLiteral("Bar"), QString(), QStringLiteral("0"), QStringLiteral("40.5"));
        QCOMPARE(same(-1).value(1), QStringLiteral("1541.75")); // 100.25 + ... + 500.25 + 40.5

        // Entry 2 is already part of the kept sums. Adding later entries to them would still count
        // its old 200.25 instead of 7, so they can't be used any more.
        world.exec(QStringLiteral("UPDATE Payment_log SET Advance = '7' WHERE rowid = 2"));
        QVERIFY(!same(-1).isEmpty());
        QVERIFY(!same(1).isEmpty()); // summed again from the first entry, and kept
        // Removes the late entry again. What remains is 100.25 + 7 + 300.25 + 400.25 + 500.25 =
        // 1308, the figure expected from the view below.
        world.exec(QStringLiteral("DELETE FROM Payment_log WHERE rowid = 6"));
        QCOMPARE(same(-1).value(0), QStringLiteral("5"));

        // Another desk changes an amount while this view sums: the view's totals stand, but they
        // are not kept over the change.
        Database::OpenDatabase();
        // Holds on to the connection opened before the two changes that follow, and totals are
        // then taken through it.
        const auto view = Database::cnHotel;
        world.exec(QStringLiteral("UPDATE Payment_log SET Advance = '9' WHERE rowid = 1"));
        logEntry(world, QStringLiteral("GUID7-201-2009"), QStringLiteral("Later"),
                 QStringLiteral("Bar"), QString(), QStringLiteral("0"), QStringLiteral("1"));
        // The view still answers with the log as it was when opened: 1308, without the new 9 and
        // 1.
        QCOMPARE(ReportTotals::ofLog(*view, 1).amount.storedText(), QStringLiteral("1308"));
        // A fresh connection sees six entries. Had the view stored its 1308 as current, the kept
        // totals would differ from the whole pass, now 1217.75, and the list would be empty.
        QCOMPARE(same(-1).value(0), QStringLiteral("6"));
    }
};

// Supplies main() with an application object for the widgets and runs the slots. The moc file has
// to be included after it because the class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(DailyReportTest)
#include "test_dailyreport.moc"
