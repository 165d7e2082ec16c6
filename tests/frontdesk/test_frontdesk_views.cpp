/*
 * Drives the front-desk screens as a user would, by clicks and key strokes on widgets found by
 * object name, and compares labels, boxes, messages and stored rows with exact values. Each test
 * builds its own TestWorld before it opens a screen, so stored data and recorded messages do not
 * leak between tests. Much depends on when a screen reads the store: some values are taken once as
 * it loads, others at a click. For that reason the tests change data before opening, or open a
 * second screen to see the change.
 */
#include "FrontdeskFixture.h"

#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "frontdesk/FrontdeskScreens.h"
#include "frontdesk/frmChangeRate.h"
#include "frontdesk/frmCharges.h"
#include "frontdesk/frmSearchGuest.h"
#include "frontdesk/frmStatus.h"
#include "frontdesk/frmcheckIn.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>

using namespace Fixture;

class ViewsTest : public QObject {
    Q_OBJECT

    static QStringList listed(QWidget* screen)
    {
        QStringList names;
        // Reads the rows from top to bottom, so comparisons with the result also check the order
        // of the matches.
        auto* list = control<QListWidget>(screen, "lstGuestName");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }

    static void pick(QWidget* screen, int row)
    {
        // The click goes to the viewport, because the list's items are drawn there and
        // visualItemRect gives viewport coordinates. The row must exist, since item() returns null
        // for a row out of range.
        auto* list = control<QListWidget>(screen, "lstGuestName");
        QListWidgetItem* item = list->item(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }

    // Collects the three labels name_0, name_1 and name_2, which hold total, free and occupied
    // rooms in that order. After one double check-in the double row reads 40, 39, 1.
    static QStringList statusRow(QWidget* screen, const QString& name)
    {
        QStringList values;
        for (int i = 0; i < 3; ++i)
            values << label(screen, QStringLiteral("%1_%2").arg(name).arg(i));
        return values;
    }

private slots:
    void everyScreenIsRegisteredAndUnloadsOnClose()
    {
        TestWorld world;
        registerFrontdeskScreens();
        // The names are matched exactly as spelled, so a renamed button such as cmdcloase must be
        // changed here as well.
        const struct {
            const char* screen;
            const char* closeButton;
        } screens[] = {{"frmCharges", "cmdClose"},    {"frmChangeRate", "cmdcancel"},
                       {"frmcheckIn", "cmdCancel"},   {"frmreservations", "cmdCancel"},
                       {"frmEditGuest", "cmdCancel"}, {"frmCheckOut", "cmdCancel"},
                       {"frmStatus", "cmdcloase"},    {"frmSearchGuest", "cmdCancel"}};
        for (const auto& entry : screens) {
            const QString name = QString::fromLatin1(entry.screen);
            // QPointer turns null by itself when the widget is destroyed, which lets the test see
            // the unloading without touching a dead pointer.
            QPointer<QWidget> screen = Navigator::open(name, nullptr, Qt::NonModal);
            QVERIFY2(screen, entry.screen);
            QCOMPARE(screen->objectName(), name);
            QVERIFY(!screen->windowTitle().isEmpty());
            click(screen, QString::fromLatin1(entry.closeButton));
            // Deletion may wait for the event loop, so the check is retried while events are
            // processed.
            QTRY_VERIFY2(screen.isNull(), entry.screen);
            // Navigator must also forget the closed screen, or a later lookup would hand out a
            // destroyed widget.
            QCOMPARE(Navigator::instance(name), nullptr);
        }
    }

    void ratesAreShownAsStored()
    {
        TestWorld world;
        // One rate is written as a number and one as text, and both must appear as plain digits.
        // The double and deluxe rates are left alone, so 2500 and 6500 are the values the world
        // starts with.
        world.exec(QStringLiteral("UPDATE Rate_Table SET SingleRoom = 1200, SuiteRoom = '4000'"));
        auto* screen = open<frmCharges>();
        QCOMPARE((QStringList{label(screen, "lblRtSingleRoom"), label(screen, "lblrtDoubleRoom"),
                              label(screen, "lblRtSuiteRoom"), label(screen, "lblRtDeluxeSuite")}),
                 (QStringList{"1200", "2500", "4000", "6500"}));
        QCOMPARE(label(screen, "lblinformation2"),
                 QStringLiteral("All Charges are for Min. 24 Hours Stay"));
    }

    void rateEditorStatesAndKeyFilter()
    {
        TestWorld world;
        auto* screen = open<frmChangeRate>();
        auto* rate = control<QLineEdit>(screen, "txtChangeRate");
        auto* change = control<QPushButton>(screen, "cmdChange");
        // Until a room type is chosen there is no rate to show, so the label is hidden, the box is
        // locked and Change is off.
        QVERIFY(control<QLabel>(screen, "lblPresentRate")->isHidden());
        QVERIFY(rate->isReadOnly());
        QVERIFY(!change->isEnabled());

        QTest::mouseClick(control<QRadioButton>(screen, "opnSuiteRoom"), Qt::LeftButton);
        QCOMPARE(label(screen, "lblPresentRate"), QStringLiteral("4000"));
        QVERIFY(control<QLabel>(screen, "lblPresentRate")->isVisible());
        QVERIFY(!rate->isReadOnly());
        // Choosing a room type unlocks the box, but Change waits until something is typed.
        QVERIFY(!change->isEnabled());
        // Only the digits get through: the letter, point, minus and blank are dropped, leaving 2,
        // 5 and 0.
        QTest::keyClicks(rate, QStringLiteral("2a.-5 0"));
        QCOMPARE(rate->text(), QStringLiteral("250"));
        QVERIFY(change->isEnabled());

        // Another stored rate shows, the box empties; Change stays enabled.
        world.exec(QStringLiteral("UPDATE Rate_Table SET DoubleRoom = 2600"));
        // The table was altered while the screen was open, so 2600 can appear only if the click
        // reads the rate afresh.
        QTest::mouseClick(control<QRadioButton>(screen, "opnDoubleRoom"), Qt::LeftButton);
        QCOMPARE(label(screen, "lblPresentRate"), QStringLiteral("2600"));
        QCOMPARE(rate->text(), QString());
        QVERIFY(change->isEnabled());

        // Change with the box empty is refused; the rate stays.
        click(screen, "cmdChange");
        QCOMPARE(
            world.lastMessage().text,
            QStringLiteral("Type the new rate before pressing Change. The rate stays as it is."));
        // A refused change must leave no trace: neither the rate nor the user log is written.
        QCOMPARE(world.scalar(QStringLiteral("SELECT DoubleRoom FROM Rate_Table")).toInt(), 2600);
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 0);
    }

