/*
 * Drives the check-in and reservation screens as a clerk would and compares what they show with
 * the rows they leave in the store. A test builds its own TestWorld, seeds rooms or guests through
 * SQL, opens a screen, fills and chooses through the Fixture helpers, clicks cmdAdd, then reads
 * messages, labels and tables back. The world also supplies the clock and answers the message
 * boxes, so dates and IDs can be written out as fixed text. Order matters throughout: the seeding
 * and clock a screen should see come before it is opened, and changes made by others come between
 * the choosing and the click.
 */
#include "FrontdeskFixture.h"

#include "frontdesk/frmcheckIn.h"
#include "frontdesk/frmreservations.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QPointer>

using namespace Fixture;

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. The static helpers stand above that section so that they are not run as
// tests themselves.
class AdmissionTest : public QObject {
    Q_OBJECT

    // Double room 12 free, and Mary Hara of Dublin, who stayed before and left on 3/4/2009.
    static void seedMaryHaraReturning(const TestWorld& world)
    {
        world.exec(QStringLiteral("INSERT INTO DoubleRoom_Table VALUES ('12')"));
        // The stay is filed only in CheckOut_Table, so whatever a screen offers about this guest
        // has to come from past stays; CheckIn_Table has no row until the test checks the guest
        // in.
        world.exec(QStringLiteral(
            "INSERT INTO CheckOut_Table (DOChkOut, GuID, Name, Address, City, State, Country, "
            "Company, Designation, Phone) VALUES ('3/4/2009', 'G2', 'Mary Hara', '4 Quay St', "
            "'Dublin', 'Leinster', 'Ireland', 'Hara Ltd', 'Owner', '0214 77')"));
    }

