/*
 * Tests enrolling, editing, removing and searching staff by operating the real screens and then
 * reading both the widgets and the database tables. Each test builds its own StaffTestWorld, fills
 * the tables, sets the clock where the date matters, and only then opens a screen, because the
 * screens read their data on opening. Messages are collected by the world and compared as a whole
 * list in many places, so an extra message fails a test as surely as a missing one. The recurring
 * theme is the employee number, made from the month and a count, which must not repeat one already
 * used.
 */
#include "StaffWorld.h"

#include "common/Navigator.h"
#include "staff/StaffScreens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using StaffWorld::addEmployee;

namespace {

QWidget* open(const char* screen)
{
    QWidget* w = Navigator::open(QString::fromLatin1(screen), nullptr);
    // A failed opening ends the run here, since the callers use the returned pointer without
    // testing it.
    if (!w)
        qFatal("%s did not open", screen);
    return w;
}

// Returns the texts in display order, so that one comparison checks content, order and duplicates
// together. The overload below does the same for list widgets.
QStringList entries(QComboBox* list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->itemText(i);
    return all;
}

QStringList entries(QListWidget* list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

// Only the single-line boxes. The two multi-line boxes are of another widget class and are filled
// in a separate loop, and the department list is left to the caller.
const char* const enrolmentBoxes[] = {"txtemployeename", "txtaddress", "txtcity",       "txtstate",
                                      "txtpin",          "txtphone",   "txtdesignation"};

// Fills every box of the enrolment screen, leaving out the named ones.
void fillEnrolment(QWidget* w, const QStringList& leaveEmpty = {})
{
    for (const char* name : enrolmentBoxes) {
        // Each box gets "x" and the three letters after its "txt" prefix: txtcity becomes "xcit",
        // a value that a later test compares. The differing texts would also reveal boxes stored
        // in each other's place, and "xpin" stays within the six characters the pin box takes.
        if (!leaveEmpty.contains(QString::fromLatin1(name)))
            control<QLineEdit>(w, QString::fromLatin1(name))
                ->setText(QStringLiteral("x") + QString::fromLatin1(name).mid(3, 3));
    }
    // The line break makes these texts ones that only a multi-line box can hold.
    for (const char* name : {"txteduqualification", "txtExp"}) {
        if (!leaveEmpty.contains(QString::fromLatin1(name)))
            control<QPlainTextEdit>(w, QString::fromLatin1(name))
                ->setPlainText(QStringLiteral("line one\nline two"));
    }
}

} // namespace

class StaffEmployeesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so that Navigator can open the staff screens by name.
    void initTestCase() { registerStaffScreens(); }