    void changingTheDoubleRoomRate()
    {
        TestWorld world;
        auto* screen = open<frmChangeRate>();
        QTest::mouseClick(control<QRadioButton>(screen, "opnDoubleRoom"), Qt::LeftButton);
        QTest::keyClicks(control<QLineEdit>(screen, "txtChangeRate"), QStringLiteral("2750"));
        click(screen, "cmdChange");
        // Comparing the whole list of messages also proves that nothing else was said.
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Rate is changed Successfully")});
        QCOMPARE(world.lastMessage().title, Messages::ApplicationTitle);
        QCOMPARE(world.lastMessage().icon, QMessageBox::NoIcon);
        QCOMPARE(label(screen, "lblPresentRate"), QStringLiteral("2750"));
        QCOMPARE(box(screen, "txtChangeRate"), QStringLiteral("2750"));
        QVERIFY(control<QPushButton>(screen, "cmdChange")->isEnabled());
        // The whole row is compared, to show that the other three rates were not touched. The new
        // rate is expected back as the text that was typed, the others as numbers.
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM Rate_Table")),
                 (QList<QVariantList>{{1500, "2750", 4000, 6500}}));
        // User, date and time are fixed by the test setup, not by this test, so the log row can be
        // compared exactly.
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM userlog_Table")),
                 (QList<QVariantList>{
                     {"admin", "Change Hotel Rate", "2009-07-15", "10:00:00", "Successful"}}));

        // A newly opened charges screen must show the saved rate, which proves that the two
        // screens share the stored value.
        auto* list = open<frmCharges>();
        QCOMPARE(label(list, "lblrtDoubleRoom"), QStringLiteral("2750"));
    }

    void statusCounts()
    {
        TestWorld world;
        // With every room free the total is 40 single + 40 double + 10 suite + 10 deluxe = 100.
        // This screen stays open so that the check-in below can be shown not to alter it.
        auto* allFree = open<frmStatus>();
        QCOMPARE(label(allFree, "lbltotalroomvalue_0"), QStringLiteral("100"));
        QCOMPARE(label(allFree, "lbltotalroomvalue1"), QStringLiteral("100"));
        QCOMPARE(label(allFree, "lbloccupiedRoomvalue1"), QStringLiteral("0"));
        QCOMPARE(statusRow(allFree, "lblSingleRoomValue"), (QStringList{"40", "40", "0"}));
        QCOMPARE(statusRow(allFree, "lblSuiteRoomValue"), (QStringList{"10", "10", "0"}));

        // One double check-in through the screen.
        auto* checkIn = open<frmcheckIn>();
        fillEntry(checkIn, QStringLiteral("Kay"));
        choose(checkIn, "cboRoomType", QStringLiteral("Double Room"));
        choose(checkIn, "cboRoomNo", QStringLiteral("310"));
        click(checkIn, "cmdAdd");
        QCOMPARE(label(allFree, "lbltotalroomvalue1"), QStringLiteral("100")); // computed once

        // No deluxe suite free; a single room freed twice by outside hands.
        world.exec(QStringLiteral("DELETE FROM DeluxeSuite_Table"));
        // The room tables hold one row for each free room. Room 101 is free already, so this
        // second row raises the single count from 40 to 41.
        world.exec(QStringLiteral("INSERT INTO SingleRoom_Table VALUES ('101')"));
        auto* later = open<frmStatus>();
        QCOMPARE(statusRow(later, "lblDoubleRoomValue"), (QStringList{"40", "39", "1"}));
        QCOMPARE(statusRow(later, "lblDeluxeSuiteValue"), (QStringList{"10", "0", "10"}));
        // Occupied is total minus free and is not held at zero: 40 - 41 = -1.
        QCOMPARE(statusRow(later, "lblSingleRoomValue"), (QStringList{"40", "41", "-1"}));
        // The overall free count adds the four types: 41 + 39 + 10 + 0 = 90. Occupied is then 100
        // - 90 = 10, the same as -1 + 1 + 0 + 10.
        QCOMPARE(label(later, "lbltotalroomvalue1"), QStringLiteral("90"));
        QCOMPARE(label(later, "lbloccupiedRoomvalue1"), QStringLiteral("10"));
    }

    void searchByTheBeginningOfTheName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Case is ignored and matches keep the order in which the guests were added, not
        // alphabetical order.
        QTest::newRow("capital A") << "A" << QStringList{"anna", "Al_x", "Alex Ward", "Abe"};
        QTest::newRow("small a") << "a" << QStringList{"anna", "Al_x", "Alex Ward", "Abe"};
        QTest::newRow("apostrophe") << "O'B" << QStringList{"O'Brien", "o'brady"};
        // Pattern characters count as themselves. As a wildcard, the percent sign would also let
        // in "500 Club", and the underscore in the next row would let in "Alex Ward".
        QTest::newRow("percent") << "50%" << QStringList{"50% Off Ltd"};
        QTest::newRow("underscore") << "Al_" << QStringList{"Al_x"};
        QTest::newRow("bracket") << "[" << QStringList{"[Crew]"};
        // Ignoring case has to work for accented letters too, which a comparison limited to ASCII
        // would miss.
        QTest::newRow("letters beyond ASCII") << "élo" << QStringList{"Élodie"};
        // The blank is not trimmed away. Names with a blank further in, such as "Alex Ward", do
        // not match because only the beginning counts.
        QTest::newRow("blank counts as typed") << " " << QStringList{" Space"};
        QTest::newRow("no match") << "Zed" << QStringList{};
    }

    void searchByTheBeginningOfTheName()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        TestWorld world;
        int serial = 100;
        for (const char* name : {"anna", "O'Brien", "Bob", "Al_x", "50% Off Ltd", "Alex Ward",
                                 "500 Club", "o'brady", "Abe", "[Crew]", "Élodie", " Space"}) {
            // Raised before use, so the first guest gets 101 and the twelfth 112. The serial
            // serves as both registration and room number, which keeps the guests distinct.
            ++serial;
            addGuest(world, QStringLiteral("GUID7-%1-2009").arg(serial), QString::fromUtf8(name),
                     QStringLiteral("Single Room"), QString::number(serial));
        }
        // Opened after the guests are stored, because the screen takes guest details from the
        // store as it loads.
        auto* screen = open<frmSearchGuest>();
        QVERIFY(control<QGroupBox>(screen, "fraDetails")->isHidden());
        type(screen, "txtName", typed);
        click(screen, "cmdGo");
        QCOMPARE(listed(screen), found);
        if (found.isEmpty()) {
            QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("No Match Found")});
            QCOMPARE(world.lastMessage().title, QStringLiteral("Information"));
            QCOMPARE(world.lastMessage().icon, QMessageBox::Information);
            // Without a match the count label stays blank instead of reporting zero.
            QCOMPARE(label(screen, "lblcount"), QString());
        } else {
            QCOMPARE(world.messageTexts(), QStringList());
            QCOMPARE(label(screen, "lblcount"),
                     QStringLiteral("Total Matches found %1").arg(found.size()));
        }
    }

    void searchScreenMessagesViewAllAndDetails()
    {
        TestWorld world;
        auto* screen = open<frmSearchGuest>();
        click(screen, "cmdGo");
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Enter the name")});
        QCOMPARE(world.lastMessage().title, QStringLiteral("Error"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QVERIFY(listed(screen).isEmpty());

        click(screen, "Command1"); // an empty house
        QCOMPARE(world.lastMessage().text, QStringLiteral("No Match Found"));

        addGuest(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Lee"),
                 QStringLiteral("Single Room"), QStringLiteral("101"));
        addGuest(world, QStringLiteral("GUID7-102-2009"), QStringLiteral("Max"),
                 QStringLiteral("Double Room"), QStringLiteral("301"));
        addGuest(world, QStringLiteral("GUID7-103-2009"), QStringLiteral("Lee"),
                 QStringLiteral("Suite Room"), QStringLiteral("501"));
        // Drops the earlier refusals, so that the empty list expected below covers just the two
        // clicks that follow.
        world.clearMessages();
        click(screen, "Command1");
        // The second click shows that the list is refilled and not appended to, which would give
        // six names.
        click(screen, "Command1");
        QCOMPARE(listed(screen), (QStringList{"Lee", "Max", "Lee"}));
        QCOMPARE(label(screen, "lblcount"), QStringLiteral("Total Matches found 3"));
        QCOMPARE(world.messageTexts(), QStringList());

        // The details come from the store as the screen loaded: none for guests added later.
        pick(screen, 0);
        QVERIFY(control<QGroupBox>(screen, "fraDetails")->isVisible());
        QCOMPARE(box(screen, "Text1"), QString());

        // A new screen loads the three guests, so details can now be found for them.
        auto* reloaded = open<frmSearchGuest>();
        type(reloaded, "txtName", QStringLiteral("lee"));
        click(reloaded, "cmdGo");
        QCOMPARE(listed(reloaded), (QStringList{"Lee", "Lee"}));
        // The first row stands for guest 101, yet details are looked up by name, so both rows
        // named Lee lead to one record.
        pick(reloaded, 0);
        // Two guests of one name: the later record is on show.
        QCOMPARE(box(reloaded, "Text1"), QStringLiteral("GUID7-103-2009"));
        QCOMPARE(box(reloaded, "Text10"), QStringLiteral("Suite Room"));
        QCOMPARE(box(reloaded, "Text11"), QStringLiteral("501"));
        QCOMPARE(box(reloaded, "Text13"), QStringLiteral("7/14/2009"));
        QCOMPARE(box(reloaded, "Text7"), QStringLiteral("9:30:00 AM"));
        QCOMPARE(box(reloaded, "Text12"), QStringLiteral("100"));
        QVERIFY(control<QLineEdit>(reloaded, "Text2")->isReadOnly());

        // Go hides the details again.
        click(reloaded, "cmdGo");
        QVERIFY(control<QGroupBox>(reloaded, "fraDetails")->isHidden());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ViewsTest)
#include "test_frontdesk_views.moc"
