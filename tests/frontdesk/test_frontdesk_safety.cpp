/*
 * Checks that front desk screens file nothing when their data is stale or an amount is unusable,
 * and that two desks acting on one guest leave one consistent result. The raced cases let a screen
 * read a stay, change the database behind it by SQL or through a peer process, and only then
 * click. They then compare the message, the rows and the refreshed screen. The other cases cover
 * the check-out question, typed amounts and screens that are hidden and shown again.
 */
#include "FrontdeskFixture.h"

#include "../support/Racers.h"

#include "frontdesk/frmChangeRate.h"
#include "frontdesk/frmCheckOut.h"
#include "frontdesk/frmEditGuest.h"
#include "frontdesk/frmStatus.h"
#include "frontdesk/frmcheckIn.h"
#include "frontdesk/frmreservations.h"
#include "store/Database.h"

#include <QProcess>
#include <QRadioButton>

#include <functional>

using namespace Fixture;

namespace {

const QString Kim = QStringLiteral("GUID7-101-2009");

// Kim in Double Room 12, billed 4500 and paid 1000; room 110 is free.
void houseWithKim(const TestWorld& world)
{
    // Room 12 is not among the free double rooms of a fresh world, so it counts as taken without a
    // DELETE. addGuest itself leaves the lists of free rooms alone.
    addGuest(world, Kim, QStringLiteral("Kim"), QStringLiteral("Double Room"),
             QStringLiteral("12"));
    // These account figures do not enter the check-out sums. The screens bill one night in a
    // double room, 2500, against the advance of 100 that addGuest stores, which leaves 2400 owed.
    addAccount(world, Kim, QStringLiteral("1000"), QStringLiteral("4500"));
}

// What another desk does, straight on the file through a connection of its own.
void moveKimToSuite501(const TestWorld& world)
{
    // A row in a room table means that the room is free. A move therefore takes three writes: the
    // stay names the new room, 501 leaves the free suites and 12 joins the free doubles. Without
    // the last two, a room would be both held and free, or neither.
    world.exec(QStringLiteral("UPDATE CheckIn_Table SET RoomType = 'Suite Room', RoomNo = '501' "
                              "WHERE GuID = ?"),
               {Kim});
    world.exec(QStringLiteral("DELETE FROM SuiteRoom_Table WHERE RoomNo = '501'"));
    world.exec(QStringLiteral("INSERT INTO DoubleRoom_Table VALUES ('12')"));
}

void checkKimOutElsewhere(const TestWorld& world)
{
    // Filing the ID alone is enough here: the screens then report the guest as already checked
    // out, and the rest of the filed row is not looked at.
    world.exec(QStringLiteral("DELETE FROM CheckIn_Table WHERE GuID = ?"), {Kim});
    world.exec(QStringLiteral("INSERT INTO CheckOut_Table (GuID) VALUES (?)"), {Kim});
    world.exec(QStringLiteral("INSERT INTO DoubleRoom_Table VALUES ('12')"));
}

// Every row an action of the front desk can touch.
QList<QVariantList> everything(const TestWorld& world)
{
    // The snapshot is one flat list, so two of them can be compared with a single QCOMPARE.
    QList<QVariantList> all;
    for (const char* table : {"CheckIn_Table", "CheckOut_Table", "Payment_Table", "Payment_log",
                              "SingleRoom_Table", "DoubleRoom_Table", "SuiteRoom_Table",
                              "DeluxeSuite_Table", "Rate_Table", "userlog_Table"}) {
        // The table name goes in ahead of its rows, so a row that turns up in another table cannot
        // look like the same list.
        all << QVariantList{QString::fromLatin1(table)};
        // Sorting by rowid gives both snapshots the same row order. The table name is put into the
        // text because SQL cannot bind an identifier.
        all += world.rows(
            QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(QString::fromLatin1(table)));
    }
    return all;
}

// One writing action raced by another desk: the screen reads its rows, the file changes under
// it, then the clerk acts.
struct Race {
    // Opens the screen and brings it to the point just before the final click. The caller deletes
    // the widget.
    std::function<QWidget*()> readOnScreen;
    std::function<void(const TestWorld&)> changeElsewhere;
    // The final click alone. Anything done earlier on the screen belongs in readOnScreen, or it
    // would not be stale when the click comes.
    std::function<void(QWidget*)> act;
    QString refusal;                                  // the message shown
    // QCOMPARE and QVERIFY return from the enclosing function when they fail, so inside these
    // lambdas they leave only the lambda; the failure is still recorded for the running test.
    std::function<void(QWidget*)> screenShowsTheFile; // checks after the refusal
};

QWidget* checkOutScreenWithKim()
{
    auto* screen = open<frmCheckOut>();
    // Choosing the ID makes the screen read the stay. From here on it holds values that another
    // desk can make stale.
    choose(screen, "cboGuID", Kim);
    return screen;
}

QWidget* editScreenWithKim()
{
    auto* screen = open<frmEditGuest>();
    choose(screen, "cboGuID", Kim);
    // Edit has to come before typing, because the boxes are read-only until it is clicked.
    click(screen, "cmdEdit");
    // The name is left unsaved, so the update cases can tell a screen that reloaded the record,
    // showing Kim, from one that kept the typed text.
    type(screen, "txtname", QStringLiteral("Kim Lee"));
    return screen;
}

// Shared by check-out, update and the peer process case, which must all word a move in the same
// way. It names the room held now, not the one the screen had shown.
const QString MovedText = QStringLiteral(
    "Guest GUID7-101-2009 was moved to Suite Room 501 since this screen showed the stay; it now "
    "shows the current record. Nothing was filed.");

// The data function and the test body both index this list, so they must see the same order. The
// static is built on the first call and stays alive, which keeps the references and row names
// valid.
const QList<std::pair<const char*, Race>>& races()
{
    static const QList<std::pair<const char*, Race>> all = {
        {"check-out after a move",
         {checkOutScreenWithKim, moveKimToSuite501, [](QWidget* s) { click(s, "cmdDelete"); },
          MovedText,
          [](QWidget* s) {
              QCOMPARE(box(s, "txtRoomType"), QStringLiteral("Suite Room"));
              QCOMPARE(box(s, "txtRoomNo"), QStringLiteral("501"));
          }}},
        {"check-out after a payment",
         {checkOutScreenWithKim,
          [](const TestWorld& w) {
              // Paid becomes the advance of 100 plus 3500, so 3600, and 2500 - 3600 gives the
              // balance of -1100 in the message. The room is unchanged, so this shows that
              // comparing rooms alone would not be enough.
              w.exec(QStringLiteral("INSERT INTO Payment_log (GuestID, Payment_Type, payment) "
                                    "VALUES (?, 'Accomodation', '3500')"),
                     {Kim});
          },
          [](QWidget* s) { click(s, "cmdDelete"); },
          QStringLiteral("A payment or a new bill was recorded for guest GUID7-101-2009 since "
                         "this screen showed the stay (billed 2500, paid 3600, balance -1100 now); "
                         "it now shows the current record. Nothing was filed."),
          [](QWidget* s) {
              QCOMPARE(box(s, "txtadvance"), QStringLiteral("3600"));
              QCOMPARE(box(s, "txtBalance"), QStringLiteral("-1100"));
          }}},
        {"check-out after an edit elsewhere that leaves the bill",
         {checkOutScreenWithKim,
          [](const TestWorld& w) {
              // A phone number changes neither room nor bill, yet the check-out is still refused,
              // because it would file the old number with the stay.
              w.exec(QStringLiteral("UPDATE CheckIn_Table SET Phone = '999' WHERE GuID = ?"),
                     {Kim});
          },
          [](QWidget* s) { click(s, "cmdDelete"); },
          QStringLiteral("The record of guest GUID7-101-2009 was changed on another screen since "
                         "this screen showed it; it now shows the current record. Nothing was "
                         "filed."),
          [](QWidget* s) { QCOMPARE(box(s, "txttelephone"), QStringLiteral("999")); }}},
        {"check-out of a guest checked out elsewhere",
         {checkOutScreenWithKim, checkKimOutElsewhere, [](QWidget* s) { click(s, "cmdDelete"); },
          QStringLiteral("Guest GUID7-101-2009 has already been checked out since this screen "
                         "showed the stay. Nothing was filed."),
          [](QWidget* s) {
              // With the guest gone there is no current record to show, so the screen must drop
              // the ID, empty its boxes and disable the button rather than keep the old stay on
              // view.
              QVERIFY(!items(s, "cboGuID").contains(Kim));
              QCOMPARE(box(s, "txtname"), QString());
              QVERIFY(!control<QPushButton>(s, "cmdDelete")->isEnabled());
          }}},
        {"update after a move",
         {editScreenWithKim, moveKimToSuite501, [](QWidget* s) { click(s, "cmdUpdate"); },
          MovedText,
          [](QWidget* s) {
              QCOMPARE(box(s, "txtRoomNo"), QStringLiteral("501"));
              // The typed Kim Lee is gone: a refused update reloads the record and does not merge
              // the clerk's text into it.
              QCOMPARE(box(s, "txtname"), QStringLiteral("Kim"));
          }}},
        {"update after an edit elsewhere",
         {editScreenWithKim,
          [](const TestWorld& w) {
              // The clerk changed the name and the other desk the phone. The update is refused
              // even though the two edits touch different columns, since writing the screen's
              // boxes would bring back the old phone number.
              w.exec(QStringLiteral("UPDATE CheckIn_Table SET Phone = '999' WHERE GuID = ?"),
                     {Kim});
          },
          [](QWidget* s) { click(s, "cmdUpdate"); },
          QStringLiteral("The record of guest GUID7-101-2009 was changed on another screen since "
                         "this screen showed it; it now shows the current record. Nothing was "
                         "filed."),
          [](QWidget* s) { QCOMPARE(box(s, "txttelephone"), QStringLiteral("999")); }}},
        {"update of a guest checked out elsewhere",
         {editScreenWithKim, checkKimOutElsewhere, [](QWidget* s) { click(s, "cmdUpdate"); },
          QStringLiteral("Guest GUID7-101-2009 has already been checked out since this screen "
                         "showed the stay. Nothing was filed."),
          [](QWidget* s) { QVERIFY(!items(s, "cboGuID").contains(Kim)); }}},
        {"rate change after another change",
         {[] {
              auto* screen = open<frmChangeRate>();
              // Choosing the room type shows its present rate, and that is the value the change is
              // later checked against.
              control<QRadioButton>(screen, "opnDoubleRoom")->click();
              type(screen, "txtChangeRate", QStringLiteral("2750"));
              return static_cast<QWidget*>(screen);
          },
          [](const TestWorld& w) {
              // The new rate of 2600 differs both from the 2500 shown and from the 2750 typed, so
              // the label can read 2600 only if the screen has read the table again.
              w.exec(QStringLiteral("UPDATE Rate_Table SET DoubleRoom = 2600"));
          },
          [](QWidget* s) { click(s, "cmdChange"); },
          QStringLiteral("The Double Room rate was changed to 2600 since this screen showed it; "
                         "it now shows the current rate. Nothing was filed."),
          [](QWidget* s) { QCOMPARE(label(s, "lblPresentRate"), QStringLiteral("2600")); }}},
        {"check-in to a room taken elsewhere",
         {[] {
              auto* screen = open<frmcheckIn>();
              fillEntry(screen, QStringLiteral("Lou"));
              // The room type comes first because choosing it fills the list of room numbers from
              // the free rooms.
              choose(screen, "cboRoomType", QStringLiteral("Single Room"));
              choose(screen, "cboRoomNo", QStringLiteral("110"));
              return static_cast<QWidget*>(screen);
          },
          [](const TestWorld& w) {
              // Only the free-room row goes, with no guest put in the room. That shows the
              // check-in relies on the list of free rooms when it decides whether 110 can be had.
              w.exec(QStringLiteral("DELETE FROM SingleRoom_Table WHERE RoomNo = '110'"));
          },
          [](QWidget* s) { click(s, "cmdAdd"); },
          QStringLiteral("Room 110 (Single Room) is no longer free: it has been taken since the "
                         "list was filled. Choose another room."),
          [](QWidget* s) { QVERIFY(!items(s, "cboRoomNo").contains(QStringLiteral("110"))); }}},
    };
    return all;
}

// Runs the peer program on the world's folder and returns what it printed, such as done or a text
// that starts with refused. Problems come back as text too, so a comparison in the caller fails
// with the reason in its output.
QString runPeer(const TestWorld& world, const QStringList& action)
{
    QProcess peer;
    peer.start(QStringLiteral(FRONTDESK_PEER), QStringList{world.folder()} + action);
    // Waits for up to 60 seconds. This is also false if the program could not be started; a peer
    // still running is killed when QProcess is destroyed.
    if (!peer.waitForFinished(60000))
        return QStringLiteral("the peer did not finish");
    const QString said = QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
    if (said.isEmpty()) // the peer could not work on the file: say why
        return QStringLiteral("exit %1: %2")
            .arg(peer.exitCode())
            .arg(QString::fromUtf8(peer.readAllStandardError()));
    return said;
}

} // namespace

