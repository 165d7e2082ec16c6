/*
 * Drives the desk's real widgets to check that the nights shown, the departure shown and the
 * departure stored agree. Each test builds its own TestWorld, signs a user in before making a
 * screen, then works the controls by object name and reads the result from three places: the
 * widgets, the messages the world has collected and the database tables. Today is 15 July 2009
 * throughout, so one night means leaving on the 16th. Screens made with new are closed and deleted
 * after each test, while the board, the lists and the main windows are locals that end with their
 * test.
 */
#include "BookingsWorld.h"
#include "ScreenHands.h"

#include "bookings/RoomBoardModel.h"
#include "bookings/RoomBoardView.h"
#include "bookings/frmTodayLists.h"
#include "bookings/rules/Overbooking.h"
#include "core/Session.h"
#include "frontdesk/frmEditGuest.h"
#include "frontdesk/frmcheckIn.h"
#include "frontdesk/frmreservations.h"
#include "shell/frmMDI.h"
#include "store/Database.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>

using namespace BookingsWorld;
using namespace ScreenHands;

namespace {

const QString Single = QStringLiteral("Single Room");

// Fills the text boxes that check-in and reservation share. Room type, room number and nights are
// left to the caller, so nights set beforehand must survive this call.
void fillGuest(QWidget* screen, const QString& name)
{
    const std::pair<const char*, QString> boxes[] = {{"txtname", name},
                                                     {"txtaddress", QStringLiteral("1 Main St")},
                                                     {"txtcity", QStringLiteral("Leeds")},
                                                     {"txtState", QStringLiteral("Yorks")},
                                                     {"txtCountry", QStringLiteral("UK")},
                                                     {"txtcompany", QStringLiteral("Acme")},
                                                     {"txtdesignation", QStringLiteral("Buyer")},
                                                     {"txttelephone", QStringLiteral("0113 555")},
                                                     {"txtadvance", QStringLiteral("0")}};
    for (const auto& [box, text] : boxes)
        type(screen, box, text);
}

// Finds the departure by the guest's name through the stay's ID, as these screens make the ID
// themselves. Only one value is read, so a name must be used once per test.
QString departureOf(const TestWorld& world, const QString& name)
{
    return world
        .scalar(QStringLiteral("SELECT d.Departure FROM StayDepartures d JOIN CheckIn_Table c "
                               "ON c.GuID = d.GuestID WHERE c.Name = ?"),
                {name})
        .toString();
}

void closeEverything()
{
    // Closing a delete-on-close widget only posts its deletion, so the pointers in this list stay
    // good until the loop is over.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    // Deferred deletions wait for an event loop, and none is running between tests. Without this
    // flush, closed screens would live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The nights of a stay on the desk's screens: check-in and reservation, Edit Guest, the room
// board and today's lists.
class StayNightsScreensTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Session::CurrentUserName = QStringLiteral("clerk"); }
    // Runs after each test and each data row, also when a failed check returns early, so a screen
    // made with new is not left behind.
    void cleanup() { closeEverything(); }

