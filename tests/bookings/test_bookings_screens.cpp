/*
 * Drives the booking screens the way a clerk would, by typing, choosing, clicking and dragging,
 * and then checks both what the widgets show and which rows reached the database. Each test builds
 * its own TestWorld, fills it with bookings and walk-ins, opens a screen and reads the world's
 * last message to see what the user was told. Dates hang on one fixed today: day(15) is Wednesday
 * 15 July 2009, so column n of an unscrolled board is 15 + n July. Screens outlive the test body
 * that opened them, and cleanup() closes them before the next test starts.
 */
#include "BookingsWorld.h"
#include "ScreenHands.h"

#include "bookings/BookingsScreens.h"
#include "bookings/RoomBoardModel.h"
#include "bookings/RoomBoardView.h"
#include "bookings/frmBooking.h"
#include "bookings/frmRoomStatus.h"
#include "bookings/frmTodayLists.h"
#include "bookings/rules/CleaningActions.h"
#include "common/Navigator.h"
#include "core/Session.h"
#include "frontdesk/FrontdeskScreens.h"
#include "frontdesk/rules/GuestActions.h"
#include "reports/rules/Csv.h"
#include "shell/frmMDI.h"
#include "store/Database.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace BookingsWorld;
using namespace ScreenHands;

namespace {

// Picks the top-level windows that are a Screen by qobject_cast. Hidden ones are skipped, so a
// screen that was closed but is still waiting to be deleted does not count. The board test depends
// on this when it closes one booking screen and then takes the first one found.
template <typename Screen>
QList<Screen*> openScreens()
{
    QList<Screen*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<Screen*>(w); s && s->isVisible())
            found << s;
    return found;
}

// A double-click as a person makes it: a click, then the second press.
void doubleClick(QTableView* table, const QModelIndex& index)
{
    // Scrolling comes first because visualRect() gives no clickable place for a cell outside the
    // visible area. The rectangle is in viewport coordinates, which is why the mouse events go to
    // the viewport and not to the table.
    table->scrollTo(index);
    const QPoint at = table->visualRect(index).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
}

