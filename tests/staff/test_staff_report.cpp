/*
 * Checks the employee report from the screen that picks an employee to the finished PDF and CSV.
 * Four of the five tests fill a StaffTestWorld with employees, open a screen by name through
 * Navigator and compare what comes out; the paging test instead hands rows straight to
 * BandedReport::layOut. The laid-out report is reduced by blocks() to one text list per detail
 * block, which block() builds for the expected side, so the comparisons cover content and order
 * but not position. Positions and page breaks are left to the paging test. The screens have to be
 * registered before the first open, and pdftotext has to be installed.
 */
#include "StaffWorld.h"

#include "common/Navigator.h"
#include "common/FilePicker.h"
#include "reports/rules/Csv.h"
#include "staff/DataReport1.h"
#include "staff/StaffScreens.h"
#include "staff/rptEmpReport.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using StaffWorld::addEmployee;

namespace {

// The detail blocks of a laid-out report: the texts of each block in order.
QList<QStringList> blocks(const BandedReport::Layout& layout)
{
    // Grouping relies on Label1 being the first text of a detail block: it starts a new list, and
    // the texts after it join that list. A Section1 text placed before any Label1 would call
    // last() on an empty list. A layout without detail bands gives an empty result.
    QList<QStringList> all;
    for (const BandedReport::PlacedText& t : layout.texts) {
        if (t.band != QStringLiteral("Section1"))
            continue;
        if (t.control == QStringLiteral("Label1"))
            all.append(QStringList{});
        all.last() << t.text;
    }
    return all;
}

// Labels and values alternate in the order the layout places them, so moving a control in the
// report definition means changing this list too.
QStringList block(const QString& id, const QString& name, const QString& address)
{
    return {"EmpID:", id, "Name:", name, "Address:", address};
}

// Goes through the visible controls, as a user would, and then asks the chooser for its report.
// The cast is unchecked, so the widget passed in has to be the rptEmpReport screen. The result is
// null while no report has been made, as after a click with no ID entered.
DataReport1* chooseAndShow(QWidget* chooser, const QString& empId)
{
    control<QComboBox>(chooser, "Combo1")->setEditText(empId);
    QTest::mouseClick(control<QPushButton>(chooser, "Command1"), Qt::LeftButton);
    return static_cast<rptEmpReport*>(chooser)->report();
}

QString pdfText(const QString& file)
{
    QProcess pdftotext;
    // The final "-" sends the text to standard output instead of a file, and -layout keeps words
    // that share a printed line on one line of text, which the searches for whole names depend on.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // waitForFinished also returns false when the program cannot be started, so a machine without
    // pdftotext ends here, aborting the whole run, instead of comparing against empty text.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(file));
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

class StaffReportTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, since they open the screens by their registered names.
    void initTestCase() { registerStaffScreens(); }

    void chooserShowsOnlyTheEmployeeChosenLast()
    {
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann O'Hara"),
                    QStringLiteral("1 High St"));
        addEmployee(world, QStringLiteral("EmpID7-101"), QStringLiteral("Bob"),
                    QStringLiteral("2 Low Rd"));
        QWidget* chooser = Navigator::open(QStringLiteral("rptEmpReport"), nullptr);
        QVERIFY(chooser);
        QCOMPARE(chooser->windowTitle(), QStringLiteral("SELECT EMPLOYEE ID"));
        auto* list = control<QComboBox>(chooser, "Combo1");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(1), QStringLiteral("EmpID7-101"));

