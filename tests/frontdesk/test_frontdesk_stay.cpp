/*
 * Checks editing a guest and checking one out through the screens, with the rows each action
 * leaves behind. A test places guests by SQL, chooses an ID, clicks, and then reads the stay, the
 * lists of free rooms, the accounts and the user log. Rooms are tracked by presence: a row in a
 * room table means free, so a move or check-out has to add exactly one row for the room given up.
 * addGuest does not change those lists, so tests that need the room taken delete its row
 * themselves.
 */
#include "FrontdeskFixture.h"

#include "frontdesk/frmCheckOut.h"
#include "frontdesk/frmEditGuest.h"

using namespace Fixture;

class StayTest : public QObject {
    Q_OBJECT

    static int roomRows(const TestWorld& world, const QString& table, const QString& room)
    {
        // 0 means the room is taken, 1 that it is free, and 2 that it was freed twice. The table
        // name is quoted into the text because only the room number can be bound.
        return world
            .scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE RoomNo = ?").arg(table),
                    {room})
            .toInt();
    }

private slots:
    void roomMoveFromDouble12ToSuite3()
    {
        TestWorld world;
        // Adds suite 3 to the ten free suites of a fresh world, so there is a known room to move
        // to.
        world.exec(QStringLiteral("INSERT INTO SuiteRoom_Table VALUES ('3')"));
        addGuest(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Ann"),
                 QStringLiteral("Double Room"), QStringLiteral("12"));
        addAccount(world, QStringLiteral("GUID7-101-2009"), 0, 0);
        // Kept to show later that a room move leaves the account row exactly as it was.
        const auto accountBefore = world.rows(QStringLiteral("SELECT * FROM Payment_Table"));
        auto* screen = open<frmEditGuest>();
        QCOMPARE(items(screen, "cboGuID"), QStringList{QStringLiteral("GUID7-101-2009")});
        // With no guest chosen there is nothing to edit, and the lists for a move stay hidden
        // until Edit is clicked.
        QVERIFY(!control<QPushButton>(screen, "cmdEdit")->isEnabled());
        QVERIFY(control<QComboBox>(screen, "cboRoomType")->isHidden());

        choose(screen, "cboGuID", QStringLiteral("GUID7-101-2009"));
        QCOMPARE(box(screen, "txtRoomType"), QStringLiteral("Double Room"));
        QVERIFY(control<QLineEdit>(screen, "txtname")->isReadOnly());
        click(screen, "cmdEdit");
        QVERIFY(!control<QLineEdit>(screen, "txtname")->isReadOnly());
        // The room number stays read-only even while editing. A room changes only through the two
        // lists, which offer rooms that are free.
        QVERIFY(control<QLineEdit>(screen, "txtRoomNo")->isReadOnly());
        QVERIFY(control<QComboBox>(screen, "cboRoomType")->isVisible());
        QCOMPARE(items(screen, "cboRoomType"),
                 (QStringList{"None", "Single Room", "Double Room", "Suite Room", "Deluxe Suite"}));

        // A type without a room number is refused and stores nothing.
        choose(screen, "cboRoomType", QStringLiteral("Suite Room"));
        QVERIFY(control<QComboBox>(screen, "cboRoomNo")->isVisible());
        // This refusal keeps the screen in edit mode with the suite type still chosen, so the test
        // goes on from here and only has to pick the number.
        click(screen, "cmdUpdate");
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Select Room Type & Room No")});
        QCOMPARE(world.lastMessage().title, QStringLiteral("Information"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Information);
        QCOMPARE(world.scalar(QStringLiteral("SELECT RoomNo FROM CheckIn_Table")).toString(),
                 QStringLiteral("12"));

        // The apostrophe would end a text literal if the name were pasted into the SQL, so this
        // also checks that the name reaches the database as a value.
        type(screen, "txtname", QStringLiteral("Ann O'Neil"));
        choose(screen, "cboRoomNo", QStringLiteral("3"));
        click(screen, "cmdUpdate"); // asked about the rate, the guest keeps the one agreed
        // The earlier refusal, the question about the rate, and the confirmation.
        QCOMPARE(world.messages.size(), 3);
        QVERIFY(world.messages[1].text.contains(QStringLiteral("Keep that rate in Suite Room 3?")));
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record is Updated"));
        QCOMPARE(world
                     .scalar(QStringLiteral(
                         "SELECT Name || '|' || RoomType || '|' || RoomNo FROM CheckIn_Table"))
                     .toString(),
                 QStringLiteral("Ann O'Neil|Suite Room|3"));
        // Suite 3 left its list and double 12 joined its own. The next count, 40 rooms of a fresh
        // world plus room 12, shows that no other double was touched.
        QCOMPARE(roomRows(world, "SuiteRoom_Table", "3"), 0);
        QCOMPARE(roomRows(world, "DoubleRoom_Table", "12"), 1);
        QCOMPARE(world.count(QStringLiteral("DoubleRoom_Table")), 41);
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM Payment_Table")), accountBefore);
        // An edit writes nothing to the user log, unlike a check-out.
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 0);

        // The screen is back to no guest selected, and shows the stored values when picked again.
        QVERIFY(!control<QPushButton>(screen, "cmdUpdate")->isEnabled());
        QVERIFY(!control<QPushButton>(screen, "cmdEdit")->isEnabled());
        QCOMPARE(control<QComboBox>(screen, "cboGuID")->currentIndex(), -1);
        QCOMPARE(box(screen, "txtRoomType"), QString());
        QVERIFY(control<QComboBox>(screen, "cboRoomType")->isHidden());
        QVERIFY(control<QComboBox>(screen, "cboRoomNo")->isHidden());
        // Suite 3 must also be gone from the hidden list, or it would be offered again at the next
        // edit.
        QVERIFY(!items(screen, "cboRoomNo").contains(QStringLiteral("3")));
        choose(screen, "cboGuID", QStringLiteral("GUID7-101-2009"));
        QCOMPARE(box(screen, "txtRoomNo"), QStringLiteral("3"));
        QCOMPARE(box(screen, "txtname"), QStringLiteral("Ann O'Neil"));
    }

    void updateWithoutAMoveKeepsTheRoom()
    {
        TestWorld world;
        addGuest(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Bo"),
                 QStringLiteral("Single Room"), QStringLiteral("110"));
        // The guest holds 110, so it is taken off the free list by hand. The count of 39 below
        // then shows that an update without a move does not free it.
        world.exec(QStringLiteral("DELETE FROM SingleRoom_Table WHERE RoomNo = '110'"));
        // There are two ways not to move: leave the room type list alone, or choose a type and go
        // back to None. The second must also forget the type chosen first.
        for (const bool chooseNone : {false, true}) {
            auto* screen = open<frmEditGuest>();
            choose(screen, "cboGuID", QStringLiteral("GUID7-101-2009"));
            click(screen, "cmdEdit");
            if (chooseNone) {
                choose(screen, "cboRoomType", QStringLiteral("Double Room"));
                choose(screen, "cboRoomType", QStringLiteral("None"));
                QVERIFY(control<QComboBox>(screen, "cboRoomNo")->isHidden());
            }
            // An empty city has to be stored as empty text. If it were NULL, the joined SQL text
            // below would be NULL as a whole and would not match.
            type(screen, "txtcity", chooseNone ? QStringLiteral("York") : QString());
            type(screen, "txtDOChkin", QStringLiteral("7/10/2009"));
            click(screen, "cmdUpdate");
            QCOMPARE(world.lastMessage().text, QStringLiteral("Record is Updated"));
            QCOMPARE(
                world
                    .scalar(QStringLiteral(
                        "SELECT City || '|' || DOChk || '|' || RoomType || '|' || RoomNo FROM CheckIn_Table"))
                    .toString(),
                chooseNone ? QStringLiteral("York|7/10/2009|Single Room|110")
                           : QStringLiteral("|7/10/2009|Single Room|110"));
            QCOMPARE(world.count(QStringLiteral("SingleRoom_Table")), 39);
            // Each pass opens a new screen, so the second starts without the selections of the
            // first.
            delete screen;
        }
    }

    void aMoveToARoomTakenMeanwhileIsRefused()
    {
        TestWorld world;
        addGuest(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Cy"),
                 QStringLiteral("Single Room"), QStringLiteral("110"));
        auto* screen = open<frmEditGuest>();
        choose(screen, "cboGuID", QStringLiteral("GUID7-101-2009"));
        click(screen, "cmdEdit");
        choose(screen, "cboRoomType", QStringLiteral("Deluxe Suite"));
        choose(screen, "cboRoomNo", QStringLiteral("605"));
        // The room goes after the clerk chose it, so the screen's list is out of date and only a
        // check at the moment of the update can notice.
        world.exec(QStringLiteral("DELETE FROM DeluxeSuite_Table WHERE RoomNo = '605'"));
        click(screen, "cmdUpdate");
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("605")));
        QCOMPARE(world.scalar(QStringLiteral("SELECT RoomNo FROM CheckIn_Table")).toString(),
                 QStringLiteral("110"));
        // Ten deluxe suites less the one removed above: the refused move neither took another nor
        // put 605 back.
        QCOMPARE(world.count(QStringLiteral("DeluxeSuite_Table")), 9);
        QCOMPARE(roomRows(world, "SingleRoom_Table", "110"), 1); // never listed twice
    }

    // The bill is the guest's folio up to the day the screen was opened: one night in a suite
    // (4000) here; paid is the advance as typed at check-in and every payment logged since.
    void checkOutBalances_data()
    {
        QTest::addColumn<QString>("advance");
        // A QVariant, because payments may be stored as numbers or as text. An invalid one means
        // that no payment is logged at all, which is not the same as a payment of 0.
        QTest::addColumn<QVariant>("payment");
        QTest::addColumn<bool>("hasAccount");
        QTest::addColumn<QString>("paidShown");
        QTest::addColumn<QString>("balance");
        QTest::newRow("owes") << "1000" << QVariant() << true << "1000"
                              << "3000";
        // 1000 advance plus 4000 paid is 5000, and 4000 - 5000 gives -1000: an overpaid stay shows
        // a negative balance and can still be checked out.
        QTest::newRow("paid more") << "1000" << QVariant(4000) << true << "5000"
                                   << "-1000";
        // Only the number at the start of a text counts: 1000.5 + 1000 = 2000.5, which leaves
        // 1999.5.
        QTest::newRow("number texts") << "1000.5 cash" << QVariant("1000 cash") << true << "2000.5"
                                      << "1999.5";
        // The comma groups thousands, so 1000.10 + 2999.7 = 3999.8 and 0.2 is left. In binary
        // floating point, 4000 - 3999.8 comes to a little under 0.2, so the exact text requires
        // decimal sums.
        QTest::newRow("grouped, exact") << "1,000.10" << QVariant("2999.7") << true << "3999.8"
                                        << "0.2";
        // A text that reads as infinity counts as 0. Otherwise the balance would no longer be a
        // number that can be shown or filed.
        QTest::newRow("infinite paid") << "Inf" << QVariant("Inf") << true << "0"
                                       << "4000";
        QTest::newRow("nothing paid yet") << "0" << QVariant() << true << "0"
                                          << "4000";
        // Without a row in Payment_Table the bill is still 4000, so the check-out does not depend
        // on one.
        QTest::newRow("no account") << "0" << QVariant() << false << "0"
                                    << "4000";
    }

    void checkOutBalances()
    {
        QFETCH(QString, advance);
        QFETCH(QVariant, payment);
        QFETCH(bool, hasAccount);
        QFETCH(QString, paidShown);
        QFETCH(QString, balance);
        TestWorld world;
        addGuest(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Di"),
                 QStringLiteral("Suite Room"), QStringLiteral("7"));
        addGuest(world, QStringLiteral("GUID7-102-2009"), QStringLiteral("Ed"),
                 QStringLiteral("Suite Room"), QStringLiteral("8"));
        // The other guest gets account figures of 700 and 900, which would stand out if they
        // showed up in the checked guest's boxes.
        addAccount(world, QStringLiteral("GUID7-102-2009"), 700, 900);
        // Replaces the advance of 100 that addGuest stores. The WHERE keeps the other guest's
        // advance as it is.
        world.exec(QStringLiteral("UPDATE CheckIn_Table SET Advance = ? WHERE GuID = ?"),
                   {advance, QStringLiteral("GUID7-101-2009")});
        if (hasAccount)
            addAccount(world, QStringLiteral("GUID7-101-2009"), 0, 0);
        if (payment.isValid())
            world.exec(QStringLiteral("INSERT INTO Payment_log (GuestID, payment) VALUES (?, ?)"),
                       {QStringLiteral("GUID7-101-2009"), payment});
        auto* screen = open<frmCheckOut>();
        // Another guest first, so that nothing of theirs may stay on show.
        choose(screen, "cboGuID", QStringLiteral("GUID7-102-2009"));
        choose(screen, "cboGuID", QStringLiteral("GUID7-101-2009"));
        QCOMPARE(box(screen, "txtname"), QStringLiteral("Di"));
        QCOMPARE(box(screen, "txtTotalBill"), QStringLiteral("4000"));
        QCOMPARE(box(screen, "txtadvance"), paidShown);
        QCOMPARE(box(screen, "txtBalance"), balance);
        QVERIFY(control<QPushButton>(screen, "cmdDelete")->isEnabled());
        click(screen, "cmdDelete");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Is Successfully Checked Out"));
        // The filed row must repeat the two amounts the clerk saw, in the same text form.
        QCOMPARE(
            world.scalar(QStringLiteral("SELECT PrevPayment || '|' || Balance FROM CheckOut_Table"))
                .toString(),
            paidShown + u'|' + balance);
    }

    void checkOutFilesTheStayAndFreesTheRoom()
    {
        TestWorld world;
        // Takes 507 off the free suites because the guest holds it. Freeing it then brings the
        // list from 9 rows back to 10.
        world.exec(QStringLiteral("DELETE FROM SuiteRoom_Table WHERE RoomNo = '507'"));
        addGuest(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Flo"),
                 QStringLiteral("Suite Room"), QStringLiteral("507"));
        addGuest(world, QStringLiteral("GUID7-102-2009"), QStringLiteral("Gil"),
                 QStringLiteral("Single Room"), QStringLiteral("1"));
        addAccount(world, QStringLiteral("GUID7-101-2009"), 1000, 4500);
        // A log row that names no amount. It must add nothing to what was paid, and the figures
        // below stay at the advance of 100.
        world.exec(QStringLiteral("INSERT INTO Payment_log (GuestID) VALUES ('GUID7-101-2009')"));
        const auto accounts = world.rows(QStringLiteral("SELECT * FROM Payment_Table"));
        const auto accountLog = world.rows(QStringLiteral("SELECT * FROM Payment_log"));

        // The screen opens one minute before midnight and the click comes two minutes later, on
        // the next day. This separates the values fixed at opening from those read at the click.
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(23, 59, 0)));
        auto* screen = open<frmCheckOut>();
        world.setNow(QDateTime(QDate(2009, 7, 16), QTime(0, 1, 0)));
        QCOMPARE(label(screen, "lbldate"), QStringLiteral("7/15/2009"));
        QVERIFY(!control<QPushButton>(screen, "cmdDelete")->isEnabled());
        choose(screen, "cboGuID", QStringLiteral("GUID7-101-2009"));
        click(screen, "cmdDelete");

        // The stay is filed with the date and time of opening, 7/15/2009 11:59:00 PM, so it is
        // billed for one night, 4000, and not for two. With the advance of 100 paid, 3900 is left;
        // the 1000 and 4500 of the account play no part.
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM CheckOut_Table")),
                 (QList<QVariantList>{{"7/15/2009", "11:59:00 PM", "GUID7-101-2009", "Flo", "Addr",
                                       "City", "State", "Country", "Co", "Des", "555", "Suite Room",
                                       "507", "100", "7/14/2009", "9:30:00 AM", "3900", "4000"}}));
        QCOMPARE(roomRows(world, "SuiteRoom_Table", "507"), 1);
        QCOMPARE(world.count(QStringLiteral("SuiteRoom_Table")), 10);
        QCOMPARE(
            world.scalar(QStringLiteral("SELECT group_concat(GuID) FROM CheckIn_Table")).toString(),
            QStringLiteral("GUID7-102-2009"));
        // Check-out only reads the accounts and the payment log; the history of a guest who has
        // left stays as it was.
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM Payment_Table")), accounts);
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM Payment_log")), accountLog);
        // The log uses the clock at the moment of the click, so its rows carry the 16th although
        // the stay is filed under the 15th.
        QCOMPARE(
            world.rows(QStringLiteral("SELECT * FROM userlog_Table")),
            (QList<QVariantList>{
                {"admin", "Check Out", "2009-07-16", "00:01:00", "Successful"},
                // The 3900 owed went to an open account: the question's Yes.
                {"admin", "Balance To Open Account", "2009-07-16", "00:01:00", "Successful"}}));

        QCOMPARE(items(screen, "cboGuID"), QStringList{QStringLiteral("GUID7-102-2009")});
        QCOMPARE(control<QComboBox>(screen, "cboGuID")->currentIndex(), -1);
        QVERIFY(!control<QPushButton>(screen, "cmdDelete")->isEnabled());
        // Going through all line edits also covers boxes added to the screen later: none may keep
        // a value of the guest who left.
        for (QLineEdit* edit : screen->findChildren<QLineEdit*>())
            QCOMPARE(edit->text(), QString());
    }

    void freeingARoomNeverListsItTwice()
    {
        TestWorld world;
        // The guest's room is (wrongly) listed as free already.
        addGuest(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Hy"),
                 QStringLiteral("Double Room"), QStringLiteral("301"));
        auto* screen = open<frmCheckOut>();
        choose(screen, "cboGuID", QStringLiteral("GUID7-101-2009"));
        click(screen, "cmdDelete");
        // The room was listed before the check-out, so adding it without looking would give 2 rows
        // here.
        QCOMPARE(roomRows(world, "DoubleRoom_Table", "301"), 1);
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), 1);
    }

    void aGuestCheckedOutElsewhereIsNotCheckedOutTwice()
    {
        TestWorld world;
        world.exec(QStringLiteral("DELETE FROM DoubleRoom_Table WHERE RoomNo = '302'"));
        addGuest(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Io"),
                 QStringLiteral("Double Room"), QStringLiteral("302"));
        // Both screens must choose the guest before the first one clicks; after that the second
        // holds a stay that no longer exists.
        auto* first = open<frmCheckOut>();
        auto* second = open<frmCheckOut>();
        choose(first, "cboGuID", QStringLiteral("GUID7-101-2009"));
        choose(second, "cboGuID", QStringLiteral("GUID7-101-2009"));
        click(first, "cmdDelete");
        click(second, "cmdDelete");
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("has already been checked out")));
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), 1);
        QCOMPARE(roomRows(world, "DoubleRoom_Table", "302"), 1);
        // The refused attempt is not logged, so the log shows one check-out for one stay.
        QCOMPARE(userLogRows(world, QStringLiteral("Check Out")), 1);
        QVERIFY(items(second, "cboGuID").isEmpty());
    }

    void aStoreFailureLeavesTheGuestInTheHouse()
    {
        TestWorld world;
        world.exec(QStringLiteral("DELETE FROM SingleRoom_Table WHERE RoomNo = '105'"));
        addGuest(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Jo"),
                 QStringLiteral("Single Room"), QStringLiteral("105"));
        auto* screen = open<frmCheckOut>();
        // The trigger makes the write to the user log fail with a known text, which stands for any
        // failure of the store partway through a check-out.
        world.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON userlog_Table "
                                  "BEGIN SELECT RAISE(ABORT, 'log is full'); END"));
        choose(screen, "cboGuID", QStringLiteral("GUID7-101-2009"));
        click(screen, "cmdDelete");
        // A store failure is shown as Critical and passes on the database's own text, whereas a
        // refusal is a Warning.
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("log is full")));
        // The log row belongs to the same transaction as the stay. When it fails, the filed row,
        // the removal from CheckIn_Table and the freed room must all be undone, or the guest would
        // be half checked out.
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), 0);
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);
        QCOMPARE(roomRows(world, "SingleRoom_Table", "105"), 0);
        QCOMPARE(items(screen, "cboGuID"), QStringList{QStringLiteral("GUID7-101-2009")});

        world.exec(QStringLiteral("DROP TRIGGER refuse"));
        // The guest is not chosen again: a failed check-out keeps the selection, so the clerk can
        // simply click once more.
        click(screen, "cmdDelete");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Is Successfully Checked Out"));
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);
        QCOMPARE(roomRows(world, "SingleRoom_Table", "105"), 1);
    }
};

QTEST_MAIN(StayTest)
#include "test_frontdesk_stay.moc"
