/*
 * Drives the payroll screen and the payroll reset screen through their real widgets and compares
 * what they show, what they say and what they store. Each test builds a StaffTestWorld first,
 * fills its tables, opens a screen by name through Navigator, then types and clicks on controls
 * looked up by object name. Messages are gathered in the world, so a test can check their exact
 * texts and number before it queries the tables. On the payroll screen, Command1 works the figures
 * out, Command3 files a new row, Command4 rewrites a stored one, Command2 hides the screen and
 * Command5 leads to the reset. Screens must be registered before the first of them is opened.
 */
#include "StaffWorld.h"

#include "common/Navigator.h"
#include "staff/StaffScreens.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using StaffWorld::addEmployee;
using StaffWorld::addPayroll;
using StaffWorld::pick;

namespace {

// Ends the whole run through qFatal if the screen cannot be opened, so callers use the result
// without a null test.
QWidget* openPayroll()
{
    QWidget* w = Navigator::open(QStringLiteral("frmPayroll"), nullptr);
    if (!w)
        qFatal("frmPayroll did not open");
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

// The user tabs into the basic salary box.
void visitBasicSalary(QWidget* w)
{
    // The event is sent straight to the box instead of moving the real focus, which would depend
    // on the window being active. sendEvent delivers at once, so the screen has reacted by the
    // time this returns, and it takes no ownership, so the event can live on the stack. The tab
    // reason matters: a focus event caused by window activation is not treated as a visit.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box(w, "Text3"), &in);
}

// Staff ID, month and the five typed figures of a complete form.
void fill(QWidget* w, const QString& empId, const QString& month)
{
    // Employee and month are picked before anything is typed, because picking a pair that is
    // already stored loads its figures into the boxes and raises a message. Typing afterwards
    // replaces the loaded values.
    pick(control<QComboBox>(w, "Combo1"), empId);
    pick(control<QComboBox>(w, "Combo2"), month);
    box(w, "Text1")->setText(QStringLiteral("160"));
    box(w, "Text2")->setText(QStringLiteral("12.5"));
    // Has to follow hours and rate, since the visit multiplies them: 160 x 12.5 puts 2000 in
    // Text3. With either box empty it would raise a message instead.
    visitBasicSalary(w);
    box(w, "Text4")->setText(QStringLiteral("300"));
    box(w, "Text5")->setText(QStringLiteral("150"));
    box(w, "Text8")->setText(QStringLiteral("100"));
    // With these figures gross is 2000 + 300 + 150 = 2450, tax is 5% of the basic salary, 100, and
    // net is 2450 - 100 - 100 = 2250. Several tests below count on that 2250.
    click(w, "Command1");
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself
// but supplies the rows for the slot of the same name, which then runs once per row.
class StaffPayrollTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test; without it Navigator would have no frmPayroll or ResetPay
    // to open by name.
    void initTestCase() { registerStaffScreens(); }

    // Figures worked out by hand: typed hours, rate, basic salary (typed over the worked-out
    // value when set), allowances and pension; shown basic, gross, tax and net, or the
    // message that refuses a box.
    void figures_data()
    {
        // The lists are read by position: typed goes to Text1, Text2, Text3, Text4, Text5 and
        // Text8, and shown is compared with Text3, Text6, Text7 and Text10. An empty third entry
        // in typed leaves the basic salary box untouched.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("refusal");
        const auto row = [](const char* name, QStringList typed, QStringList shown,
                            const QString& refusal = {}) {
            // Values are streamed in the order of the addColumn calls, and their types have to
            // match the columns.
            QTest::newRow(name) << typed << shown << refusal;
        };
        //          hours     rate    basic    transport medical pension
        row("worked example", {"160", "12.5", "", "300", "150", "100"},
            {"2000", "2450", "100", "2250"});
        // Hours times rate would give 1, but a typed basic salary wins. Tax is 5% of 333 = 16.65,
        // leaving 316.35.
        row("tax of 333", {"1", "1", "333", "0", "0", "0"}, {"333", "333", "16.65", "316.35"});
        // Tax is 999.99 x 0.05 = 49.9995 and must be shown with its four decimals. The empty
        // pension counts as 0, so net is 949.9905.
        row("no rounding to cents", {"1", "1", "999.99", "0", "0", ""},
            {"999.99", "999.99", "49.9995", "949.9905"});
        // Zero is a valid rate, unlike an empty box. Gross is 450 from the allowances alone, yet
        // tax stays 0 because it is taken from the basic salary and not from the gross.
        row("rate 0", {"40", "0", "", "300", "150", "0"}, {"0", "450", "0", "450"});
        row("empty pension", {"10", "10", "", "0", "0", ""}, {"100", "100", "5", "95"});
        // 37.5 x 10.125 = 379.6875, plus 0.3 of allowances gives 379.9875; less tax of 18.984375
        // and pension of 0.05 leaves 360.953125. Values such as 0.1 have no exact binary form, yet
        // the shown text must match digit for digit.
        row("fractions of hours and rate", {"37.5", "10.125", "", "0.1", "0.2", "0.05"},
            {"379.6875", "379.9875", "18.984375", "360.953125"});
        row("grouping comma", {"1,500", "2", "", "0", "0", ""}, {"3000", "3000", "150", "2850"});
        // Net may go below zero: 1 - 0.05 - 10 = -9.05 is shown and not refused.
        row("pension beyond the pay", {"1", "1", "", "0", "0", "10"}, {"1", "1", "0.05", "-9.05"});
        // Refused rows carry an empty shown list, which works because figures() returns before it
        // indexes that list. A comma may group digits, as in the row above, but a blank may not.
        row("blank inside", {"1 500", "2", "", "0", "0", ""}, {},
            "Hours worked: this is not an amount. Type a number such as 1,500.50.");
        row("text after the number", {"12abc", "1", "", "", "", ""}, {},
            "Hours worked: this is not an amount. Type a number such as 1,500.50.");
        row("negative allowance", {"1", "1", "", "-5", "0", ""}, {},
            "Transport Allowance: the amount cannot be negative.");
        row("typed basic not a number", {"1", "1", "abc", "0", "0", ""}, {},
            "Basic Salary: this is not an amount. Type a number such as 1,500.50.");
        // Twenty nines are readable as a number, so the answer is the upper limit and not the "not
        // an amount" message.
        row("pension beyond any amount", {"1", "1", "", "0", "0", "99999999999999999999"}, {},
            "Pension: the amount is too large (the most is 1,000,000,000,000).");
        // The exponent form is turned down as text that is not an amount, before its size comes
        // into question.
        row("infinite in a number's form", {"1e308", "1", "", "0", "0", ""}, {},
            "Hours worked: this is not an amount. Type a number such as 1,500.50.");
        // The hours sit exactly on the limit and pass; their product, 2,000,000,000,000, does not.
        // The message therefore names Basic Salary although nothing was typed in that box.
        row("product beyond any amount", {"1000000000000", "2", "", "0", "0", ""}, {},
            "Basic Salary: the amount is too large (the most is 1,000,000,000,000).");
    }
    void figures()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, refusal);
        StaffTestWorld world;
        QWidget* w = openPayroll();
        QCOMPARE(w->windowTitle(), QStringLiteral("Employee Payroll"));
        QCOMPARE(box(w, "Text8")->accessibleName(), QStringLiteral("Pension"));
        box(w, "Text1")->setText(typed[0]);
        box(w, "Text2")->setText(typed[1]);
        // Text3 is never visited in this test, so when it is left empty the click on Command1 has
        // to work the basic salary out by itself.
        if (!typed[2].isEmpty())
            box(w, "Text3")->setText(typed[2]);
        box(w, "Text4")->setText(typed[3]);
        box(w, "Text5")->setText(typed[4]);
        box(w, "Text8")->setText(typed[5]);
        click(w, "Command1");
        if (!refusal.isEmpty()) {
            // Comparing the whole list also proves that a single message came up. The empty gross
            // box shows that a refusal leaves no partly worked-out figures behind.
            QCOMPARE(world.messageTexts(), QStringList{refusal});
            QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
            QVERIFY(box(w, "Text6")->text().isEmpty());
            return;
        }
        QVERIFY(world.messages.isEmpty());
        QCOMPARE(box(w, "Text3")->text(), shown[0]);
        QCOMPARE(box(w, "Text6")->text(), shown[1]);
        QCOMPARE(box(w, "Text7")->text(), shown[2]);
        QCOMPARE(box(w, "Text10")->text(), shown[3]);
    }

