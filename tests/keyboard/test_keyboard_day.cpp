// A day at the desk without the mouse: every step below is a key pressed on the widget that
// has the keyboard focus. Only the window manager's part (making a newly shown window the
// active one) is done by the test.

#include "KeyboardKit.h"

#include "common/DiscardGuard.h"
#include "shell/frmMDI.h"

#include <QLabel>

using namespace Keyboard;

class KeyboardDayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllScreens(); }

    void aDayAtTheDeskFromTheKeyboard()
    {
        TestWorld world;
        // The first drink on the list has a price.
        world.exec(QStringLiteral("INSERT INTO Drink_price SELECT Drink_Name, Drink_Category, 150 "
                                  "FROM Drinks ORDER BY rowid LIMIT 1"));
        Program program;

        // Sign in: the user list has the focus; typing picks the name.
        activate(program.login.get());
        QCOMPARE(focusName(), QStringLiteral("cboUserName"));
        typeText(TestWorld::AdminUser);
        press(Qt::Key_Tab);
        typeText(TestWorld::AdminPassword);
        press(Qt::Key_Return);
        settle();
        frmMDI* main = program.session.mainWindow();
        QVERIFY(main && main->isVisible());
        // The welcome goes with any key; the tip of the day with Esc.
        for (int i = 0; i < 3 && QApplication::activeModalWidget(); ++i) {
            activate(QApplication::activeModalWidget());
            press(Qt::Key_Escape);
            settle();
        }
        QVERIFY(!QApplication::activeModalWidget());
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"frmTip" && window->isVisible()) {
                activate(window);
                press(Qt::Key_Escape);
            }
        world.clearMessages();

        // Check-in (F2): the boxes in reading order, the room type and number with the arrow
        // keys, Return to save.
        activate(main);
        press(Qt::Key_F2);
        QWidget* checkIn = Navigator::instance(QStringLiteral("frmcheckIn"));
        QVERIFY(checkIn);
        activate(checkIn);
        QCOMPARE(focusName(), QStringLiteral("txtname"));
        for (const char* text :
             {"Ada Lovelace", "1 Main St", "Leeds", "Yorks", "UK", "Acme", "Buyer", "0113 555"}) {
            typeText(QString::fromLatin1(text));
            press(Qt::Key_Tab);
        }
        QCOMPARE(focusName(), QStringLiteral("cboRoomType"));
        press(Qt::Key_Down);
        press(Qt::Key_Tab);
        press(Qt::Key_Down);
        const QString room =
            control<QComboBox>(checkIn, QStringLiteral("cboRoomNo"))->currentText();
        QVERIFY(!room.isEmpty());
        press(Qt::Key_Tab);
        typeText(QStringLiteral("1000"));
        press(Qt::Key_Return);
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Entered Successfully")});
        const QString guest =
            world.scalar(QStringLiteral("SELECT GuID FROM CheckIn_Table")).toString();
        QCOMPARE(world.scalar(QStringLiteral("SELECT RoomNo FROM CheckIn_Table")).toString(), room);
        QCOMPARE(world.lastMessage().detail,
                 QStringLiteral("Guest %1 is in Single Room %2.").arg(guest, room));
        press(Qt::Key_Escape); // saved: no question
        QTRY_VERIFY(!Navigator::instance(QStringLiteral("frmcheckIn")));
        world.clearMessages();

        // Payment (F4): the guest and the payment type with the arrows, the amount, Return.
        activate(main);
        press(Qt::Key_F4);
        QPointer<QWidget> payment = Navigator::instance(QStringLiteral("frmGuestPayment"));
        activate(payment);
        QCOMPARE(focusName(), QStringLiteral("Combo1"));
        press(Qt::Key_Down);
        QCOMPARE(control<QComboBox>(payment, QStringLiteral("Combo1"))->currentText(), guest);
        press(Qt::Key_Tab);
        press(Qt::Key_Down);
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Text3"));
        typeText(QStringLiteral("500"));
        const int logRows = world.count(QStringLiteral("Payment_log"));
        press(Qt::Key_Return);
        QCOMPARE(world.count(QStringLiteral("Payment_log")), logRows + 1);
        world.clearMessages();
        press(Qt::Key_Escape);
        QVERIFY(world.messages.isEmpty());
        QTRY_VERIFY(!payment || !payment->isVisible());

        // The bar (F5): Alt+C for a customer's order, a drink, the quantity, Return.
        activate(main);
        press(Qt::Key_F5);
        QPointer<QWidget> bar = Navigator::instance(QStringLiteral("frmBar"));
        activate(bar);
        press(Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(control<QWidget>(bar, QStringLiteral("Combo1"))->isEnabled());
        QVERIFY(tabTo(QStringLiteral("Combo1")));
        press(Qt::Key_Down);
        QVERIFY(tabTo(QStringLiteral("Text1")));
        typeText(QStringLiteral("2"));
        press(Qt::Key_Return);
        QCOMPARE(control<QLabel>(bar, QStringLiteral("Label18"))->text(), QStringLiteral("300"));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!bar || !bar->isVisible());

        // Check-out (F6): the guest with the arrows; Tab passes the read-only boxes to the
        // CheckOut button; Space asks, and the question's default is No.
        activate(main);
        world.clearMessages();
        press(Qt::Key_F6);
        QPointer<QWidget> checkOut = Navigator::instance(QStringLiteral("frmCheckOut"));
        activate(checkOut);
        press(Qt::Key_Down);
        QCOMPARE(control<QLineEdit>(checkOut, QStringLiteral("txtname"))->text(),
                 QStringLiteral("Ada Lovelace"));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("cmdDelete"));
        world.answerNext(QMessageBox::Yes);
        press(Qt::Key_Space);
        QVERIFY(!world.messages.isEmpty());
        QCOMPARE(world.messages.first().defaultButton, QMessageBox::No);
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);
        QCOMPARE(world.scalar(QStringLiteral("SELECT GuID FROM CheckOut_Table")).toString(), guest);
        if (checkOut && checkOut->isVisible()) {
            activate(checkOut);
            press(Qt::Key_Escape);
        }

        // The daily report (Print key) lists the day's payments; Esc leaves it.
        activate(main);
        press(Qt::Key_P, Qt::ControlModifier);
        QPointer<QWidget> report = Navigator::instance(QStringLiteral("frmReport"));
        QVERIFY(report && report->isVisible());
        activate(report);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!report || !report->isVisible());

        // Log off (Ctrl+L), answered Yes: the login is back.
        activate(main);
        world.clearMessages();
        press(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(world.messageTexts(),
                 QStringList{QStringLiteral("Are you sure you want to Log Off?")});
        settle();
        QVERIFY(program.login->isVisible());
    }
};

QTEST_MAIN(KeyboardDayTest)
#include "test_keyboard_day.moc"
