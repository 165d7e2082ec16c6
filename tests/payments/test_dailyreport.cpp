#include "PaymentsWorld.h"

#include "payments/ReportPrinter.h"
#include "payments/frmReport.h"
#include "payments/rules/DailyReport.h"

#include <QAbstractItemModel>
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
    type(control<QLineEdit>(report, QStringLiteral("Text1")), text);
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
        QTest::newRow("rounded after every addition")
            << QVariantList{"25", "25"} << QStringList{"25", "2.5", "1.25"}
            << QStringList{"50", "4", "2"};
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
        for (int i = 0; i < 130; ++i)
            logEntry(world, QStringLiteral("GUID7-%1-2009").arg(100 + i),
                     QStringLiteral("Guest%1").arg(100 + i), QStringLiteral("Accomodation"),
                     QStringLiteral("%1").arg(101 + i), QStringLiteral("%1").arg(1000 + i), 0);
        const DailyReport::Listing listing = DailyReport::loadFullList();
        const QString file = world.folder() + QStringLiteral("/report.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        const int pages = ReportPrinter::print(
            printer, {QStringLiteral("Quorvel Tesmar Hotel"), QStringLiteral("12 Harbour Road"),
                      QStringLiteral("clerk"), QDate(2009, 7, 15)},
            listing.rows);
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
        for (int i = 0; i < 130; ++i) {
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
};

QTEST_MAIN(DailyReportTest)
#include "test_dailyreport.moc"