    // Save works the figures out itself from what is typed at that moment.
    void saveWorksOutTheFiguresItself_data()
    {
        QTest::addColumn<QString>("how");
        // The order is that of the SELECT in the test, so entries 2, 5, 6 and 8 are basic salary,
        // gross, tax and net.
        QTest::addColumn<QVariantList>("stored"); // hours, rate, basic .. net as filed
        QTest::newRow("never processed")
            << "none"
            << QVariantList{"160", "12.5", "2000", "300", "150", "2450", "100", "100", "2250"};
        // The boxes still show figures for 160 hours when Save is clicked. A basic salary that was
        // worked out must follow the new hours: 100 x 12.5 = 1250, gross 1700, tax 62.5, net 1700
        // - 62.5 - 100 = 1537.5.
        QTest::newRow("hours changed after Process")
            << "hours"
            << QVariantList{"100", "12.5", "1250", "300", "150", "1700", "62.5", "100", "1537.5"};
        // An empty pension is filed as 0, not as an empty value, and net rises by the same 100 to
        // 2350.
        QTest::newRow("pension emptied after Process")
            << "pension"
            << QVariantList{"160", "12.5", "2000", "300", "150", "2450", "100", "0", "2350"};
        // A basic salary typed by the user is kept, although hours x rate gives 2000. Tax follows
        // it: 5% of 2100 = 105, and 2550 - 105 - 100 = 2345.
        QTest::newRow("basic salary typed")
            << "basic"
            << QVariantList{"160", "12.5", "2100", "300", "150", "2550", "105", "100", "2345"};
    }
    void saveWorksOutTheFiguresItself()
    {
        QFETCH(QString, how);
        QFETCH(QVariantList, stored);
        StaffTestWorld world;
        // The employee has to exist before the screen opens, because the staff list is read when
        // the screen is shown and the pick below needs the ID in it.
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        QWidget* w = openPayroll();
        pick(control<QComboBox>(w, "Combo1"), QStringLiteral("EmpID7-100"));
        pick(control<QComboBox>(w, "Combo2"), QStringLiteral("March"));
        box(w, "Text1")->setText(QStringLiteral("160"));
        box(w, "Text2")->setText(QStringLiteral("12.5"));
        box(w, "Text4")->setText(QStringLiteral("300"));
        box(w, "Text5")->setText(QStringLiteral("150"));
        box(w, "Text8")->setText(QStringLiteral("100"));
        // In the "none" case neither the visit nor Process happens, so the worked-out boxes are
        // still empty when Save is clicked.
        if (how != u"none") {
            visitBasicSalary(w);
            click(w, "Command1");
            // Pins the starting point, so that a different net in the stored row can only come
            // from the one change made below.
            QCOMPARE(box(w, "Text10")->text(), QStringLiteral("2250"));
        }
        if (how == u"hours")
            box(w, "Text1")->setText(QStringLiteral("100"));
        else if (how == u"pension")
            box(w, "Text8")->clear();
        else if (how == u"basic")
            box(w, "Text3")->setText(QStringLiteral("2100"));
        // The boxes show what is stored while the message is up.
        QStringList shownAtMessage;
        // The screen is emptied once the save is over, so the boxes can only be read while the
        // message is up, from inside the handler. The handler also adds the message to
        // world.messages, because messageTexts() below relies on it.
        Messages::setHandler([&](const Messages::Message& message) {
            world.messages << message;
            for (const char* name : {"Text3", "Text6", "Text7", "Text10"})
                shownAtMessage << box(w, name)->text();
            return QMessageBox::Ok;
        });
        click(w, "Command3");
        QCOMPARE(world.messageTexts(), QStringList{"Payroll Record Successfully Updated"});
        // Comparing the full result with a list of one row checks the values and also that exactly
        // one row was filed.
        QCOMPARE(world.rows(QStringLiteral(
                     "SELECT HoursWorked, HourlyRate, BasicSalary, TransportAllowance, "
                     "MedicalAllowance, GrossPay, Tax, Pension, NetPay FROM Payroll_Table")),
                 QList<QVariantList>{stored});
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas inside would split the macro's arguments.
        QCOMPARE(shownAtMessage, (QStringList{stored[2].toString(), stored[5].toString(),
                                              stored[6].toString(), stored[8].toString()}));
        QVERIFY(box(w, "Text10")->text().isEmpty()); // then the screen is emptied
    }

