/*
 * Drives the staff screens through a race between two copies of the program: a screen reads its
 * rows, a plain SQL statement alters them, and the screen's action then runs on a stale view. A
 * table of cases gives the action, the SQL, the last message and a query with its result; one test
 * body chooses the clicks by action name and compares the outcome. The SQL must run after the
 * screen has read, either just before the final click or inside the message handler while a
 * question is up. A second test covers a row that vanishes between listing and choosing.
 */
#include "StaffWorld.h"

#include "common/Navigator.h"
#include "staff/StaffScreens.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using StaffWorld::addEmployee;
using StaffWorld::addPayroll;
using StaffWorld::pick;

namespace {

QWidget* open(const QString& screen)
{
    QWidget* w = Navigator::open(screen, nullptr);
    // qFatal ends the whole run. QVERIFY cannot be used here, because on failure it executes a
    // bare return, which a function that returns a pointer does not allow.
    if (!w)
        qFatal("%s did not open", qPrintable(screen));
    return w;
}

QLineEdit* box(QWidget* w, const char* name)
{
    return control<QLineEdit>(w, QString::fromLatin1(name));
}

void click(QWidget* w, const char* name)
{
    QTest::mouseClick(control<QPushButton>(w, QString::fromLatin1(name)), Qt::LeftButton);
}

// The payroll screen with March's figures of EmpID7-100 typed and processed.
QWidget* payrollFilled(const QString& month)
{
    QWidget* w = open(QStringLiteral("frmPayroll"));
    pick(control<QComboBox>(w, "Combo1"), QStringLiteral("EmpID7-100"));
    pick(control<QComboBox>(w, "Combo2"), month);
    // The net pay of 2250 in the expected strings equals 160 * 12.5 + 300 - 150 + 100. Changing
    // one of these figures means changing the successful save and update rows too.
    box(w, "Text1")->setText(QStringLiteral("160"));
    box(w, "Text2")->setText(QStringLiteral("12.5"));
    box(w, "Text4")->setText(QStringLiteral("300"));
    box(w, "Text5")->setText(QStringLiteral("150"));
    box(w, "Text8")->setText(QStringLiteral("100"));
    // Clicked last, so that the figures just typed are the ones processed.
    click(w, "Command1");
    return w;
}

} // namespace

