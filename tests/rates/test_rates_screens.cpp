/*
 * Drives the rate plan screen and the booking screen by choosing, typing and clicking, then
 * compares labels, messages and table rows with fixed values. Each test builds its own TestWorld
 * and signs in an administrator before a screen opens, so its row counts start from nothing. The
 * helpers fill the season boxes or read and click the season list, and a command button then sends
 * the entries on. Refusals are checked both by the message and by counting rows, so one that still
 * stored something would fail.
 */
#include "../bookings/ScreenHands.h"
#include "../support/TestWorld.h"

#include "bookings/frmBooking.h"
#include "common/Navigator.h"
#include "core/Session.h"
#include "frontdesk/FrontdeskScreens.h"
#include "frontdesk/frmRatePlans.h"
#include "store/Database.h"

#include <QLabel>
#include <QListWidget>

using namespace ScreenHands;

namespace {

// Month and year are fixed at July 2009 so that weekdays are known: day(16) is a Thursday.
QDate day(int d)
{
    return QDate(2009, 7, d);
}

// Row texts come back in list order; a plan without seasons gives an empty list.
QStringList listed(QWidget* screen)
{
    auto* list = control<QListWidget>(screen, QStringLiteral("lstSeasons"));
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Selects by a mouse click, so the screen reacts as it would to a user. The row must exist, since
// its item supplies the place to click.
void pickSeason(QWidget* screen, int row)
{
    auto* list = control<QListWidget>(screen, QStringLiteral("lstSeasons"));
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the list widget around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// Stores nothing by itself; the caller clicks the button afterwards. Dates and rate go in as text,
// which puts the screen's own reading of them, such as the comma in 3,200.50, under test.
void fillSeason(QWidget* screen, const QString& name, const QString& first, const QString& last,
                const QString& rate)
{
    type(screen, "txtSeasonName", name);
    type(screen, "txtFirstNight", first);
    type(screen, "txtLastNight", last);
    type(screen, "txtSeasonRate", rate);
}

} // namespace

// The rate plan screen and the quote on the booking screen, driven through their controls.
class RatesScreensTest : public QObject {
    Q_OBJECT

private slots:
    void keepingADoubleRoomPlan()
    {
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        registerFrontdeskScreens();
        // NonModal lets the call return with the screen open, so the test can go on working its
        // controls.
        QWidget* screen = Navigator::open(QStringLiteral("frmRatePlans"), nullptr, Qt::NonModal);
        QVERIFY(screen);
        choose(screen, "cboRoomType", QStringLiteral("Double Room"));
        QCOMPARE(control<QLabel>(screen, QStringLiteral("lblBaseRate"))->text(),
                 QStringLiteral("Base rate: 2,500.00 (set on Change Charges)"));
        // No season is chosen yet, so there is nothing for the save button to change.
        QVERIFY(!control<QPushButton>(screen, QStringLiteral("cmdSaveSeason"))->isEnabled());

        fillSeason(screen, QStringLiteral("Summer"), QStringLiteral("7/20/2009"),
                   QStringLiteral("7/31/2009"), QStringLiteral("3,200.50"));
        click(screen, "cmdAddSeason");
        QCOMPARE(world.lastMessage().text, QStringLiteral("The Double Room season is added."));
        QCOMPARE(listed(screen),
                 QStringList{QStringLiteral("Summer: 7/20/2009 to 7/31/2009, 3,200.50")});

        // Sharing a night with Summer is refused, naming the box.
        world.clearMessages();
        // Both ends of a season count as nights in it: 7/31 is Summer's last night and would be
        // August's first. The other entries are valid, which leaves the shared night as the reason
        // for refusal.
        fillSeason(screen, QStringLiteral("August"), QStringLiteral("7/31/2009"),
                   QStringLiteral("8/15/2009"), QStringLiteral("2800"));
        click(screen, "cmdAddSeason");
        QCOMPARE(world.messages.size(), 1);
        QVERIFY2(world.lastMessage().text.contains(QStringLiteral("may not share a night")),
                 qPrintable(world.lastMessage().text));
        QCOMPARE(world.count(QStringLiteral("RateSeasons")), 1);

        // Choosing the season shows it; changed and saved.
        pickSeason(screen, 0);
        // The boxes held the August entries before the click. Only the rate is retyped below, so
        // the name and dates saved are those the click brought back.
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("txtFirstNight"))->text(),
                 QStringLiteral("7/20/2009"));
        type(screen, "txtSeasonRate", QStringLiteral("3300"));
        click(screen, "cmdSaveSeason");
        // A single row shows that saving changed the season in place. Dates are stored as
        // yyyy-MM-dd and the rate as plain text, unlike the forms shown on the screen.
        QCOMPARE(world.rows(QStringLiteral("SELECT RoomType, FirstNight, LastNight, Rate, Name "
                                           "FROM RateSeasons")),
                 (QList<QVariantList>{{QStringLiteral("Double Room"), QStringLiteral("2009-07-20"),
                                       QStringLiteral("2009-07-31"), QStringLiteral("3300"),
                                       QStringLiteral("Summer")}}));

        // Friday and Saturday; a bad Sunday rate stops the save.
        type(screen, "txtWeekday5", QStringLiteral("3000"));
        type(screen, "txtWeekday6", QStringLiteral("3000"));
        type(screen, "txtWeekday7", QStringLiteral("lots"));
        click(screen, "cmdSaveWeekdays");
        QVERIFY2(world.lastMessage().text.startsWith(QStringLiteral("Sunday:")),
                 qPrintable(world.lastMessage().text));
        // The seven weekdays are saved together or not at all: Friday and Saturday were valid, yet
        // neither is stored because of Sunday.
        QCOMPARE(world.count(QStringLiteral("WeekdayRates")), 0);
        // An empty box is accepted and means no rate of its own for that weekday, so the rows
        // below hold 5 and 6 but no 7.
        type(screen, "txtWeekday7", QString());
        click(screen, "cmdSaveWeekdays");
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("The Double Room weekday rates are saved."));
        QCOMPARE(world.rows(QStringLiteral("SELECT RoomType, Weekday, Rate FROM WeekdayRates "
                                           "ORDER BY Weekday")),
                 (QList<QVariantList>{{QStringLiteral("Double Room"), 5, QStringLiteral("3000")},
                                      {QStringLiteral("Double Room"), 6, QStringLiteral("3000")}}));