    void amountsInTheLocalesForm()
    {
        StaffTestWorld world;
        // In German form the point groups digits and the comma marks decimals, so "1.000" below is
        // one thousand and "12,125" is twelve and an eighth.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        QWidget* w = openPayroll();
        pick(control<QComboBox>(w, "Combo1"), QStringLiteral("EmpID7-100"));
        pick(control<QComboBox>(w, "Combo2"), QStringLiteral("March"));
        box(w, "Text1")->setText(QStringLiteral("1.000"));
        box(w, "Text2")->setText(QStringLiteral("12,125"));
        box(w, "Text4")->setText(QStringLiteral("150,50"));
        box(w, "Text5")->setText(QStringLiteral("0"));
        click(w, "Command1");
        // 1000 x 12.125 = 12125, shown in the locale's form but without grouping. Tax is 606,25,
        // and net is 12125 + 150,50 - 606,25 = 11669,25, with the empty pension taken as 0.
        QCOMPARE(box(w, "Text3")->text(), QStringLiteral("12125"));
        QCOMPARE(box(w, "Text7")->text(), QStringLiteral("606,25"));
        QCOMPARE(box(w, "Text10")->text(), QStringLiteral("11669,25"));
        click(w, "Command3");
        // The table holds amounts with a decimal point whatever the locale, so a file written
        // under one locale can be read under another.
        QCOMPARE(world.rows(QStringLiteral(
                     "SELECT HoursWorked, HourlyRate, TransportAllowance, GrossPay, NetPay "
                     "FROM Payroll_Table")),
                 (QList<QVariantList>{{"1000", "12.125", "150.5", "12275.5", "11669.25"}}));
        // Shown again from the file, the boxes read back as the same amounts.
        pick(control<QComboBox>(w, "Combo1"), QStringLiteral("EmpID7-100"));
        pick(control<QComboBox>(w, "Combo2"), QStringLiteral("March"));
        // The stored 12.125 must be turned back into the locale's form. Shown as it is stored, it
        // would be read here as twelve thousand one hundred and twenty-five, and the update below
        // would file that.
        QCOMPARE(box(w, "Text2")->text(), QStringLiteral("12,125"));
        click(w, "Command4");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Payroll Record Successfully Updated"));
        QCOMPARE(world.scalar(QStringLiteral("SELECT HourlyRate FROM Payroll_Table")).toString(),
                 QStringLiteral("12.125"));
    }