// Runs after a test even when it failed, since a failing QCOMPARE or QVERIFY returns from the test
// at once and would jump over any closing done at its end. The test's TestWorld is already
// destroyed by then, so screens have to close without it.
void closeEverything()
{
    Navigator::closeAll();
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    // A widget deleted on close only posts its deletion, which waits for an event loop to come
    // round. Delivering those events here keeps old screens out of the next test's
    // topLevelWidgets().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. Apart from initTestCase(),
// cleanup() and the slot ending in _data, a slot added here becomes a test.
class BookingScreensTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test, so the registrations are shared by all of them. The
    // check-in test needs the front desk's as well as the bookings' own, because it goes from one
    // area's screen to the other's.
    void initTestCase()
    {
        registerFrontdeskScreens();
        registerBookingsScreens();
    }
    void cleanup() { closeEverything(); }

    // Takes one booking through its life on a single screen: refused for a bad date, saved, then
    // cancelled. The same screen object is used throughout, so what the clerk typed before the
    // refusal must still be there for the second save.
    void aPhoneBookingIsTakenAndBadDatesNameTheirBox()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        auto* screen = frmBooking::openNew(nullptr, {}, {}, day(15));
        type(screen, "txtname", QStringLiteral("Nora Phone"));
        type(screen, "txttelephone", QStringLiteral("0113 496 0123"));
        choose(screen, "cboRoomType", QStringLiteral("Double Room"));
        choose(screen, "cboRoomNo", QStringLiteral("312"));
        type(screen, "txtArrival", QStringLiteral("12/24/20x9"));
        click(screen, "cmdSave");
        QVERIFY2(world.lastMessage().text.startsWith(QStringLiteral("Arrival Date: ")),
                 qPrintable(world.lastMessage().text));
        // The window's own focusWidget() is asked, not the application's, so the check holds even
        // when the test window is not the active one.
        QCOMPARE(screen->focusWidget(), control<QWidget>(screen, QStringLiteral("txtArrival")));
        // The refused save must leave no row behind. The next save is then the first booking,
        // which is why the message further down can expect number 1.
        QCOMPARE(world.count(QStringLiteral("Bookings")), 0);

        type(screen, "txtArrival", QStringLiteral("8/14/2009"));
        type(screen, "txtDeparture", QStringLiteral("8/16/2009"));
        // The count follows the typing, before anything is saved. The departure day is not a
        // night: 14 to 16 August gives 2.
        QCOMPARE(control<QLabel>(screen, QStringLiteral("lblNights"))->text(),
                 QStringLiteral("2 night(s)"));
        type(screen, "txtDeposit", QStringLiteral("1,500.50"));
        click(screen, "cmdSave");
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("Booking 1 is taken for Nora Phone: room 312 (Double Room), "
                                "8/14/2009 to 8/16/2009."));
        // What is typed and what is stored differ in form: 8/14/2009 becomes 2009-08-14, and
        // 1,500.50 loses its thousands comma and trailing zero to become 1500.5. CreatedBy is the
        // name passed to signIn().
        QCOMPARE(world.rows(QStringLiteral("SELECT Name, RoomType, RoomNo, Arrival, Departure, "
                                           "Deposit, Status, CreatedBy FROM Bookings")),
                 (QList<QVariantList>{{QStringLiteral("Nora Phone"), QStringLiteral("Double Room"),
                                       QStringLiteral("312"), QStringLiteral("2009-08-14"),
                                       QStringLiteral("2009-08-16"), QStringLiteral("1500.5"),
                                       QStringLiteral("Booked"), QStringLiteral("clerk")}}));
        QCOMPARE(logRows(world, Bookings::BookActivity), 1);
        // The screen now shows the booking, which arrives next month.
        QCOMPARE(control<QLabel>(screen, QStringLiteral("lblBookingNo"))->text(),
                 QStringLiteral("Booking 1"));
        QVERIFY(!control<QPushButton>(screen, QStringLiteral("cmdCheckIn"))->isEnabled());

        // Cancelling asks first, No by default; No keeps the booking.
        world.answerNext(QMessageBox::No);
        click(screen, "cmdCancelBooking");
        QCOMPARE(world.lastMessage().defaultButton, QMessageBox::No);
        QCOMPARE(world.scalar(QStringLiteral("SELECT Status FROM Bookings")).toString(),
                 QStringLiteral("Booked"));
        // The No given through answerNext() served for one question. With nothing queued the
        // question is answered Yes, so this second click cancels.
        click(screen, "cmdCancelBooking");
        QCOMPARE(world.scalar(QStringLiteral("SELECT Status FROM Bookings")).toString(),
                 QStringLiteral("Cancelled"));
        // Cancelling changes the row's Status and keeps the row. The screen still shows the
        // booking but no longer lets it be saved.
        QVERIFY(!control<QPushButton>(screen, QStringLiteral("cmdSave"))->isEnabled());
    }

    // The past guest is planted straight into CheckOut_Table, where the search has to find her.
    // Taking her from the list copies her details into the new booking's boxes.
    void aReturningGuestIsFoundByTelephone()
    {
        TestWorld world;
        world.exec(
            QStringLiteral("INSERT INTO CheckOut_Table (DOChkOut, GuID, Name, Address, City, "
                           "Country, Phone) VALUES ('3/4/2009', 'G2', 'Mary Hara', "
                           "'4 Quay St', 'Dublin', 'Ireland', '0214 77')"));
        auto* screen = frmBooking::openNew(nullptr, {}, {}, day(15));
        // The list fills from the keystrokes alone, with no button pressed in between. 0214 is
        // only the start of the stored number 0214 77, so part of a number is enough.
        QTest::keyClicks(control<QLineEdit>(screen, QStringLiteral("txtFindGuest")),
                         QStringLiteral("0214"));
        auto* found = control<QListWidget>(screen, QStringLiteral("lstReturning"));
        QCOMPARE(found->count(), 1);
        // One click on the entry is enough to fill the boxes. visualItemRect() is in viewport
        // coordinates, so the viewport gets the click.
        QTest::mouseClick(found->viewport(), Qt::LeftButton, {},
                          found->visualItemRect(found->item(0)).center());
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("txtname"))->text(),
                 QStringLiteral("Mary Hara"));
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("txtaddress"))->text(),
                 QStringLiteral("4 Quay St"));
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("txttelephone"))->text(),
                 QStringLiteral("0214 77"));
    }

    // The board over a small fixture: what the cells show, double-click to book, drag to move.
    void theBoardShowsBooksAndMoves()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        Database::OpenDatabase();
        const QString single = QStringLiteral("Single Room");
        // Ann stays the nights of the 16th and 17th, which are columns 1 and 2; the 18th is her
        // departure and not a night. Bea's nights of the 20th and 21st are columns 5 and 6. Ann's
        // id is kept to recognise her booking when it is opened and moved.
        const qint64 ann =
            book(QStringLiteral("Ann"), single, QStringLiteral("101"), day(16), day(18));
        book(QStringLiteral("Bea"), single, QStringLiteral("103"), day(20), day(22));
        walkIn(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Walter"), single,
               QStringLiteral("102"));
        // Walter's departure lies well past the columns checked here, so his stay must still fill
        // column 14, which is 29 July.
        world.exec(QStringLiteral("INSERT INTO StayDepartures (GuestID, Departure) VALUES "
                                  "('GUID7-101-2009', '2009-08-01')"));
        Database::OpenDatabase();
        // The first of the two states is the one the room ends up in: 104's row header reads Dirty
        // further down.
        QVERIFY(CleaningActions::mark(single, QStringLiteral("104"), Housekeeping::Cleaning::Dirty,
                                      Housekeeping::Cleaning::Clean)
                    .done());

        // The order of declaration matters, as locals are destroyed in reverse: the tester goes
        // before the board whose model it watches, and the board before the world whose data it
        // shows.
        RoomBoardView board;
        board.show();
        RoomBoardModel* model = board.model();
        // The board as a model, through the fills that follow (weeks, the moves' re-reads).
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->columnCount(), RoomBoardView::DefaultDays);
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Wed\n15 Jul"));
        // Rows are looked up by room type and number, not assumed. The numbers are then used again
        // after scrolling and moving, so a room has to keep its row when the board is filled
        // again.
        const int r101 = model->board().rowOf(single, QStringLiteral("101"));
        const int r102 = model->board().rowOf(single, QStringLiteral("102"));
        const int r104 = model->board().rowOf(single, QStringLiteral("104"));
        // Ann's first night has the arriving colour and her second the plain booked one, while the
        // 15th, the day before she comes, stays empty.
        QCOMPARE(model->index(r101, 0).data().toString(), QString());
        QCOMPARE(model->index(r101, 1).data().toString(), QStringLiteral("Ann"));
        QCOMPARE(model->index(r101, 1).data(Qt::BackgroundRole).value<QColor>(),
                 RoomBoardModel::colour(RoomBoard::CellKind::Arriving));
        QCOMPARE(model->index(r101, 2).data(Qt::BackgroundRole).value<QColor>(),
                 RoomBoardModel::colour(RoomBoard::CellKind::Booked));
        QCOMPARE(model->index(r102, 14).data().toString(), QStringLiteral("Walter"));
        QCOMPARE(model->headerData(r104, Qt::Vertical, Qt::DisplayRole).toString(),
                 QStringLiteral("104 Single Room - Dirty"));
        // The house has 100 rooms and only Walter's is taken tonight, which leaves 99. Ann and Bea
        // come on later days, and 104 counts as free although it is dirty.
        QCOMPARE(control<QLabel>(&board, QStringLiteral("lblBoardSummary"))->text(),
                 QStringLiteral("99 rooms free tonight"));
        for (const char* legend :
             {"lblLegendFree", "lblLegendBooked", "lblLegendArriving", "lblLegendInHouse",
              "lblLegendDeparting", "lblLegendDirty", "lblLegendOutOfOrder"})
            QVERIFY(control<QLabel>(&board, QString::fromLatin1(legend))->isVisible());

        // Scrolling a week on shows the 22nd first.
        click(&board, "cmdBoardNext");
        QCOMPARE(board.firstDay(), day(22));
        // Going back to today also restores the columns, so the column numbers below count from
        // the 15th again.
        click(&board, "cmdBoardToday");
        QCOMPARE(board.firstDay(), day(15));

        // Double-click a free cell: a new booking for that room and night.
        auto* table = control<QTableView>(&board, QStringLiteral("tblBoard"));
        const int r105 = model->board().rowOf(single, QStringLiteral("105"));
        // Column 3 is 15 + 3, the night of 18 July, which the new booking must show as its
        // arrival.
        doubleClick(table, model->index(r105, 3));
        const QList<frmBooking*> opened = openScreens<frmBooking>();
        QCOMPARE(opened.size(), 1);
        // An id of 0 marks a booking that has not been saved yet.
        QCOMPARE(opened[0]->bookingId(), 0);
        QCOMPARE(control<QComboBox>(opened[0], QStringLiteral("cboRoomNo"))->currentText(),
                 QStringLiteral("105"));
        QCOMPARE(control<QLineEdit>(opened[0], QStringLiteral("txtArrival"))->text(),
                 QStringLiteral("7/18/2009"));
        // Closed before the next double-click, so that the first visible booking screen found
        // afterwards is the newly opened one.
        opened[0]->close();
        // Double-click a booking: it opens.
        doubleClick(table, model->index(r101, 2));
        QCOMPARE(openScreens<frmBooking>().value(0)->bookingId(), ann);
        openScreens<frmBooking>().value(0)->close();

        // Drag Ann's second night onto room 105 on the 20th: 19 to 21 July in 105.
        std::unique_ptr<QMimeData> drag(model->mimeData({model->index(r101, 2)}));
        QVERIFY(drag);
        // Row and column of -1 with a cell as parent mean dropped onto that cell. The night picked
        // up is one day after arrival, so dropping it on the 20th puts arrival on the 19th, and
        // the two nights are kept. The move succeeds and yet the answer is false: true would tell
        // the view that the drop was taken, and after a MoveAction the view clears the dragged
        // items itself, while this model reads the bookings again.
        QVERIFY(model->dropMimeData(drag.get(), Qt::MoveAction, -1, -1, model->index(r105, 5)) ==
                false);
        QCOMPARE(world.rows(QStringLiteral("SELECT RoomNo, Arrival, Departure FROM Bookings "
                                           "WHERE BookingID = ?"),
                            {ann}),
                 (QList<QVariantList>{{QStringLiteral("105"), QStringLiteral("2009-07-19"),
                                       QStringLiteral("2009-07-21")}}));
        QCOMPARE(logRows(world, Bookings::MoveActivity), 1);
        QCOMPARE(model->index(r105, 4).data().toString(), QStringLiteral("Ann")); // filled again

        // Dragged onto Bea's nights in 103: refused, nothing moves.
        world.clearMessages();
        // Column 4 is Ann's new first night, the 19th. Dropped on column 5 it would make her stay
        // 20 to 22 July, exactly Bea's nights in 103.
        drag.reset(model->mimeData({model->index(r105, 4)}));
        model->dropMimeData(drag.get(), Qt::MoveAction, -1, -1,
                            model->index(model->board().rowOf(single, QStringLiteral("103")), 5));
        QVERIFY2(
            world.lastMessage().text.contains(QStringLiteral("Room 103 (Single Room) is not free")),
            qPrintable(world.lastMessage().text));
        QCOMPARE(
            world.scalar(QStringLiteral("SELECT RoomNo FROM Bookings WHERE BookingID = ?"), {ann})
                .toString(),
            QStringLiteral("105"));
        // A walk-in's cell cannot be dragged.
        QVERIFY(!(model->flags(model->index(r102, 0)) & Qt::ItemIsDragEnabled));
    }

    // The booked guest arrives: the check-in screen opens filled and files what every
    // check-in files; a dirty room asks first.
    void checkInFromABookingFilesTheSeedRows()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        Database::OpenDatabase();
        const QString dbl = QStringLiteral("Double Room");
        BookingEntry e =
            entry(QStringLiteral("Nora"), dbl, QStringLiteral("312"), text(day(15)), text(day(17)));
        e.guest = {QStringLiteral("Nora"),  QStringLiteral("1 Main St"), QStringLiteral("Leeds"),
                   QStringLiteral("Yorks"), QStringLiteral("UK"),        QStringLiteral("Acme"),
                   QStringLiteral("Buyer"), QStringLiteral("0113 555")};
        // The 250 serves to tell a deposit from an advance: the check-in must show and file an
        // advance of 0 in spite of it.
        e.deposit = QStringLiteral("250");
        qint64 id = 0;
        QVERIFY(Bookings::book(e, &id).done());
        // 312's last guest left this morning.
        walkIn(world, QStringLiteral("GUID7-150-2009"), QStringLiteral("Old"), dbl,
               QStringLiteral("312"));
        Database::OpenDatabase();
        // Checking the old guest out leaves 312 free but not cleaned, which is what raises the
        // question when Nora checks in.
        checkOut(QStringLiteral("GUID7-150-2009"));
        const QStringList tables = {
            QStringLiteral("CheckIn_Table"),    QStringLiteral("Payment_Table"),
            QStringLiteral("Payment_log"),      QStringLiteral("userlog_Table"),
            QStringLiteral("DoubleRoom_Table"), QStringLiteral("CheckOut_Table")};
        // Counted only now, after the booking and the old guest's stay have filed their own rows,
        // so the differences below belong to Nora's check-in alone.
        QList<int> before;
        for (const QString& t : tables)
            before << world.count(t);

        frmBooking* screen = frmBooking::openExisting(nullptr, id);
        QVERIFY(screen);
        click(screen, "cmdCheckIn");
        QWidget* checkIn = Navigator::instance(QStringLiteral("frmcheckIn"));
        QVERIFY(checkIn && checkIn->isVisible());
        QCOMPARE(control<QLineEdit>(checkIn, QStringLiteral("txtname"))->text(),
                 QStringLiteral("Nora"));
        // The deposit is in the books already: it moves to the stay, it is no advance.
        QCOMPARE(control<QLineEdit>(checkIn, QStringLiteral("txtadvance"))->text(),
                 QStringLiteral("0"));
        QCOMPARE(control<QComboBox>(checkIn, QStringLiteral("cboRoomNo"))->currentText(),
                 QStringLiteral("312"));
        // Read before saving, because the filed rows are looked up by this id.
        const QString guestId = control<QLabel>(checkIn, QStringLiteral("lblGID"))->text();

        world.clearMessages();
        world.answerNext(QMessageBox::No);
        click(checkIn, "cmdAdd");
        QVERIFY2(world.lastMessage().text.startsWith(
                     QStringLiteral("Room 312 (Double Room) has not been cleaned")),
                 qPrintable(world.lastMessage().text));
        QCOMPARE(world.lastMessage().defaultButton, QMessageBox::No);
        // Answering No must stop the check-in before it files anything.
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), before[0]);

        click(checkIn, "cmdAdd"); // answered Yes
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Entered Successfully"));
        // In the order of the tables list: one row more in CheckIn_Table, Payment_Table and
        // Payment_log, two in userlog_Table for the check-in and the deposit's move, one fewer in
        // DoubleRoom_Table, and CheckOut_Table unchanged.
        const QList<int> change = {1, 1, 1, 2, -1, 0}; // the deposit's move is logged too
        for (int i = 0; i < tables.size(); ++i)
            QCOMPARE(world.count(tables[i]) - before[i], change[i]);
        // SELECT * compares by column order, so adding or moving a column in CheckIn_Table breaks
        // this check. The exact time can be expected because the world's clock is fixed.
        QCOMPARE(
            world.rows(QStringLiteral("SELECT * FROM CheckIn_Table WHERE GuID = ?"), {guestId}),
            (QList<QVariantList>{{QStringLiteral("7/15/2009"), guestId, QStringLiteral("Nora"),
                                  QStringLiteral("1 Main St"), QStringLiteral("Leeds"),
                                  QStringLiteral("Yorks"), QStringLiteral("UK"),
                                  QStringLiteral("10:00:00 AM"), QStringLiteral("Acme"),
                                  QStringLiteral("Buyer"), QStringLiteral("0113 555"), dbl,
                                  QStringLiteral("312"), QStringLiteral("0")}}));
        QCOMPARE(world.rows(QStringLiteral("SELECT GuestID, Advance, payment, Total_Paid, "
                                           "Total_Bill FROM Payment_Table WHERE GuestID = ?"),
                            {guestId}),
                 (QList<QVariantList>{{guestId, QStringLiteral("0"), 0, 0, 0}}));
        QCOMPARE(logRows(world, GuestActions::CheckInActivity), 1);
        QCOMPARE(logRows(world, Deposits::MoveActivity), 1);
        // The booking takes the new guest's id, which ties it to the stay. No WHERE is needed, as
        // this world holds one booking.
        QCOMPARE(world.rows(QStringLiteral("SELECT Status, GuestID FROM Bookings")),
                 (QList<QVariantList>{{QStringLiteral("Checked In"), guestId}}));
    }

    void roomStatusMarksCleanAndTodaysListsCount()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        Database::OpenDatabase();
        const QString suite = QStringLiteral("Suite Room");
        // The room is vacated inside an action, as a write to the store. The default ActionResult
        // returned by the lambda counts as done.
        QVERIFY(store::runAction([&] {
                    Housekeeping::roomVacated(suite, QStringLiteral("503"));
                    return store::ActionResult{};
                }).done());
        book(QStringLiteral("Ann"), suite, QStringLiteral("501"), day(15), day(16));
        // Bob has a room type but no room yet. He still counts as an arrival, which makes two
        // today.
        book(QStringLiteral("Bob"), suite, QString(), day(15), day(17));
        walkIn(world, QStringLiteral("GUID7-101-2009"), QStringLiteral("Walter"), suite,
               QStringLiteral("502"));

        auto* status = new frmRoomStatus;
        status->show();
        auto* rooms = control<QTableWidget>(status, QStringLiteral("tblRooms"));
        QCOMPARE(rooms->rowCount(), 100);
        // The three counts cover all 100 rooms. Walter's occupied 502 is among the 99 clean ones,
        // since cleaning is counted apart from who is in a room.
        QCOMPARE(control<QLabel>(status, QStringLiteral("lblCounts"))->text(),
                 QStringLiteral("Clean: 99   Dirty: 1   Out of order: 0"));
        int row503 = -1;
        for (int r = 0; r < rooms->rowCount(); ++r)
            if (rooms->item(r, 0)->text() == u"503")
                row503 = r;
        QCOMPARE(rooms->item(row503, 2)->text(), QStringLiteral("Dirty"));
        rooms->selectRow(row503);
        click(status, "cmdMarkClean");
        QCOMPARE(
            world.scalar(QStringLiteral("SELECT Status FROM RoomCleaning WHERE RoomNo = '503'"))
                .toString(),
            QStringLiteral("Clean"));
        // The table has to show the new state without being reopened, and 503 has to stay in the
        // same row.
        QCOMPARE(rooms->item(row503, 2)->text(), QStringLiteral("Clean"));
        QCOMPARE(logRows(world, QStringLiteral("Room Marked Clean")), 1);

        auto* lists = new frmTodayLists;
        lists->show();
        // text() returns the label as written, including the & that marks its shortcut letter.
        QCOMPARE(control<QLabel>(lists, QStringLiteral("lblArrivalsCount"))->text(),
                 QStringLiteral("&Arrivals: 2"));
        QCOMPARE(control<QLabel>(lists, QStringLiteral("lblInHouseCount"))->text(),
                 QStringLiteral("&Guests in the house: 1"));
        QCOMPARE(control<QTableWidget>(lists, QStringLiteral("tblArrivals"))->item(0, 1)->text(),
                 QStringLiteral("Ann"));
        // Only shows that printing yields a document of some size; what is on the page is not
        // looked at.
        QVERIFY(printedPdfSize([&](QPrinter& p) { return lists->printOn(p); }) > 1000);
        // The export: a header row, then each guest under the name of the list it is on.
        QBuffer csv;
        csv.open(QIODevice::WriteOnly);
        QVERIFY(lists->writeCsv(csv));
        // data() can be read although the buffer was opened for writing only, as it hands out the
        // bytes directly.
        const QList<QStringList> rows = Csv::read(csv.data());
        QCOMPARE(rows.value(0), QStringList{QStringLiteral("List")} + TodayLists::columnTitles());
        // One header, Ann and Bob as arrivals, the departures the screen itself reports, and
        // Walter in the house.
        QCOMPARE(rows.size(), 1 + 2 + lists->lists().departures.size() + 1);
        // The second cell is compared with itself, so just the list's name and the guest's name
        // are checked here.
        QCOMPARE(rows[1].mid(0, 3), (QStringList{"Arrival", rows[1][1], "Ann"}));
        QCOMPARE(rows.last().first(), QStringLiteral("In the house"));
    }

    // Each row runs the test below once, with its own world and main window. Personnel is the one
    // access type here that must not see the board.
    void theMainWindowShowsTheBoardToThoseWhoSeeGuests_data()
    {
        QTest::addColumn<QString>("accessType");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Administrator") << Session::Administrator << true;
        QTest::newRow("Front Office") << Session::FrontOffice << true;
        QTest::newRow("Personnel") << Session::Personnel << false;
    }
    void theMainWindowShowsTheBoardToThoseWhoSeeGuests()
    {
        QFETCH(QString, accessType);
        QFETCH(bool, shown);
        TestWorld world;
        world.signIn(QStringLiteral("someone"), accessType);
        auto* main = new frmMDI;
        main->setUpForUser();
        // isVisible() is true only when the parents are shown too, so the window must be shown
        // before the board is checked.
        main->show();
        auto* board = main->findChild<RoomBoardView*>();
        // A user without access passes whether the board was never made or is merely hidden.
        // Picture3 is the opposite case and shows when the board does not.
        QCOMPARE(board != nullptr && board->isVisible(), shown);
        QCOMPARE(control<QLabel>(main, QStringLiteral("Picture3"))->isVisible(), !shown);
        for (const char* entry : {"mnuGuBooking", "mnuGuToday", "mnuGuRoomStatus"})
            QCOMPARE(control<QAction>(main, QString::fromLatin1(entry))->isEnabled(), shown);
        main->logOff();
        // The access rule belongs to Navigator and not to the window, so it is emptied here to
        // keep one user's rule from reaching the next test.
        Navigator::setAccessRule({});
    }
};

// QTEST_MAIN sets up the QApplication that widgets need. The moc include has to follow the class,
// because a Q_OBJECT class defined in a .cpp file gets its meta-object code that way.
QTEST_MAIN(BookingScreensTest)
#include "test_bookings_screens.moc"
