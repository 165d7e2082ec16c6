/*
 * Drives one guest's stay through the real screens, from check-in through two payments to
 * check-out, and compares the figures shown with the rows written. The test world supplies the
 * clock, the store and the recorded messages; the session supplies the main window whose menu
 * entries open each screen. The clock is moved by hand before each stage, because the bill depends
 * on the days elapsed. Each stage builds on the rows the previous one stored, so the steps can't
 * be reordered.
 */
#include "IntegrationKit.h"

#include "core/Session.h"
#include "shell/frmMDI.h"

#include <QAction>

namespace {

const QString GuestId = QStringLiteral("GuID7-100-2009"); // the first guest of an empty house
const QVariant NoText{QMetaType::fromType<QString>()};    // a text column left NULL

// Opens a screen from the main window's menu and returns it.
QWidget* fromMenu(frmMDI* main, const char* entry, const char* screen)
{
    // The screen is looked up straight after the trigger, so the entry has to open it before
    // trigger() returns.
    control<QAction>(main, QString::fromLatin1(entry))->trigger();
    QWidget* opened = Navigator::instance(QString::fromLatin1(screen));
    // QVERIFY expands to a bare return, which doesn't fit a function that returns a widget, so a
    // missing or hidden screen ends the whole run here.
    if (!opened || !opened->isVisible())
        qFatal("%s did not open %s", entry, screen);
    return opened;
}

// Amounts are compared as the text on show, so "2500" must appear without separators or decimals.
QString box(QWidget* screen, const char* name)
{
    return control<QLineEdit>(screen, QString::fromLatin1(name))->text();
}

} // namespace

class StayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllScreens(); }

    // Check-in on the 13th, a payment on the 14th and another on the 15th, check-out on the
    // 15th: the bill counts two days at the double-room rate, and the balance both payments.
    void aGuestWhoPaysTwiceOwesTheRightBalanceAtCheckOut()
    {
        // Declared before the session, so the session and its window are destroyed first, while
        // the world still exists.
        TestWorld world;
        // Signs in without the login screen, which is why the user log checked at the end holds no
        // "Log In" row.
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        MainSession session;
        world.setNow(QDateTime(QDate(2009, 7, 13), QTime(14, 0, 0)));
        session.begin();
        frmMDI* main = session.mainWindow();
        // Taken before check-in as a baseline, so the test doesn't depend on how many double rooms
        // the store starts with.
        const int doubleRooms = world.count(QStringLiteral("DoubleRoom_Table"));
        // Every bill below is a multiple of this rate; checking it first makes a changed rate fail
        // here and not in a later sum.
        QCOMPARE(world.scalar(QStringLiteral("SELECT DoubleRoom FROM Rate_Table")).toInt(), 2500);

        QWidget* checkIn = fromMenu(main, "mnuGuCheckIn", "frmcheckIn");
        const QStringList values = {
            QStringLiteral("Ann Lee"), QStringLiteral("1 Main St"), QStringLiteral("Leeds"),
            QStringLiteral("Yorks"),   QStringLiteral("UK"),        QStringLiteral("Acme"),
            QStringLiteral("Buyer"),   QStringLiteral("0113 555"),  QStringLiteral("1000")};
        // Paired with the values by index: both lists need the same length and order.
        const QStringList boxes = {QStringLiteral("txtname"),        QStringLiteral("txtaddress"),
                                   QStringLiteral("txtcity"),        QStringLiteral("txtState"),
                                   QStringLiteral("txtCountry"),     QStringLiteral("txtcompany"),
                                   QStringLiteral("txtdesignation"), QStringLiteral("txttelephone"),
                                   QStringLiteral("txtadvance")};
        for (int i = 0; i < boxes.size(); ++i)
            type(checkIn, boxes[i], values[i]);
        choose(checkIn, QStringLiteral("cboRoomType"), QStringLiteral("Double Room"));
        choose(checkIn, QStringLiteral("cboRoomNo"), QStringLiteral("305"));
        click(checkIn, QStringLiteral("cmdAdd"));
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Entered Successfully")});
        QCOMPARE(world.count(QStringLiteral("DoubleRoom_Table")), doubleRooms - 1);
        checkIn->close();

        // The 14th: one day's stay so far.
        world.setNow(QDateTime(QDate(2009, 7, 14), QTime(9, 30, 0)));
        QWidget* payment = fromMenu(main, "payment", "frmGuestPayment");
        choose(payment, QStringLiteral("Combo1"), GuestId);
        QCOMPARE(box(payment, "Text1"), QStringLiteral("Ann Lee"));
        QCOMPARE(box(payment, "Text6"), QStringLiteral("7/13/2009"));
        // One day at 2500, less the advance of 1000, leaves the 1500 that is then paid in full.
        QCOMPARE(box(payment, "Text4"), QStringLiteral("2500"));
        QCOMPARE(box(payment, "Text2"), QStringLiteral("1000"));
        QCOMPARE(box(payment, "Text5"), QStringLiteral("1500"));
        choose(payment, QStringLiteral("Combo2"), QStringLiteral("Accomodation"));
        type(payment, QStringLiteral("Text3"), QStringLiteral("1500"));
        click(payment, QStringLiteral("Command1"));
        click(payment, QStringLiteral("Command2")); // hidden, still loaded
        QVERIFY(!payment->isVisible());

        // The 15th: two days; the same screen comes back with its guest list.
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(11, 0, 0)));
        // Compares pointers: Command2 only hid the screen, so the menu has to show the same object
        // again.
        QCOMPARE(fromMenu(main, "payment", "frmGuestPayment"), payment);
        choose(payment, QStringLiteral("Combo1"), GuestId);
        // Two days at 2500 make 5000; less 1000 and 1500, that leaves 2500.
        QCOMPARE(box(payment, "Text4"), QStringLiteral("5000"));
        QCOMPARE(box(payment, "Text5"), QStringLiteral("2500")); // less the advance and payment
        choose(payment, QStringLiteral("Combo2"), QStringLiteral("Bar"));
        type(payment, QStringLiteral("Text3"), QStringLiteral("300"));
        click(payment, QStringLiteral("Command1"));
        click(payment, QStringLiteral("Command2"));
        // Messages have piled up since the start; mid(1) skips the one from check-in.
        QCOMPARE(world.messageTexts().mid(1),
                 QStringList(2, QStringLiteral("Payment Successfully Updated")));

        // Still the 15th, so the bill stays at two days.
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(12, 0, 0)));
        QWidget* checkOut = fromMenu(main, "mnuGuCheckOut", "frmCheckOut");
        choose(checkOut, QStringLiteral("cboGuID"), GuestId);
        QCOMPARE(box(checkOut, "txtname"), QStringLiteral("Ann Lee"));
        QCOMPARE(box(checkOut, "txtTotalBill"), QStringLiteral("5000"));
        QCOMPARE(box(checkOut, "txtadvance"), QStringLiteral("2800")); // advance and both payments
        // 1000 + 1500 + 300 = 2800 paid, and 5000 - 2800 = 2200 owed.
        QCOMPARE(box(checkOut, "txtBalance"), QStringLiteral("2200"));
        click(checkOut, QStringLiteral("cmdDelete"));
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Is Successfully Checked Out"));

        // Every row the stay leaves behind.
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);
        // One row for the whole stay: it keeps the "Accomodation" category though the last payment
        // was for "Bar", and holds that last amount, 300, beside the total paid, 2800.
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM Payment_Table")),
                 (QList<QVariantList>{{GuestId, "Ann Lee", "7/13/2009", "Accomodation",
                                       "Double Room", "305", "1000", "300", "2800", "5000",
                                       "2009-07-13", "2009-07-15", "clerk"}}));
        // One row per event, unlike Payment_Table. The check-in row has the room but zero amounts;
        // the payment rows leave the room NULL and carry the running total paid (2500, then 2800)
        // and the bill to date (2500, then 5000).
        QCOMPARE(
            world.rows(QStringLiteral("SELECT * FROM Payment_log ORDER BY rowid")),
            (QList<QVariantList>{{GuestId, "Ann Lee", "7/13/2009", "Accomodation", "Double Room",
                                  "305", "1000", 0, 0, 0, "2009-07-13", "clerk"},
                                 {GuestId, "Ann Lee", "7/13/2009", "Accomodation", NoText, NoText,
                                  "1000", "1500", "2500", "2500", "2009-07-14", "clerk"},
                                 {GuestId, "Ann Lee", "7/13/2009", "Bar", NoText, NoText, "1000",
                                  "300", "2800", "5000", "2009-07-15", "clerk"}}));
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM CheckOut_Table")),
                 (QList<QVariantList>{{"7/15/2009", "12:00:00 PM", GuestId, "Ann Lee", "1 Main St",
                                       "Leeds", "Yorks", "UK", "Acme", "Buyer", "0113 555",
                                       "Double Room", "305", "2800", "7/13/2009", "2:00:00 PM",
                                       "2200", "5000"}}));
        QCOMPARE(world.count(QStringLiteral("DoubleRoom_Table")), doubleRooms);
        // The count alone would also match if a different room had come back, so 305 is looked up
        // by number and must appear exactly once.
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM DoubleRoom_Table WHERE "
                                            "RoomNo = '305'"))
                     .toInt(),
                 1);
        // Ordering by rowid gives the order of writing, which matters for the two rows that share
        // 12:00:00. The payments add no rows here.
        QCOMPARE(
            world.rows(QStringLiteral("SELECT * FROM userlog_Table ORDER BY rowid")),
            (QList<QVariantList>{
                {"clerk", "Add Guest Record", "2009-07-13", "14:00:00", "Successful"},
                {"clerk", "Check Out", "2009-07-15", "12:00:00", "Successful"},
                // The 2200 owed went to an open account: the question's Yes.
                {"clerk", "Balance To Open Account", "2009-07-15", "12:00:00", "Successful"}}));
        // The messages are never cleared in this test, so this covers every step, and a failure
        // prints the offending text.
        for (const Messages::Message& m : std::as_const(world.messages))
            QVERIFY2(m.icon != QMessageBox::Critical && m.icon != QMessageBox::Warning,
                     qPrintable(m.text));
    }
};

// Supplies main() with the application object that widgets need. The .moc include follows because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(StayTest)
#include "test_integration_stay.moc"
