#include "../bookings/BookingsWorld.h"

#include "bookings/rules/Bookings.h"
#include "bookings/rules/StayActions.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "frontdesk/rules/GuestActions.h"
#include "frontdesk/rules/RatePlanEditing.h"
#include "frontdesk/rules/Rates.h"
#include "frontdesk/rules/Rooms.h"
#include "payments/rules/NightRates.h"
#include "payments/rules/Quotes.h"
#include "payments/rules/StayLedger.h"
#include "store/Database.h"
#include "store/RatePlans.h"

using namespace BookingsWorld;

namespace {

const QString Dbl = QStringLiteral("Double Room");

Money amount(const char* text)
{
    return *Money::read(QString::fromLatin1(text)).value;
}

RatePlanEditing::SeasonEntry season(const QString& name, const QDate& first, const QDate& last,
                                    const QString& rate, const QString& type = Dbl)
{
    return {type, name, text(first), text(last), rate};
}

// Fridays and Saturdays of double rooms at 3000.
void weekendRates()
{
    RatePlanEditing::WeekdayEntry typed;
    typed[4] = QStringLiteral("3000");
    typed[5] = QStringLiteral("3000");
    const store::ActionResult result = RatePlanEditing::setWeekdayRates(Dbl, typed, {});
    QVERIFY2(result.done(), qPrintable(result.message));
}

// The rate of each night the file holds for the stay's or booking's nights, by night.
QList<QVariantList> nightRates(const TestWorld& world, const QString& table, const QString& key,
                               qint64 id)
{
    return world.rows(
        QStringLiteral("SELECT Night, Rate FROM %1 WHERE %2 = ? ORDER BY Night").arg(table, key),
        {id});
}

// A guest checked into double room 312 on the 15th, without a booking; the guest's ID.
QString walkIn(const QString& name)
{
    GuestIds::Sequence ids(GuestIds::Series::CheckIn, day(15));
    const QString guestId = ids.current();
    const store::ActionResult admitted = GuestActions::admit(
        ids, GuestIds::Series::CheckIn, arriving(name, Dbl, QStringLiteral("312")));
    return admitted.done() ? guestId : QString();
}

// Posts the stay's nights up to `last` and returns the nights posted with their amounts.
QList<QVariantList> postedNights(const TestWorld& world, const Ledger::Stay& stay,
                                 const QDate& last)
{
    store::runAction([&] {
        StayLedger::postNights(stay, last);
        return store::ActionResult{};
    });
    return world.rows(QStringLiteral("SELECT EntryDate, Amount FROM LedgerEntries WHERE StayID = "
                                     "? AND Kind = 'Night' ORDER BY EntryDate"),
                      {stay.stayId});
}

} // namespace

