#include "PaymentsWorld.h"

#include "payments/ReportPrinter.h"
#include "payments/frmReport.h"
#include "payments/rules/DailyReport.h"
#include "payments/rules/ReportModel.h"
#include "payments/rules/ReportTotals.h"
#include "store/Connection.h"
#include "store/Database.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>

namespace {

// A log entry as check-in writes it (room recorded) or as a payment writes it (no room).
void logEntry(const TestWorld& world, const QString& guestId, const QString& name,
              const QString& type, const QString& roomNo, const QVariant& advance,
              const QVariant& payment, const QString& date = QStringLiteral("2009-07-15"))
{
    const QVariant roomType = roomNo.isEmpty() ? QVariant() : QVariant(QStringLiteral("Single Room"));
    const QVariant room = roomNo.isEmpty() ? QVariant() : QVariant(roomNo);
    world.exec(QStringLiteral("INSERT INTO Payment_log VALUES (?, ?, '7/10/2009', ?, ?, ?, ?, ?, "
                              "0, 0, ?, 'admin')"),
               {guestId, name, type, roomType, room, advance, payment, date});
}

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
    const QAbstractItemModel* model = control<QTreeView>(report, QStringLiteral("lvReport"))->model();
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells;
    }
    return rows;
}

QStringList totalsShown(frmReport* report)
{
    return {control<QLineEdit>(report, QStringLiteral("Text2"))->text(),
            control<QLineEdit>(report, QStringLiteral("Text3"))->text(),
            control<QLineEdit>(report, QStringLiteral("Text4"))->text()};
}

QString countShown(frmReport* report)
{
    return control<QLabel>(report, QStringLiteral("lblcount2"))->text();
}

void searchFor(frmReport* report, const QString& criterion, const QString& text)
{
    auto* criteria = control<QComboBox>(report, QStringLiteral("Combo1"));
    if (criterion.isEmpty())
        criteria->setCurrentIndex(-1);
    else
        choose(criteria, criterion);
    auto* box = control<QLineEdit>(report, QStringLiteral("Text1"));
    const bool typeable = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (typeable)
        type(box, text);
    else // as an input method would enter it: the test keyboard types ASCII only
        box->setText(text);
    QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command1")), Qt::LeftButton);
}

QString pdfText(const QString& file)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

class DailyReportTest : public QObject {
    Q_OBJECT

private slots:
    void rowsAndTotals_data()
    {
        QTest::addColumn<QVariantList>("advances"); // one opening entry per value
        QTest::addColumn<QStringList>("firstRow");  // Amount, Service Charge, VAT
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("150") << QVariantList{"150"} << QStringList{"150", "15", "7.5"}
                             << QStringList{"150", "15", "8"};
        // Summed exactly and rounded once: 2.5 + 2.5 is 5, and 1.25 + 1.25 = 2.5 goes to 2.
        QTest::newRow("rounded once, not per row")
            << QVariantList{"25", "25"} << QStringList{"25", "2.5", "1.25"}
            << QStringList{"50", "5", "2"};
        QTest::newRow("many half units") << QVariantList{"5", "5", "5", "5", "5", "5", "5"}
                                         << QStringList{"5", "0.5", "0.25"}
                                         << QStringList{"35", "4", "2"};
        QTest::newRow("stored as a real, grouped, with cents")
            << QVariantList{1000.5, "1,000.25", "0.05"} << QStringList{"1000.5", "100.05", "50.025"}
            << QStringList{"2001", "200", "100"};
        QTest::newRow("non-numeric amount") << QVariantList{"abc", 30} << QStringList{"abc", "0", "0"}
                                            << QStringList{"30", "3", "2"};
        QTest::newRow("past 32767") << QVariantList{"20000", "20000", "20000.5"}
                                    << QStringList{"20000", "2000", "1000"}
                                    << QStringList{"60000", "6000", "3000"};
    }

    void rowsAndTotals()
    {
        QFETCH(QVariantList, advances);
        QFETCH(QStringList, firstRow);
        TestWorld world;
        OpenScreens screens;
        int n = 0;
        for (const QVariant& advance : advances)
            logEntry(world, QStringLiteral("GUID7-%1-2009").arg(100 + n++), QStringLiteral("Guest"),
                     QStringLiteral("Accomodation"), QStringLiteral("101"), advance, 0);
        auto* report = screens.open<frmReport>();
        QCOMPARE(report->windowTitle(), QStringLiteral("Daily Evaluation Report"));
        QCOMPARE(countShown(report), QString()); // not shown right after loading
        const auto rows = shownRows(report);
        QCOMPARE(rows.size(), advances.size());
        QCOMPARE(rows[0].mid(6), firstRow);
        QTEST(totalsShown(report), "totals");
    }