    // Sums the rows of six tables so that one number can be compared before and after an attempt.
    // A completed check-in into a double room adds an account, a log entry, a guest and a user log
    // row and removes one room, so the total would move by +3.
    static int tableRows(const TestWorld& world)
    {
        int all = 0;
        for (const char* table : {"Payment_Table", "Payment_log", "CheckIn_Table", "userlog_Table",
                                  "DoubleRoom_Table", "CheckOut_Table"})
            all += world.count(QString::fromLatin1(table));
        return all;
    }

private slots:
    // Follows one check-in from the opening labels to every row it writes. The quote in the name
    // and the comma in the advance are deliberate: the name must reach SQL intact, and 1,250.50
    // must be stored as 1250.5.
    void firstGuestOfAnEmptyHouseAndTheRowsOfACheckIn()
    {
        TestWorld world;
        world.exec(QStringLiteral("INSERT INTO DoubleRoom_Table VALUES ('12')"));
        auto* screen = open<frmcheckIn>();
        // With nobody in the house the serial is 100 and the prefix is spelled GuID; after the
        // first guest it becomes GUID and the serial 102. The difference in letter case is part of
        // what is compared.
        QCOMPARE(label(screen, "lblGID"), QStringLiteral("GuID7-100-2009"));
        QCOMPARE(label(screen, "lbldate"), QStringLiteral("7/15/2009"));
        QCOMPARE(label(screen, "lbltime"), QStringLiteral("10:00:00 AM"));
        QCOMPARE(items(screen, "cboRoomType"),
                 (QStringList{"Single Room", "Double Room", "Suite Room", "Deluxe Suite"}));

        fillEntry(screen, QStringLiteral("O'Brien"), QStringLiteral("1,250.50"));
        choose(screen, "cboRoomType", QStringLiteral("Double Room"));
        QVERIFY(items(screen, "cboRoomNo").contains(QStringLiteral("12")));
        choose(screen, "cboRoomNo", QStringLiteral("12"));
        click(screen, "cmdAdd");

        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Entered Successfully")});
        QCOMPARE(world.lastMessage().title, Messages::ApplicationTitle);
        QCOMPARE(world.lastMessage().icon, QMessageBox::NoIcon);
        // The next ID counts the row just written: 101 plus one guest gives 102, so 101 is skipped
        // after an empty house.
        QCOMPARE(label(screen, "lblGID"), QStringLiteral("GUID7-102-2009"));
        // The room has left the list and the table; the type is deselected, the rest stay.
        const QStringList rooms = items(screen, "cboRoomNo");
        QVERIFY(!rooms.contains(QStringLiteral("12")));
        // Room 12 was added on top of the 40 double rooms the world starts with, so 41 were on
        // offer and 40 remain once it is taken.
        QCOMPARE(rooms.size(), 40);
        QCOMPARE(rooms.first(), QStringLiteral("301")); // text order
        QCOMPARE(control<QComboBox>(screen, "cboRoomType")->currentIndex(), -1);
        QCOMPARE(box(screen, "txtname"), QString());
        QCOMPARE(world.count(QStringLiteral("DoubleRoom_Table")), 40);
        QCOMPARE(
            world
                .scalar(QStringLiteral("SELECT count(*) FROM DoubleRoom_Table WHERE RoomNo = '12'"))
                .toInt(),
            0);

        // value(0) gives an empty list when no row was written, so a missing guest fails the
        // comparison instead of reading past the end. The values are compared in column order,
        // which ties this list to the table's layout.
        const QVariantList guest =
            world.rows(QStringLiteral("SELECT * FROM CheckIn_Table")).value(0);
        QCOMPARE(guest, (QVariantList{"7/15/2009", "GuID7-100-2009", "O'Brien", "1 Main St",
                                      "Leeds", "Yorks", "UK", "10:00:00 AM", "Acme", "Buyer",
                                      "0113 555", "Double Room", "12", "1250.5"}));
        const auto account = world.rows(QStringLiteral("SELECT * FROM Payment_Table"));
        QCOMPARE(account.size(), 1);
        // The size check above returns from the test on a mismatch, which is what makes account[0]
        // valid here. CheckIn_Date keeps the screen's 7/15/2009 form while the created and
        // modified dates are 2009-07-15, and the charge text must match letter for letter.
        QCOMPARE(account[0], (QVariantList{"GuID7-100-2009", "O'Brien", "7/15/2009", "Accomodation",
                                           "Double Room", "12", "1250.5", 0, 0, 0, "2009-07-15",
                                           "2009-07-15", "admin"}));
        const auto log = world.rows(QStringLiteral("SELECT * FROM Payment_log"));
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0],
                 (QVariantList{"GuID7-100-2009", "O'Brien", "7/15/2009", "Accomodation",
                               "Double Room", "12", "1250.5", 0, 0, 0, "2009-07-15", "admin"}));
        // Log In rows are filtered out, so the list holds the check-in's own entry and would show
        // a second one if the click logged twice.
        QCOMPARE(
            world.rows(QStringLiteral("SELECT * FROM userlog_Table WHERE Activity <> 'Log In'")),
            (QList<QVariantList>{
                {"admin", "Add Guest Record", "2009-07-15", "10:00:00", "Successful"}}));
    }

    // A returning guest typed by telephone: the earlier stay's details drop down and Enter
    // fills every box; the check-in files them.
    void aReturningGuestIsOfferedFromTheTelephone()
    {
        TestWorld world;
        seedMaryHaraReturning(world);
        auto* screen = open<frmcheckIn>();
        screen->show();
        auto* phone = control<QLineEdit>(screen, "txttelephone");
        phone->setFocus();
        // Keys are sent one by one because a QLineEdit drives its completer from typed edits;
        // setText would change the text without bringing up the offer.
        QTest::keyClicks(phone, QStringLiteral("0214"));
        QAbstractItemView* offer = phone->completer()->popup();
        // The offer is waited for with QTRY_VERIFY, which keeps the event loop running until the
        // popup shows or the time runs out.
        QTRY_VERIFY(offer->isVisible());
        QCOMPARE(offer->model()->rowCount(), 1);
        // Only the start of the line is compared, so the offer may carry more after the telephone
        // number without failing here.
        QVERIFY(offer->model()->index(0, 0).data().toString().startsWith(
            QStringLiteral("Mary Hara – Dublin – 0214 77")));
        QTest::keyClick(offer, Qt::Key_Down);
        QTest::keyClick(offer, Qt::Key_Return);
        const QStringList filled{box(screen, "txtname"),        box(screen, "txtaddress"),
                                 box(screen, "txtcity"),        box(screen, "txtState"),
                                 box(screen, "txtCountry"),     box(screen, "txtcompany"),
                                 box(screen, "txtdesignation"), box(screen, "txttelephone")};
        QCOMPARE(filled, (QStringList{"Mary Hara", "4 Quay St", "Dublin", "Leinster", "Ireland",
                                      "Hara Ltd", "Owner", "0214 77"}));

        // The advance is not among the boxes filled from the earlier stay, so it is entered by
        // hand before the guest can be filed.
        control<QLineEdit>(screen, "txtadvance")->setText(QStringLiteral("500"));
        choose(screen, "cboRoomType", QStringLiteral("Double Room"));
        choose(screen, "cboRoomNo", QStringLiteral("12"));
        click(screen, "cmdAdd");
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Entered Successfully")});
        QCOMPARE(world.scalar(QStringLiteral("SELECT Address || '/' || Phone FROM CheckIn_Table"))
                     .toString(),
                 QStringLiteral("4 Quay St/0214 77"));

        // By name too; fewer than two characters, or nobody found, offer nothing.
        auto* name = control<QLineEdit>(screen, "txtname");
        // The name box is empty again after the check-in, so these two letters are all it holds.
        // Lower-case ma finds a name starting with Ma, so the search ignores case.
        QTest::keyClicks(name, QStringLiteral("ma"));
        QTRY_VERIFY(name->completer()->popup()->isVisible());
        QTest::keyClick(name->completer()->popup(), Qt::Key_Escape);
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Z"));
        QVERIFY(!name->completer()->popup()->isVisible());
    }

    // Chosen from the active window, as a clerk does: the line edit then takes the chosen
    // entry's completion itself, and it must be the box's own value, never the offer's line.
    void aChosenReturningGuestIsFiledUnderThePlainValues_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        // Both rows type two characters, the fewest that bring up an offer, once through each box
        // that has a completer.
        QTest::newRow("by name") << QStringLiteral("txtname") << QStringLiteral("Ma");
        QTest::newRow("by telephone") << QStringLiteral("txttelephone") << QStringLiteral("02");
    }

    void aChosenReturningGuestIsFiledUnderThePlainValues()
    {
        // This local variable hides the helper of the same name, which is why the reads further
        // down are written Fixture::box.
        QFETCH(QString, box);
        QFETCH(QString, typed);
        TestWorld world;
        seedMaryHaraReturning(world);
        auto* screen = open<frmcheckIn>();
        QApplication::setActiveWindow(screen);
        // Typing starts only once the window is active and the box has focus; without that the
        // line edit would not take the completion the way it does for a clerk.
        QVERIFY(QTest::qWaitForWindowActive(screen));
        auto* typedInto = control<QLineEdit>(screen, box);
        typedInto->setFocus();
        QTRY_VERIFY(typedInto->hasFocus());
        QTest::keyClicks(typedInto, typed);
        QAbstractItemView* offer = typedInto->completer()->popup();
        QTRY_VERIFY(offer->isVisible());
        QTest::keyClick(offer, Qt::Key_Down);
        // Down alone already writes the highlighted entry into the box, before Return is pressed.
        // It must be the name or the number by itself, since a full offer line left there would be
        // filed as the guest's name or telephone.
        QCOMPARE(typedInto->text(), box == QLatin1String("txtname") ? QStringLiteral("Mary Hara")
                                                                    : QStringLiteral("0214 77"));
        QTest::keyClick(offer, Qt::Key_Return);
        QTRY_VERIFY(!offer->isVisible());
        QCOMPARE(Fixture::box(screen, "txtname"), QStringLiteral("Mary Hara"));
        QCOMPARE(Fixture::box(screen, "txttelephone"), QStringLiteral("0214 77"));
        QCOMPARE(Fixture::box(screen, "txtcity"), QStringLiteral("Dublin"));
        QVERIFY(world.messages.isEmpty()); // Return chose the guest and filed nothing

        control<QLineEdit>(screen, "txtadvance")->setText(QStringLiteral("500"));
        choose(screen, "cboRoomType", QStringLiteral("Double Room"));
        choose(screen, "cboRoomNo", QStringLiteral("12"));
        click(screen, "cmdAdd");
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Entered Successfully")});
        QCOMPARE(world.rows(QStringLiteral("SELECT Name, City, Phone FROM CheckIn_Table")),
                 (QList<QVariantList>{{"Mary Hara", "Dublin", "0214 77"}}));
        // The account carries its own copy of the name, so it is checked apart from the guest row.
        QCOMPARE(world.scalar(QStringLiteral("SELECT Name FROM Payment_Table")).toString(),
                 QStringLiteral("Mary Hara"));
    }

    // Shows how the serial is counted and that both screens count the same table. Three guests
    // give 101 + 3 = 104 on each screen, and the prefixes GUID and ReID keep the two IDs apart
    // although the number is the same.
    void serialFollowsTheGuestsInTheHouse()
    {
        TestWorld world;
        for (const char* id : {"GUID7-101-2009", "GUID7-102-2009", "GUID7-103-2009"})
            addGuest(world, QString::fromLatin1(id), QStringLiteral("G"),
                     QStringLiteral("Single Room"), QStringLiteral("1"));
        auto* checkIn = open<frmcheckIn>();
        QCOMPARE(label(checkIn, "lblGID"), QStringLiteral("GUID7-104-2009"));
        auto* reservation = open<frmreservations>();
        QCOMPARE(label(reservation, "lblGID"), QStringLiteral("ReID7-104-2009"));

        fillEntry(checkIn, QStringLiteral("Ann"));
        choose(checkIn, "cboRoomType", QStringLiteral("Single Room"));
        choose(checkIn, "cboRoomNo", QStringLiteral("101"));
        click(checkIn, "cmdAdd");
        // Four guests are now in the house, so the next serial is 101 + 4 = 105.
        QCOMPARE(label(checkIn, "lblGID"), QStringLiteral("GUID7-105-2009"));

        // The reservation screen counts the check-in's row too.
        fillEntry(reservation, QStringLiteral("Bob"));
        choose(reservation, "cboRoomType", QStringLiteral("Suite Room"));
        choose(reservation, "cboRoomNo", QStringLiteral("501"));
        click(reservation, "cmdAdd");
        QCOMPARE(world.messageTexts(),
                 (QStringList{"Record Entered Successfully", "Record Entered Successfully"}));
        // The reservation was filed under the 104 it showed from the start, not renumbered by the
        // check-in before it. With five rows in the table the label moves from 104 straight to
        // 106.
        QCOMPARE(label(reservation, "lblGID"), QStringLiteral("ReID7-106-2009"));
        // The three seeded guests hold rowids 1 to 3, so the condition leaves just the two rows
        // written through the screens.
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT group_concat(GuID, ' ') FROM CheckIn_Table "
                                            "WHERE rowid > 3"))
                     .toString(),
                 QStringLiteral("GUID7-104-2009 ReID7-104-2009"));
        QCOMPARE(userLogRows(world, QStringLiteral("Add Guest Record")), 1);
        QCOMPARE(userLogRows(world, QStringLiteral("Add Guest Record(Reservation)")), 1);
        QCOMPARE(
            world
                .scalar(QStringLiteral("SELECT count(*) FROM SuiteRoom_Table WHERE RoomNo = '501'"))
                .toInt(),
            0);
    }

    // A reservation is filed in CheckIn_Table under today's date, whatever date was typed. The
    // first click is declined and must leave the table empty; the second is accepted and files the
    // ID shown since the screen opened.
    void reservationOfAnEmptyHouse()
    {
        TestWorld world;
        auto* screen = open<frmreservations>();
        QCOMPARE(label(screen, "lblGID"), QStringLiteral("ReID7-100-2009"));
        QCOMPARE(label(screen, "lbldate"), QStringLiteral("7/15/2009"));
        type(screen, "Text1", QStringLiteral("8/1/2009"));
        fillEntry(screen, QStringLiteral("Cy"));
        choose(screen, "cboRoomType", QStringLiteral("Deluxe Suite"));
        choose(screen, "cboRoomNo", QStringLiteral("601"));
        // A later date typed is not kept: the clerk is asked first, No by default, and No
        // takes nothing.
        world.answerNext(QMessageBox::No);
        click(screen, "cmdAdd");
        QVERIFY(world.lastMessage().text.startsWith(QStringLiteral(
            "A reservation takes the room from today, 7/15/2009; the date 8/1/2009 is not kept.")));
        QCOMPARE(world.lastMessage().defaultButton, QMessageBox::No);
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);
        // The question comes up again on the second click, so it needs an answer of its own,
        // queued before the click that raises it.
        world.answerNext(QMessageBox::Yes);
        click(screen, "cmdAdd");
        // The two questions are in the message list as well, so only the last text is the
        // confirmation.
        QCOMPARE(world.messageTexts().last(), QStringLiteral("Record Entered Successfully"));
        QCOMPARE(label(screen, "lblGID"), QStringLiteral("ReID7-102-2009"));
        QCOMPARE(world.scalar(QStringLiteral("SELECT DOChk || ' ' || GuID FROM CheckIn_Table"))
                     .toString(),
                 QStringLiteral("7/15/2009 ReID7-100-2009"));
        QCOMPARE(box(screen, "Text1"), QStringLiteral("8/1/2009")); // kept, never stored
    }

    // Three guests make 104 the first candidate. A filed stay holds 104 and an account holds 105,
    // so the screen has to step on to 106; the account's ID is in lower case to show that the
    // comparison ignores case.
    void anIdThatAnyGuestsRowsCarryIsPassedOver()
    {
        TestWorld world;
        for (const char* id : {"GUID7-101-2009", "GUID7-102-2009", "GUID7-103-2009"})
            addGuest(world, QString::fromLatin1(id), QStringLiteral("G"),
                     QStringLiteral("Single Room"), QStringLiteral("1"));
        // A guest who checked out still names 104 in the filed stay, and 105 in an account.
        world.exec(QStringLiteral("INSERT INTO CheckOut_Table (GuID) VALUES ('GUID7-104-2009')"));
        addAccount(world, QStringLiteral("guid7-105-2009"), 0, 0);
        auto* screen = open<frmcheckIn>();
        QCOMPARE(label(screen, "lblGID"), QStringLiteral("GUID7-106-2009"));

        // Another screen takes the ID on show meanwhile: nothing is written, the next one shows.
        world.exec(QStringLiteral("INSERT INTO Payment_log (GuestID) VALUES ('GUID7-106-2009')"));
        fillEntry(screen, QStringLiteral("Dee"));
        choose(screen, "cboRoomType", QStringLiteral("Single Room"));
        choose(screen, "cboRoomNo", QStringLiteral("101"));
        click(screen, "cmdAdd");
        // The ID is checked again at the click, not just when the screen opens. The clerk is told
        // the new number and must press cmdAdd once more, so no guest is filed under an ID that
        // has not been on show.
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("GUID7-107-2009")));
        QCOMPARE(label(screen, "lblGID"), QStringLiteral("GUID7-107-2009"));
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 3);
        QCOMPARE(world.count(QStringLiteral("SingleRoom_Table")), 40);

        // Nothing is typed or chosen again before this click, which shows that the refusal left
        // the entry, the room type and the room in place.
        click(screen, "cmdAdd");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Entered Successfully"));
        QCOMPARE(world.scalar(QStringLiteral("SELECT GuID FROM CheckIn_Table WHERE Name = 'Dee'"))
                     .toString(),
                 QStringLiteral("GUID7-107-2009"));
    }

    // In the rows for an empty box neither type nor room is chosen, so the expected text also
    // proves that the boxes are checked before the room type. In the row without a room type the
    // room is missing too, which puts the type ahead of the number.
    void refusalsComeInOrderAndWriteNothing_data()
    {
        QTest::addColumn<QString>("emptyBox");
        QTest::addColumn<bool>("chooseType");
        QTest::addColumn<bool>("chooseRoom");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // For an empty box the same name serves as row title, box to clear and expected focus, so
        // a box added to EntryBoxes gets its row here without further work.
        for (const QString& name : EntryBoxes)
            QTest::newRow(qPrintable(name))
                << name << false << false << "Fill The Complete Information" << name;
        QTest::newRow("no room type") << QString() << false << false << "Select Room Type"
                                      << "cboRoomType";
        QTest::newRow("no room number") << QString() << true << false << "Select Room No."
                                        << "cboRoomNo";
    }

    void refusalsComeInOrderAndWriteNothing()
    {
        QFETCH(QString, emptyBox);
        QFETCH(bool, chooseType);
        QFETCH(bool, chooseRoom);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Both screens must refuse alike, so each row runs twice, and a fresh world per turn keeps
        // the messages and row counts of one screen out of the other's.
        for (const bool reservation : {false, true}) {
            TestWorld world;
            const int before = tableRows(world);
            // The two screens are unrelated pointer types to the conditional operator, so both
            // branches are cast to QDialog*.
            QDialog* screen = reservation ? static_cast<QDialog*>(open<frmreservations>())
                                          : static_cast<QDialog*>(open<frmcheckIn>());
            // QApplication::focusWidget looks at the active window, so the focus check below needs
            // this screen to be the active one.
            QApplication::setActiveWindow(screen);
            fillEntry(screen, QStringLiteral("Eve"));
            if (!emptyBox.isEmpty())
                control<QLineEdit>(screen, emptyBox)->clear();
            // When txtcompany is the box under test it is given empty text here, so this step does
            // not undo the clearing above.
            type(screen, "txtcompany", emptyBox == "txtcompany" ? QString() : QStringLiteral(" "));
            if (chooseType)
                choose(screen, "cboRoomType", QStringLiteral("Suite Room"));
            if (chooseRoom)
                choose(screen, "cboRoomNo", QStringLiteral("502"));
            click(screen, "cmdAdd");
            QCOMPARE(world.messageTexts(), QStringList{message});
            QCOMPARE(world.lastMessage().icon, QMessageBox::NoIcon);
            QCOMPARE(QApplication::focusWidget(), control<QWidget>(screen, focus));
            // The total was taken before the screen opened, so opening, filling and the refused
            // click together must leave the row count as it was.
            QCOMPARE(tableRows(world), before);
            // The screen is deleted inside the loop so that it is gone before its world is
            // destroyed at the end of the turn.
            delete screen;
        }
    }

    // The prompt comes from choosing a room, not from cmdAdd: no click follows the last choice.
    // The first check-in is there only to reach the state in which rooms are listed but no type is
    // selected.
    void roomNumberWithoutATypeAsksForTheType()
    {
        TestWorld world;
        auto* screen = open<frmcheckIn>();
        fillEntry(screen, QStringLiteral("Fay"));
        choose(screen, "cboRoomType", QStringLiteral("Suite Room"));
        choose(screen, "cboRoomNo", QStringLiteral("501"));
        click(screen, "cmdAdd");
        // Drops the confirmation of the first check-in, so the final comparison sees only what the
        // choice of 502 brought up.
        world.clearMessages();
        // After a check-in the type is deselected but the room list keeps its entries.
        choose(screen, "cboRoomNo", QStringLiteral("502"));
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Select The Room Type")});
    }

    // Two screens hold the same room before either files it. The second must notice at the click
    // that 305 is gone, write nothing to any of the tables checked, and bring its list and ID up
    // to date.
    void aRoomTakenSinceTheListWasFilledIsRefused()
    {
        TestWorld world;
        auto* first = open<frmcheckIn>();
        auto* second = open<frmcheckIn>(); // opened from the tray while the first is open
        // Both screens are filled before either click; if the second chose its room after the
        // first had filed, 305 would no longer be in its list.
        for (QDialog* screen : {static_cast<QDialog*>(first), static_cast<QDialog*>(second)}) {
            fillEntry(screen, QStringLiteral("Gus"));
            choose(screen, "cboRoomType", QStringLiteral("Double Room"));
            choose(screen, "cboRoomNo", QStringLiteral("305"));
        }
        click(first, "cmdAdd");
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);
        world.clearMessages();
        click(second, "cmdAdd");
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        // Both screens opened on an empty house, so the second one's ID is out of date as well,
        // yet the message must name the room.
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("Room 305 (Double Room)")));
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);
        QCOMPARE(world.count(QStringLiteral("Payment_Table")), 1);
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 1);
        QCOMPARE(userLogRows(world, QStringLiteral("Add Guest Record")), 1);
        QVERIFY(!items(second, "cboRoomNo").contains(QStringLiteral("305")));
        // One guest is in the house now, so the refused screen moves on to 101 + 1 = 102.
        QCOMPARE(label(second, "lblGID"), QStringLiteral("GUID7-102-2009"));
    }

    // The room must be removed by its number, not by a row remembered from when the list was
    // filled. A plain SQLite table numbers a new row one above the highest in use: if 12 had row
    // 41, then 15 gets 41 and the new 12 gets 42, and deleting row 41 would take the wrong room.
    void aRoomFreedAgainUnderANewRowIsTheOneTaken()
    {
        TestWorld world;
        world.exec(QStringLiteral("INSERT INTO DoubleRoom_Table VALUES ('12')"));
        auto* screen = open<frmcheckIn>();
        fillEntry(screen, QStringLiteral("Jay"));
        choose(screen, "cboRoomType", QStringLiteral("Double Room"));
        choose(screen, "cboRoomNo", QStringLiteral("12"));
        // Meanwhile 12 is taken, 15 is freed into its row, and 12 comes back in a new row.
        world.exec(QStringLiteral("DELETE FROM DoubleRoom_Table WHERE RoomNo = '12'"));
        world.exec(QStringLiteral("INSERT INTO DoubleRoom_Table VALUES ('15')"));
        world.exec(QStringLiteral("INSERT INTO DoubleRoom_Table VALUES ('12')"));
        click(screen, "cmdAdd");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Entered Successfully"));
        QCOMPARE(
            world
                .scalar(QStringLiteral("SELECT count(*) FROM DoubleRoom_Table WHERE RoomNo = '12'"))
                .toInt(),
            0);
        // Room 15 must still be free; together with the check above, this tells removal by number
        // from removal by row.
        QCOMPARE(
            world
                .scalar(QStringLiteral("SELECT count(*) FROM DoubleRoom_Table WHERE RoomNo = '15'"))
                .toInt(),
            1);
    }

    // Two moments are stored. The guest's arrival date and time are those shown when the screen
    // opened, 7/31/2009 at 11:59:00 PM, while the created, modified, payment and log dates come
    // from the clock at the click, 2009-08-01.
    void openedBeforeMidnightUsedAfter()
    {
        TestWorld world;
        world.setNow(QDateTime(QDate(2009, 7, 31), QTime(23, 59, 0)));
        auto* screen = open<frmcheckIn>();
        // The clock moves on after the screen has opened and before cmdAdd, which is what sets the
        // two moments apart.
        world.setNow(QDateTime(QDate(2009, 8, 1), QTime(0, 5, 30)));
        fillEntry(screen, QStringLiteral("Hal"));
        choose(screen, "cboRoomType", QStringLiteral("Single Room"));
        choose(screen, "cboRoomNo", QStringLiteral("102"));
        click(screen, "cmdAdd");
        QCOMPARE(world
                     .scalar(QStringLiteral(
                         "SELECT GuID || '|' || DOChk || '|' || TOChk FROM CheckIn_Table"))
                     .toString(),
                 QStringLiteral("GuID7-100-2009|7/31/2009|11:59:00 PM"));
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT CheckIn_Date || '|' || Date_Created || '|' || "
                                            "Date_Modified FROM Payment_Table"))
                     .toString(),
                 QStringLiteral("7/31/2009|2009-08-01|2009-08-01"));
        QCOMPARE(world.scalar(QStringLiteral("SELECT Payment_Date FROM Payment_log")).toString(),
                 QStringLiteral("2009-08-01"));
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT LogDate || ' ' || LogTime FROM userlog_Table "
                                            "WHERE Activity = 'Add Guest Record'"))
                     .toString(),
                 QStringLiteral("2009-08-01 00:05:30"));
        // The next ID still has month 7 although the clock is in August, so it follows the date on
        // the screen rather than the current one.
        QCOMPARE(label(screen, "lblGID"), QStringLiteral("GUID7-102-2009"));
    }

    // The store fails at the guest row, and the account, payment log, room and user log must all
    // be as before, so a check-in is either whole or absent. The screen keeps its entry and its
    // ID, and the same click succeeds once the cause is gone.
    void aStoreFailureWritesNothing()
    {
        TestWorld world;
        auto* screen = open<frmcheckIn>();
        // The trigger aborts the insert with a text of its own, so the test can look for that text
        // in the message shown to the clerk.
        world.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CheckIn_Table "
                                  "BEGIN SELECT RAISE(ABORT, 'disk quota exceeded'); END"));
        fillEntry(screen, QStringLiteral("Ivy"));
        choose(screen, "cboRoomType", QStringLiteral("Single Room"));
        choose(screen, "cboRoomNo", QStringLiteral("103"));
        click(screen, "cmdAdd");
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("disk quota exceeded")));
        QCOMPARE(world.count(QStringLiteral("Payment_Table")), 0);
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 0);
        QCOMPARE(world.count(QStringLiteral("SingleRoom_Table")), 40);
        QCOMPARE(userLogRows(world, QStringLiteral("Add Guest Record")), 0);
        QCOMPARE(label(screen, "lblGID"), QStringLiteral("GuID7-100-2009"));
        QCOMPARE(box(screen, "txtname"), QStringLiteral("Ivy")); // the entry stays for a retry
        // Going to another type and back makes the screen list the rooms afresh, so finding 103
        // shows that it is still free in the store and not just left over in the list.
        choose(screen, "cboRoomType", QStringLiteral("Double Room"));
        choose(screen, "cboRoomType", QStringLiteral("Single Room"));
        QVERIFY(items(screen, "cboRoomNo").contains(QStringLiteral("103")));
        choose(screen, "cboRoomNo", QStringLiteral("103"));

        world.exec(QStringLiteral("DROP TRIGGER refuse"));
        click(screen, "cmdAdd");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Entered Successfully"));
        QCOMPARE(world.count(QStringLiteral("Payment_Table")), 1);
        QCOMPARE(world.count(QStringLiteral("SingleRoom_Table")), 39);
    }

    void cancelUnloadsTheScreen()
    {
        TestWorld world;
        // A QPointer turns null when its object is destroyed, so the test can see the screen being
        // deleted rather than merely hidden. The wait allows for a deletion that happens later, in
        // the event loop.
        QPointer<frmcheckIn> checkIn = open<frmcheckIn>();
        click(checkIn, "cmdCancel");
        QTRY_VERIFY(checkIn.isNull());
        QPointer<frmreservations> reservation = open<frmreservations>();
        // Leaves the second screen with Escape instead of the button; that way out must destroy it
        // too.
        QTest::keyClick(reservation, Qt::Key_Escape);
        QTRY_VERIFY(reservation.isNull());
    }
};

// Supplies main with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AdmissionTest)
#include "test_frontdesk_admission.moc"