        // Another type has its own plan; back on Double Room the weekday rates show again.
        choose(screen, "cboRoomType", QStringLiteral("Suite Room"));
        QVERIFY(listed(screen).isEmpty());
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("txtWeekday5"))->text(), QString());
        choose(screen, "cboRoomType", QStringLiteral("Double Room"));
        // Read back from the stored 3000 and shown with separator and decimals. The box was empty
        // under Suite Room, so the text can't be left over from typing.
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("txtWeekday5"))->text(),
                 QStringLiteral("3,000.00"));

        // The list was refilled when the room type changed, so the season is picked again before
        // it is removed.
        pickSeason(screen, 0);
        // The answer is set before the click because the question comes up while the click is
        // still being handled.
        world.answerNext(QMessageBox::Yes);
        click(screen, "cmdRemoveSeason");
        QCOMPARE(world.lastMessage().text, QStringLiteral("The Double Room season is removed."));
        QCOMPARE(world.count(QStringLiteral("RateSeasons")), 0);
        QVERIFY(listed(screen).isEmpty());
    }

    // An Administrator demoted while the screen is open stores nothing.
    void theActionChecksTheRightsAgain()
    {
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        auto* screen = new frmRatePlans;
        screen->show();
        // Without a WHERE clause this reaches every account, the signed-in one included, while the
        // session still holds the old rights.
        world.exec(QStringLiteral("UPDATE Password_Table SET AccessType = 'Front Office'"));
        fillSeason(screen, QStringLiteral("Summer"), QStringLiteral("7/20/2009"),
                   QStringLiteral("7/31/2009"), QStringLiteral("3000"));
        click(screen, "cmdAddSeason");
        // Every action reads the account as it is now, before the screen's own rule is asked.
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("The access type of \"%1\" was changed to \"Front Office\" since "
                                "you signed in. Nothing was stored; you are signed off, so that "
                                "you sign in again with the rights the account has now.")
                     .arg(TestWorld::AdminUser));
        QCOMPARE(world.count(QStringLiteral("RateSeasons")), 0);
        delete screen;
    }

    // The booking screen shows what the nights are quoted, and after the plan changes, what
    // the booking was quoted.
    void theBookingScreenShowsTheQuote()
    {
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        Database::OpenDatabase();
        // Weekday 5 is Friday. The other nights have no weekday rate or season, so they fall back
        // on the base rate of 2,500.
        world.exec(QStringLiteral("INSERT INTO WeekdayRates (RoomType, Weekday, Rate) VALUES "
                                  "('Double Room', 5, '3000')"));
        auto* screen =
            frmBooking::openNew(nullptr, QStringLiteral("Double Room"), QString(), day(16));
        type(screen, "txtname", QStringLiteral("Quinn"));
        type(screen, "txttelephone", QStringLiteral("555"));
        type(screen, "txtDeparture", QStringLiteral("7/19/2009"));
        // The nights of 16, 17 and 18 July are charged, the departure day is not: 2,500 + 3,000
        // for the Friday + 2,500 = 8,000.
        const QString quote = QStringLiteral("Quoted: 3 night(s), 8,000.00 in all\n7/16/2009: "
                                             "2,500.00\n7/17/2009: 3,000.00\n7/18/2009: 2,500.00");
        QCOMPARE(control<QLabel>(screen, QStringLiteral("lblQuote"))->text(), quote);
        click(screen, "cmdSave");
        // One row per night keeps the quoted rates with the booking, apart from the plan.
        QCOMPARE(world.count(QStringLiteral("BookingNightRates")), 3);

        // Raises the Friday rate after the save. A quote worked out afresh would now come to
        // 14,000, so the unchanged label below must come from the kept nights.
        world.exec(QStringLiteral("UPDATE WeekdayRates SET Rate = '9000'"));
        const qint64 id =
            world.scalar(QStringLiteral("SELECT BookingID FROM Bookings")).toLongLong();
        auto* again = frmBooking::openExisting(nullptr, id);
        QVERIFY(again);
        QCOMPARE(control<QLabel>(again, QStringLiteral("lblQuote"))->text(), quote);
        // A night added is quoted by the plan now.
        type(again, "txtDeparture", QStringLiteral("7/20/2009"));
        // The night of 19 July adds 2,500 to the kept 8,000, giving 10,500. Quoting the whole stay
        // again would give 16,500 with the new Friday rate.
        QVERIFY2(control<QLabel>(again, QStringLiteral("lblQuote"))
                     ->text()
                     .startsWith(QStringLiteral("Quoted: 4 night(s), 10,500.00 in all")),
                 qPrintable(control<QLabel>(again, QStringLiteral("lblQuote"))->text()));
        delete again;
        delete screen;
    }
};

// Supplies main, which runs the private slots as tests. The moc include after it is needed because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(RatesScreensTest)
#include "test_rates_screens.moc"