        // Nothing has been chosen yet, so the click must give one warning, compared word for word,
        // and leave report() null.
        QTest::mouseClick(control<QPushButton>(chooser, "Command1"), Qt::LeftButton);
        QCOMPARE(world.messageTexts(), QStringList{"Please enter Book ID."});
        QCOMPARE(world.lastMessage().title, QStringLiteral("Invalid value"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        QVERIFY(!static_cast<rptEmpReport*>(chooser)->report());

        DataReport1* report = chooseAndShow(chooser, QStringLiteral("EmpID7-100"));
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->windowTitle(), QStringLiteral("DataReport1"));
        QCOMPARE(report->windowModality(), Qt::ApplicationModal);
        // Two employees are stored but only one block may appear. The apostrophe in the name must
        // come through unchanged.
        QCOMPARE(blocks(report->layout()),
                 QList<QStringList>{block("EmpID7-100", "Ann O'Hara", "1 High St")});

        // Choosing again must replace the earlier selection and not add to it: Bob's block alone,
        // without Ann's.
        report = chooseAndShow(chooser, QStringLiteral("EmpID7-101"));
        QCOMPARE(blocks(report->layout()),
                 QList<QStringList>{block("EmpID7-101", "Bob", "2 Low Rd")});

        // A typed ID with a quote and SQL in it is just an ID that matches nobody. The report
        // still opens, with no detail block but one page.
        report = chooseAndShow(chooser, QStringLiteral("EmpID7-1'; DROP TABLE x; --"));
        QCOMPARE(blocks(report->layout()), QList<QStringList>{});
        QCOMPARE(report->layout().pages, 1);
    }

