/*
 * Drives the guest payment screen through its own controls and checks what it shows, what it says
 * and what it stores. Each test builds a fresh TestWorld, checks guests in with addGuest, and
 * chooses a guest ID so that the screen reads the stay and account. It then types an amount and
 * presses Save or Return. Results are read back from the boxes, from the messages the world
 * records, and from Payment_Table (one running account per stay) and Payment_log (a row per
 * entry). The later tests change the database between the screen's read and Save, from the same
 * process or from others, to pin down that a payment is filed against current figures or not at
 * all.
 */
#include "PaymentsWorld.h"

#include "../support/Racers.h"
#include "store/Database.h"
#include "store/Schema.h"

#include "common/Navigator.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "payments/PaymentsScreens.h"
#include "payments/frmGuestPayment.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>

namespace {

// Files one payment the way a clerk would: guest ID, payment type, amount, then Save. The guest is
// chosen first because that choice makes the screen read the account Save will be checked against.
// Nothing is asserted here, so callers must check the messages or tables themselves, and a refusal
// or a question may follow the click.
void pay(frmGuestPayment* screen, const QString& guestId, const QString& paymentType,
         const QString& amount)
{
    choose(control<QComboBox>(screen, QStringLiteral("Combo1")), guestId);
    choose(control<QComboBox>(screen, QStringLiteral("Combo2")), paymentType);
    type(control<QLineEdit>(screen, QStringLiteral("Text3")), amount);
    QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
}

// Reads a text box by its control name. On this screen Text1 is the guest's name, Text6 the
// check-in date, Text2 the advance, Text4 the bill, Text5 the balance and Text3 the amount to pay.
QString box(QWidget* screen, const char* name)
{
    return control<QLineEdit>(screen, QString::fromLatin1(name))->text();
}

// The ID is also spelled out inside expected message texts and SQL strings below, so a change here
// has to be made there too.
const QString Ann = QStringLiteral("GUID7-104-2009");

// Ann Lee in double room 301 since 12 July with an advance of 1000: on the 15th her bill is
// 3 x 1500 = 4500 and 3500 is owed. A single room costs 1000.
void addAnn(const TestWorld& world)
{
    // The single rate matters although she starts in a double room: the test that moves her to a
    // single room expects 3 x 1000 = 3000.
    world.exec(QStringLiteral("UPDATE Rate_Table SET SingleRoom = 1000, DoubleRoom = 1500"));
    // In the form of the test world's hotel, made at an American desk, whatever desk reads it.
    addGuest(world, Ann, QStringLiteral("Ann Lee"), QStringLiteral("7/12/2009"),
             QStringLiteral("Double Room"), QStringLiteral("301"), QStringLiteral("1000"));
}

void click(QWidget* screen, const char* name)
{
    QTest::mouseClick(control<QPushButton>(screen, QString::fromLatin1(name)), Qt::LeftButton);
}

// Every row of the two tables a payment writes.
QList<QVariantList> paymentRows(const TestWorld& world)
{
    // Takes the column list from the schema instead of SELECT *, so the order is fixed and a
    // column added to the schema is compared as well.
    const auto columns = [](const char* table) {
        return Schema::find(QString::fromLatin1(table))->columnNames().join(u", ");
    };
    // The first column tells which table a row came from. Both halves of a UNION ALL need the same
    // number of columns, and the log has one fewer than the account table, hence the NULL at its
    // end. If a column is added to one table alone, this padding has to change with it.
    return world.rows(QStringLiteral("SELECT 'account', %1 FROM Payment_Table UNION ALL "
                                     "SELECT 'log', %2, NULL FROM Payment_log")
                          .arg(columns("Payment_Table"), columns("Payment_log")));
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table from which the
// slot without that ending is run once per row. Where a test has both, screens is declared after
// world and so is destroyed before it. Many counts below rest on addGuest itself writing one row
// to Payment_log, which is why an untouched log counts 1 and payments start at rowid 2.
class GuestPaymentTest : public QObject {
    Q_OBJECT

private slots:
    // The rule under test: the bill is the number of days since check-in, at least one, times the
    // rate of the room type, and the balance is the bill less the advance.
    void billAndBalance_data()
    {
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QString>("roomType");
        QTest::addColumn<QString>("advance");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("balance");
        // The clock stands at 15 July 2009; a double room costs 1500 here, a suite 4000.
        QTest::newRow("three days") << "7/12/2009"
                                    << "Double Room"
                                    << "1000"
                                    << "4500"
                                    << "3500";
        // Zero days have passed, yet one is charged: 1 x 1500.
        QTest::newRow("today is one day") << "7/15/2009"
                                          << "Double Room"
                                          << "0"
                                          << "1500"
                                          << "1500";
        // One day passed is also one day charged, so checking in today or yesterday costs the
        // same: 4000, less the advance of 500.
        QTest::newRow("yesterday is one day") << "7/14/2009"
                                              << "Suite Room"
                                              << "500"
                                              << "4000"
                                              << "3500";
        // The first date at which the minimum no longer applies: 2 x 4000 = 8000, less 500.
        QTest::newRow("two days ago") << "7/13/2009"
                                      << "Suite Room"
                                      << "500"
                                      << "8000"
                                      << "7500";
        // A stored advance is read leniently: the space is passed over and reading stops at the x,
        // giving 1000, so 8000 - 1000 = 7000. An amount typed for payment is held to a stricter
        // rule, see paymentAmounts_data.
        QTest::newRow("advance read by leading number") << "7/13/2009"
                                                        << "Suite Room"
                                                        << "1 000x"
                                                        << "8000"
                                                        << "7000";
        // With no leading number the advance counts as 0 and the whole bill is owed.
        QTest::newRow("alphabetic advance reads 0") << "7/13/2009"
                                                    << "Suite Room"
                                                    << "none"
                                                    << "8000"
                                                    << "8000";
    }

    void billAndBalance()
    {
        QFETCH(QString, checkIn);
        QFETCH(QString, roomType);
        QFETCH(QString, advance);
        TestWorld world;
        OpenScreens screens;
        // The double rate is set here, while the suite's 4000 comes with the test world; changing
        // it there breaks the suite rows.
        world.exec(QStringLiteral("UPDATE Rate_Table SET DoubleRoom = 1500"));
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"), checkIn,
                 roomType, QStringLiteral("301"), advance);
        auto* screen = screens.open<frmGuestPayment>();
        choose(control<QComboBox>(screen, QStringLiteral("Combo1")),
               QStringLiteral("GUID7-100-2009"));
        QCOMPARE(box(screen, "Text1"), QStringLiteral("Ann Lee"));
        QCOMPARE(box(screen, "Text6"), checkIn);
        // The box shows the advance as it was stored, even "none" or "1 000x"; the lenient reading
        // affects the balance and not the text.
        QCOMPARE(box(screen, "Text2"), advance);
        QTEST(box(screen, "Text4"), "bill");
        QTEST(box(screen, "Text5"), "balance");
        // An odd advance must not raise a message either; the recorded texts are printed if one
        // appears.
        QVERIFY2(world.messages.isEmpty(), qPrintable(world.messageTexts().join(u'|')));
    }

    // Two stays share one guest ID. The list keeps an entry for both, but choosing the ID shows
    // the stay that was added last.
    void laterRowOfATwiceUsedIdIsShown()
    {
        TestWorld world;
        OpenScreens screens;
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("First"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("101"),
                 QStringLiteral("100"));
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Second"),
                 QStringLiteral("7/13/2009"), QStringLiteral("Single Room"), QStringLiteral("102"),
                 QStringLiteral("200"));
        auto* screen = screens.open<frmGuestPayment>();
        QCOMPARE(control<QComboBox>(screen, QStringLiteral("Combo1"))->count(), 2);
        choose(control<QComboBox>(screen, QStringLiteral("Combo1")),
               QStringLiteral("GUID7-100-2009"));
        QCOMPARE(box(screen, "Text1"), QStringLiteral("Second"));
        // The bill tells the two stays apart as well: two days at the test world's single rate of
        // 1500 make 3000, where the first stay's one day would make 1500.
        QCOMPARE(box(screen, "Text4"), QStringLiteral("3000"));
    }