    void eachEntryShowsItsOwnMoney()
    {
        TestWorld world;
        OpenScreens screens;
        logEntry(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Bo Chan"),
                 QStringLiteral("Accomodation"), QStringLiteral("102"), QStringLiteral("500"), 0);
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("Accomodation"), QStringLiteral("101"), QStringLiteral("1000"), 0,
                 QStringLiteral("2009-07-14"));
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("Bar"), QString(), QStringLiteral("1000"), QStringLiteral("200"));
        auto* report = screens.open<frmReport>();
        const auto rows = shownRows(report);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (QStringList{"1", "Accomodation", "GUID7-100-2009", "Ann Lee", "101",
                                       "7/14/2009", "1000", "100", "50"}));
        QCOMPARE(rows[1], (QStringList{"2", "Bar", "GUID7-100-2009", "Ann Lee", "", "7/15/2009",
                                       "200", "20", "10"}));
        QCOMPARE(rows[2][2], QStringLiteral("GUID7-101-2009"));
        QCOMPARE(totalsShown(report), (QStringList{"1700", "170", "85"}));

        control<QComboBox>(report, QStringLiteral("Combo1"))->setCurrentIndex(1);
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(countShown(report), QStringLiteral("Total Records = 3"));
        QCOMPARE(control<QComboBox>(report, QStringLiteral("Combo1"))->currentIndex(), -1);
    }

    void searches_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("guestIds");
        QTest::addColumn<QStringList>("amounts");
        QTest::newRow("name, either case") << "Name" << "o'b" << QStringList{"GUID7-100-2009", "GUID7-102-2009"}
                                           << QStringList{"4700", "300"};
        QTest::newRow("name, wildcard typed") << "Name" << "O%" << QStringList{} << QStringList{};
        QTest::newRow("date") << "Date" << "7/14" << QStringList{"GUID7-101-2009"}
                              << QStringList{"250"};
        QTest::newRow("payment type") << "Payment Type" << "bA" << QStringList{"GUID7-100-2009"}
                                      << QStringList{"200"};
        QTest::newRow("name beyond ASCII, either case") << "Name" << "öL" << QStringList{"GUID7-103-2009"}
                                                        << QStringList{"80"};
        QTest::newRow("no match") << "Name" << "Zed'" << QStringList{} << QStringList{};
    }

    void searches()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, text);
        QFETCH(QStringList, guestIds);
        QFETCH(QStringList, amounts);
        TestWorld world;
        OpenScreens screens;
        account(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("O'Brien Ann"), "1000", 4700.0,
                QStringLiteral("2009-07-15"));
        account(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Bo Chan"), "250", 0,
                QStringLiteral("2009-07-14"));
        account(world, QStringLiteral("GUID7-102-2009"), QStringLiteral("o'brien Cy"), "300", 0,
                QStringLiteral("2009-07-15"));
        account(world, QStringLiteral("GUID7-103-2009"), QStringLiteral("Ölaf Dahl"), "80", 0,
                QStringLiteral("2009-07-16"));
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("O'Brien Ann"),
                 QStringLiteral("Accomodation"), QStringLiteral("101"), QStringLiteral("1000"), 0);
        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("O'Brien Ann"),
                 QStringLiteral("Bar"), QString(), QStringLiteral("1000"), QStringLiteral("200"));
        auto* report = screens.open<frmReport>();
        const QStringList fullTotals = totalsShown(report);
        searchFor(report, criterion, text);

        const auto rows = shownRows(report);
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
        if (criterion != QLatin1String("Payment Type"))
            QCOMPARE(rows[0][DailyReport::PaymentType], QStringLiteral("Accomodation"));
    }

    void searchNeedsACriterionAndAText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("neither") << "" << QStringList{"Select a Search Criteria", "Enter Text to Search"};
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
        searchFor(report, QString(), text);
        QTEST(world.messageTexts(), "messages");
        for (const auto& message : world.messages) {
            QCOMPARE(message.title, QStringLiteral("Error"));
            QCOMPARE(message.icon, QMessageBox::Critical);
        }
        QCOMPARE(shownRows(report).size(), 1);
    }

    void printedReportHoldsTheHeadingAndEveryRow()
    {
        TestWorld world;
        OpenScreens screens;
        for (int i = 0; i < 230; ++i)
            logEntry(world, QStringLiteral("GUID7-%1-2009").arg(100 + i),
                     QStringLiteral("Guest%1").arg(100 + i), QStringLiteral("Accomodation"),
                     QStringLiteral("%1").arg(101 + i), QStringLiteral("%1").arg(1000 + i), 0);
        const QString file = world.folder() + QStringLiteral("/report.pdf");
        const ReportPrinter::Heading heading{QStringLiteral("Quorvel Tesmar Hotel"),
                                             QStringLiteral("12 Harbour Road"),
                                             QStringLiteral("clerk"), QDate(2009, 7, 15)};
        Database::OpenDatabase();
        ReportModel model;
        model.show(DailyReport::fullList(), Database::cnHotel);
        QCOMPARE(model.rowCount(), ReportModel::PageSize); // the rest is printed all the same
        const auto rows = [&model](const auto& each) { model.forEachRow(each); };

        // Cancelled part way: nothing is left behind.
        QPrinter cancelled(QPrinter::HighResolution);
        cancelled.setOutputFormat(QPrinter::PdfFormat);
        cancelled.setOutputFileName(file);
        qint64 seen = 0;
        const auto stopped = ReportPrinter::print(cancelled, heading, rows, [&seen](qint64 printed) {
            seen = printed;
            return printed < 70;
        });
        QVERIFY(stopped.cancelled);
        QCOMPARE(seen, 70);
        QVERIFY(!QFile::exists(file));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        const auto printed = ReportPrinter::print(printer, heading, rows);
        QVERIFY(!printed.cancelled);
        const int pages = printed.pages;
        QVERIFY(pages > 1);

        const QString text = pdfText(file);
        QCOMPARE(text.count(QStringLiteral("QUORVEL TESMAR HOTEL")), pages);
        QCOMPARE(text.count(QStringLiteral("DAILY EVALUATION REPORT")), pages);
        QVERIFY(text.contains(QStringLiteral("12 Harbour Road")));
        QVERIFY(text.contains(QStringLiteral("User Name: CLERK")));
        QVERIFY(text.contains(QStringLiteral("Date: 7/15/2009")));
        for (const char* heading : {"Payment Type", "Room No.", "Payment Date", "Amount",
                                    "Service Charge", "V.A.T"})
            QCOMPARE(text.count(QString::fromLatin1(heading)), pages);
        for (int i = 0; i < 230; ++i) {
            const QRegularExpression line(QStringLiteral("Accomodation\\s+Guest%1\\s+%2\\s+7/15/2009\\s+%3\\s+%4\\s+%5")
                                              .arg(100 + i).arg(101 + i).arg(1000 + i)
                                              .arg((1000 + i) / 10.0).arg((1000 + i) / 20.0));
            QVERIFY2(text.contains(line), qPrintable(line.pattern()));
        }
    }

    void printButtonPreviewsAndPrintsTheList()
    {
        TestWorld world;
        OpenScreens screens;
        auto* report = screens.open<frmReport>();
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command4")), Qt::LeftButton);
        QVERIFY(!report->findChild<QPrintPreviewDialog*>()); // an empty list prints nothing

        logEntry(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("Accomodation"), QStringLiteral("101"), QStringLiteral("1000"), 0);
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command2")), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command4")), Qt::LeftButton);
        auto* preview = report->findChild<QPrintPreviewDialog*>(QStringLiteral("printPreview"));
        QVERIFY(preview && preview->isVisible());
        const QString file = world.folder() + QStringLiteral("/printed.pdf");
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(file);
        preview->findChild<QPrintPreviewWidget*>()->print();
        const QString text = pdfText(file);
        QVERIFY(text.contains(QStringLiteral("QUORVEL TESMAR HOTEL")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Accomodation\\s+Ann Lee\\s+101\\s+7/15/2009\\s+1000\\s+100\\s+50"))));
    }

    // A long log: the list holds a page and reads on as it is scrolled, in guest-ID order, while
    // the count and the totals cover every entry from the start.
    void longListIsReadAsItIsScrolled()
    {
        TestWorld world;
        OpenScreens screens;
        const int entries = 5 * ReportModel::PageSize + 37;
        for (int i = 0; i < entries; ++i) // written out of guest-ID order
            logEntry(world, QStringLiteral("GUID7-%1-2009").arg(10000 + (i * 7919) % entries),
                     QStringLiteral("Guest"), QStringLiteral("Accomodation"), QStringLiteral("101"),
                     QStringLiteral("10"), 0);
        auto* report = screens.open<frmReport>();
        auto* list = control<QTreeView>(report, QStringLiteral("lvReport"));
        // A page, or two when the view asks for the next one to fill itself.
        QVERIFY2(list->model()->rowCount() <= 2 * ReportModel::PageSize,
                 qPrintable(QString::number(list->model()->rowCount())));
        // VAT is 0.5 an entry: entries / 2 and a half in all (entries is odd), rounded once,
        // half to even.
        const int vat = (entries / 2) % 2 == 0 ? entries / 2 : entries / 2 + 1;
        QCOMPARE(totalsShown(report), (QStringList{QString::number(10 * entries),
                                                   QString::number(entries), QString::number(vat)}));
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
        const QAbstractItemModel* model = control<QTreeView>(report, QStringLiteral("lvReport"))->model();
        QCOMPARE(model->rowCount(), 1);
        QTest::mouseClick(control<QPushButton>(report, QStringLiteral("Command3")), Qt::LeftButton);
        QVERIFY(report->isHidden());
        QCOMPARE(model->rowCount(), 0);

        logEntry(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Bo Chan"),
                 QStringLiteral("Accomodation"), QStringLiteral("102"), QStringLiteral("500"), 0);
        report->show();
        QCOMPARE(shownRows(report).size(), 2);
        QCOMPARE(totalsShown(report), (QStringList{"1500", "150", "75"}));
        QCOMPARE(countShown(report), QString());
    }

    // The totals kept in the file: what was summed once is reused, entries logged since are
    // added, and a change to a logged amount or a removed entry starts the sums over, even when
    // it happens while a report is summing.
    void keptTotalsFollowTheLog()
    {
        TestWorld world;
        for (int i = 0; i < 5; ++i)
            logEntry(world, QStringLiteral("GUID7-%1-2009").arg(100 + i), QStringLiteral("Guest"),
                     QStringLiteral("Accomodation"), QStringLiteral("101"),
                     QStringLiteral("%1.25").arg(100 * (i + 1)), 0);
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
            if (kept != whole) {
                qWarning() << "kept" << kept << "whole" << whole;
                return {};
            }
            return kept;
        };
        QCOMPARE(same(1).value(0), QStringLiteral("5"));
        QCOMPARE(world.scalar(QStringLiteral("SELECT UpToEntry FROM ReportTotals")).toInt(), 5);

        logEntry(world, QStringLiteral("GUID7-200-2009"), QStringLiteral("Late"), QStringLiteral("Bar"),
                 QString(), QStringLiteral("0"), QStringLiteral("40.5"));
        QCOMPARE(same(-1).value(1), QStringLiteral("1541.75")); // 100.25 + ... + 500.25 + 40.5

        world.exec(QStringLiteral("UPDATE Payment_log SET Advance = '7' WHERE rowid = 2"));
        QVERIFY(!same(-1).isEmpty());
        QVERIFY(!same(1).isEmpty()); // summed again from the first entry, and kept
        world.exec(QStringLiteral("DELETE FROM Payment_log WHERE rowid = 6"));
        QCOMPARE(same(-1).value(0), QStringLiteral("5"));

        // Another desk changes an amount while this view sums: the view's totals stand, but they
        // are not kept over the change.
        Database::OpenDatabase();
        const auto view = Database::cnHotel;
        world.exec(QStringLiteral("UPDATE Payment_log SET Advance = '9' WHERE rowid = 1"));
        logEntry(world, QStringLiteral("GUID7-201-2009"), QStringLiteral("Later"),
                 QStringLiteral("Bar"), QString(), QStringLiteral("0"), QStringLiteral("1"));
        QCOMPARE(ReportTotals::ofLog(*view, 1).amount.storedText(), QStringLiteral("1308"));
        QCOMPARE(same(-1).value(0), QStringLiteral("6"));
    }
};

QTEST_MAIN(DailyReportTest)
#include "test_dailyreport.moc"