    void reportOnItsOwnListsEveryEmployeeInTableOrder()
    {
        StaffTestWorld world;
        QWidget* empty = Navigator::open(QStringLiteral("DataReport1"), nullptr);
        QVERIFY(empty);
        QCOMPARE(blocks(static_cast<DataReport1*>(empty)->layout()), QList<QStringList>{});
        empty->close();
        // Runs the event loop until Navigator has let go of the closed report, so that the open
        // further down starts without the empty one.
        QTRY_VERIFY(!Navigator::instance(QStringLiteral("DataReport1")));

        // 102 is added before 100 on purpose: sorting by ID would turn the expected order round,
        // so only table order passes.
        addEmployee(world, QStringLiteral("EmpID7-102"), QStringLiteral("Cy"),
                    QStringLiteral("3 Mid Way"));
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"),
                    QStringLiteral("1 High St"));
        auto* report =
            static_cast<DataReport1*>(Navigator::open(QStringLiteral("DataReport1"), nullptr));
        QCOMPARE(blocks(report->layout()),
                 (QList<QStringList>{block("EmpID7-102", "Cy", "3 Mid Way"),
                                     block("EmpID7-100", "Ann", "1 High St")}));
    }

    void bandsArePlacedInTwipsAndPaged()
    {
        QList<BandedReport::Row> rows;
        for (int i = 0; i < 20; ++i)
            rows.append({{"EmpID", QStringLiteral("E%1").arg(i)}, {"Name", "N"}, {"Address", "A"}});
        // A4 paper less two one-inch margins: 16838 - 2880 twips.
        const BandedReport::Layout layout =
            BandedReport::layOut(DataReport1::definition(), rows, 13958);
        // Report header and page header (360 each) come before the first detail band.
        const BandedReport::PlacedText& first = layout.texts.front();
        QCOMPARE(first.control, QStringLiteral("Label1"));
        // All measures are twips, 1440 to the inch. The detail band starts at 360 + 360 = 720 and
        // the label sits 144 below its top, hence y = 864.
        QCOMPARE(first.box, QRect(432, 720 + 144, 1290, 240));
        // Name and address fields run to the width of the page, so that none is cut short.
        QCOMPARE(layout.texts[5].box, QRect(1872, 720 + 1008, 7200, 240));
        // 8 blocks fit above the page footer of the first page, 9 on the next, 3 on the last.
        QCOMPARE(layout.pages, 3);
        // Pages are counted from 0 and index this list directly. The page count checked just
        // before keeps t.page within 0 to 2, provided the layout numbers its pages consistently.
        QList<int> perPage(3, 0);
        for (const auto& t : layout.texts) {
            if (t.control == QStringLiteral("Label1")) {
                ++perPage[t.page];
                // The last 360 twips belong to the page footer, so a block's first label must end
                // above 13598.
                QVERIFY(t.box.bottom() < 13958 - 360);
            }
        }
        QCOMPARE(perPage, (QList<int>{8, 9, 3}));
    }

    void printedPageCarriesTheTexts()
    {
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann O'Hara"),
                    QStringLiteral("1 High St"));
        addEmployee(world, QStringLiteral("EmpID7-101"), QStringLiteral("Bob"),
                    QStringLiteral("2 Low Rd"));
        QWidget* chooser = Navigator::open(QStringLiteral("rptEmpReport"), nullptr);
        DataReport1* report = chooseAndShow(chooser, QStringLiteral("EmpID7-101"));
        const QString file = world.folder() + QStringLiteral("/one.pdf");
        QVERIFY(report->saveAsPdf(file));
        const QString text = pdfText(file);
        // Each detail block prints this label once, so counting it counts the employees on paper.
        QCOMPARE(text.count(QStringLiteral("EmpID:")), 1);
        QVERIFY(text.contains(QStringLiteral("EmpID7-101")));
        QVERIFY(text.contains(QStringLiteral("Name:")));
        QVERIFY(text.contains(QStringLiteral("Bob")));
        QVERIFY(text.contains(QStringLiteral("Address:")));
        QVERIFY(text.contains(QStringLiteral("2 Low Rd")));
        QVERIFY(!text.contains(QStringLiteral("Ann")));
        // The frame: the title, the employee chosen, the count at the end, the page number.
        QVERIFY(text.contains(QStringLiteral("EMPLOYEE REPORT")));
        QVERIFY(text.contains(QStringLiteral("Employee EmpID7-101")));
        QVERIFY(text.contains(QStringLiteral("Employees listed: 1")));
        QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));

        // Opened directly, without the chooser, the same report covers everyone, and its heading
        // and count change to match.
        auto* all =
            static_cast<DataReport1*>(Navigator::open(QStringLiteral("DataReport1"), nullptr));
        const QString both = world.folder() + QStringLiteral("/all.pdf");
        QVERIFY(all->saveAsPdf(both));
        const QString allText = pdfText(both);
        QCOMPARE(allText.count(QStringLiteral("EmpID:")), 2);
        QVERIFY(allText.indexOf(QStringLiteral("Ann O'Hara")) <
                allText.indexOf(QStringLiteral("Bob")));
        QVERIFY(allText.contains(QStringLiteral("Every employee")));
        QVERIFY(allText.contains(QStringLiteral("Employees listed: 2")));
        // The folder does not exist, so saving must report failure through its return value.
        QVERIFY(!all->saveAsPdf(world.folder() + QStringLiteral("/no/such/folder/x.pdf")));
    }

    // Long names and addresses are printed whole, and the export keeps a formula-like name as
    // text.
    void longNamesPrintWholeAndExportAsText()
    {
        StaffTestWorld world;
        const QString name = QStringLiteral("Annabelle Montgomery-Fitzwilliam O'Hara");
        // The commas matter for the export as well: the address has to come back from the CSV as
        // one field, not three.
        const QString address = QStringLiteral("Flat 14, The Old Rope Works, 221 Harbourside Road");
        addEmployee(world, QStringLiteral("EmpID7-100"), name, address);
        addEmployee(world, QStringLiteral("EmpID7-101"), QStringLiteral("@SUM(1+1)*cmd"),
                    QStringLiteral("2 Low Rd"));
        auto* all =
            static_cast<DataReport1*>(Navigator::open(QStringLiteral("DataReport1"), nullptr));
        const QString pdf = world.folder() + QStringLiteral("/all.pdf");
        QVERIFY(all->saveAsPdf(pdf));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(name));
        QVERIFY(text.contains(address));

        const QString csv = world.folder() + QStringLiteral("/staff.csv");
        // The handler answers in place of the file dialog, which would otherwise wait for a user.
        // It holds csv by reference, so it is taken out again right after the export and cannot
        // outlive that variable.
        FilePicker::setHandler([&](const FilePicker::Request&) { return csv; });
        all->findChild<QAction*>(QStringLiteral("actExportCsv"))->trigger();
        FilePicker::setHandler({});
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A name starting with @ gets a leading apostrophe in the file, so a spreadsheet shows it
        // as text and does not calculate it. Ordinary names and addresses are written as they are.
        QCOMPARE(Csv::read(file.readAll()),
                 (QList<QStringList>{{"EmpID", "Name", "Address"},
                                     {"EmpID7-100", name, address},
                                     {"EmpID7-101", "'@SUM(1+1)*cmd", "2 Low Rd"}}));
    }
};

// The screens are widgets and need the QApplication that QTEST_MAIN creates. Because the class is
// declared in a .cpp file, its moc output has to be included below.
QTEST_MAIN(StaffReportTest)
#include "test_staff_report.moc"