    // The cases fix this rule: the number is the month, then 100 plus the count of present staff,
    // moved up past numbers already used. Used means found among present staff, removed staff, the
    // payroll or the payroll log. The count alone is not enough, because it drops when someone is
    // removed.
    void numberOffered_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("payroll");
        QTest::addColumn<QStringList>("payrollLog");
        QTest::addColumn<QString>("expected");
        const QStringList none;
        QTest::newRow("empty table in March")
            << QDate(2009, 3, 10) << none << none << none << none << "EmpID3-100";
        QTest::newRow("five rows in December")
            << QDate(2009, 12, 1)
            << QStringList{"EmpID11-100", "EmpID11-101", "EmpID11-102", "EmpID11-103",
                           "EmpID11-104"}
            << none << none << none << "EmpID12-105";
        // Two employees are present, so the count points at 102. That number is in use, and the
        // offer moves on to 103.
        QTest::newRow("count reaches a number still in use")
            << QDate(2009, 7, 15) << QStringList{"EmpID7-100", "EmpID7-102"}
            << QStringList{"EmpID7-101"} << none << none << "EmpID7-103";
        QTest::newRow("count reaches a removed number")
            << QDate(2009, 7, 15) << QStringList{"EmpID7-100", "EmpID7-101"}
            << QStringList{"EmpID7-102"} << none << none << "EmpID7-103";
        // With nobody on the staff list the count points at 100, but 100 is on a payroll row and
        // 101 in the payroll log. Offering either would tie old pay records to a new person.
        QTest::newRow("numbers left only on payroll rows")
            << QDate(2009, 7, 15) << none << none << QStringList{"EmpID7-100"}
            << QStringList{"EmpID7-101"} << "EmpID7-102";
        // One employee is present, so the count points at 101. EmpID7-101 has been removed, but it
        // belongs to July; in August the full number EmpID8-101 has not been used.
        QTest::newRow("same sequence of another month is free")
            << QDate(2009, 8, 3) << QStringList{"EmpID7-100"} << QStringList{"EmpID7-101"} << none
            << none << "EmpID8-101";
    }
    void numberOffered()
    {
        QFETCH(QDate, day);
        QFETCH(QStringList, present);
        QFETCH(QStringList, removed);
        QFETCH(QStringList, payroll);
        QFETCH(QStringList, payrollLog);
        QFETCH(QString, expected);
        StaffTestWorld world;
        // The clock and all the rows must be in place before the screen opens, since the number is
        // worked out from both and is compared right after opening.
        world.setNow(QDateTime(day, QTime(9, 0)));
        for (const QString& id : present)
            addEmployee(world, id, QStringLiteral("Staff ") + id);
        for (const QString& id : removed)
            world.exec(QStringLiteral("INSERT INTO DeletedEmp_Table (EmpID) VALUES (?)"), {id});
        for (const QString& id : payroll)
            StaffWorld::addPayroll(world, QStringLiteral("Payroll_Table"), id,
                                   QStringLiteral("May"), QStringLiteral("1"));
        for (const QString& id : payrollLog)
            StaffWorld::addPayroll(world, QStringLiteral("Payroll_log"), id, QStringLiteral("May"),
                                   QStringLiteral("1"));

        QWidget* w = open("frmEmployeeAdd");
        QCOMPARE(control<QLabel>(w, "lblID")->text(), expected);
    }

    void addStoresTheRowAndOffersTheNextNumber_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("existing");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty table in March") << QDate(2009, 3, 10) << 0 << "EmpID3-100"
                                              << "EmpID3-101";
        QTest::newRow("five rows in December") << QDate(2009, 12, 1) << 5 << "EmpID12-105"
                                               << "EmpID12-106";
    }
    void addStoresTheRowAndOffersTheNextNumber()
    {
        QFETCH(QDate, day);
        QFETCH(int, existing);
        QFETCH(QString, first);
        QFETCH(QString, next);
        StaffTestWorld world;
        world.setNow(QDateTime(day, QTime(23, 59)));
        // These rows carry January numbers, so they raise the count without occupying a number of
        // the tested month: five rows give 105 in December, and 106 after the addition.
        for (int i = 0; i < existing; ++i)
            addEmployee(world, QStringLiteral("EmpID1-%1").arg(100 + i),
                        QStringLiteral("E%1").arg(i));

        QWidget* w = open("frmEmployeeAdd");
        QCOMPARE(w->windowTitle(), QStringLiteral("New Employee"));
        QCOMPARE(control<QLabel>(w, "lblID")->text(), first);
        const QString dateShown = control<QLabel>(w, "lblDate")->text();
        QCOMPARE(dateShown, QLocale().toString(day, QStringLiteral("M/d/yyyy")));
        QCOMPARE(control<QComboBox>(w, "cboDepartment")->count(), 7);
        QCOMPARE(control<QLineEdit>(w, "txtphone")->accessibleName(),
                 QStringLiteral("Phone/Mobile"));

        // The accent and the apostrophes here and in the address would expose SQL put together
        // from raw text, as well as any loss of characters on the way to the table and back.
        control<QLineEdit>(w, "txtemployeename")->setText(QStringLiteral("Seán O'Brien"));
        control<QLineEdit>(w, "txtaddress")->setText(QStringLiteral("12 Quay's End"));
        control<QLineEdit>(w, "txtcity")->setText(QStringLiteral("Cork"));
        control<QLineEdit>(w, "txtstate")->setText(QStringLiteral("Munster"));
        control<QLineEdit>(w, "txtpin")->setText(QStringLiteral("T12"));
        control<QLineEdit>(w, "txtphone")->setText(QStringLiteral("021 555"));
        control<QPlainTextEdit>(w, "txteduqualification")->setPlainText(QStringLiteral("BSc\nMBA"));
        control<QLineEdit>(w, "txtdesignation")->setText(QStringLiteral("Chef"));
        // Index 2 is the department stored as "Food & Beverage" below; a change to the order of
        // the list breaks that comparison.
        control<QComboBox>(w, "cboDepartment")->setCurrentIndex(2);
        control<QPlainTextEdit>(w, "txtExp")->setPlainText(QStringLiteral("Ten years"));
        // The screen opened one minute before midnight and the clock now reads one minute past it.
        // The stored date must still equal the label, so that what the user saw is what gets
        // filed.
        world.setNow(QDateTime(day.addDays(1), QTime(0, 1))); // the screen keeps its day
        QTest::mouseClick(control<QPushButton>(w, "cmdAdd"), Qt::LeftButton);

        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Entered Successfully")});
        QCOMPARE(world.lastMessage().title, QStringLiteral("Quorvel Tesmar 1.0"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::NoIcon);
        const auto stored =
            world.rows(QStringLiteral("SELECT * FROM PresentEmp_Table WHERE EmpID = ?"), {first});
        QCOMPARE(stored.size(), 1);
        // SELECT * returns the columns in table order, so this list fixes that order too: name at
        // index 1, joining date at 7, department at 10. The editing test relies on the same
        // positions.
        const QVariantList expected = {first,      "Seán O'Brien", "12 Quay's End",   "Cork",
                                       "Munster",  "T12",          "021 555",         dateShown,
                                       "BSc\nMBA", "Chef",         "Food & Beverage", "Ten years"};
        QCOMPARE(stored.first(), expected);

        // After storing, the screen is ready for the next person: a new number, the same date,
        // empty boxes and no department chosen.
        QCOMPARE(control<QLabel>(w, "lblID")->text(), next);
        QCOMPARE(control<QLabel>(w, "lblDate")->text(), dateShown);
        QVERIFY(control<QLineEdit>(w, "txtemployeename")->text().isEmpty());
        QVERIFY(control<QPlainTextEdit>(w, "txtExp")->toPlainText().isEmpty());
        QCOMPARE(control<QComboBox>(w, "cboDepartment")->currentIndex(), -1);

        QTest::mouseClick(control<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
        // The closed screen may disappear only once the event loop has run, so this waits for it.
        // Opening too early could hand back the old instance, and the check after it would not
        // test a fresh calculation.
        QTRY_VERIFY(!Navigator::instance(QStringLiteral("frmEmployeeAdd")));
        // Returns to the original day before reopening. The new instance must arrive at the same
        // number from the stored rows, not from something the old screen remembered.
        world.setNow(QDateTime(day, QTime(12, 0)));
        QCOMPARE(control<QLabel>(open("frmEmployeeAdd"), "lblID")->text(), next);

        // The new employee is shown back exactly by the editing screen.
        QWidget* edit = open("frmEditemployee");
        StaffWorld::pick(control<QComboBox>(edit, "cboID"), first);
        QCOMPARE(control<QLineEdit>(edit, "txtemployeename")->text(),
                 QStringLiteral("Seán O'Brien"));
    }

    void enrolmentRefusals_data()
    {
        QTest::addColumn<QStringList>("leaveEmpty");
        QTest::addColumn<bool>("department");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("rows");
        const QStringList all = {
            "txtemployeename", "txtaddress",          "txtcity", "txtstate", "txtpin", "txtphone",
            "txtdesignation",  "txteduqualification", "txtExp"};
        QTest::newRow("nothing filled") << all << false << "Fill Complete Information"
                                        << "txtemployeename" << 0;
        // Each required box left empty on its own.
        for (const char* required : {"txtemployeename", "txtaddress", "txtcity", "txtstate",
                                     "txtpin", "txtphone", "txteduqualification", "txtExp"})
            QTest::addRow("only %s empty", required)
                << QStringList{QString::fromLatin1(required)} << true << "Fill Complete Information"
                << QString::fromLatin1(required) << 0;
        // Both faults are present at once: the empty box is reported and gets the focus, so the
        // boxes are tested before the department.
        QTest::newRow("name missing, no department")
            << QStringList{"txtemployeename"} << false << "Fill Complete Information"
            << "txtemployeename" << 0;
        QTest::newRow("no department") << QStringList{} << false << "Select the department"
                                       << "cboDepartment" << 0;
        QTest::newRow("designation may be empty")
            << QStringList{"txtdesignation"} << true << "Record Entered Successfully"
            << "" << 1;
    }
    void enrolmentRefusals()
    {
        QFETCH(QStringList, leaveEmpty);
        QFETCH(bool, department);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(int, rows);
        StaffTestWorld world;
        QWidget* w = open("frmEmployeeAdd");
        fillEnrolment(w, leaveEmpty);
        if (department)
            control<QComboBox>(w, "cboDepartment")->setCurrentIndex(6);
        QTest::mouseClick(control<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QCOMPARE(world.messageTexts(), QStringList{message});
        if (rows == 0) {
            QCOMPARE(world.lastMessage().title, QStringLiteral("Information"));
            QCOMPARE(world.lastMessage().icon, QMessageBox::Information);
            // Asks the screen for its focus widget rather than the application, which works even
            // when the test window is not the active one. The focus must land on the field that
            // caused the refusal.
            QCOMPARE(w->focusWidget()->objectName(), focus);
        }
        QCOMPARE(world.count(QStringLiteral("PresentEmp_Table")), rows);
        // QString() compares equal to an empty string, so this accepts the missing designation
        // whether it is stored as NULL or as empty text.
        if (rows)
            QCOMPARE(
                world.scalar(QStringLiteral("SELECT Designation FROM PresentEmp_Table")).toString(),
                QString());
    }

    void numberTakenMeanwhileIsNotStoredTwice()
    {
        StaffTestWorld world;
        QWidget* w = open("frmEmployeeAdd");
        QCOMPARE(control<QLabel>(w, "lblID")->text(), QStringLiteral("EmpID7-100"));
        // Inserted after the screen has offered EmpID7-100, so the number on the label is now
        // taken and the addition has to notice it when storing.
        addEmployee(world, QStringLiteral("EmpID7-100"),
                    QStringLiteral("Ann")); // another copy of the program
        fillEnrolment(w);
        control<QComboBox>(w, "cboDepartment")->setCurrentIndex(0);
        QTest::mouseClick(control<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QCOMPARE(world.messageTexts(),
                 QStringList{QStringLiteral(
                     "The employee number EmpID7-100 was given to another employee since this "
                     "screen offered it. Nothing was filed; the screen now offers the next free "
                     "number.")});
        // The single row is the one inserted above. With one employee present the next offer is
        // 100 + 1, which is free.
        QCOMPARE(world.count(QStringLiteral("PresentEmp_Table")), 1);
        QCOMPARE(control<QLabel>(w, "lblID")->text(), QStringLiteral("EmpID7-101"));
        QCOMPARE(control<QLineEdit>(w, "txtcity")->text(),
                 QStringLiteral("xcit")); // nothing typed is lost
    }

    void pinTakesSixCharacters()
    {
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        for (const char* screen : {"frmEmployeeAdd", "frmEditemployee"}) {
            QWidget* w = open(screen);
            auto* pin = control<QLineEdit>(w, "txtpin");
            // The editing screen keeps its boxes read-only until editing starts, and a read-only
            // box ignores typed keys. This lets the same check serve both screens; the seventh
            // character must be dropped.
            pin->setReadOnly(false);
            QTest::keyClicks(pin, QStringLiteral("1234567"));
            QCOMPARE(pin->text(), QStringLiteral("123456"));
        }
    }

    void editingRewritesTheChosenEmployee()
    {
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        addEmployee(world, QStringLiteral("EmpID7-101"), QStringLiteral("Bob"));
        QWidget* w = open("frmEditemployee");
        QCOMPARE(w->windowTitle(), QStringLiteral("Edit Employee Record"));
        auto* id = control<QComboBox>(w, "cboID");
        auto* edit = control<QPushButton>(w, "cmdEdit");
        auto* save = control<QPushButton>(w, "cmdSave");
        auto* name = control<QLineEdit>(w, "txtemployeename");
        QCOMPARE(entries(id), (QStringList{"EmpID7-100", "EmpID7-101"}));
        // Nothing is chosen yet, so neither button has a record to work on. The buttons open up in
        // steps: choosing enables editing, and editing enables saving.
        QVERIFY(!edit->isEnabled());
        QVERIFY(!save->isEnabled());

        StaffWorld::pick(id, QStringLiteral("EmpID7-101"));
        QCOMPARE(name->text(), QStringLiteral("Bob"));
        // Joining date, department and experience come from the defaults that addEmployee stores,
        // so changing those defaults affects this test.
        QCOMPARE(control<QLineEdit>(w, "txtDOJ")->text(), QStringLiteral("3/2/2009"));
        QCOMPARE(control<QLineEdit>(w, "txtDepartment")->text(), QStringLiteral("House Keeping"));
        QCOMPARE(control<QPlainTextEdit>(w, "txtExp")->toPlainText(),
                 QStringLiteral("Years of Bob"));
        // Choosing only shows the record. The boxes stay locked until the edit button is pressed,
        // which prevents accidental typing into it.
        QVERIFY(name->isReadOnly());
        QVERIFY(edit->isEnabled());

        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(!name->isReadOnly());
        QVERIFY(!control<QPlainTextEdit>(w, "txtExp")->isReadOnly());
        QVERIFY(save->isEnabled());
        name->setText(QStringLiteral("Bob O'Neil"));
        control<QLineEdit>(w, "txtaddress")->clear();
        control<QLineEdit>(w, "txtDepartment")->setText(QStringLiteral("Security"));
        QTest::mouseClick(save, Qt::LeftButton);

        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Is updated")});
        const auto bob =
            world.rows(QStringLiteral("SELECT * FROM PresentEmp_Table WHERE EmpID = 'EmpID7-101'"));
        QCOMPARE(bob.size(), 1);
        QCOMPARE(bob[0][1].toString(), QStringLiteral("Bob O'Neil"));
        // SQL quote() gives '' for an empty text and NULL for a null, a difference that toString()
        // alone would hide.
        QCOMPARE(world
                     .scalar(QStringLiteral(
                         "SELECT quote(Address) FROM PresentEmp_Table WHERE EmpID = 'EmpID7-101'"))
                     .toString(),
                 QStringLiteral("''")); // an emptied box stores an empty text
        QCOMPARE(bob[0][10].toString(), QStringLiteral("Security"));
        // Guards against an update that is not limited to the chosen number and would rename Ann
        // as well.
        QCOMPARE(world
                     .scalar(QStringLiteral(
                         "SELECT Name FROM PresentEmp_Table WHERE EmpID = 'EmpID7-100'"))
                     .toString(),
                 QStringLiteral("Ann"));
        // Saving takes the screen back to its opening state, so a second save needs a new choice
        // and a new press of edit.
        QCOMPARE(id->currentIndex(), -1);
        QVERIFY(name->text().isEmpty());
        QVERIFY(name->isReadOnly());
        QVERIFY(!edit->isEnabled());
        QVERIFY(!save->isEnabled());

        // Choosing Bob again must show the new name, so the record is read afresh rather than from
        // what the list first loaded.
        StaffWorld::pick(id, QStringLiteral("EmpID7-101"));
        QCOMPARE(name->text(), QStringLiteral("Bob O'Neil"));
    }

    void removalFilesTheRecordAndRemovesTheEmployee()
    {
        StaffTestWorld world; // 15 July 2009
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        addEmployee(world, QStringLiteral("EmpID7-101"), QStringLiteral("Bob"),
                    QStringLiteral("2 Low Road"));
        // The third employee keeps number 102 in use after Bob leaves, which sets up the number
        // check at the end of this test.
        addEmployee(world, QStringLiteral("EmpID7-102"), QStringLiteral("Cy"));
        QWidget* w = open("frmDeleteEmployee");
        QCOMPARE(w->windowTitle(), QStringLiteral("Delete Employee Record"));
        auto* id = control<QComboBox>(w, "cboID");
        auto* remove = control<QPushButton>(w, "cmdDelete");
        QVERIFY(!remove->isEnabled());
        StaffWorld::pick(id, QStringLiteral("EmpID7-101"));
        QCOMPARE(control<QLineEdit>(w, "txtaddress")->text(), QStringLiteral("2 Low Road"));
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);

        // No answer was set for the question, and the removal goes ahead, so the world answers Yes
        // unless told otherwise. The tests that refuse a removal must therefore set their answer
        // first.
        QCOMPARE(world.messageTexts(),
                 (QStringList{"Delete the record of employee EmpID7-101, Bob? The employee leaves "
                              "the staff list; the record is kept among the removed employees.",
                              "Record Is Deleted"}));
        const auto filed = world.rows(QStringLiteral("SELECT * FROM DeletedEmp_Table"));
        QCOMPARE(filed.size(), 1);
        // The order differs from the staff table: the joining date comes near the end, followed by
        // the day of removal, taken from the world's clock. Copying the staff row column by column
        // would put dates and texts in the wrong places.
        const QVariantList expected = {"EmpID7-101", "Bob",           "2 Low Road",   "Leeds",
                                       "Yorkshire",  "LS1",           "0113 496",     "BA Bob",
                                       "Porter",     "House Keeping", "Years of Bob", "3/2/2009",
                                       "7/15/2009"};
        QCOMPARE(filed.first(), expected);
        QCOMPARE(world.rows(QStringLiteral("SELECT EmpID FROM PresentEmp_Table ORDER BY rowid")),
                 (QList<QVariantList>{{"EmpID7-100"}, {"EmpID7-102"}}));
        QCOMPARE(entries(id), (QStringList{"EmpID7-100", "EmpID7-102"}));
        QCOMPARE(id->currentIndex(), -1);
        QVERIFY(!remove->isEnabled());
        QVERIFY(control<QLineEdit>(w, "txtemployeename")->text().isEmpty());

        // The count is back at 102, but 102 is still in use and 101 is filed.
        QCOMPARE(control<QLabel>(open("frmEmployeeAdd"), "lblID")->text(),
                 QStringLiteral("EmpID7-103"));
    }

    void removalAsksFirstAndReturnNeverRemoves()
    {
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        addEmployee(world, QStringLiteral("EmpID7-101"), QStringLiteral("Bob"));
        QWidget* w = open("frmDeleteEmployee");
        auto* id = control<QComboBox>(w, "cboID");
        auto* remove = control<QPushButton>(w, "cmdDelete");
        id->setFocus();
        // From an empty choice the Down key moves to the first entry, just as a keyboard user
        // would choose it, and that enables the delete button.
        QTest::keyClick(id, Qt::Key_Down);
        QCOMPARE(id->currentText(), QStringLiteral("EmpID7-100"));
        QVERIFY(remove->isEnabled());
        // Return in the list must not press the delete button. If that button were the default of
        // the window, this key alone would start a removal; no question may even appear.
        QTest::keyClick(id, Qt::Key_Return);
        QVERIFY(world.messages.isEmpty());
        QVERIFY(w->isVisible());
        QCOMPARE(world.count(QStringLiteral("PresentEmp_Table")), 2);

        // The question names the employee, and Return in it answers No.
        world.answerNext(QMessageBox::No);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(world.messages.size(), 1);
        const Messages::Message question = world.lastMessage();
        QVERIFY(question.text.contains(QStringLiteral("EmpID7-100, Ann?")));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        // No is the default button, so pressing Return in the question by habit keeps the
        // employee.
        QCOMPARE(question.defaultButton, QMessageBox::No);
        QCOMPARE(question.title, QStringLiteral("Delete Employee Record"));
        QCOMPARE(world.count(QStringLiteral("PresentEmp_Table")), 2);
        QCOMPARE(world.count(QStringLiteral("DeletedEmp_Table")), 0);
        // After No, the list, the choice and the shown record stay as they were, and the user can
        // carry on from there.
        QCOMPARE(entries(id), (QStringList{"EmpID7-100", "EmpID7-101"}));
        QCOMPARE(control<QLineEdit>(w, "txtemployeename")->text(), QStringLiteral("Ann"));
    }

    void failedRemovalStoresNothing()
    {
        StaffTestWorld world;
        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Ann"));
        // The trigger makes the database refuse the delete with a known text. Filing the copy and
        // deleting the row must succeed or fail together, so no copy may be left in
        // DeletedEmp_Table when the delete fails.
        world.exec(QStringLiteral("CREATE TRIGGER keep_staff BEFORE DELETE ON PresentEmp_Table "
                                  "BEGIN SELECT RAISE(ABORT, 'staff rows are locked'); END"));
        QWidget* w = open("frmDeleteEmployee");
        StaffWorld::pick(control<QComboBox>(w, "cboID"), QStringLiteral("EmpID7-100"));
        QTest::mouseClick(control<QPushButton>(w, "cmdDelete"), Qt::LeftButton);
        QCOMPARE(world.messages.size(), 2); // the question, then the failure
        // The database's own reason must reach the user and not be replaced by a general text.
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("staff rows are locked")));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QCOMPARE(world.count(QStringLiteral("DeletedEmp_Table")), 0);
        QCOMPARE(world.count(QStringLiteral("PresentEmp_Table")), 1);
        // A failed removal must not be shown as done: the employee stays in the list and on the
        // screen, matching the table.
        QCOMPARE(entries(control<QComboBox>(w, "cboID")),
                 QStringList{QStringLiteral("EmpID7-100")});
        QCOMPARE(control<QLineEdit>(w, "txtemployeename")->text(), QStringLiteral("Ann"));
    }

    void emptyStaffTable()
    {
        for (const char* screen : {"frmEditemployee", "frmDeleteEmployee"}) {
            // A new world for each screen starts its message list empty, so the single expected
            // message is the one from the screen just opened. The screen stays open with an empty
            // list.
            StaffTestWorld world;
            QWidget* w = open(screen);
            QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("There are no records")});
            QCOMPARE(control<QComboBox>(w, "cboID")->count(), 0);
            QVERIFY(w->isVisible());
        }
    }

    void searchByName_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // "Major" contains "jo" in the middle, so a search within the name would wrongly find it
        // as well.
        QTest::newRow("beginning only")
            << QStringList{"John", "Major", "Joseph"} << "Jo" << QStringList{"John", "Joseph"};
        QTest::newRow("case ignored")
            << QStringList{"John", "Major", "JOSEPH"} << "jo" << QStringList{"John", "JOSEPH"};
        QTest::newRow("apostrophe")
            << QStringList{"O'Brien", "Obama", "O'Hara"} << "O'B" << QStringList{"O'Brien"};
        // In SQL LIKE a bare % matches any text and would also return Ann. The next case does the
        // same for the underscore, which as a wildcard would let "A_" match "Ab".
        QTest::newRow("percent is literal")
            << QStringList{"Ann", "%Pat"} << "%" << QStringList{"%Pat"};
        QTest::newRow("underscore is literal")
            << QStringList{"Ab", "A_b"} << "A_" << QStringList{"A_b"};
        // SQLite's LIKE ignores case only for ASCII letters, so a plain LIKE on "é" would miss
        // "Émile". The comparison has to fold case by Unicode rules.
        QTest::newRow("letters beyond ASCII")
            << QStringList{"Émile", "Eve", "éva"} << "é" << QStringList{"Émile", "éva"};
        QTest::newRow("no match") << QStringList{"John"} << "Zed" << QStringList{};
        QTest::newRow("empty table") << QStringList{} << "Jo" << QStringList{};
    }
    void searchByName()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        StaffTestWorld world;
        // Rows are added in the order of the names, and the results are expected in that same
        // order.
        for (int i = 0; i < names.size(); ++i)
            addEmployee(world, QStringLiteral("EmpID7-%1").arg(100 + i), names[i]);
        QWidget* w = open("frmSearchEmp");
        QCOMPARE(w->windowTitle(), QStringLiteral("Searching Employee"));
        control<QLineEdit>(w, "txtName")->setText(text);
        QTest::mouseClick(control<QPushButton>(w, "cmdGo"), Qt::LeftButton);
        QCOMPARE(entries(control<QListWidget>(w, "lstEmpName")), found);
        if (found.isEmpty()) {
            QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("No Match Found")});
            QCOMPARE(world.lastMessage().title, QStringLiteral("Information"));
            QVERIFY(control<QLabel>(w, "lblcount")->text().isEmpty());
        } else {
            QVERIFY(world.messages.isEmpty());
            QCOMPARE(control<QLabel>(w, "lblcount")->text(),
                     QStringLiteral("Total Matches found %1").arg(found.size()));
        }
    }

    void searchScreenDetailsAndViewAll()
    {
        StaffTestWorld world;
        QWidget* w = open("frmSearchEmp");
        auto* list = control<QListWidget>(w, "lstEmpName");
        auto* details = control<QGroupBox>(w, "fraDetails");
        // The details are hidden until a person is selected, so no empty form is shown.
        QVERIFY(!details->isVisible());
        // An empty search text is refused with its own message. Command1 lists everyone and needs
        // no text, so on the empty table it reports that nothing matched.
        QTest::mouseClick(control<QPushButton>(w, "cmdGo"), Qt::LeftButton);
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Enter the name")});
        QCOMPARE(world.lastMessage().title, QStringLiteral("Error"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(world.lastMessage().text, QStringLiteral("No Match Found"));

        addEmployee(world, QStringLiteral("EmpID7-100"), QStringLiteral("Kim"),
                    QStringLiteral("First Lane"));
        addEmployee(world, QStringLiteral("EmpID7-101"), QStringLiteral("Lee"));
        addEmployee(world, QStringLiteral("EmpID7-102"), QStringLiteral("Kim"),
                    QStringLiteral("Second Lane"));
        QTest::mouseClick(control<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
        QTRY_VERIFY(!Navigator::instance(QStringLiteral("frmSearchEmp")));
        w = open("frmSearchEmp");
        list = control<QListWidget>(w, "lstEmpName");
        details = control<QGroupBox>(w, "fraDetails");
        // Drops the messages of the first half, so that the later check for an empty list speaks
        // only of the clicks that follow.
        world.clearMessages();
        // A second click must replace the list, not add to it: three employees give three entries
        // and a count of 3, not 6. Two people of the same name remain two entries.
        for (int twice = 0; twice < 2; ++twice)
            QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(entries(list), (QStringList{"Kim", "Lee", "Kim"}));
        QCOMPARE(control<QLabel>(w, "lblcount")->text(), QStringLiteral("Total Matches found 3"));
        QVERIFY(world.messages.isEmpty());

        // The first Kim in the list is selected, yet the details are those of EmpID7-102. The
        // expected values thus fix that a name shared by several people shows the one added last,
        // whichever entry is chosen.
        list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        QVERIFY(details->isVisible());
        QCOMPARE(control<QLineEdit>(w, "txtEmpNo")->text(),
                 QStringLiteral("EmpID7-102")); // the later Kim
        QCOMPARE(control<QLineEdit>(w, "txtaddress")->text(), QStringLiteral("Second Lane"));
        QCOMPARE(control<QLineEdit>(w, "txtDept")->text(), QStringLiteral("House Keeping"));
        QCOMPARE(control<QPlainTextEdit>(w, "txtExp")->toPlainText(),
                 QStringLiteral("Years of Kim"));
        QVERIFY(control<QLineEdit>(w, "txtEmpNo")->isReadOnly());

        // A new search hides the details again, so they cannot stay up beside a result list the
        // person is no longer part of.
        control<QLineEdit>(w, "txtName")->setText(QStringLiteral("L"));
        QTest::mouseClick(control<QPushButton>(w, "cmdGo"), Qt::LeftButton);
        QVERIFY(!details->isVisible());
        QCOMPARE(entries(list), QStringList{QStringLiteral("Lee")});
    }
};

// Builds a separate program for these tests with its own main and QApplication. The moc include
// must stay below the class it describes.
QTEST_MAIN(StaffEmployeesTest)
#include "test_staff_employees.moc"