    // One night unless changed; the departure shown follows the nights and is what is stored.
    void checkInAndReservationAskForTheNights_data()
    {
        QTest::addColumn<bool>("reservation");
        QTest::newRow("check-in") << false;
        QTest::newRow("reservation") << true;
    }
    void checkInAndReservationAskForTheNights()
    {
        QFETCH(bool, reservation);
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        // The casts give both branches one pointer type. From here on the controls are found by
        // object name, so the two screens must keep the same names for the controls used below.
        QWidget* screen = reservation ? static_cast<QWidget*>(new frmreservations)
                                      : static_cast<QWidget*>(new frmcheckIn);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
        auto* nights = control<QSpinBox>(screen, QStringLiteral("spnNights"));
        auto* departure = control<QLabel>(screen, QStringLiteral("lblDepartureDate"));
        QCOMPARE(nights->value(), 1);
        QCOMPARE(departure->text(), QStringLiteral("7/16/2009"));
        // Emptied first so that the typed digit stands alone and does not join the 1 already
        // there. The label is read straight after the key press, so it has to follow typing
        // without waiting for the box to lose focus: the 15th plus 3 nights is the 18th.
        nights->clear();
        QTest::keyClicks(nights, QStringLiteral("3"));
        QCOMPARE(departure->text(), QStringLiteral("7/18/2009"));

        fillGuest(screen, QStringLiteral("Nina Nights"));
        choose(screen, "cboRoomType", Single);
        choose(screen, "cboRoomNo", QStringLiteral("101"));
        click(screen, "cmdAdd");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Entered Successfully"));
        QCOMPARE(departureOf(world, QStringLiteral("Nina Nights")), QStringLiteral("2009-07-18"));
        QCOMPARE(nights->value(), 1); // the next guest starts from one night again

        // Room 102 is booked from the 16th: one night asks nothing, two nights ask first.
        book(QStringLiteral("Bea Booked"), Single, QStringLiteral("102"), day(16), day(18));
        fillGuest(screen, QStringLiteral("Otto"));
        choose(screen, "cboRoomType", Single);
        choose(screen, "cboRoomNo", QStringLiteral("102"));
        // Two nights cover the 15th and 16th and so run into Bea's booking. With one night Otto
        // leaves on the 16th, the day she arrives, and the two do not clash.
        nights->setValue(2);
        world.clearMessages();
        // The answer is queued before the click because the question comes up, and has to be
        // answered, while the click is being handled.
        world.answerNext(QMessageBox::No);
        click(screen, "cmdAdd");
        QCOMPARE(world.messages.size(), 1);
        QVERIFY2(world.lastMessage().text.startsWith(
                     QStringLiteral("Room 102 is booked for Bea Booked from 7/16/2009")),
                 qPrintable(world.lastMessage().text));
        // The one stay is Nina's; answering No wrote nothing for Otto.
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);
        // Otto's details are not typed again: a declined question must leave the form filled in.
        nights->setValue(1);
        click(screen, "cmdAdd");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Entered Successfully"));
        QCOMPARE(departureOf(world, QStringLiteral("Otto")), QStringLiteral("2009-07-16"));
    }

    // Edit Guest makes the stay longer or shorter; a departure before today is refused,
    // naming the box.
    void editGuestExtendsAndShortensTheStay()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        Database::OpenDatabase();
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, day(15));
        // Admitted on the 15th and due on the 17th, which the nights box must later show as 2.
        QVERIFY(GuestActions::admit(ids, GuestIds::Series::CheckIn,
                                    arriving(QStringLiteral("Eve"), Single, QStringLiteral("101")),
                                    day(17))
                    .done());
        const QString guestId =
            world.scalar(QStringLiteral("SELECT GuID FROM CheckIn_Table")).toString();

        auto* screen = new frmEditGuest;
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
        auto* nights = control<QSpinBox>(screen, QStringLiteral("spnNights"));
        choose(screen, "cboGuID", guestId);
        QCOMPARE(nights->value(), 2);
        QCOMPARE(control<QLabel>(screen, QStringLiteral("lblDepartureDate"))->text(),
                 QStringLiteral("Departure 7/17/2009"));
        QVERIFY(nights->isReadOnly());
        click(screen, "cmdEdit");
        QVERIFY(!nights->isReadOnly());
        // Nights count from the check-in day and not from the old departure: the 15th plus 5 is
        // the 20th, not the 22nd.
        nights->setValue(5);
        QCOMPARE(control<QLabel>(screen, QStringLiteral("lblDepartureDate"))->text(),
                 QStringLiteral("Departure 7/20/2009"));
        click(screen, "cmdUpdate");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record is Updated"));
        QCOMPARE(departureOf(world, QStringLiteral("Eve")), QStringLiteral("2009-07-20"));

        choose(screen, "cboGuID", guestId);
        click(screen, "cmdEdit");
        nights->setValue(1);
        click(screen, "cmdUpdate");
        QCOMPARE(departureOf(world, QStringLiteral("Eve")), QStringLiteral("2009-07-16"));
        // The old date in the log is the 20th, so this change started from the departure saved by
        // the first update.
        QCOMPARE(logRows(world, QStringLiteral("Departure of guest %1 changed from 7/20/2009 to "
                                               "7/16/2009")
                                    .arg(guestId)),
                 1);

        // The 15th is the check-in day: zero nights would leave before arriving.
        choose(screen, "cboGuID", guestId);
        click(screen, "cmdEdit");
        // A spin box clamps what it is given to its range, so 0 must lie within that range for the
        // refusal to come from the update.
        nights->setValue(0);
        world.clearMessages();
        click(screen, "cmdUpdate");
        QVERIFY2(world.lastMessage().text.startsWith(QStringLiteral("Nights:")),
                 qPrintable(world.lastMessage().text));
        QCOMPARE(departureOf(world, QStringLiteral("Eve")), QStringLiteral("2009-07-16"));
    }

    // A guest past the planned departure shows as over-staying on the board and in today's
    // departures; the board's key makes the stay a night longer from tonight.
    void overStayingShowsAndTheBoardExtendsTheStay()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        walkIn(world, QStringLiteral("GUID7-901-2009"), QStringLiteral("Olga"), Single,
               QStringLiteral("103"), day(12));
        // Written straight to the table to get a stay that is already late: due on the 14th, with
        // today the 15th.
        world.exec(QStringLiteral("INSERT INTO StayDepartures (GuestID, Departure) VALUES "
                                  "('GUID7-901-2009', '2009-07-14')"));
        Database::OpenDatabase();

        RoomBoardView board;
        board.resize(1200, 800);
        board.show();
        const int row = board.model()->board().rowOf(Single, QStringLiteral("103"));
        // Column 0 is today and each later column is one day on. A late guest holds tonight only,
        // so column 1, the 16th, must be empty.
        const QModelIndex tonight = board.model()->index(row, 0);
        QCOMPARE(tonight.data().toString(), QStringLiteral("Olga (over-staying)"));
        QCOMPARE(board.model()->index(row, 1).data().toString(), QString());

        // Keyboard focus takes effect only in the active window, so the test waits for activation
        // before giving the table focus and sending the key.
        board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        board.table()->setFocus();
        board.table()->setCurrentIndex(tonight);
        // The extra night counts from today because the planned departure has passed: the result
        // is the 16th, whereas the 14th plus one would be the 15th and would not cover tonight.
        QTest::keyClick(board.table(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(world.lastMessage().text, QStringLiteral("Guest GUID7-901-2009 now leaves on "
                                                          "7/16/2009."));
        QCOMPARE(world.scalar(QStringLiteral("SELECT Departure FROM StayDepartures")).toString(),
                 QStringLiteral("2009-07-16"));
        QCOMPARE(board.model()->index(row, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Departing: Olga"));

        // Sooner again: due today, and never before.
        board.table()->setCurrentIndex(board.model()->index(row, 0));
        board.shorterAction()->trigger();
        QCOMPARE(world.scalar(QStringLiteral("SELECT Departure FROM StayDepartures")).toString(),
                 QStringLiteral("2009-07-15"));
        // The cell is looked up again because a model index should not be kept across a change to
        // the model. Another step back from the 15th would give the 14th, which is before today,
        // so it is refused.
        board.table()->setCurrentIndex(board.model()->index(row, 0));
        board.shorterAction()->trigger();
        QVERIFY2(world.lastMessage().text.contains(QStringLiteral("at the earliest")),
                 qPrintable(world.lastMessage().text));

        // No WHERE is needed, as Olga's is the only row. The new date is set before the lists are
        // built, so they must show the 13th.
        world.exec(QStringLiteral("UPDATE StayDepartures SET Departure = '2009-07-13'"));
        frmTodayLists lists;
        lists.show();
        auto* departures = control<QTableWidget>(&lists, QStringLiteral("tblDepartures"));
        QCOMPARE(departures->rowCount(), 1);
        QCOMPARE(departures->item(0, TodayLists::Departure)->text(),
                 QStringLiteral("7/13/2009 (over-staying)"));
    }

    // An Administrator switches over-booking from the main window's Administrator menu; the
    // desk cannot.
    void anAdministratorSwitchesOverBookingFromTheMenu()
    {
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        {
            // The inner block ends this window before the clerk signs in, so the second window is
            // built under the clerk's session.
            frmMDI main;
            auto* entry = main.findChild<QAction*>(QStringLiteral("mnuAdmOverbooking"));
            QVERIFY(entry);
            // Emitting the signal stands in for opening the menu, and the entry's state is read
            // only after it.
            emit main.findChild<QMenu*>(QStringLiteral("admin"))->aboutToShow();
            QVERIFY(entry->isEnabled());
            QVERIFY(entry->isCheckable() && !entry->isChecked());
            // Triggering a checkable action flips its tick by itself, so the tick alone proves
            // little. The checks after it look at the rule, the stored setting and the log.
            entry->trigger();
            QVERIFY(entry->isChecked());
            QVERIFY(Overbooking::allowed());
            QCOMPARE(world
                         .scalar(QStringLiteral("SELECT Value FROM HotelSettings WHERE Name = ?"),
                                 {Overbooking::SettingName})
                         .toString(),
                     QStringLiteral("Yes"));
            QCOMPARE(logRows(world, Overbooking::AllowedActivity), 1);
        }
        // The same world is kept, so over-booking is still on when the desk's window opens.
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        frmMDI desk;
        auto* entry = desk.findChild<QAction*>(QStringLiteral("mnuAdmOverbooking"));
        emit desk.findChild<QMenu*>(QStringLiteral("admin"))->aboutToShow();
        QVERIFY(!entry->isEnabled());
        QVERIFY(entry->isChecked()); // shows the hotel's setting all the same
    }
};

// Widgets need a full QApplication, which the guiless main does not create. The moc output is
// included below because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(StayNightsScreensTest)
#include "test_stay_nights_screens.moc"