    void basicSalaryNeedsHoursAndRate()
    {
        StaffTestWorld world;
        QWidget* w = openPayroll();
        // The rate is left empty on purpose, so the visit has nothing to multiply. The 77 already
        // in the basic salary box must survive the failed attempt.
        box(w, "Text1")->setText(QStringLiteral("160"));
        box(w, "Text3")->setText(QStringLiteral("77"));
        visitBasicSalary(w);
        QCOMPARE(world.messageTexts(),
                 QStringList{
                     "Pls Enter values for the required fields for Basic Salary to be calculate"});
        QCOMPARE(box(w, "Text3")->text(), QStringLiteral("77"));
        // Coming back to the window after the message is no new visit.
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        // Closing a message box hands the focus back with this reason. If it counted as a visit,
        // the message would come up again each time it was dismissed.
        QApplication::sendEvent(box(w, "Text3"), &back);
        QCOMPARE(world.messages.size(), 1);
    }

    void saveStoresOneRowPerEmployeeAndMonth()
    {
        StaffTestWorld world;
        // The signed-in name ends up in the last column of the stored row; tests that sign nobody
        // in find "admin" there.
        world.signIn(QStringLiteral("pat"), QStringLiteral("Personnel"));
        // The apostrophe would end a string literal in SQL put together from plain text, so this
        // name checks that values reach the database intact.
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann O'Hara"));
        addEmployee(world, QStringLiteral("EmpID7-101"), QStringLiteral("Bob"));
        QWidget* w = openPayroll();
        fill(w, QStringLiteral("EmpID7-100"), QStringLiteral("March"));
        // Name, department and post are filled in by picking the staff ID; nothing was typed for
        // them.
        QCOMPARE(control<QLabel>(w, "Label4")->text(), QStringLiteral("Ann O'Hara"));
        QCOMPARE(control<QLabel>(w, "Label5")->text(), QStringLiteral("House Keeping"));
        QCOMPARE(control<QLabel>(w, "Label7")->text(), QStringLiteral("Porter"));
        click(w, "Command3");
        QCOMPARE(world.messageTexts(), QStringList{"Payroll Record Successfully Updated"});
        QCOMPARE(world.lastMessage().title, QStringLiteral("Update Record"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Information);
        // Matched by position against SELECT *, so adding or moving a column of Payroll_Table
        // means changing this list, and also the indexes used on Payroll_log in the reset test.
        const QVariantList expected = {"EmpID7-100", "Ann O'Hara", "House Keeping", "Porter",
                                       "March",      "160",        "12.5",          "2000",
                                       "300",        "150",        "2450",          "100",
                                       "100",        "2250",       "2009-07-15",    "pat"};
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM Payroll_Table")),
                 QList<QVariantList>{expected});
        // A successful save empties the pickers and labels as well as the figures, ready for the
        // next employee.
        QVERIFY(control<QComboBox>(w, "Combo1")->currentText().isEmpty());
        QVERIFY(box(w, "Text10")->text().isEmpty());
        QVERIFY(control<QLabel>(w, "Label4")->text().isEmpty());

        world.clearMessages();
        fill(w, QStringLiteral("EmpID7-100"), QStringLiteral("March"));
        // The message comes from picking March within fill(), before Save is clicked. It is only a
        // notice: the boxes can still be typed over, and it is the Save below that refuses.
        QCOMPARE(world.messageTexts(), QStringList{"Record Already Exist for the month"});
        click(w, "Command3");
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("U have already Processed Payment for this Month"));
        QCOMPARE(world.lastMessage().title, QStringLiteral("Process Error"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QCOMPARE(world.count(QStringLiteral("Payroll_Table")), 1);

        world.clearMessages();
        fill(w, QStringLiteral("EmpID7-101"), QStringLiteral("March")); // only Ann has March
        QVERIFY(world.messages.isEmpty());
        click(w, "Command3");
        QCOMPARE(world.messageTexts(), QStringList{"Payroll Record Successfully Updated"});
        QCOMPARE(world.count(QStringLiteral("Payroll_Table")), 2);
    }

    void pickingAStoredMonthShowsItsFigures()
    {
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        // The last argument is the net pay. The other figures come from the helper: 160 hours and
        // a gross of 2450, as the checks below show.
        addPayroll(world, QStringLiteral("Payroll_Table"), QStringLiteral("EmpID7-100"),
                   QStringLiteral("May"), QStringLiteral("2250"));
        QWidget* w = openPayroll();
        pick(control<QComboBox>(w, "Combo1"), QStringLiteral("EmpID7-100"));
        pick(control<QComboBox>(w, "Combo2"), QStringLiteral("June"));
        // A month without a record is picked first, to show that the employee alone triggers
        // neither the message nor the loading of figures.
        QVERIFY(world.messages.isEmpty());
        QVERIFY(box(w, "Text1")->text().isEmpty());
        pick(control<QComboBox>(w, "Combo2"), QStringLiteral("May"));
        QCOMPARE(world.messageTexts(), QStringList{"Record Already Exist for the month"});
        // No icon, unlike the critical one of a refused save, because finding a stored month is
        // not an error.
        QCOMPARE(world.lastMessage().icon, QMessageBox::NoIcon);
        QCOMPARE(box(w, "Text1")->text(), QStringLiteral("160"));
        QCOMPARE(box(w, "Text6")->text(), QStringLiteral("2450"));
        QCOMPARE(box(w, "Text10")->text(), QStringLiteral("2250"));
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("empId");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("emptyBox");
        QTest::addColumn<QString>("message");
        // The column is an int, and streamed values must have the column's exact type, hence the
        // conversions of the QMessageBox icons below.
        QTest::addColumn<int>("icon");
        const QString required = QStringLiteral("Pls Input the Required Fields");
        const int critical = QMessageBox::Critical;
        QTest::newRow("transport allowance empty") << "EmpID7-100"
                                                   << "March"
                                                   << "Text4" << required << critical;
        QTest::newRow("hours empty") << "EmpID7-100"
                                     << "March"
                                     << "Text1" << required << critical;
        QTest::newRow("no staff ID") << ""
                                     << "March"
                                     << "" << required << critical;
        // A well-formed ID that matches no employee gets its own message and a warning icon,
        // whereas an empty ID counts as a missing field.
        QTest::newRow("staff ID of nobody")
            << "EmpID7-999"
            << "March"
            << ""
            << "There is no employee EmpID7-999 on the staff list (the record may have been "
               "removed since this screen showed it). Nothing was filed."
            << int(QMessageBox::Warning);
        QTest::newRow("no month") << "EmpID7-100"
                                  << ""
                                  << "" << required << critical;
        // Text typed into the month box that is not one of its entries is treated like no month at
        // all.
        QTest::newRow("month not from the list") << "EmpID7-100"
                                                 << "Marchh"
                                                 << "" << required << critical;
    }
    void saveRefusals()
    {
        QFETCH(QString, empId);
        QFETCH(QString, month);
        QFETCH(QString, emptyBox);
        QFETCH(QString, message);
        QFETCH(int, icon);
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        QWidget* w = openPayroll();
        // The form is completed first and then spoiled in one place, so the refusal can only be
        // due to that place. setEditText imitates typing into the combo box, which allows text
        // that is not in its list.
        fill(w, QStringLiteral("EmpID7-100"), QStringLiteral("March"));
        control<QComboBox>(w, "Combo1")->setEditText(empId);
        control<QComboBox>(w, "Combo2")->setEditText(month);
        if (!emptyBox.isEmpty())
            control<QLineEdit>(w, emptyBox)->clear();
        // Save and Update have to refuse alike. No row is stored for Update to find, so getting
        // this message also shows that the fields are checked before the record is looked up.
        for (const char* button : {"Command3", "Command4"}) {
            world.clearMessages();
            click(w, button);
            QCOMPARE(world.messageTexts(), QStringList{message});
            QCOMPARE(int(world.lastMessage().icon), icon);
            QCOMPARE(world.lastMessage().title, QStringLiteral("Quorvel Tesmar 1.0"));
        }
        QCOMPARE(world.count(QStringLiteral("Payroll_Table")), 0);
        QCOMPARE(box(w, "Text2")->text(), QStringLiteral("12.5")); // nothing typed is lost
    }

    void updateRewritesTheRowOfTheMonth()
    {
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        addEmployee(world, QStringLiteral("EmpID7-101"), QStringLiteral("Bob"));
        // The three rows share employees and months crosswise, so an update that matched on one of
        // the two alone would hit a wrong row. Net pays of 1, 2 and 3 tell the rows apart.
        addPayroll(world, QStringLiteral("Payroll_Table"), QStringLiteral("EmpID7-100"),
                   QStringLiteral("May"), QStringLiteral("1"));
        addPayroll(world, QStringLiteral("Payroll_Table"), QStringLiteral("EmpID7-100"),
                   QStringLiteral("June"), QStringLiteral("2"));
        addPayroll(world, QStringLiteral("Payroll_Table"), QStringLiteral("EmpID7-101"),
                   QStringLiteral("May"), QStringLiteral("3"));
        QWidget* w = openPayroll();

        // Employee EmpID7-101 and the month June each occur in the table, but not together, so
        // nothing may be rewritten.
        fill(w, QStringLiteral("EmpID7-101"), QStringLiteral("June"));
        world.clearMessages();
        click(w, "Command4");
        QCOMPARE(world.messageTexts(),
                 QStringList{"There is no payroll record of this employee for the month"});
        QCOMPARE(world.count(QStringLiteral("Payroll_Table")), 3);

        fill(w, QStringLiteral("EmpID7-100"), QStringLiteral("May"));
        box(w, "Text1")->setText(QStringLiteral("100"));
        // Replaces the 2000 left by fill() with 100 x 12.5 = 1250; a visit works the box out anew
        // even when it already holds a value.
        visitBasicSalary(w);
        click(w, "Command1");
        // Drops the notice that picking a stored month raised, so the next check sees what Update
        // says and nothing else.
        world.clearMessages();
        click(w, "Command4");
        QCOMPARE(world.messageTexts(), QStringList{"Payroll Record Successfully Updated"});
        // The rewritten row takes the current name, date and user in place of the helper's "N",
        // 2009-07-01 and "clerk", and the other two keep theirs. Ordering by rowid shows that it
        // kept its place; a row deleted and inserted again would come last.
        QCOMPARE(
            world.rows(QStringLiteral(
                "SELECT EmpID, PayMonth, Name, HoursWorked, BasicSalary, GrossPay, NetPay, "
                "DateProcessed, ProcessedBy FROM Payroll_Table ORDER BY rowid")),
            (QList<QVariantList>{
                {"EmpID7-100", "May", "Ann", "100", "1250", "1700", "1537.5", "2009-07-15",
                 "admin"},
                {"EmpID7-100", "June", "N", "160", "2000", "2450", "2", "2009-07-01", "clerk"},
                {"EmpID7-101", "May", "N", "160", "2000", "2450", "3", "2009-07-01", "clerk"}}));
        QVERIFY(box(w, "Text1")->text().isEmpty());
    }

    void cancelHidesAndKeepsTheScreen()
    {
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        QWidget* w = openPayroll();
        box(w, "Text1")->setText(QStringLiteral("5"));
        // Cancel hides the window without destroying it, so Navigator still knows it and opening
        // it again gives the same object. What was typed must be gone all the same.
        click(w, "Command2");
        QVERIFY(!w->isVisible());
        QCOMPARE(Navigator::instance(QStringLiteral("frmPayroll")), w);
        addEmployee(world, QStringLiteral("EmpID7-101"), QStringLiteral("Bob"));
        QCOMPARE(openPayroll(), w);
        QVERIFY(box(w, "Text1")->text().isEmpty());
        // Shown again, it lists the staff as the file holds them now.
        QCOMPARE(control<QComboBox>(w, "Combo1")->count(), 2);
        pick(control<QComboBox>(w, "Combo1"), QStringLiteral("EmpID7-101"));
        QCOMPARE(control<QLabel>(w, "Label4")->text(), QStringLiteral("Bob"));
    }

    void resetFilesAndRemovesOneMonth()
    {
        StaffTestWorld world;
        world.setNow(QDateTime(QDate(2010, 1, 4), QTime(8, 30)));
        world.signIn(QStringLiteral("pat"), QStringLiteral("Personnel"));
        // Each row's net pay is the last three digits of its ID, for example 100 for EmpID3-100,
        // so a copy in the log can be traced back to its row.
        for (const char* id : {"EmpID3-100", "EmpID3-101", "EmpID3-102"})
            addPayroll(world, QStringLiteral("Payroll_Table"), QString::fromLatin1(id),
                       QStringLiteral("March"), QString::fromLatin1(id).right(3));
        // These two April rows must survive the reset of March. They bring the table to five rows.
        for (const char* id : {"EmpID3-100", "EmpID3-101"})
            addPayroll(world, QStringLiteral("Payroll_Table"), QString::fromLatin1(id),
                       QStringLiteral("April"), QStringLiteral("7"));
        QWidget* payroll = openPayroll();
        click(payroll, "Command5");
        QWidget* reset = Navigator::instance(QStringLiteral("ResetPay"));
        QVERIFY(reset && reset->isVisible());
        QCOMPARE(reset->windowTitle(), QStringLiteral("Reset Payroll"));
        auto* month = control<QComboBox>(reset, "Combo1");
        QCOMPARE(month->count(), 12);

        // The month box opens with nothing chosen. The click must then be refused before any
        // question is asked and without an entry in the user log.
        click(reset, "Command1");
        QCOMPARE(world.messageTexts(), QStringList{"Pls Enter a Month you want to Deleted"});
        QCOMPARE(world.lastMessage().title, QStringLiteral("Error"));
        QCOMPARE(world.count(QStringLiteral("Payroll_Table")), 5);
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 0);

        world.clearMessages();
        month->setCurrentIndex(month->findText(QStringLiteral("March")));
        click(reset, "Command1");
        // The question states the number of rows at stake before anything is deleted, and the
        // report follows once the reset is done.
        QCOMPARE(world.messageTexts(),
                 (QStringList{"Reset the payroll of March for every employee? All 3 payroll "
                              "records of March will be deleted. Each deleted record is kept in "
                              "the payroll log.",
                              "Records Successfully Deleted"}));
        // With No as the default button, pressing Return by habit deletes nothing.
        QCOMPARE(world.messages.first().defaultButton, QMessageBox::No);
        QCOMPARE(world.messages.first().title, QStringLiteral("Reset Payroll"));
        QVERIFY(!reset->isVisible());
        QCOMPARE(
            world.rows(QStringLiteral("SELECT EmpID, PayMonth FROM Payroll_Table ORDER BY rowid")),
            (QList<QVariantList>{{"EmpID3-100", "April"}, {"EmpID3-101", "April"}}));
        const auto filed = world.rows(QStringLiteral("SELECT * FROM Payroll_log ORDER BY rowid"));
        QCOMPARE(filed.size(), 3);
        // Columns 0, 4 and 13 (ID, month and net pay) are copied from the deleted row. Columns 14
        // and 15 hold the date and user of the reset, not the 2009-07-01 and "clerk" that the row
        // was stored with.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(filed[i][0].toString(), QStringLiteral("EmpID3-10%1").arg(i));
            QCOMPARE(filed[i][4].toString(), QStringLiteral("March"));
            QCOMPARE(filed[i][13].toString(), QStringLiteral("10%1").arg(i));
            QCOMPARE(filed[i][14].toString(), QStringLiteral("2010-01-04"));
            QCOMPARE(filed[i][15].toString(), QStringLiteral("pat"));
        }
        QCOMPARE(world.rows(QStringLiteral(
                     "SELECT UserName, Activity, LogDate, LogTime, Status FROM userlog_Table")),
                 (QList<QVariantList>{
                     {"pat", "Reset Payroll Records", "2010-01-04", "08:30:00", "Successful"}}));

