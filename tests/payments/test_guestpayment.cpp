#include "PaymentsWorld.h"

#include "common/Navigator.h"
#include "core/Session.h"
#include "payments/PaymentsScreens.h"
#include "payments/frmGuestPayment.h"

#include <QPushButton>

namespace {

void pay(frmGuestPayment* screen, const QString& guestId, const QString& paymentType,
         const QString& amount)
{
    choose(control<QComboBox>(screen, QStringLiteral("Combo1")), guestId);
    choose(control<QComboBox>(screen, QStringLiteral("Combo2")), paymentType);
    type(control<QLineEdit>(screen, QStringLiteral("Text3")), amount);
    QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
}

QString box(QWidget* screen, const char* name)
{
    return control<QLineEdit>(screen, QString::fromLatin1(name))->text();
}

} // namespace

class GuestPaymentTest : public QObject {
    Q_OBJECT

private slots:
    void billAndBalance_data()
    {
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QString>("roomType");
        QTest::addColumn<QString>("advance");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("balance");
        // The clock stands at 15 July 2009; a double room costs 1500 here, a suite 4000.
        QTest::newRow("three days") << "7/12/2009" << "Double Room" << "1000" << "4500" << "3500";
        QTest::newRow("today is one day") << "7/15/2009" << "Double Room" << "0" << "1500" << "1500";
        QTest::newRow("yesterday is one day") << "7/14/2009" << "Suite Room" << "500" << "4000" << "3500";
        QTest::newRow("two days ago") << "7/13/2009" << "Suite Room" << "500" << "8000" << "7500";
        QTest::newRow("advance read by leading number") << "7/13/2009" << "Suite Room" << "1 000x" << "8000" << "7000";
        QTest::newRow("alphabetic advance reads 0") << "7/13/2009" << "Suite Room" << "none" << "8000" << "8000";
    }