// QtTest calls each private slot as a test, and a slot with the suffix _data first supplies the
// rows for the slot of the same name. Each test builds its own TestWorld, so no rows carry over
// from one to the next.
class SafetyTest : public QObject {
    Q_OBJECT

private slots:
    void actionsRacedByAnotherDeskFileNothingStale_data()
    {
        // The column holds an index because a Race, with its std::function members, is not a type
        // registered for QFETCH. The row takes the name of the race, which is what a failure
        // reports.
        QTest::addColumn<int>("race");
        for (int i = 0; i < races().size(); ++i)
            QTest::newRow(races()[i].first) << i;
    }

    void actionsRacedByAnotherDeskFileNothingStale()
    {
        QFETCH(int, race);
        const Race& r = races()[race].second;
        TestWorld world;
        houseWithKim(world);
        QWidget* screen = r.readOnScreen();
        r.changeElsewhere(world);
        // Taken after the other desk's change and before the click. The comparison below therefore
        // allows that change and nothing more, not even a row in the user log.
        const auto before = everything(world);
        // Clears what opening the screen may have shown, so that the last message comes from the
        // click.
        world.clearMessages();
        r.act(screen);
        QCOMPARE(world.lastMessage().text, r.refusal);
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        QCOMPARE(everything(world), before);
        r.screenShowsTheFile(screen);
        // The screen goes before the world it reads from, which is destroyed at the end of the
        // function.
        delete screen;
    }