        // A second reset of the month finds nothing and still reports and logs it.
        world.clearMessages();
        QCOMPARE(Navigator::open(QStringLiteral("ResetPay"), payroll), reset);
        // Unlike the payroll screen, the reset screen keeps its choice when shown again, so the
        // second click needs no new pick.
        QCOMPARE(month->currentText(), QStringLiteral("March"));
        click(reset, "Command1");
        QCOMPARE(world.messageTexts(),
                 (QStringList{"Reset the payroll of March for every employee? No payroll record "
                              "of March is stored; none will be deleted. Each deleted record is "
                              "kept in the payroll log.",
                              "Records Successfully Deleted"}));
        // Nothing was left to copy, so the payroll log stays at three rows, while the user log
        // gains a second entry for the attempt.
        QCOMPARE(world.count(QStringLiteral("Payroll_log")), 3);
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 2);

        // The month can be processed again.
        addEmployee(world, QStringLiteral("EmpID3-100"), QStringLiteral("Ann"));
        payroll->close(); // the close box unloads the screen
        // The window goes away through the event loop, not within close(), so the check is
        // repeated until Navigator has dropped it. The old pointer is dead from here on, which is
        // why the screen is opened again below.
        QTRY_VERIFY(!Navigator::instance(QStringLiteral("frmPayroll")));
        payroll = openPayroll();
        fill(payroll, QStringLiteral("EmpID3-100"), QStringLiteral("March"));
        world.clearMessages();
        click(payroll, "Command3");
        QCOMPARE(world.messageTexts(), QStringList{"Payroll Record Successfully Updated"});
    }

    void resetAsksFirstAndReturnNeverResets()
    {
        StaffTestWorld world;
        addPayroll(world, QStringLiteral("Payroll_Table"), QStringLiteral("EmpID7-100"),
                   QStringLiteral("December"), QStringLiteral("1"));
        QWidget* reset = Navigator::open(QStringLiteral("ResetPay"), nullptr);
        auto* month = control<QComboBox>(reset, "Combo1");
        month->setFocus();
        // Three letters are enough for the box to settle on December. The Return that follows must
        // only finish the entry and not press the delete button.
        QTest::keyClicks(month, QStringLiteral("Dec"));
        QCOMPARE(month->currentText(), QStringLiteral("December"));
        QTest::keyClick(month, Qt::Key_Return);
        QVERIFY(world.messages.isEmpty());
        QVERIFY(reset->isVisible());

        // Prepares the answer for the next question; it has to be set before the click, since the
        // question is answered while the click is being handled.
        world.answerNext(QMessageBox::No); // what Return in the question answers
        click(reset, "Command1");
        QCOMPARE(world.messageTexts(),
                 QStringList{"Reset the payroll of December for every employee? 1 payroll record "
                             "of December will be deleted. Each deleted record is kept in the "
                             "payroll log."});
        QCOMPARE(world.lastMessage().defaultButton, QMessageBox::No);
        // Answering No leaves the three tables as they were, with no trace in the user log, and
        // the reset screen stays open for another choice.
        QCOMPARE(world.count(QStringLiteral("Payroll_Table")), 1);
        QCOMPARE(world.count(QStringLiteral("Payroll_log")), 0);
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 0);
        QVERIFY(reset->isVisible());
    }

    void failedWritesStoreNothing()
    {
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        addPayroll(world, QStringLiteral("Payroll_Table"), QStringLiteral("EmpID7-100"),
                   QStringLiteral("May"), QStringLiteral("1"));
        // Triggers make the database itself refuse a write, so the real error path runs. This one
        // blocks the user log, which a reset writes to; the next one blocks new payroll rows for
        // June and leaves other months alone.
        world.exec(QStringLiteral("CREATE TRIGGER full_log BEFORE INSERT ON userlog_Table "
                                  "BEGIN SELECT RAISE(ABORT, 'the log is full'); END"));
        world.exec(QStringLiteral(
            "CREATE TRIGGER closed_month BEFORE INSERT ON Payroll_Table "
            "WHEN NEW.PayMonth = 'June' BEGIN SELECT RAISE(ABORT, 'June is closed'); END"));
        QWidget* payroll = openPayroll();
        fill(payroll, QStringLiteral("EmpID7-100"), QStringLiteral("June"));
        click(payroll, "Command3");
        // The database's own reason has to reach the user, so the text is searched for the
        // trigger's words instead of being compared whole.
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("June is closed")));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QCOMPARE(world.count(QStringLiteral("Payroll_Table")), 1);
        QCOMPARE(box(payroll, "Text10")->text(), QStringLiteral("2250")); // the figures stay

        // The reset's copies and removals go back with the user-log row that failed.
        click(payroll, "Command5");
        QWidget* reset = Navigator::instance(QStringLiteral("ResetPay"));
        auto* month = control<QComboBox>(reset, "Combo1");
        month->setCurrentIndex(month->findText(QStringLiteral("May")));
        world.clearMessages();
        click(reset, "Command1");
        // The question was answered and the work began; the second message reports the failure in
        // place of the usual success.
        QCOMPARE(world.messages.size(), 2); // the question, then the failure
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("the log is full")));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QVERIFY(reset->isVisible());
        // ABORT undoes just the statement that failed, so the copy into the log and the removal
        // are taken back only if they share one transaction with the user-log entry. One row here
        // and none in the log prove that they do.
        QCOMPARE(world.count(QStringLiteral("Payroll_Table")), 1);
        QCOMPARE(world.count(QStringLiteral("Payroll_log")), 0);
    }
};

// Supplies main() with the QApplication that the widgets need. The include after it brings in the
// generated meta-object code, needed because the Q_OBJECT class is declared in a source file and
// not in a header.
QTEST_MAIN(StaffPayrollTest)
#include "test_staff_payroll.moc"