// Rates by date: the plan's precedence, keeping the plan, and quotes that hold from booking
// to invoice whatever becomes of the plan.
class RatesRulesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Session::CurrentUserName = TestWorld::AdminUser; }

    // Base 2500; Fridays and Saturdays 3000; the "Festival" season 23 to 25 July (Thursday to
    // Saturday) at 4000. 17 July 2009 is a Friday.
    void rateOfEachNight_data()
    {
        QTest::addColumn<QDate>("night");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("source");
        const int season = int(NightRates::Source::Season);
        const int weekday = int(NightRates::Source::Weekday);
        const int base = int(NightRates::Source::Base);
        QTest::newRow("Thursday: base") << day(16) << "2500" << base;
        QTest::newRow("Friday: weekday rate") << day(17) << "3000" << weekday;
        QTest::newRow("Saturday: weekday rate") << day(18) << "3000" << weekday;
        QTest::newRow("Sunday: back to base") << day(19) << "2500" << base;
        QTest::newRow("night before the season") << day(22) << "2500" << base;
        QTest::newRow("first night of the season") << day(23) << "4000" << season;
        QTest::newRow("season beats Friday") << day(24) << "4000" << season;
        QTest::newRow("last night of the season") << day(25) << "4000" << season;
        QTest::newRow("night after the season") << day(26) << "2500" << base;
    }
    void rateOfEachNight()
    {
        QFETCH(QDate, night);
        QFETCH(QString, rate);
        QFETCH(int, source);
        NightRates::Plan plan;
        plan.base = amount("2500");
        plan.weekdays = {{5, amount("3000")}, {6, amount("3000")}};
        plan.seasons.push_back(
            {1, Dbl, day(23), day(25), amount("4000"), QStringLiteral("Festival")});
        const NightRates::NightRate found = NightRates::rateOf(plan, night);
        QCOMPARE(found.rate.storedText(), rate);
        QCOMPARE(int(found.source), source);
    }

    // The screen's account of a quote: nights in a row at one rate are one run; a gap or
    // another rate starts the next; a long list is cut short.
    void quotesAreDescribedByRuns()
    {
        TestWorld world;
        const RatePlans::NightQuotes quotes = {{day(16), amount("2500")},
                                               {day(17), amount("2500")},
                                               {day(18), amount("3000")},
                                               {day(20), amount("3000")}};
        QCOMPARE(Quotes::describe(quotes),
                 QStringLiteral("Quoted: 4 night(s), 11,000.00 in all\n7/16/2009 to 7/17/2009: 2 "
                                "x 2,500.00\n7/18/2009: 3,000.00\n7/20/2009: 3,000.00"));
        QCOMPARE(Quotes::describe(quotes, 2).section(u'\n', 3),
                 QStringLiteral("and 1 more rate(s)"));
        QCOMPARE(Quotes::describe({}), QString());
    }

    // Seasons of a type never share a night; other types and adjoining seasons are fine. Bad
    // input names its box; only an Administrator keeps the plan.
    void seasonsAreCheckedWhenSaved()
    {
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        qint64 summer = 0;
        QVERIFY(
            RatePlanEditing::addSeason(
                season(QStringLiteral("Summer"), day(20), day(25), QStringLiteral("4000")), &summer)
                .done());

        const store::ActionResult overlap = RatePlanEditing::addSeason(
            season(QStringLiteral("Late"), day(25), day(28), QStringLiteral("3500")));
        QCOMPARE(overlap.refusal, store::Refusal::InvalidInput);
        QCOMPARE(overlap.field, RatePlanEditing::Field::FirstNight);
        QVERIFY2(overlap.message.contains(QStringLiteral("\"Summer\"")) &&
                     overlap.message.contains(QStringLiteral("from 7/25/2009 to 7/25/2009")),
                 qPrintable(overlap.message));
        QCOMPARE(world.count(QStringLiteral("RateSeasons")), 1);

        QVERIFY(RatePlanEditing::addSeason(
                    season(QStringLiteral("Late"), day(26), day(28), QStringLiteral("3500")))
                    .done());
        QVERIFY(
            RatePlanEditing::addSeason(season(QStringLiteral("Summer"), day(20), day(25),
                                              QStringLiteral("5000"), QStringLiteral("Suite Room")))
                .done());
        // Stretching a season onto its neighbour is refused as well; its own nights are not an
        // overlap.
        const RatePlans::Season shown = *RatePlans::season(summer);
        QCOMPARE(RatePlanEditing::changeSeason(shown, season(QStringLiteral("Summer"), day(20),
                                                             day(26), QStringLiteral("4000")))
                     .refusal,
                 store::Refusal::InvalidInput);
        QVERIFY(RatePlanEditing::changeSeason(shown, season(QStringLiteral("Summer"), day(19),
                                                            day(25), QStringLiteral("4200")))
                    .done());
        QCOMPARE(world.rows(QStringLiteral("SELECT FirstNight, LastNight, Rate FROM RateSeasons "
                                           "WHERE SeasonID = ?"),
                            {summer}),
                 (QList<QVariantList>{{QStringLiteral("2009-07-19"), QStringLiteral("2009-07-25"),
                                       QStringLiteral("4200")}}));
        // The screen showed the season before this change.
        QCOMPARE(RatePlanEditing::removeSeason(shown).refusal, store::Refusal::Changed);
        QVERIFY(RatePlanEditing::removeSeason(*RatePlans::season(summer)).done());
        QCOMPARE(world.count(QStringLiteral("RateSeasons")), 2);
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity "
                                            "LIKE 'Change Rate Plan:%'"))
                     .toInt(),
                 5);

        world.signIn(QStringLiteral("desk"), Session::FrontOffice);
        world.addAccount(QStringLiteral("Desk"), QStringLiteral("desk"), QStringLiteral("x"),
                         Session::FrontOffice);
        const store::ActionResult clerk = RatePlanEditing::addSeason(
            season(QStringLiteral("Clerk's"), day(1, 8), day(5, 8), QStringLiteral("100")));
        QCOMPARE(clerk.refusal, store::Refusal::NotAllowed);
        QCOMPARE(world.count(QStringLiteral("RateSeasons")), 2);
    }

    void badSeasonEntries_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("field");
        QTest::newRow("no first night") << ""
                                        << "7/25/2009"
                                        << "100"
                                        << "txtFirstNight";
        QTest::newRow("not a date") << "7/32/2009"
                                    << "7/25/2009"
                                    << "100"
                                    << "txtFirstNight";
        QTest::newRow("ends before it begins") << "7/25/2009"
                                               << "7/20/2009"
                                               << "100"
                                               << "txtLastNight";
        QTest::newRow("over before today") << "7/1/2009"
                                           << "7/14/2009"
                                           << "100"
                                           << "txtLastNight";
        QTest::newRow("longer than a year") << "7/20/2009"
                                            << "7/21/2010"
                                            << "100"
                                            << "txtLastNight";
        QTest::newRow("no rate") << "7/20/2009"
                                 << "7/25/2009"
                                 << ""
                                 << "txtSeasonRate";
        QTest::newRow("rate of 0") << "7/20/2009"
                                   << "7/25/2009"
                                   << "0"
                                   << "txtSeasonRate";
        QTest::newRow("rate not an amount") << "7/20/2009"
                                            << "7/25/2009"
                                            << "12x"
                                            << "txtSeasonRate";
        QTest::newRow("negative rate") << "7/20/2009"
                                       << "7/25/2009"
                                       << "-5"
                                       << "txtSeasonRate";
    }
    void badSeasonEntries()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, rate);
        QFETCH(QString, field);
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        const store::ActionResult result =
            RatePlanEditing::addSeason({Dbl, QStringLiteral("S"), first, last, rate});
        QCOMPARE(result.outcome, store::ActionResult::Outcome::Refused);
        QCOMPARE(result.field, field);
        QVERIFY(!result.message.isEmpty());
        QCOMPARE(world.count(QStringLiteral("RateSeasons")), 0);
    }

    // A booking's nights are quoted when it is taken. The plan and the base rate change; the
    // guest is checked in from the booking and leaves: the invoice charges the quoted nights.
    void quoteAtBookingIsWhatTheGuestPays()
    {
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        Database::OpenDatabase();
        weekendRates();
        // Wednesday 15 to Sunday 19 July: 2500, 2500, 3000 (Friday), 3000 (Saturday).
        const qint64 id = book(QStringLiteral("Ann"), Dbl, QStringLiteral("312"), day(15), day(19));
        const QList<QVariantList> quoted = {{QStringLiteral("2009-07-15"), QStringLiteral("2500")},
                                            {QStringLiteral("2009-07-16"), QStringLiteral("2500")},
                                            {QStringLiteral("2009-07-17"), QStringLiteral("3000")},
                                            {QStringLiteral("2009-07-18"), QStringLiteral("3000")}};
        QCOMPARE(
            nightRates(world, QStringLiteral("BookingNightRates"), QStringLiteral("BookingID"), id),
            quoted);

        // The plan changes: a season over the whole stay, and a new base rate.
        QVERIFY(RatePlanEditing::addSeason(
                    season(QStringLiteral("Peak"), day(15), day(31), QStringLiteral("9000")))
                    .done());
        QVERIFY(Rates::change(*RoomTypes::find(Dbl), QStringLiteral("2800"), QStringLiteral("2500"))
                    .done());
        QCOMPARE(
            nightRates(world, QStringLiteral("BookingNightRates"), QStringLiteral("BookingID"), id),
            quoted);

        GuestIds::Sequence ids(GuestIds::Series::CheckIn, day(15));
        const QString guestId = ids.current();
        QVERIFY(Bookings::checkIn(id, ids, GuestIds::Series::CheckIn,
                                  arriving(QStringLiteral("Ann"), Dbl, QStringLiteral("312")))
                    .done());
        const qint64 stayId = Ledger::openStayOf(guestId)->stayId;
        QCOMPARE(
            nightRates(world, QStringLiteral("StayNightRates"), QStringLiteral("StayID"), stayId),
            quoted);

        world.setNow(QDateTime(day(19), QTime(11, 0)));
        const std::optional<Stay> stay = Guests::stayNow(guestId, day(19));
        QVERIFY(stay);
        qint64 invoice = 0;
        const store::ActionResult out = GuestActions::checkOut(
            {*stay, text(day(19)), QStringLiteral("11:00:00 AM"), onGuestAccount(*stay)}, &invoice);
        QVERIFY2(out.done(), qPrintable(out.message));
        QCOMPARE(world.rows(QStringLiteral("SELECT EntryDate, Amount FROM LedgerEntries WHERE "
                                           "StayID = ? AND Kind = 'Night' ORDER BY EntryDate"),
                            {stayId}),
                 quoted);
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT Charges FROM Invoices WHERE InvoiceNo = ?"),
                             {invoice})
                     .toString(),
                 QStringLiteral("11000"));
    }

    // Changing a booking's dates keeps the quotes of the nights it keeps and quotes the new
    // nights by the plan now; another room type is quoted afresh.
    void changedBookingKeepsTheQuotesOfItsNights()
    {
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        Database::OpenDatabase();
        const qint64 id = book(QStringLiteral("Bo"), Dbl, QString(), day(16), day(18));
        weekendRates();
        BookingEntry longer =
            entry(QStringLiteral("Bo"), Dbl, QString(), text(day(17)), text(day(20)));
        QVERIFY(Bookings::change(id, 1, longer).done());
        // The 16th is no longer booked; the 17th keeps 2500 although Fridays are 3000 now; the
        // 18th (Saturday) and 19th are new.
        QCOMPARE(
            nightRates(world, QStringLiteral("BookingNightRates"), QStringLiteral("BookingID"), id),
            (QList<QVariantList>{{QStringLiteral("2009-07-17"), QStringLiteral("2500")},
                                 {QStringLiteral("2009-07-18"), QStringLiteral("3000")},
                                 {QStringLiteral("2009-07-19"), QStringLiteral("2500")}}));

        longer.roomType = QStringLiteral("Single Room");
        QVERIFY(Bookings::change(id, 2, longer).done());
        QCOMPARE(
            nightRates(world, QStringLiteral("BookingNightRates"), QStringLiteral("BookingID"), id),
            (QList<QVariantList>{{QStringLiteral("2009-07-17"), QStringLiteral("1500")},
                                 {QStringLiteral("2009-07-18"), QStringLiteral("1500")},
                                 {QStringLiteral("2009-07-19"), QStringLiteral("1500")}}));
    }

    // A walk-in is quoted the night it checks in for; a later night is charged by the plan
    // over the rate agreed at check-in, as it stands when the night is posted.
    void walkInNightsAcrossAWeekdayChange()
    {
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        Database::OpenDatabase();
        const QString guestId = walkIn(QStringLiteral("Wal"));
        QVERIFY(!guestId.isEmpty());
        const Ledger::Stay stay = *Ledger::openStayOf(guestId);
        QCOMPARE(nightRates(world, QStringLiteral("StayNightRates"), QStringLiteral("StayID"),
                            stay.stayId),
                 (QList<QVariantList>{{QStringLiteral("2009-07-15"), QStringLiteral("2500")}}));
        // Set after the check-in: the weekend is charged at the weekend rate, the base rate
        // change is for new stays.
        weekendRates();
        QVERIFY(Rates::change(*RoomTypes::find(Dbl), QStringLiteral("2700"), QStringLiteral("2500"))
                    .done());
        QCOMPARE(postedNights(world, stay, day(19)),
                 (QList<QVariantList>{{QStringLiteral("2009-07-15"), QStringLiteral("2500")},
                                      {QStringLiteral("2009-07-16"), QStringLiteral("2500")},
                                      {QStringLiteral("2009-07-17"), QStringLiteral("3000")},
                                      {QStringLiteral("2009-07-18"), QStringLiteral("3000")},
                                      {QStringLiteral("2009-07-19"), QStringLiteral("2500")}}));
    }

    // A stay made longer has its added nights quoted when it is extended: a plan changed
    // afterwards charges neither the nights it was checked in for nor the added ones.
    void nightsAddedToAStayAreQuotedWhenAdded()
    {
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        Database::OpenDatabase();
        const QString guestId = walkIn(QStringLiteral("Ext"));
        QVERIFY(!guestId.isEmpty());
        weekendRates();
        const store::ActionResult longer =
            StayActions::changeDeparture(guestId, day(16), day(18), {});
        QVERIFY2(longer.done(), qPrintable(longer.message));
        const Ledger::Stay stay = *Ledger::openStayOf(guestId);
        QCOMPARE(nightRates(world, QStringLiteral("StayNightRates"), QStringLiteral("StayID"),
                            stay.stayId),
                 (QList<QVariantList>{{QStringLiteral("2009-07-15"), QStringLiteral("2500")},
                                      {QStringLiteral("2009-07-16"), QStringLiteral("2500")},
                                      {QStringLiteral("2009-07-17"), QStringLiteral("3000")}}));
        RatePlanEditing::WeekdayEntry dearer;
        dearer[4] = QStringLiteral("4000");
        const store::ActionResult dearerSaved =
            RatePlanEditing::setWeekdayRates(Dbl, dearer, RatePlans::weekdayRates(Dbl));
        QVERIFY2(dearerSaved.done(), qPrintable(dearerSaved.message));
        QCOMPARE(postedNights(world, stay, day(17)),
                 (QList<QVariantList>{{QStringLiteral("2009-07-15"), QStringLiteral("2500")},
                                      {QStringLiteral("2009-07-16"), QStringLiteral("2500")},
                                      {QStringLiteral("2009-07-17"), QStringLiteral("3000")}}));
    }

    // When Change Charges applies a new base rate to the guests in the house, the nights they
    // were quoted from tonight on are quoted again by the plan over it; with the guests left at
    // their rate, the quotes stand.
    void changeChargesAppliedToGuestsRequotesFromTonight()
    {
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        Database::OpenDatabase();
        const qint64 id = book(QStringLiteral("Di"), Dbl, QStringLiteral("312"), day(15), day(18));
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, day(15));
        const QString guestId = ids.current();
        QVERIFY(Bookings::checkIn(id, ids, GuestIds::Series::CheckIn,
                                  arriving(QStringLiteral("Di"), Dbl, QStringLiteral("312")))
                    .done());
        const qint64 stayId = Ledger::openStayOf(guestId)->stayId;
        weekendRates();
        QVERIFY(Rates::change(*RoomTypes::find(Dbl), QStringLiteral("2600"), QStringLiteral("2500"),
                              false)
                    .done());
        const QList<QVariantList> asQuoted = {
            {QStringLiteral("2009-07-15"), QStringLiteral("2500")},
            {QStringLiteral("2009-07-16"), QStringLiteral("2500")},
            {QStringLiteral("2009-07-17"), QStringLiteral("2500")}};
        QCOMPARE(
            nightRates(world, QStringLiteral("StayNightRates"), QStringLiteral("StayID"), stayId),
            asQuoted);

        QVERIFY(Rates::change(*RoomTypes::find(Dbl), QStringLiteral("2800"), QStringLiteral("2600"),
                              true)
                    .done());
        QCOMPARE(
            nightRates(world, QStringLiteral("StayNightRates"), QStringLiteral("StayID"), stayId),
            (QList<QVariantList>{{QStringLiteral("2009-07-15"), QStringLiteral("2800")},
                                 {QStringLiteral("2009-07-16"), QStringLiteral("2800")},
                                 {QStringLiteral("2009-07-17"), QStringLiteral("3000")}}));
        // The booking keeps what it was quoted.
        QCOMPARE(
            nightRates(world, QStringLiteral("BookingNightRates"), QStringLiteral("BookingID"), id),
            asQuoted);
    }

    // A guest moved to a suite on the second morning: taking the suite's rate quotes the
    // nights from tonight on by the suite's plan; keeping the agreed rate keeps the quotes.
    void moveToAnotherType_data()
    {
        QTest::addColumn<bool>("takeNewRate");
        QTest::addColumn<QStringList>("rates");
        QTest::newRow("takes the suite's rate") << true << QStringList{"2500", "4000", "4000"};
        QTest::newRow("keeps the agreed rate") << false << QStringList{"2500", "2500", "2500"};
    }
    void moveToAnotherType()
    {
        QFETCH(bool, takeNewRate);
        QFETCH(QStringList, rates);
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        Database::OpenDatabase();
        const qint64 id = book(QStringLiteral("Em"), Dbl, QStringLiteral("312"), day(15), day(18));
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, day(15));
        const QString guestId = ids.current();
        QVERIFY(Bookings::checkIn(id, ids, GuestIds::Series::CheckIn,
                                  arriving(QStringLiteral("Em"), Dbl, QStringLiteral("312")))
                    .done());
        world.setNow(QDateTime(day(16), QTime(10, 0)));
        Database::OpenDatabase();
        GuestActions::GuestChange change;
        change.shown = *Guests::recordNow(guestId, Guests::Pick::Last);
        change.edited = change.shown;
        change.newRoomType = QStringLiteral("Suite Room");
        change.newRoomNo = Rooms::freeRoomNumbers(*RoomTypes::find(change.newRoomType)).value(0);
        change.takeNewRoomRate = takeNewRate;
        const store::ActionResult moved = GuestActions::update(change);
        QVERIFY2(moved.done(), qPrintable(moved.message));
        const qint64 stayId = Ledger::openStayOf(guestId)->stayId;
        QList<QVariantList> expected;
        for (int i = 0; i < rates.size(); ++i)
            expected << QVariantList{DateText::storedDate(day(15 + i)), rates[i]};
        QCOMPARE(
            nightRates(world, QStringLiteral("StayNightRates"), QStringLiteral("StayID"), stayId),
            expected);
        // The night before the move was posted at the double room's quote.
        QCOMPARE(
            world.rows(QStringLiteral("SELECT EntryDate, Amount, RoomType FROM LedgerEntries "
                                      "WHERE StayID = ? AND Kind = 'Night'"),
                       {stayId}),
            (QList<QVariantList>{{QStringLiteral("2009-07-15"), QStringLiteral("2500"), Dbl}}));
    }

    // Change Charges still sets the base rate, the one row of the rate table; the plan's
    // seasons and weekday rates stay as they are and new quotes use the new base.
    void changeChargesSetsTheBaseRate()
    {
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        Database::OpenDatabase();
        weekendRates();
        QVERIFY(Rates::change(*RoomTypes::find(Dbl), QStringLiteral("2600"), QStringLiteral("2500"))
                    .done());
        QCOMPARE(world.rows(QStringLiteral("SELECT SingleRoom, DoubleRoom FROM Rate_Table")),
                 (QList<QVariantList>{{QStringLiteral("1500"), QStringLiteral("2600")}}));
        QCOMPARE(world.count(QStringLiteral("WeekdayRates")), 2);
        const qint64 id = book(QStringLiteral("Cy"), Dbl, QString(), day(16), day(18));
        QCOMPARE(
            nightRates(world, QStringLiteral("BookingNightRates"), QStringLiteral("BookingID"), id),
            (QList<QVariantList>{{QStringLiteral("2009-07-16"), QStringLiteral("2600")},
                                 {QStringLiteral("2009-07-17"), QStringLiteral("3000")}}));
    }
};

QTEST_GUILESS_MAIN(RatesRulesTest)
#include "test_rates_rules.moc"