    void checkOutAfterAMoveByAnotherProcessFilesTheRoomHeldNow()
    {
        TestWorld world;
        houseWithKim(world);
        auto* screen = checkOutScreenWithKim();
        QCOMPARE(box(screen, "txtRoomNo"), QStringLiteral("12"));
        // The same move as in the raced cases, but made by a real second process with its own
        // connection, so nothing in this process can tell the screen about it.
        QCOMPARE(runPeer(world, {QStringLiteral("move"), Kim, QStringLiteral("Suite Room"),
                                 QStringLiteral("501")}),
                 QStringLiteral("done"));

        click(screen, "cmdDelete");
        QCOMPARE(world.lastMessage().text, MovedText);
        // Checked before the second click, to prove that the first one only refreshed the screen.
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), 0);
        QCOMPARE(box(screen, "txtRoomNo"), QStringLiteral("501"));

        // The clerk sees the current stay and checks out again: the room held now is freed.
        world.clearMessages();
        click(screen, "cmdDelete");
        // The question and the confirmation. The refusal is not counted, because the messages were
        // cleared.
        QCOMPARE(world.messages.size(), 2);
        QVERIFY(world.messages[0].text.contains(QStringLiteral("from Suite Room 501?")));
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Is Successfully Checked Out"));
        const auto filed = world.rows(QStringLiteral("SELECT GuID, RoomType, RoomNo, PrevPayment, "
                                                     "Balance, TotalBill FROM CheckOut_Table"));
        // The night of the 14th was spent in Double Room 12: the other process, a desk of
        // another language, posted it there before the move.
        QCOMPARE(filed, (QList<QVariantList>{{Kim, "Suite Room", "501", "100", "2400", "2500"}}));
        // Each room must be listed exactly once. Suite 501 is freed by this check-out and double
        // 12 was freed by the move, so a second row for 12 would mean that the check-out freed the
        // old room again.
        QCOMPARE(
            world
                .scalar(QStringLiteral("SELECT count(*) FROM SuiteRoom_Table WHERE RoomNo = '501'"))
                .toInt(),
            1);
        QCOMPARE(
            world
                .scalar(QStringLiteral("SELECT count(*) FROM DoubleRoom_Table WHERE RoomNo = '12'"))
                .toInt(),
            1);
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);

        // The other desk's check-out of the same guest now finds the stay filed.
        QVERIFY(runPeer(world, {QStringLiteral("checkout"), Kim})
                    .startsWith(QStringLiteral("refused")));
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), 1);
    }

    // Two desks, one checking Kim out and one moving Kim to suite 501, at the same moment,
    // several times: whichever acts second sees the first, so Kim leaves once, from the room
    // held then, and every room ends free or held by Kim, never both nor neither.
    void checkOutAndMoveOfOneGuestAtTheSameMoment()
    {
        // Each of the four rounds has a world of its own, since a finished check-out cannot be
        // repeated on the same guest.
        for (int round = 0; round < 4; ++round) {
            TestWorld world;
            houseWithKim(world);
            // Closes this process's shared connection first, so that it takes no part in the race
            // between the two peers.
            Database::CloseDatabase();
            const std::pair<QString, QStringList> leave{
                QStringLiteral(FRONTDESK_PEER),
                {world.folder(), QStringLiteral("--on-go"), QStringLiteral("checkout"), Kim}};
            const std::pair<QString, QStringList> move{
                QStringLiteral(FRONTDESK_PEER),
                {world.folder(), QStringLiteral("--on-go"), QStringLiteral("move"), Kim,
                 QStringLiteral("Suite Room"), QStringLiteral("501")}};
            // Each round starts them in the other order.
            const RaceOutcome outcome = round % 2 ? race({move, leave}) : race({leave, move});
            QVERIFY2(outcome.problem.isEmpty(), qPrintable(outcome.problem));
            // The answers come back in the order in which the commands were passed. In odd rounds
            // move was first, so the check-out's answer is at index 1.
            const QString leaveSaid = outcome.said[round % 2 ? 1 : 0];
            const QString moveSaid = outcome.said[round % 2 ? 0 : 1];
            // A peer may succeed or refuse. Other text, such as a database error from two writers
            // meeting, fails the round.
            for (const QString& said : {leaveSaid, moveSaid})
                QVERIFY2(said == u"done" || said.startsWith(u"refused "), qPrintable(said));
            const bool left = leaveSaid == u"done";
            const bool moved = moveSaid == u"done";
            // Both refusing would mean that each gave way to the other; whichever acts first has
            // no reason to refuse.
            QVERIFY2(left || moved, qPrintable(leaveSaid + QStringLiteral(" / ") + moveSaid));

            // Returns the number of rows rather than a yes or no, so a room listed as free twice
            // gives 2 and fails.
            const auto roomFree = [&](const char* table, const char* room) {
                return world
                    .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE RoomNo = ?")
                                .arg(QLatin1String(table)),
                            {QString::fromLatin1(room)})
                    .toInt();
            };
            // Double 12 ends up free in each outcome: the move frees it, or else the check-out
            // does.
            QCOMPARE(roomFree("DoubleRoom_Table", "12"), 1);
            // If Kim left, 501 is free, either freed again after the move or never taken. If only
            // the move succeeded, Kim holds 501 and it is not listed.
            QCOMPARE(roomFree("SuiteRoom_Table", "501"), left ? 1 : 0);
            // When both succeed the move must have come first, because a guest who has left cannot
            // be moved. The stay is then filed from 501; if the move was refused, it is filed from
            // 12.
            const QString heldLast = moved ? QStringLiteral("501") : QStringLiteral("12");
            QCOMPARE(world.rows(QStringLiteral("SELECT RoomNo FROM CheckOut_Table WHERE GuID = ?"),
                                {Kim}),
                     left ? QList<QVariantList>{{heldLast}} : QList<QVariantList>{});
            // The mirror image of the check above: the stay is in exactly one of the two tables,
            // never copied and never lost.
            QCOMPARE(world.rows(QStringLiteral("SELECT RoomNo FROM CheckIn_Table WHERE GuID = ?"),
                                {Kim}),
                     left ? QList<QVariantList>{} : QList<QVariantList>{{heldLast}});
        }
    }

    void checkOutAsksFirstAndOnlyYesEndsTheStay_data()
    {
        QTest::addColumn<bool>("pressReturn");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << false << true;
        QTest::newRow("No") << false << false;
        // The yes column has no say in what Return presses, but it still sets what is expected:
        // nothing filed.
        QTest::newRow("Return") << true << false;
    }

    void checkOutAsksFirstAndOnlyYesEndsTheStay()
    {
        QFETCH(bool, pressReturn);
        QFETCH(bool, yes);
        TestWorld world;
        houseWithKim(world);
        auto* screen = checkOutScreenWithKim();
        // Starts as NoButton, so the comparison with Cancel fails if the question never appears.
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // A guest who owes is asked about: Yes moves the debt to an open account and checks
        // out; No goes to take the payment first; Return stops.
        Messages::setHandler([&](const Messages::Message& m) {
            // The handler has to record the messages itself, as the checks below read them from
            // world.messages.
            world.messages << m;
            // Only the question has these three buttons. The confirmation that follows a Yes is
            // simply closed with Ok.
            if (m.buttons != (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel))
                return QMessageBox::Ok;
            defaultButton = m.defaultButton;
            // Return presses the box's default button.
            return pressReturn ? m.defaultButton : yes ? QMessageBox::Yes : QMessageBox::No;
        });
        click(screen, "cmdDelete");
        // Cancel as the default button means that a stray Return ends nothing.
        QCOMPARE(defaultButton, QMessageBox::Cancel);
        // value(0) gives an empty message if the list is empty, so the test fails on the text
        // instead of stopping on a bad index.
        const Messages::Message question = world.messages.value(0);
        QCOMPARE(question.text, QStringLiteral("Check out guest GUID7-101-2009 (Kim) from Double "
                                               "Room 12?\n\nThe guest still owes 2400 (billed "
                                               "2500, paid 100).\n\nYes: move 2400 to New "
                                               "account: Kim. No: take the payment first "
                                               "(nothing is filed)."));
        // One condition covers all three rows: with Yes the debt is moved, the stay filed and the
        // guest taken out of the house together; otherwise none of these happens.
        QCOMPARE(world.count(QStringLiteral("OpenAccounts")), yes ? 1 : 0);
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), yes ? 1 : 0);
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), yes ? 0 : 1);
        QCOMPARE(items(screen, "cboGuID").contains(Kim), !yes);
        QCOMPARE(world.messages.size(), yes ? 2 : 1);
    }

    void downAndReturnInTheGuestListChecksNobodyOut()
    {
        TestWorld world;
        houseWithKim(world);
        auto* screen = open<frmCheckOut>();
        QComboBox* guests = control<QComboBox>(screen, "cboGuID");
        guests->setFocus();
        // With no guest selected, Down in the closed list picks the first one. This is how a clerk
        // reaches an enabled CheckOut button without the mouse.
        QTest::keyClick(guests, Qt::Key_Down);
        QCOMPARE(guests->currentText(), Kim); // the guest is chosen and CheckOut enabled
        QVERIFY(control<QPushButton>(screen, "cmdDelete")->isEnabled());
        // Both the main Return key and the keypad's Enter are tried, as Qt treats them as
        // different keys.
        QTest::keyClick(guests, Qt::Key_Return);
        QTest::keyClick(guests, Qt::Key_Enter);
        // Not even the question may appear: the keys must not reach the CheckOut button at all.
        QCOMPARE(world.messages.size(), 0);
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), 0);
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);
    }

    void badAmountsAreRefusedNamingTheBox_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Each message starts with the label beside the box, and the label differs by screen:
        // Advance(If Any), 50% Advance, Advance and Change Rate.
        const QString notAmount =
            QStringLiteral(": this is not an amount. Type a number such as 1,500.50.");
        QTest::newRow("check-in letters") << "checkin"
                                          << "abc"
                                          << "Advance(If Any)" + notAmount;
        QTest::newRow("check-in negative") << "checkin"
                                           << "-500"
                                           << "Advance(If Any): the amount cannot be negative.";
        QTest::newRow("check-in huge")
            << "checkin"
            << "99999999999999999999"
            << "Advance(If Any): the amount is too large (the most is 1,000,000,000,000).";
        // A floating-point parser would accept 1e308. It is refused as not being an amount, and
        // not as too large, so exponents are not read at all.
        QTest::newRow("check-in 1e308") << "checkin"
                                        << "1e308"
                                        << "Advance(If Any)" + notAmount;
        // Three decimals are refused rather than rounded, so 10.505 becomes neither 10.50 nor
        // 10.51 without the clerk knowing.
        QTest::newRow("reservation cents") << "reservation"
                                           << "10.505"
                                           << "50% Advance: use at most 2 decimal places.";
        QTest::newRow("edit letters") << "edit"
                                      << "ten"
                                      << "Advance" + notAmount;
        QTest::newRow("rate huge")
            << "rate"
            << "99999999999999999999"
            << "Change Rate: the amount is too large (the most is 1,000,000,000,000).";
    }

    void badAmountsAreRefusedNamingTheBox()
    {
        QFETCH(QString, screen);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestWorld world;
        houseWithKim(world);
        const auto before = everything(world);
        QWidget* shown = nullptr;
        // This name hides the helper function box() for the rest of the function, so it cannot be
        // called here.
        QString box;
        if (screen == QStringLiteral("checkin") || screen == QStringLiteral("reservation")) {
            // The cast gives both branches one type; pointers to two unrelated screen classes
            // could not be mixed in a conditional expression.
            shown = screen == QStringLiteral("checkin") ? static_cast<QWidget*>(open<frmcheckIn>())
                                                        : open<frmreservations>();
            // The rest of the form is filled in correctly and a free room is chosen, so the amount
            // is the only reason left to refuse.
            fillEntry(shown, QStringLiteral("Lou"), typed);
            choose(shown, "cboRoomType", QStringLiteral("Single Room"));
            choose(shown, "cboRoomNo", QStringLiteral("110"));
            click(shown, "cmdAdd");
            box = QStringLiteral("txtadvance");
        } else if (screen == QStringLiteral("edit")) {
            shown = editScreenWithKim();
            type(shown, "txtadvance", typed);
            click(shown, "cmdUpdate");
            box = QStringLiteral("txtadvance");
        } else {
            shown = open<frmChangeRate>();
            control<QRadioButton>(shown, "opnDoubleRoom")->click();
            type(shown, "txtChangeRate", typed);
            click(shown, "cmdChange");
            box = QStringLiteral("txtChangeRate");
        }
        // Comparing the whole list shows that there was exactly one message and that no success
        // message followed it.
        QCOMPARE(world.messageTexts(), QStringList{message});
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        QCOMPARE(everything(world), before);
        // The focus must be back in the box that was refused, so the clerk can retype the amount
        // at once.
        QCOMPARE(shown->focusWidget(), control<QWidget>(shown, box));
        delete shown;
    }

    void amountsAreStoredInTheFilesForm()
    {
        TestWorld world;
        // In German the point groups thousands and the comma marks decimals, so 1.250,50 is
        // 1250.5. The locale is set before the screen opens.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto* screen = open<frmcheckIn>();
        fillEntry(screen, QStringLiteral("Lou"), QStringLiteral("1.250,50"));
        choose(screen, "cboRoomType", QStringLiteral("Single Room"));
        choose(screen, "cboRoomNo", QStringLiteral("110"));
        click(screen, "cmdAdd");
        // The default locale belongs to the whole process. It is put back before the first
        // QCOMPARE, since a failing one would return and leave the later tests in German.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Entered Successfully"));
        QCOMPARE(world.scalar(QStringLiteral("SELECT Advance FROM CheckIn_Table")).toString(),
                 QStringLiteral("1250.5"));
        // The advance is also logged as a payment, and both rows must hold the same plain text,
        // with a decimal point and no grouping.
        QCOMPARE(world.scalar(QStringLiteral("SELECT Advance FROM Payment_log")).toString(),
                 QStringLiteral("1250.5"));

        // An advance an older version stored as typed is kept while the box is left alone.
        world.exec(QStringLiteral("UPDATE CheckIn_Table SET Advance = 'cash'"));
        const QString id =
            world.scalar(QStringLiteral("SELECT GuID FROM CheckIn_Table")).toString();
        auto* edit = open<frmEditGuest>();
        choose(edit, "cboGuID", id);
        click(edit, "cmdEdit");
        // Only the city is touched. Typing cash into the advance box would be refused, but text
        // already stored there must not stop an edit of something else.
        type(edit, "txtcity", QStringLiteral("York"));
        click(edit, "cmdUpdate");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record is Updated"));
        QCOMPARE(world.scalar(QStringLiteral("SELECT City || '|' || Advance FROM CheckIn_Table"))
                     .toString(),
                 QStringLiteral("York|cash"));
    }

    void screensShownAgainReadTheFile()
    {
        TestWorld world;
        houseWithKim(world);
        auto* checkOut = open<frmCheckOut>();
        auto* edit = open<frmEditGuest>();
        auto* checkIn = open<frmcheckIn>();
        auto* status = open<frmStatus>();
        // Chosen before hiding, so the screen holds a filled room list that must be read again
        // when it is shown.
        choose(checkIn, "cboRoomType", QStringLiteral("Single Room"));
        QVERIFY(items(checkIn, "cboRoomNo").contains(QStringLiteral("110")));
        const QString availableBefore = label(status, "lbltotalroomvalue1");
        for (QWidget* screen : {static_cast<QWidget*>(checkOut), static_cast<QWidget*>(edit),
                                static_cast<QWidget*>(checkIn), static_cast<QWidget*>(status)})
            screen->hide();

        addGuest(world, QStringLiteral("GUID7-102-2009"), QStringLiteral("Max"),
                 QStringLiteral("Single Room"), QStringLiteral("110"));
        // addGuest does not take the room off the free list, so that is done here, as a real
        // check-in would do.
        world.exec(QStringLiteral("DELETE FROM SingleRoom_Table WHERE RoomNo = '110'"));
        for (QWidget* screen : {static_cast<QWidget*>(checkOut), static_cast<QWidget*>(edit),
                                static_cast<QWidget*>(checkIn), static_cast<QWidget*>(status)})
            screen->show();

        const QStringList inHouse{Kim, QStringLiteral("GUID7-102-2009")};
        QCOMPARE(items(checkOut, "cboGuID"), inHouse);
        QCOMPARE(items(edit, "cboGuID"), inHouse);
        QVERIFY(!items(checkIn, "cboRoomNo").contains(QStringLiteral("110")));
        // Two guests are in the house now, so the proposed serial is 2 + 101 = 103. The number is
        // worked out again on showing; kept from before, it would be 102, which Max now has.
        QCOMPARE(label(checkIn, "lblGID"), QStringLiteral("GUID7-103-2009"));
        QCOMPARE(label(status, "lbltotalroomvalue1").toInt(), availableBefore.toInt() - 1);
    }
};

QTEST_MAIN(SafetyTest)
#include "test_frontdesk_safety.moc"