// Each staff action after another copy of the program changed the rows the screen had read:
// the action files what the file holds at that moment, or refuses with a message that says
// what changed, and nothing else changes.
class StaffConcurrencyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerStaffScreens(); }

    void actionAfterAnotherCopyChangedTheRows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("change");   // run by the other copy after the screen read
        QTest::addColumn<QString>("message");  // the last message shows this text
        QTest::addColumn<QString>("check");    // a query over the file afterwards ...
        QTest::addColumn<QString>("expected"); // ... and what it gives

        // The inner ORDER BY rowid fixes the order in which group_concat joins the rows. Over an
        // empty table group_concat gives NULL, which toString() turns into the empty text that the
        // removed case expects.
        const QString allRows =
            QStringLiteral("SELECT group_concat(EmpID || ':' || Name || ':' || City, ' ') FROM "
                           "(SELECT * FROM PresentEmp_Table ORDER BY rowid) AS e");
        // Gives the number of staff left, then the filed records, with '-' for none. "0 /
        // Ann:York" therefore means that the staff row is gone and was filed with the city the
        // other copy had written.
        const QString filed =
            QStringLiteral("SELECT (SELECT count(*) FROM PresentEmp_Table) || ' / ' || "
                           "ifnull((SELECT group_concat(Name || ':' || City) FROM "
                           "DeletedEmp_Table), '-')");
        // Payroll rows in the order stored, then the row counts of the two log tables. Each case
        // expects 0 for both logs, so an action that moved or logged something on the side would
        // show up here.
        const QString payroll = QStringLiteral(
            "SELECT ifnull((SELECT group_concat(PayMonth || ':' || Name || ':' || Department || "
            "':' || NetPay, ' ') FROM (SELECT * FROM Payroll_Table ORDER BY rowid) AS p), '-') || ' / ' "
            "|| (SELECT count(*) FROM Payroll_log) || ' / ' || (SELECT count(*) FROM "
            "userlog_Table)");

        QTest::newRow("remove, employee removed meanwhile")
            << "remove"
            << "DELETE FROM PresentEmp_Table WHERE EmpID = 'EmpID7-100'"
            << "Employee EmpID7-100 is no longer on the staff list: the record was removed "
               "since this screen showed it. Nothing was filed."
            << filed << "0 / -";
        QTest::newRow("remove, employee edited meanwhile")
            << "remove"
            << "UPDATE PresentEmp_Table SET City = 'York' WHERE EmpID = 'EmpID7-100'"
            << "Record Is Deleted" << filed << "0 / Ann:York";
        QTest::newRow("edit, employee removed meanwhile")
            << "edit"
            << "DELETE FROM PresentEmp_Table WHERE EmpID = 'EmpID7-100'"
            << "Employee EmpID7-100 is no longer on the staff list: the record was removed "
               "since this screen showed it. Nothing was filed."
            << allRows << "";
        QTest::newRow("edit, employee edited meanwhile")
            << "edit"
            << "UPDATE PresentEmp_Table SET City = 'York', Phone = '1' WHERE EmpID = 'EmpID7-100'"
            << "Another user changed the record of employee EmpID7-100 since this screen showed "
               "it (City, Phone/Mobile). The screen now shows the current record. Nothing was "
               "filed."
            << allRows << "EmpID7-100:Ann:York";
        QTest::newRow("save, employee removed meanwhile")
            << "save"
            << "DELETE FROM PresentEmp_Table"
            << "There is no employee EmpID7-100 on the staff list (the record may have been "
               "removed since this screen showed it). Nothing was filed."
            << payroll << "May:N:D:1 / 0 / 0";
        // The screen picked the employee as Ann, yet the stored row must carry Ann Lee and
        // Security: name and department come from the file at the moment of saving. The seeded May
        // row stays beside the new March row.
        QTest::newRow("save, employee edited meanwhile")
            << "save"
            << "UPDATE PresentEmp_Table SET Name = 'Ann Lee', Department = 'Security'"
            << "Payroll Record Successfully Updated" << payroll
            << "May:N:D:1 March:Ann Lee:Security:2250 / 0 / 0";
        QTest::newRow("save, month saved meanwhile")
            << "save"
            << "INSERT INTO Payroll_Table (EmpID, PayMonth, Name, Department, NetPay) VALUES "
               "('EmpID7-100', 'March', 'Ann', 'X', '7')"
            << "U have already Processed Payment for this Month" << payroll
            << "May:N:D:1 March:Ann:X:7 / 0 / 0";
        QTest::newRow("update, month edited meanwhile")
            << "update"
            << "UPDATE Payroll_Table SET NetPay = '9'"
            << "Another user changed the payroll of EmpID7-100 for May since this screen showed "
               "it. The screen now shows the stored record. Nothing was filed."
            << payroll << "May:N:D:9 / 0 / 0";
        QTest::newRow("update, month reset meanwhile")
            << "update"
            << "DELETE FROM Payroll_Table"
            << "There is no payroll record of this employee for the month" << payroll
            << "- / 0 / 0";
        QTest::newRow("update, employee edited meanwhile")
            << "update"
            << "UPDATE PresentEmp_Table SET Name = 'Ann Lee'"
            << "Payroll Record Successfully Updated" << payroll
            << "May:Ann Lee:House Keeping:2250 / 0 / 0";
        // One May row is seeded and the change adds a second, hence "2 record(s) ... not 1". The
        // added row has no Name or Department, so its concatenation is NULL and group_concat skips
        // it; the expected text lists just the seeded row.
        QTest::newRow("reset, month grew after the question")
            << "reset"
            << "INSERT INTO Payroll_Table (EmpID, PayMonth, NetPay) VALUES ('EmpID7-101', 'May', "
               "'5')"
            << "The payroll of May changed since you confirmed the reset: the file now holds 2 "
               "record(s) of the month, not 1. Nothing was deleted; press OK again to reset the "
               "month as it is now."
            << payroll << "May:N:D:1 / 0 / 0";
    }
    void actionAfterAnotherCopyChangedTheRows()
    {
        QFETCH(QString, action);
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        addPayroll(world, QStringLiteral("Payroll_Table"), QStringLiteral("EmpID7-100"),
                   QStringLiteral("May"), QStringLiteral("1"));

        // Actions that ask first meet the change while their question is up.
        bool changed = false;
        // The handler holds references to locals of this function, so it must not be called after
        // the function has returned. It appends each message to world itself, since the
        // comparisons below read them from there.
        Messages::setHandler([&](const Messages::Message& m) {
            world.messages << m;
            // Only a question offers Yes. Running the change here places it after the screen has
            // asked and before it acts on the answer, the one gap that remove and reset leave
            // open.
            if (m.buttons & QMessageBox::Yes) {
                world.exec(change);
                changed = true;
                return QMessageBox::Yes;
            }
            return QMessageBox::Ok;
        });
        // Edit, save and update reach their last click without a question, so their branches call
        // this by hand just before that click.
        const auto changeNow = [&] {
            world.exec(change);
            changed = true;
        };

        QWidget* w = nullptr;
        if (action == u"remove") {
            w = open(QStringLiteral("frmDeleteEmployee"));
            pick(control<QComboBox>(w, "cboID"), QStringLiteral("EmpID7-100"));
            click(w, "cmdDelete");
            QCOMPARE(control<QComboBox>(w, "cboID")->count(), 0); // gone either way
        } else if (action == u"edit") {
            w = open(QStringLiteral("frmEditemployee"));
            pick(control<QComboBox>(w, "cboID"), QStringLiteral("EmpID7-100"));
            click(w, "cmdEdit");
            // Typed but not yet saved when the row changes. The checks at the end expect Ann
            // again, so a refused edit drops the typed name in favour of the stored record.
            box(w, "txtemployeename")->setText(QStringLiteral("Ann Typed"));
            changeNow();
            click(w, "cmdSave");
        } else if (action == u"save") {
            w = payrollFilled(QStringLiteral("March"));
            changeNow();
            click(w, "Command3");
        } else if (action == u"update") {
            // May already has the seeded row, so this path meets the existing-record message
            // first; March in the save branch has none.
            w = payrollFilled(QStringLiteral("May"));
            QCOMPARE(world.messageTexts().first(),
                     QStringLiteral("Record Already Exist for the month"));
            box(w, "Text8")->setText(QStringLiteral("100")); // figures as in "save"
            click(w, "Command1");
            changeNow();
            click(w, "Command4");
        } else {
            QWidget* payrollScreen = open(QStringLiteral("frmPayroll"));
            click(payrollScreen, "Command5");
            // The reset screen is opened by the payroll screen's button rather than by this test,
            // so it is fetched from Navigator by name.
            w = Navigator::instance(QStringLiteral("ResetPay"));
            auto* month = control<QComboBox>(w, "Combo1");
            month->setCurrentIndex(month->findText(QStringLiteral("May")));
            click(w, "Command1");
        }
        // Guards against a case that passes without its race: if no question came up for remove or
        // reset, the SQL never ran and the comparisons below would prove nothing.
        QVERIFY(changed);
        QCOMPARE(world.lastMessage().text, message);
        QCOMPARE(world.scalar(check).toString(), expected);

        // The screen shows the file as it is now.
        if (action == u"edit" && message.startsWith(u"Another")) {
            QCOMPARE(box(w, "txtcity")->text(), QStringLiteral("York"));
            QCOMPARE(box(w, "txtemployeename")->text(), QStringLiteral("Ann"));
            QVERIFY(control<QPushButton>(w, "cmdSave")->isEnabled()); // edit again
        } else if (action == u"edit") {
            QCOMPARE(control<QComboBox>(w, "cboID")->count(), 0);
            QVERIFY(box(w, "txtemployeename")->text().isEmpty());
        } else if (action == u"update" && message.startsWith(u"Another")) {
            QCOMPARE(box(w, "Text10")->text(), QStringLiteral("9"));
        } else if (action == u"save" && message.startsWith(u"There is no employee")) {
            QCOMPARE(control<QComboBox>(w, "Combo1")->count(), 0);
        }
    }

    void choosingAnEmployeeRemovedMeanwhile()
    {
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        addEmployee(world, QStringLiteral("EmpID7-101"), QStringLiteral("Bob"));
        QWidget* w = open(QStringLiteral("frmEditemployee"));
        // Runs after the screen has filled its list, so the list still offers EmpID7-100 although
        // its row is gone.
        world.exec(QStringLiteral("DELETE FROM PresentEmp_Table WHERE EmpID = 'EmpID7-100'"));
        pick(control<QComboBox>(w, "cboID"), QStringLiteral("EmpID7-100"));
        QCOMPARE(world.messageTexts(),
                 QStringList{"Employee EmpID7-100 is no longer on the staff list; the list now "
                             "shows the staff as the file holds them."});
        auto* id = control<QComboBox>(w, "cboID");
        QCOMPARE(id->count(), 1);
        QCOMPARE(id->itemText(0), QStringLiteral("EmpID7-101"));
        // The reloaded list must not select Bob on its own; otherwise the user who chose Ann could
        // go on to edit a different employee. With nothing chosen, editing stays disabled.
        QCOMPARE(id->currentIndex(), -1);
        QVERIFY(!control<QPushButton>(w, "cmdEdit")->isEnabled());
    }
};

// QTEST_MAIN supplies this test's own main with a QApplication, which widgets need. The moc
// include has to follow the class, because a Q_OBJECT class defined in a .cpp file gets its
// meta-object code that way.
QTEST_MAIN(StaffConcurrencyTest)
#include "test_staff_concurrency.moc"