    // A check-in date that cannot be read leaves no day count, so the screen must say so, quoting
    // the stored text, and not show a figure.
    void unreadableCheckInDateGivesAMessageNotABill()
    {
        TestWorld world;
        OpenScreens screens;
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("next Tuesday"), QStringLiteral("Single Room"),
                 QStringLiteral("101"), QStringLiteral("100"));
        auto* screen = screens.open<frmGuestPayment>();
        choose(control<QComboBox>(screen, QStringLiteral("Combo1")),
               QStringLiteral("GUID7-100-2009"));
        QCOMPARE(world.messages.size(), 1);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("\"next Tuesday\"")));
        QCOMPARE(world.lastMessage().title, QStringLiteral("Payment"));
        // The rest of the record is still shown; just the bill and the balance stay empty, and
        // empty is not the same as 0 here.
        QCOMPARE(box(screen, "Text1"), QStringLiteral("Ann Lee"));
        QCOMPARE(box(screen, "Text4"), QString());
        QCOMPARE(box(screen, "Text5"), QString());
    }

    void paymentsAddUpInTheAccountAndEachIsLogged()
    {
        TestWorld world;
        OpenScreens screens;
        // The signed-in name is what the User_Name columns of both tables are expected to hold
        // further down.
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        world.exec(QStringLiteral("UPDATE Rate_Table SET DoubleRoom = 1500"));
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("7/12/2009"), QStringLiteral("Double Room"), QStringLiteral("301"),
                 QStringLiteral("1000"));
        // A second guest is paid for between the two payments of the first, so a total carried
        // over from the previously shown account would be noticed.
        addGuest(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Bo Chan"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("101"),
                 QStringLiteral("50"));
        auto* screen = screens.open<frmGuestPayment>();
        pay(screen, QStringLiteral("GUID7-100-2009"), QStringLiteral("Accomodation"),
            QStringLiteral("3500"));
        QCOMPARE(box(screen, "Text5"), QStringLiteral("0")); // the balance counts the payment
        pay(screen, QStringLiteral("GUID7-101-2009"), QStringLiteral("Laundry"),
            QStringLiteral("30"));
        pay(screen, QStringLiteral("GUID7-100-2009"), QStringLiteral("Bar"),
            QStringLiteral("12.50"));
        // Paying 12.50 on a balance of 0 leaves a credit, shown as a negative balance in shortest
        // form: -12.5 and not -12.50.
        QCOMPARE(box(screen, "Text5"), QStringLiteral("-12.5"));
        // The last one is more than Ann owes (nothing), and asked first.
        QStringList expected(3, QStringLiteral("Payment Successfully Updated"));
        // Three payments give three confirmations. The question belongs to the third one and comes
        // before its confirmation, hence position 2, counted from 0. No answer is queued in this
        // test, and the payment goes through as if Yes had been pressed.
        expected.insert(2, QStringLiteral("The payment of 12.5 is more than guest GUID7-100-2009 "
                                          "owes (balance 0). Save it all the same?"));
        QCOMPARE(world.messageTexts(), expected);
        QCOMPARE(world.lastMessage().title, QStringLiteral("Payment"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::NoIcon);

        // Amounts are stored in the file's own form: shortest decimal text.
        const auto account = world.rows(QStringLiteral(
            "SELECT Name, CheckIn_Date, Payment_Type, Room_No, Advance, payment, Total_Paid, "
            "Total_Bill, Date_Created, Date_Modified, User_Name FROM Payment_Table "
            "WHERE GuestID = 'GUID7-100-2009'"));
        QCOMPARE(account.size(), 1);
        // payment holds the latest amount alone, while Total_Paid runs on: 1000 + 3500 + 12.5 =
        // 4512.5. Payment_Type still reads Accomodation after the Bar payment, and Date_Created
        // keeps its earlier day while Date_Modified is the day of the test's clock. The spelling
        // is the stored value and has to match the screen's list.
        QCOMPARE(account[0],
                 (QVariantList{"Ann Lee", "7/12/2009", "Accomodation", "301", "1000", "12.5",
                               "4512.5", "4500", "2009-07-10", "2009-07-15", "clerk"}));
        // The other guest's account took its own payment and nothing else: 50 + 30 = 80.
        QCOMPARE(world.scalar(QStringLiteral("SELECT Total_Paid FROM Payment_Table WHERE "
                                             "GuestID = 'GUID7-101-2009'")),
                 QVariant("80"));

        // In rowid order entry 0 is the one written at check-in, 1 the payment of 3500 and 2 the
        // payment of 12.5.
        auto log = world.rows(QStringLiteral(
            "SELECT Payment_Type, Room_Type, Room_No, Advance, payment, Total_Paid, Total_Bill, "
            "Payment_Date, User_Name FROM Payment_log WHERE GuestID = 'GUID7-100-2009' "
            "ORDER BY rowid"));
        QCOMPARE(log.size(), 3);
        QVERIFY(log[1][1].isNull() && log[1][2].isNull()); // no room on a payment entry
        // Drops the two empty room columns so that the rest can be compared as one list. Entry 2
        // is left whole, which is why its payment and total are still found at positions 4 and 5.
        log[1].remove(1, 2);
        // A log entry keeps the total as it stood after its own payment: 1000 + 3500 = 4500 here,
        // and 4512.5 in the next one.
        QCOMPARE(log[1], (QVariantList{"Accomodation", "1000", "3500", "4500", "4500", "2009-07-15",
                                       "clerk"}));
        QCOMPARE(log[2][0], QVariant("Bar"));
        QCOMPARE(log[2][4], QVariant("12.5"));
        QCOMPARE(log[2][5], QVariant("4512.5"));
    }

    // Return files the typed amount once: the box is empty afterwards, so Return pressed again
    // files nothing. More than the guest owes is asked first; No files nothing.
    void returnFilesAPaymentOnceAndMoreThanTheBalanceIsAsked()
    {
        TestWorld world;
        OpenScreens screens;
        // The screen is opened by name through Navigator in this test, so the payments screens
        // have to be registered first.
        registerPaymentsScreens();
        addAnn(world); // owes 3500
        QWidget* screen = Navigator::open(QStringLiteral("frmGuestPayment"), nullptr);
        // Keyboard focus takes effect in the active window, so the window is made active before
        // the amount box asks for focus and gets key presses.
        QApplication::setActiveWindow(screen);
        choose(control<QComboBox>(screen, QStringLiteral("Combo1")), Ann);
        auto* amount = control<QLineEdit>(screen, QStringLiteral("Text3"));
        const QString logRows = QStringLiteral("SELECT count(*) FROM Payment_log");
        // Counted beforehand because the log already holds the check-in entry; the checks below
        // look at growth, not at absolute numbers.
        const int before = world.scalar(logRows).toInt();
        amount->setFocus();
        QTest::keyClicks(amount, QStringLiteral("500"));
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Payment Successfully Updated")});
        QCOMPARE(world.scalar(logRows).toInt(), before + 1);
        // The emptied box is what stops a second Return from filing the 500 again.
        QCOMPARE(amount->text(), QString());
        // 4500 - (1000 + 500) = 3000, which is also the balance the question below must quote.
        QCOMPARE(box(screen, "Text5"), QStringLiteral("3000"));

        world.clearMessages();
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(world.messages.size(), 1);
        // The second Return is treated as a payment with no amount: a message about the Payment
        // box, no new log entry, and the total stays at 1000 + 500 = 1500.
        QVERIFY2(world.lastMessage().text.startsWith(QStringLiteral("Payment: ")),
                 qPrintable(world.lastMessage().text));
        QCOMPARE(world.scalar(logRows).toInt(), before + 1);
        QCOMPARE(world.scalar(QStringLiteral("SELECT Total_Paid FROM Payment_Table")).toString(),
                 QStringLiteral("1500"));

        // 99,999 on a balance of 3000: asked, No is the default, and No takes nothing.
        const auto rowsBefore = paymentRows(world);
        world.clearMessages();
        // The answer has to be queued before the key press, because the question is put and
        // answered while that key press is being handled.
        world.answerNext(QMessageBox::No);
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("99999"));
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(world.messages.size(), 1);
        // Kept as a copy, since the recorded messages are cleared before the same text is expected
        // a second time.
        const Messages::Message question = world.lastMessage();
        QCOMPARE(question.text, QStringLiteral("The payment of 99999 is more than guest "
                                               "GUID7-104-2009 owes (balance 3000). Save it all "
                                               "the same?"));
        QCOMPARE(question.title, QStringLiteral("Payment"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.defaultButton, QMessageBox::No);
        QCOMPARE(paymentRows(world), rowsBefore);
        // After No the amount stays in the box, so it can be corrected or, as below, sent again
        // with Return without being retyped.
        QCOMPARE(amount->text(), QStringLiteral("99999"));

        // Yes files it, once.
        world.clearMessages();
        world.answerNext(QMessageBox::Yes);
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(world.messageTexts(),
                 (QStringList{question.text, QStringLiteral("Payment Successfully Updated")}));
        QCOMPARE(world.scalar(logRows).toInt(), before + 2);
        // 1500 + 99999 = 101499: the payment agreed to is added once, and the one declined before
        // it left no trace.
        QCOMPARE(world.scalar(QStringLiteral("SELECT Total_Paid FROM Payment_Table")).toString(),
                 QStringLiteral("101499"));
        QCOMPARE(amount->text(), QString());
    }

    void paymentsOfAnEarlierStayUnderTheSameIdAreNotCounted()
    {
        TestWorld world;
        OpenScreens screens;
        // An earlier guest with this ID paid 900 and left; the ID was given out again.
        world.exec(QStringLiteral("INSERT INTO Payment_log VALUES ('GUID7-100-2009', 'Old', "
                                  "'7/1/2009', 'Accomodation', 'Single Room', '101', '100', 0, 0, "
                                  "0, '2009-07-01', 'admin')"));
        // The log still holds the earlier guest's 900 under this ID. A total worked out by adding
        // up log entries by ID would take it in.
        world.exec(QStringLiteral("INSERT INTO Payment_log (GuestID, Advance, payment) VALUES "
                                  "('GUID7-100-2009', '100', '900')"));
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("102"),
                 QStringLiteral("200"));
        auto* screen = screens.open<frmGuestPayment>();
        pay(screen, QStringLiteral("GUID7-100-2009"), QStringLiteral("Bar"), QStringLiteral("50"));
        // The advance of 200 and the payment of 50 make 250; counting the old payment too would
        // give 1150.
        QCOMPARE(
            world.scalar(QStringLiteral("SELECT max(Total_Paid) FROM Payment_Table")).toDouble(),
            250.0);
    }

    // A payment writes to two tables, and a failure in one must leave nothing in the other: a log
    // entry without its account update would record money the account does not show.
    void aFailedAccountWriteLeavesNoLogEntry()
    {
        TestWorld world;
        OpenScreens screens;
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("101"),
                 QStringLiteral("100"));
        // Makes updates of the account table fail with a chosen error text. It is set up after the
        // guest is added, so that Save is what runs into it.
        world.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Payment_Table "
                                  "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        auto* screen = screens.open<frmGuestPayment>();
        pay(screen, QStringLiteral("GUID7-100-2009"), QStringLiteral("Bar"), QStringLiteral("50"));
        QCOMPARE(world.messages.size(), 1);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("database or disk is full")));
        // A failed write is shown as critical with the database's own text, whereas input the
        // screen turns down is shown as a warning.
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        // The one entry is the check-in's; the payment's entry must not have stayed behind.
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 1);
    }

    // Three ways for Save to have no account to pay into: no ID, an ID that no guest has, and a
    // guest in the house without a row in Payment_Table. The second column is a piece of text the
    // refusal must contain.
    void saveWithoutAGuestIsRefused_data()
    {
        QTest::addColumn<QString>("guestId");
        QTest::addColumn<QString>("mentioned");
        QTest::newRow("no guest chosen") << ""
                                         << "guest's ID";
        QTest::newRow("unknown guest ID") << "GUID9-999-2009"
                                          << "\"GUID9-999-2009\"";
        QTest::newRow("guest without an account") << "GUID7-101-2009"
                                                  << "no payment account";
    }

    void saveWithoutAGuestIsRefused()
    {
        QFETCH(QString, guestId);
        QFETCH(QString, mentioned);
        TestWorld world;
        OpenScreens screens;
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("101"),
                 QStringLiteral("100"));
        // Written straight into CheckIn_Table and not through addGuest, which would have made the
        // payment account this case has to lack.
        world.exec(QStringLiteral("INSERT INTO CheckIn_Table (DOChk, GuID, Name, RoomType) "
                                  "VALUES ('7/14/2009', 'GUID7-101-2009', 'Bo', 'Single Room')"));
        auto* screen = screens.open<frmGuestPayment>();
        // The boxes still show another guest: nothing of it may reach an account.
        choose(control<QComboBox>(screen, QStringLiteral("Combo1")),
               QStringLiteral("GUID7-100-2009"));
        auto* id = control<QComboBox>(screen, QStringLiteral("Combo1"));
        // The ID is typed into the editable part of the list and not picked, so the text and the
        // guest last shown can disagree, which is the situation under test.
        id->lineEdit()->clear();
        QTest::keyClicks(id->lineEdit(), guestId);
        type(control<QLineEdit>(screen, QStringLiteral("Text3")), QStringLiteral("500"));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);

        QCOMPARE(world.messages.size(), 1);
        QVERIFY2(world.lastMessage().text.contains(mentioned),
                 qPrintable(world.lastMessage().text));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 1);
        // The one account belongs to the guest whose figures were on show; its total is still the
        // 0 it got at check-in, so the 500 did not land there.
        QCOMPARE(world.scalar(QStringLiteral("SELECT Total_Paid FROM Payment_Table")).toInt(), 0);
    }

    void cancelClearsAndHidesKeepingThePaymentType()
    {
        TestWorld world;
        OpenScreens screens;
        registerPaymentsScreens();
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("101"),
                 QStringLiteral("100"));
        QWidget* screen = Navigator::open(QStringLiteral("frmGuestPayment"), nullptr);
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Guest Payment"));
        // Read before anything is chosen: the list of payment types is filled when the screen
        // opens.
        QCOMPARE(control<QComboBox>(screen, QStringLiteral("Combo2"))->count(), 4);
        choose(control<QComboBox>(screen, QStringLiteral("Combo1")),
               QStringLiteral("GUID7-100-2009"));
        choose(control<QComboBox>(screen, QStringLiteral("Combo2")), QStringLiteral("Laundry"));
        type(control<QLineEdit>(screen, QStringLiteral("Text3")), QStringLiteral("5"));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command2")), Qt::LeftButton);
        // Cancel hides the screen and does not destroy it, so its boxes can still be read here and
        // the pointer stays good until the end of the test.
        QVERIFY(!screen->isVisible());
        for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"})
            QCOMPARE(box(screen, name), QString());
        QCOMPARE(control<QComboBox>(screen, QStringLiteral("Combo1"))->currentIndex(), -1);
        // The payment type is the one choice that outlives Cancel; the guest ID goes back to no
        // selection.
        QCOMPARE(control<QComboBox>(screen, QStringLiteral("Combo2"))->currentText(),
                 QStringLiteral("Laundry"));
        // Opening the screen again by name gives back the same object, not a new one.
        QCOMPARE(Navigator::open(QStringLiteral("frmGuestPayment"), nullptr), screen);
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 1);
    }

    // The Payment box is read the way the workstation writes numbers, exactly, and anything
    // that is not a positive amount within the bound is refused with nothing stored.
    void paymentAmounts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");    // payment as stored; empty when refused
        QTest::addColumn<QString>("totalPaid"); // or the refusal's words
        // Totals in this table include the advance of 1000, so 3500 paid gives 4500. It is exactly
        // what is owed, and a payment equal to the balance is not questioned.
        QTest::newRow("plain") << "en_US"
                               << "3500"
                               << "3500"
                               << "4500";
        QTest::newRow("group separators") << "en_US"
                                          << "1,000.00"
                                          << "1000"
                                          << "2000";
        // Spaces around the amount are accepted, and the stored form drops the closing zero.
        QTest::newRow("cents") << "en_US"
                               << " 12.50 "
                               << "12.5"
                               << "1012.5";
        QTest::newRow("decimal comma") << "de_DE"
                                       << "150,50"
                                       << "150.5"
                                       << "1150.5";
        // Under de_DE the point groups and the comma divides, the reverse of the en_US rows:
        // 1.000,05 is one thousand and five hundredths.
        QTest::newRow("German groups") << "de_DE"
                                       << "1.000,05"
                                       << "1000.05"
                                       << "2000.05";
        // 999999998999.99 + 1000 = 999999999999.99, a total that is still accepted. All fourteen
        // digits must survive both the addition and the storing.
        QTest::newRow("near the bound, exact") << "en_US"
                                               << "999,999,998,999.99"
                                               << "999999998999.99"
                                               << "999999999999.99";
        // Unlike a stored advance, a typed amount is not cut off at the first letter: 12abc is
        // refused and not taken as 12.
        QTest::newRow("letters after a number") << "en_US"
                                                << "12abc"
                                                << ""
                                                << "not an amount";
        QTest::newRow("garbage") << "en_US"
                                 << "abc"
                                 << ""
                                 << "not an amount";
        // Exponent notation is a number to many parsers, but here it is refused as not being an
        // amount at all, not as too large.
        QTest::newRow("exponent") << "en_US"
                                  << "1e308"
                                  << ""
                                  << "not an amount";
        QTest::newRow("negative") << "en_US"
                                  << "-500"
                                  << ""
                                  << "cannot be negative";
        QTest::newRow("zero") << "en_US"
                              << "0.00"
                              << ""
                              << "greater than 0";
        QTest::newRow("empty") << "en_US"
                               << ""
                               << ""
                               << "enter an amount";
        // A third decimal is refused, not rounded, so that the amount filed is the amount typed.
        QTest::newRow("three decimals") << "en_US"
                                        << "12.345"
                                        << ""
                                        << "2 decimal places";
        // More than a 64-bit integer can hold, so it must be caught as too large and not wrap
        // round into some smaller amount.
        QTest::newRow("twenty digits") << "en_US"
                                       << "99999999999999999999"
                                       << ""
                                       << "too large";
        // One cent above the accepted total of 999999999999.99.
        QTest::newRow("total past the bound") << "en_US"
                                              << "1000000000000"
                                              << ""
                                              << "too large";
    }

    void paymentAmounts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, totalPaid);
        TestWorld world;
        OpenScreens screens;
        QLocale::setDefault(QLocale(locale)); // as the workstation is set up
        addAnn(world);
        auto* screen = screens.open<frmGuestPayment>();
        const auto before = paymentRows(world);
        pay(screen, Ann, QStringLiteral("Bar"), typed);
        // The default locale belongs to the whole process. It is put back before the first check
        // because a failing check leaves the function at once, and the rows and tests that follow
        // would then read their numbers the German way.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // An amount above what Ann owes is asked first (and agreed to); the outcome follows.
        world.messages.removeIf([](const Messages::Message& message) {
            return message.text.startsWith(QStringLiteral("The payment of "));
        });

        // With the question taken out, one message remains: the confirmation or the refusal.
        QCOMPARE(world.messages.size(), 1);
        // An empty stored column marks a row that must be refused, and totalPaid then holds words
        // the refusal must contain, not a number.
        if (stored.isEmpty()) {
            QVERIFY2(world.lastMessage().text.startsWith(QStringLiteral("Payment: ")) &&
                         world.lastMessage().text.contains(totalPaid),
                     qPrintable(world.lastMessage().text));
            QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
            QCOMPARE(paymentRows(world), before);
            // A refusal puts the focus back on the amount, ready to be corrected.
            QCOMPARE(screen->focusWidget(), control<QLineEdit>(screen, QStringLiteral("Text3")));
            return;
        }
        QCOMPARE(world.lastMessage().text, QStringLiteral("Payment Successfully Updated"));
        QCOMPARE(world.rows(QStringLiteral("SELECT payment, Total_Paid FROM Payment_Table")),
                 (QList<QVariantList>{{stored, totalPaid}}));
        // Skips the check-in entry, so the one payment must be the only other row in the log.
        QCOMPARE(world.rows(QStringLiteral("SELECT payment, Total_Paid FROM Payment_log "
                                           "WHERE rowid > 1")),
                 (QList<QVariantList>{{stored, totalPaid}}));
    }

    // Another desk changes the guest's stay or account between the screen's read and Save:
    // Save refuses naming the change and shows the current record, writes nothing, and a second
    // Save files the current values.
    void changesBetweenReadAndSave_data()
    {
        // The statements run after the screen has read the account with bill 4500, 1000 paid and
        // 3500 owed. The figures in each row are those the screen must show after the refusal, and
        // the total is the one after 500 more.
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name"); // shown afterwards, and filed by the second Save
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("totalPaid"); // after the second Save of 500; empty: refused
        // With the stay gone there is nothing left to show or to pay, so the expected boxes are
        // empty and the test ends after the refusal.
        QTest::newRow("guest checked out")
            << QStringList{"DELETE FROM CheckIn_Table"}
            << "No guest in the house has the guest ID \"GUID7-104-2009\" (the guest may have "
               "checked out). Nothing was saved."
            << ""
            << ""
            << ""
            << "";
        // Does by hand what a payment of 300 at another desk does: a log entry and an updated
        // account. 4500 - 1300 = 3200 is then owed, and 500 more makes 1800.
        QTest::newRow("another payment taken")
            << QStringList{"INSERT INTO Payment_log (GuestID, Name, CheckIn_Date, Payment_Type, "
                           "Advance, payment, Total_Paid, Total_Bill) VALUES ('GUID7-104-2009', "
                           "'Ann Lee', '7/12/2009', 'Bar', '1000', '300', '1300', '4500')",
                           "UPDATE Payment_Table SET payment = '300', Total_Paid = '1300'"}
            << "A payment was taken from guest GUID7-104-2009 since this screen showed the "
               "account: 1300 is paid so far, not 1000. The screen now shows the current record. "
               "Nothing was saved."
            << "Ann Lee"
            << "4500"
            << "3200"
            << "1800";
        // The bill drops as well, from 4500 to 3 x 1000 = 3000, but the message has to name the
        // move as the cause and not the new bill.
        QTest::newRow("moved to another room")
            << QStringList{"UPDATE CheckIn_Table SET RoomType = 'Single Room', RoomNo = '12'"}
            << "Guest GUID7-104-2009 was moved to Single Room 12 since this screen showed the "
               "stay. The screen now shows the current record. Nothing was saved."
            << "Ann Lee"
            << "3000"
            << "2000"
            << "1500";
        // Checking in a day later leaves two days: 2 x 1500 = 3000, less 1000. The message speaks
        // of the changed record, although the bill differs too.
        QTest::newRow("record corrected")
            << QStringList{"UPDATE CheckIn_Table SET Name = 'Ann Lee-Smith', DOChk = '7/13/2009'"}
            << "The record of guest GUID7-104-2009 was changed since this screen showed it. The "
               "screen now shows the current record. Nothing was saved."
            << "Ann Lee-Smith"
            << "3000"
            << "2000"
            << "1500";
        // Here neither the stay nor the account has changed, and the new bill itself, 3 x 2000 =
        // 6000, is what must stop Save.
        QTest::newRow("rate changed")
            << QStringList{"UPDATE Rate_Table SET DoubleRoom = 2000"}
            << "The bill of guest GUID7-104-2009 is now 6000, not 4500 as this screen showed it. "
               "The screen now shows the current record. Nothing was saved."
            << "Ann Lee"
            << "6000"
            << "5000"
            << "1500";
    }

    void changesBetweenReadAndSave()
    {
        QFETCH(QStringList, change);
        QFETCH(QString, name);
        QFETCH(QString, bill);
        QFETCH(QString, balance);
        QFETCH(QString, totalPaid);
        TestWorld world;
        OpenScreens screens;
        addAnn(world);
        auto* screen = screens.open<frmGuestPayment>();
        choose(control<QComboBox>(screen, QStringLiteral("Combo1")), Ann);
        QCOMPARE(box(screen, "Text5"), QStringLiteral("3500"));
        for (const QString& statement : change)
            world.exec(statement);
        // Taken after the other desk's change, so a difference later on can only come from Save
        // itself.
        const auto changed = paymentRows(world);

        type(control<QLineEdit>(screen, QStringLiteral("Text3")), QStringLiteral("500"));
        click(screen, "Command1");
        QCOMPARE(world.messages.size(), 1);
        // QTEST compares with the row's message column directly, which is why that column is not
        // fetched above.
        QTEST(world.lastMessage().text, "message");
        QCOMPARE(world.lastMessage().title, QStringLiteral("Payment"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        QCOMPARE(paymentRows(world), changed);
        QCOMPARE(box(screen, "Text1"), name);
        QCOMPARE(box(screen, "Text4"), bill);
        QCOMPARE(box(screen, "Text5"), balance);
        if (totalPaid.isEmpty()) {
            // The ID of a guest who has left also disappears from the list, so it cannot be picked
            // again.
            QCOMPARE(control<QComboBox>(screen, QStringLiteral("Combo1"))->findText(Ann), -1);
            return;
        }

        world.clearMessages();
        // The amount is not typed again, so this works only if the refused Save left the 500 in
        // its box.
        click(screen, "Command1");
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Payment Successfully Updated")});
        const auto account = world.rows(
            QStringLiteral("SELECT Name, Total_Bill, Total_Paid, payment FROM Payment_Table"));
        // The account takes over the current name and bill, not those the screen first read.
        QCOMPARE(account, (QList<QVariantList>{{name, bill, totalPaid, "500"}}));
        QCOMPARE(world.scalar(QStringLiteral("SELECT Total_Paid FROM Payment_log ORDER BY rowid "
                                             "DESC LIMIT 1")),
                 QVariant(totalPaid));
    }

    // A newer guest's ID typed over a guest the screen shows never gets that guest's figures:
    // a screen shown again lists the newer guest and shows it when its ID is typed; a screen
    // whose list lacks it refuses and shows the newer guest first.
    void aNewerGuestsIdTypedGetsItsOwnFigures()
    {
        TestWorld world;
        OpenScreens screens;
        registerPaymentsScreens();
        addAnn(world);
        const QString bo = QStringLiteral("GUID7-105-2009");
        QWidget* screen = Navigator::open(QStringLiteral("frmGuestPayment"), nullptr);
        // This pointer is used after Cancel and the reopening, which is possible because the same
        // screen object comes back.
        auto* ids = control<QComboBox>(screen, QStringLiteral("Combo1"));
        click(screen, "Command2"); // Cancel hides it, lists and all
        addGuest(world, bo, QStringLiteral("Bo Chan"), QStringLiteral("7/14/2009"),
                 QStringLiteral("Single Room"), QStringLiteral("101"), QStringLiteral("50"));
        QCOMPARE(Navigator::open(QStringLiteral("frmGuestPayment"), nullptr), screen);
        // Opening the hidden screen again reads the list afresh: the guest added in the meantime
        // is in it.
        QCOMPARE(ids->count(), 2);

        // Ann chosen, then another guest's ID typed over it.
        const auto typeOverAnn = [&](const QString& guestId) {
            // Ann's figures are put on show first, so that each ID typed over hers starts from
            // another guest's account.
            choose(ids, Ann);
            QCOMPARE(box(screen, "Text1"), QStringLiteral("Ann Lee"));
            ids->lineEdit()->clear();
            QTest::keyClicks(ids->lineEdit(), guestId);
        };
        typeOverAnn(bo);
        // A listed ID shows its guest as soon as it is typed in full, without being picked from
        // the list.
        QCOMPARE(box(screen, "Text1"), QStringLiteral("Bo Chan"));
        type(control<QLineEdit>(screen, QStringLiteral("Text3")), QStringLiteral("100"));
        click(screen, "Command1");
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Payment Successfully Updated")});
        const QString account = QStringLiteral(
            "SELECT Name, CheckIn_Date, Advance, payment, Total_Paid, Total_Bill FROM "
            "Payment_Table WHERE GuestID = ?");
        // One day in a single room is 1000, and 50 + 100 = 150 is paid.
        QCOMPARE(world.rows(account, {bo}),
                 (QList<QVariantList>{{"Bo Chan", "7/14/2009", "50", "100", "150", "1000"}}));
        // Her account is still as check-in left it. The zeros are numbers there, while amounts
        // filed by a payment are stored as text.
        QCOMPARE(world.rows(account, {Ann}),
                 (QList<QVariantList>{{"Ann Lee", "7/12/2009", "1000", 0, 0, 0}}));

        // A guest checked in at another desk while the screen stays open.
        const QString cy = QStringLiteral("GUID7-106-2009");
        addGuest(world, cy, QStringLiteral("Cy Dorn"), QStringLiteral("7/15/2009"),
                 QStringLiteral("Single Room"), QStringLiteral("102"), QStringLiteral("0"));
        typeOverAnn(cy);
        QCOMPARE(box(screen, "Text1"), QStringLiteral("Ann Lee")); // not listed yet
        world.clearMessages();
        const auto before = paymentRows(world);
        // The boxes now show one guest and the list another. Save must notice this, as the amount
        // would otherwise be filed with the wrong advance and bill.
        type(control<QLineEdit>(screen, QStringLiteral("Text3")), QStringLiteral("100"));
        click(screen, "Command1");
        QCOMPARE(world.messageTexts(),
                 QStringList{QStringLiteral("The screen showed the account of guest "
                                            "GUID7-104-2009, not of guest GUID7-106-2009. The "
                                            "screen now shows the current record. Nothing was "
                                            "saved.")});
        QCOMPARE(paymentRows(world), before);
        QCOMPARE(box(screen, "Text1"), QStringLiteral("Cy Dorn"));
        // The refusal also brings the list up to date, so the new ID can be found in it from now
        // on.
        QVERIFY(ids->findText(cy) >= 0);
        // The screen now shows the guest whose ID was typed, and the 100 is still in its box, so
        // pressing Save again files it: one day at 1000, with 100 paid.
        click(screen, "Command1");
        QCOMPARE(world.rows(account, {cy}),
                 (QList<QVariantList>{{"Cy Dorn", "7/15/2009", "0", "100", "100", "1000"}}));
    }

    // Two desks take a payment from Ann at the same moment, several times over: both are
    // filed, each on top of the other, so the account's total is the sum of both.
    void twoPaymentsToOneAccountAtOnceAreBothFiled()
    {
        // How the two writers interleave differs from run to run, so several rounds, each with its
        // own database, give a clash more chances to show.
        for (int round = 0; round < 3; ++round) {
            TestWorld world;
            addAnn(world);
            // This process lets go of its database connection before the two writers start on the
            // same folder.
            Database::CloseDatabase();
            // Builds the program and arguments for one writer: the world's folder, the guest ID
            // and the amount. PAYMENT_WRITER has to be a string literal supplied by the build,
            // since QStringLiteral wraps it.
            const auto writer = [&](const char* amount) {
                return std::pair<QString, QStringList>{
                    QStringLiteral(PAYMENT_WRITER),
                    {world.folder(), QStringLiteral("--on-go"), Ann, QString::fromLatin1(amount)}};
            };
            const RaceOutcome outcome = race({writer("300.10"), writer("450.35")});
            QVERIFY2(outcome.problem.isEmpty(), qPrintable(outcome.problem));
            // Both writers must report success; neither may give up because the other one was
            // writing.
            QCOMPARE(outcome.said, (QStringList{QStringLiteral("done"), QStringLiteral("done")}));

            // 1000 + 300.10 + 450.35 = 1750.45. If one writer had worked from a total read before
            // the other's payment, the account would end at 1300.1 or 1450.35.
            QCOMPARE(world.scalar(QStringLiteral("SELECT Total_Paid FROM Payment_Table WHERE "
                                                 "GuestID = ?"),
                                  {Ann}),
                     QVariant("1750.45"));
            const auto logged = world.rows(QStringLiteral(
                "SELECT payment, Total_Paid FROM Payment_log WHERE rowid > 1 ORDER BY rowid"));
            QCOMPARE(logged.size(), 2);
            QCOMPARE(logged[1][1], QVariant("1750.45"));
            // Either writer may come first, so both orders are accepted. The first entry must be
            // the advance plus its own amount, and the second, checked above, must hold the full
            // sum.
            const QVariantList first = logged[0];
            QVERIFY2(first == (QVariantList{"300.1", "1300.1"}) ||
                         first == (QVariantList{"450.35", "1450.35"}),
                     qPrintable(first[0].toString() + u' ' + first[1].toString()));
            // Rules out the same payment being logged twice.
            QVERIFY(logged[1][0] != first[0]);
        }
    }

    // A second copy of the program takes a payment while this screen shows the account.
    void aPaymentTakenByAnotherProcessIsNotOverwritten()
    {
        TestWorld world;
        OpenScreens screens;
        addAnn(world);
        auto* screen = screens.open<frmGuestPayment>();
        choose(control<QComboBox>(screen, QStringLiteral("Combo1")), Ann);
        QCOMPARE(box(screen, "Text5"), QStringLiteral("3500"));

        QProcess other;
        other.start(QStringLiteral(PAYMENT_WRITER), {world.folder(), Ann, QStringLiteral("300")});
        QVERIFY(other.waitForFinished(30000));
        // Error output is joined to the normal output, so that if the writer fails, its own words
        // appear in the failed comparison below.
        const QByteArray said = other.readAllStandardOutput() + other.readAllStandardError();
        QCOMPARE(said.trimmed(), QByteArray("done"));
        QCOMPARE(other.exitCode(), 0);

        type(control<QLineEdit>(screen, QStringLiteral("Text3")), QStringLiteral("500"));
        click(screen, "Command1");
        QVERIFY(world.lastMessage().text.startsWith(
            QStringLiteral("A payment was taken from guest GUID7-104-2009")));
        // The refusal has already brought in the other payment: 4500 - 1300 = 3200.
        QCOMPARE(box(screen, "Text5"), QStringLiteral("3200"));
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 2);
        // The 500 is still in the box and is now added to the total just read: 1300 + 500 = 1800
        // paid, 2700 owed.
        click(screen, "Command1");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Payment Successfully Updated"));
        QCOMPARE(box(screen, "Text5"), QStringLiteral("2700"));
        // Each entry carries the user of the process that wrote it: night comes from the other
        // program, admin from this one, where no test user was signed in.
        QCOMPARE(world.rows(QStringLiteral("SELECT payment, Total_Paid, User_Name FROM "
                                           "Payment_log WHERE rowid > 1 ORDER BY rowid")),
                 (QList<QVariantList>{{"300", "1300", "night"}, {"500", "1800", "admin"}}));
        QCOMPARE(world.scalar(QStringLiteral("SELECT Total_Paid FROM Payment_Table")),
                 QVariant("1800"));
    }
};

// Supplies main with an application object and runs the slots. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(GuestPaymentTest)
#include "test_guestpayment.moc"