    void billAndBalance()
    {
        QFETCH(QString, checkIn);
        QFETCH(QString, roomType);
        QFETCH(QString, advance);
        TestWorld world;
        OpenScreens screens;
        world.exec(QStringLiteral("UPDATE Rate_Table SET DoubleRoom = 1500"));
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"), checkIn,
                 roomType, QStringLiteral("301"), advance);
        auto* screen = screens.open<frmGuestPayment>();
        choose(control<QComboBox>(screen, QStringLiteral("Combo1")),
               QStringLiteral("GUID7-100-2009"));
        QCOMPARE(box(screen, "Text1"), QStringLiteral("Ann Lee"));
        QCOMPARE(box(screen, "Text6"), checkIn);
        QCOMPARE(box(screen, "Text2"), advance);
        QTEST(box(screen, "Text4"), "bill");
        QTEST(box(screen, "Text5"), "balance");
        QVERIFY2(world.messages.isEmpty(), qPrintable(world.messageTexts().join(u'|')));
    }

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
        QCOMPARE(box(screen, "Text4"), QStringLiteral("3000"));
    }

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
        QCOMPARE(box(screen, "Text1"), QStringLiteral("Ann Lee"));
        QCOMPARE(box(screen, "Text4"), QString());
        QCOMPARE(box(screen, "Text5"), QString());
    }

    void paymentsAddUpInTheAccountAndEachIsLogged()
    {
        TestWorld world;
        OpenScreens screens;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        world.exec(QStringLiteral("UPDATE Rate_Table SET DoubleRoom = 1500"));
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("7/12/2009"), QStringLiteral("Double Room"), QStringLiteral("301"),
                 QStringLiteral("1000"));
        addGuest(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Bo Chan"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("101"),
                 QStringLiteral("50"));
        auto* screen = screens.open<frmGuestPayment>();
        pay(screen, QStringLiteral("GUID7-100-2009"), QStringLiteral("Accomodation"),
            QStringLiteral("3500"));
        pay(screen, QStringLiteral("GUID7-101-2009"), QStringLiteral("Laundry"),
            QStringLiteral("30"));
        pay(screen, QStringLiteral("GUID7-100-2009"), QStringLiteral("Bar"),
            QStringLiteral("12abc"));
        QCOMPARE(world.messageTexts(), QStringList(3, QStringLiteral("Payment Successfully Updated")));
        QCOMPARE(world.lastMessage().title, QStringLiteral("Payment"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::NoIcon);

        const auto account = world.rows(QStringLiteral(
            "SELECT Name, CheckIn_Date, Payment_Type, Room_No, Advance, payment, Total_Paid, "
            "Total_Bill, Date_Created, Date_Modified, User_Name FROM Payment_Table "
            "WHERE GuestID = 'GUID7-100-2009'"));
        QCOMPARE(account.size(), 1);
        QCOMPARE(account[0], (QVariantList{"Ann Lee", "7/12/2009", "Accomodation", "301", "1000",
                                           "12abc", 4512.0, "4500", "2009-07-10", "2009-07-15",
                                           "clerk"}));
        QCOMPARE(world.scalar(QStringLiteral("SELECT Total_Paid FROM Payment_Table WHERE "
                                             "GuestID = 'GUID7-101-2009'")).toDouble(), 80.0);

        auto log = world.rows(QStringLiteral(
            "SELECT Payment_Type, Room_Type, Room_No, Advance, payment, Total_Paid, Total_Bill, "
            "Payment_Date, User_Name FROM Payment_log WHERE GuestID = 'GUID7-100-2009' "
            "ORDER BY rowid"));
        QCOMPARE(log.size(), 3);
        QVERIFY(log[1][1].isNull() && log[1][2].isNull()); // no room on a payment entry
        log[1].remove(1, 2);
        QCOMPARE(log[1], (QVariantList{"Accomodation", "1000", "3500", 4500.0, "4500",
                                       "2009-07-15", "clerk"}));
        QCOMPARE(log[2][0], QVariant("Bar"));
        QCOMPARE(log[2][4], QVariant("12abc"));
        QCOMPARE(log[2][5].toDouble(), 4512.0);
    }

    void paymentsOfAnEarlierStayUnderTheSameIdAreNotCounted()
    {
        TestWorld world;
        OpenScreens screens;
        // An earlier guest with this ID paid 900 and left; the ID was given out again.
        world.exec(QStringLiteral("INSERT INTO Payment_log VALUES ('GUID7-100-2009', 'Old', "
                                  "'7/1/2009', 'Accomodation', 'Single Room', '101', '100', 0, 0, "
                                  "0, '2009-07-01', 'admin')"));
        world.exec(QStringLiteral("INSERT INTO Payment_log (GuestID, Advance, payment) VALUES "
                                  "('GUID7-100-2009', '100', '900')"));
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("102"),
                 QStringLiteral("200"));
        auto* screen = screens.open<frmGuestPayment>();
        pay(screen, QStringLiteral("GUID7-100-2009"), QStringLiteral("Bar"), QStringLiteral("50"));
        QCOMPARE(world.scalar(QStringLiteral("SELECT max(Total_Paid) FROM Payment_Table"))
                     .toDouble(), 250.0);
    }

    void aFailedAccountWriteLeavesNoLogEntry()
    {
        TestWorld world;
        OpenScreens screens;
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("101"),
                 QStringLiteral("100"));
        world.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Payment_Table "
                                  "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        auto* screen = screens.open<frmGuestPayment>();
        pay(screen, QStringLiteral("GUID7-100-2009"), QStringLiteral("Bar"), QStringLiteral("50"));
        QCOMPARE(world.messages.size(), 1);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("database or disk is full")));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 1);
    }

    void saveWithoutAGuestIsRefused_data()
    {
        QTest::addColumn<QString>("guestId");
        QTest::addColumn<QString>("mentioned");
        QTest::newRow("no guest chosen") << "" << "guest's ID";
        QTest::newRow("unknown guest ID") << "GUID9-999-2009" << "\"GUID9-999-2009\"";
        QTest::newRow("guest without an account") << "GUID7-101-2009" << "no payment account";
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
        world.exec(QStringLiteral("INSERT INTO CheckIn_Table (DOChk, GuID, Name, RoomType) "
                                  "VALUES ('7/14/2009', 'GUID7-101-2009', 'Bo', 'Single Room')"));
        auto* screen = screens.open<frmGuestPayment>();
        // The boxes still show another guest: nothing of it may reach an account.
        choose(control<QComboBox>(screen, QStringLiteral("Combo1")),
               QStringLiteral("GUID7-100-2009"));
        auto* id = control<QComboBox>(screen, QStringLiteral("Combo1"));
        id->lineEdit()->clear();
        QTest::keyClicks(id->lineEdit(), guestId);
        type(control<QLineEdit>(screen, QStringLiteral("Text3")), QStringLiteral("500"));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);

        QCOMPARE(world.messages.size(), 1);
        QVERIFY2(world.lastMessage().text.contains(mentioned), qPrintable(world.lastMessage().text));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 1);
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
        QCOMPARE(control<QComboBox>(screen, QStringLiteral("Combo2"))->count(), 4);
        choose(control<QComboBox>(screen, QStringLiteral("Combo1")),
               QStringLiteral("GUID7-100-2009"));
        choose(control<QComboBox>(screen, QStringLiteral("Combo2")), QStringLiteral("Laundry"));
        type(control<QLineEdit>(screen, QStringLiteral("Text3")), QStringLiteral("5"));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command2")), Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"})
            QCOMPARE(box(screen, name), QString());
        QCOMPARE(control<QComboBox>(screen, QStringLiteral("Combo1"))->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(screen, QStringLiteral("Combo2"))->currentText(),
                 QStringLiteral("Laundry"));
        QCOMPARE(Navigator::open(QStringLiteral("frmGuestPayment"), nullptr), screen);
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 1);
    }
};

QTEST_MAIN(GuestPaymentTest)
#include "test_guestpayment.moc"
