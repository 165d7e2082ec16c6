/*
 * Tests the corrections a cashier makes to a guest's account: money refunded, a discount, a night
 * given free, a charge voided, and which users may do them. Every test builds its own TestWorld
 * and lets annsStay fill it with the same stay, whose entry ids are then passed to
 * FolioAdjustments or picked on the folio screen. Results are read back from the ledger, the
 * payment log and the user log, not taken from the return value alone. The refused cases come from
 * a table: refusals_data gives each row a short command, and refusals carries it out after setting
 * the scene and signing in the row's user.
 */
#include "../payments/CashierWorld.h"

#include "core/Session.h"
#include "payments/frmCashierRights.h"
#include "payments/frmFolio.h"
#include "payments/rules/CashierRights.h"
#include "payments/rules/FolioAdjustments.h"
#include "payments/rules/Receipts.h"
#include "store/HotelSettings.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using store::Refusal;

// The name Fay signs in with, in lower case. The ledger's PostedBy column holds it as written
// here, and rightsGivenToFrontOffice counts her entries by the literal 'fay', so the two have to
// change together.
const QString Fay = QStringLiteral("fay");

// Ann's stay with three nights posted (12 to 14 July, 1500 each) and a bar charge of 80; she
// has paid her advance of 1000 and 2000 more. Fay is a Front Office clerk.
struct AnnsStay {
    // The StayID that the ledger rows of this stay carry; the tests compare it with what an
    // adjustment writes.
    qint64 stayId = 0;
    // Entry ids by night: index 0 is 12 July, 1 is 13 July and 2 is 14 July.
    qint64 nights[3] = {};
    // Entry id of the one charge that is not a night, used where a void must work and a free night
    // must not.
    qint64 bar = 0;
};

// The sums in this file rest on these postings: charges are 3 x 1500 + 80 = 4580 and payments 1000
// + 2000 = 3000. Changing an amount here moves the limits that the refusal rows test to the cent.
AnnsStay annsStay(TestWorld& world)
{
    AnnsStay s;
    s.stayId = addAnnWithStay(world);
    // The day runs with the index, 12 + 0 up to 12 + 2, so the last night posted is that of 14
    // July, the day before the adjustments are made.
    for (int i = 0; i < 3; ++i)
        s.nights[i] = postNight(s.stayId, QDate(2009, 7, 12 + i));
    s.bar = postEntry(s.stayId, QStringLiteral("Bar"), QDate(2009, 7, 14),
                      QStringLiteral("2 x Beer"), 80);
    // Only creates the account. Fay is not signed in here, so the payment below and the first
    // steps of each test run under the world's own user.
    world.addAccount(QStringLiteral("Fay"), Fay, QStringLiteral("pw"), Session::FrontOffice);
    const store::ActionResult paid = payBy(Ledger::Method::Cash, QStringLiteral("2000"));
    // QVERIFY returns without a value when it fails and so cannot be used in a function that
    // returns a struct. qFatal ends the whole run instead, since no test here means anything
    // without the payment.
    if (!paid.done())
        qFatal("not paid: %s", qPrintable(paid.message));
    return s;
}

// What the books, the payment log and the user log hold, to see that a refusal wrote nothing.
QList<int> counts(const TestWorld& world)
{
    // Four row counts in a fixed order, so two lists taken before and after an action compare
    // directly. They show rows added or removed, not a row changed in place.
    return {world.count(QStringLiteral("LedgerEntries")),
            world.count(QStringLiteral("Payment_log")), world.count(QStringLiteral("Receipts")),
            world.count(QStringLiteral("userlog_Table"))};
}

// The entry's columns as text, "NULL" for an empty one.
QStringList entry(const TestWorld& world, qint64 entryId)
{
    const auto rows = world.rows(QStringLiteral("SELECT StayID, GuestID, Kind, EntryDate, Amount, "
                                                "Method, Corrects, Reason, PostedBy FROM "
                                                "LedgerEntries WHERE EntryID = ?"),
                                 {entryId});
    // rows.value(0) is an empty list when no entry has the id, so the comparison in the test fails
    // with an empty result instead of reading past the end.
    QStringList texts;
    for (const QVariant& value : rows.value(0))
        texts << (value.isNull() ? QStringLiteral("NULL") : value.toString());
    return texts;
}

// Ids are compared as text because entry returns every column as text.
QString number(qint64 n)
{
    return QString::number(n);
}

// What entry puts for an SQL NULL, which keeps a column without a value apart from one that holds
// an empty string.
const QString Null = QStringLiteral("NULL");

// Takes the row with the highest rowid as the newest one, so it has to be called straight after
// the action it checks, before another one is logged.
QString lastActivity(const TestWorld& world)
{
    return world
        .scalar(QStringLiteral("SELECT Activity FROM userlog_Table ORDER BY rowid DESC "
                               "LIMIT 1"))
        .toString();
}

void click(QWidget* screen, const char* name)
{
    QTest::mouseClick(control<QPushButton>(screen, QString::fromLatin1(name)), Qt::LeftButton);
}

} // namespace

// The tests share no state: the world, the stay and the screens are local to each one, so they can
// run alone or in another order.
class AdjustmentsTest : public QObject {
    Q_OBJECT

private slots:
    // Money given back: a refund entry with its method and reason, a negative payment in the
    // log on the day, the account's total paid less, a receipt and a user-log row.
    void refundGivesMoneyBack()
    {
        TestWorld world;
        const AnnsStay s = annsStay(world);
        qint64 receipt = 0;
        // The reason is given with blanks around it on purpose: the ledger and the user log must
        // both hold it trimmed, as "Paid twice".
        const store::ActionResult done =
            FolioAdjustments::refund(Ann, QStringLiteral("500"), Ledger::Method::Card,
                                     QStringLiteral(" Paid twice "), &receipt);
        QVERIFY2(done.done(), qPrintable(done.message));
        const auto rows = world.rows(
            QStringLiteral("SELECT EntryID, DocumentNo FROM LedgerEntries WHERE Kind = 'Refund'"));
        QCOMPARE(rows.size(), 1);
        // The receipt number handed back is the one the ledger entry carries as its DocumentNo,
        // which ties the paper to the entry.
        QCOMPARE(rows[0][1].toLongLong(), receipt);
        // A refund is stored as a negative amount on the day it is given, 15 July. Corrects stays
        // NULL because it takes back no single entry.
        QCOMPARE(
            entry(world, rows[0][0].toLongLong()),
            (QStringList{number(s.stayId), Ann, Ledger::Kind::Refund, QStringLiteral("2009-07-15"),
                         QStringLiteral("-500"), Ledger::Method::Card, Null,
                         QStringLiteral("Paid twice"), TestWorld::AdminUser}));
        // The log keeps the running total beside the payment: 3000 paid before, less 500, gives
        // 2500. The same total must then stand in Payment_Table.
        QCOMPARE(world.rows(QStringLiteral("SELECT Payment_Type, payment, Total_Paid, "
                                           "Payment_Date, User_Name FROM Payment_log ORDER BY "
                                           "rowid DESC LIMIT 1")),
                 (QList<QVariantList>{{QStringLiteral("Refund"), QStringLiteral("-500"),
                                       QStringLiteral("2500"), QStringLiteral("2009-07-15"),
                                       TestWorld::AdminUser}}));
        QCOMPARE(world.scalar(QStringLiteral("SELECT Total_Paid FROM Payment_Table")).toString(),
                 QStringLiteral("2500"));
        const auto issued = Receipts::find(receipt);
        QVERIFY(issued);
        QCOMPARE(issued->amount, QStringLiteral("-500"));
        QCOMPARE(issued->method, Ledger::Method::Card);
        // The user log gives the amount without its sign, 500, while the ledger, the payment log
        // and the receipt hold -500.
        QCOMPARE(lastActivity(world),
                 QStringLiteral("Refund To Guest %1: 500, Paid twice").arg(Ann));
    }

    // A discount, a night given free and a charge voided: each an entry of its own that says
    // why, and what it takes back.
    void discountComplimentaryAndVoid()
    {
        TestWorld world;
        const AnnsStay s = annsStay(world);
        qint64 discount = 0, free = 0, voided = 0;
        QVERIFY(FolioAdjustments::discount(Ann, QStringLiteral("250.50"),
                                           QStringLiteral("Noisy room"), &discount)
                    .done());
        // A discount is dated on the day it is given and points to no entry. The 250.50 typed
        // comes back as -250.5, so the text expected here has no trailing zero.
        QCOMPARE(entry(world, discount),
                 (QStringList{number(s.stayId), Ann, Ledger::Kind::Discount,
                              QStringLiteral("2009-07-15"), QStringLiteral("-250.5"), Null, Null,
                              QStringLiteral("Noisy room"), TestWorld::AdminUser}));
        QCOMPARE(lastActivity(world),
                 QStringLiteral("Discount To Guest %1: 250.5, Noisy room").arg(Ann));

        // No amount is passed: the 1500 taken back comes from the night's own entry.
        QVERIFY(FolioAdjustments::complimentary(Ann, s.nights[1], QStringLiteral("Birthday"), &free)
                    .done());
        // The free night is dated 13 July, the date of the night it corrects, and not 15 July when
        // it was given. Corrects holds that night's id.
        QCOMPARE(
            entry(world, free),
            (QStringList{number(s.stayId), Ann, Ledger::Kind::Complimentary,
                         QStringLiteral("2009-07-13"), QStringLiteral("-1500"), Null,
                         number(s.nights[1]), QStringLiteral("Birthday"), TestWorld::AdminUser}));
        QCOMPARE(lastActivity(world),
                 QStringLiteral("Complimentary Night %1: 1500, Birthday").arg(Ann));

        QVERIFY(
            FolioAdjustments::voidEntry(Ann, s.bar, QStringLiteral("Wrong room"), &voided).done());
        // The void likewise takes the date of the charge, 14 July, and its full amount of 80, with
        // Corrects naming the bar entry.
        QCOMPARE(entry(world, voided),
                 (QStringList{number(s.stayId), Ann, Ledger::Kind::Void,
                              QStringLiteral("2009-07-14"), QStringLiteral("-80"), Null,
                              number(s.bar), QStringLiteral("Wrong room"), TestWorld::AdminUser}));
        QCOMPARE(lastActivity(world),
                 QStringLiteral("Void Folio Entry %1: 80, Wrong room").arg(Ann));

        // What is left to take back: the two other nights and the discount.
        QList<qint64> open;
        for (const Ledger::Entry& e : FolioAdjustments::correctableEntries(Ann))
            open << e.entryId;
        // The order counts as well: the nights of 12 and 14 July, then the discount. Gone are the
        // free night, the bar charge and the two entries that corrected them; the payments are not
        // offered either.
        QCOMPARE(open, (QList<qint64>{s.nights[0], s.nights[2], discount}));
    }

    // Each action is read as words split at single blanks: what to do, its target (an amount or
    // the name of an entry), the reason, and an optional "twice" or "gone". The other columns give
    // the user, whether Front Office holds both rights, and the refusal, field and part of the
    // message expected.
    void refusals_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("rightsGiven");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("says");
        // The refusal goes into the table as an int, because the column is declared as one and
        // QFETCH must ask for the same type.
        const auto row = [](const char* name, const char* action, const QString& user, bool rights,
                            Refusal refusal, const QString& field, const char* says) {
            QTest::newRow(name) << QString::fromLatin1(action) << user << rights << int(refusal)
                                << field << QString::fromLatin1(says);
        };
        const QString admin = TestWorld::AdminUser;
        using namespace FolioAdjustments;
        // The blank at the end matters: splitting "refund 100 " gives an empty third word, which
        // is passed on as an empty reason.
        row("refund without a reason", "refund 100 ", admin, false, Refusal::MissingInput,
            ReasonField, "Reason");
        row("void without a reason", "void bar ", admin, false, Refusal::MissingInput, ReasonField,
            "Reason");
        // The amount has the letter o in the middle, so it looks like 100 but is no number.
        row("refund not an amount", "refund 1o0 why", admin, false, Refusal::InvalidInput,
            AmountField, "Amount");
        row("refund of 0", "refund 0 why", admin, false, Refusal::InvalidInput, AmountField,
            "greater than 0");
        // One cent above the 3000 that Ann has paid, so the limit itself is what is tested.
        row("refund above what was paid", "refund 3000.01 why", admin, false, Refusal::InvalidInput,
            AmountField, "has paid 3000 so far");
        // The charges come to 4579 and not 4580, because refusals posts an extra correction of -1
        // in every row: 4500 + 80 - 1. The discount asked for is one cent more.
        row("discount above the charges", "discount 4579.01 why", admin, false,
            Refusal::InvalidInput, AmountField, "come to 4579");
        row("Front Office refund without the right", "refund 100 why", Fay, false,
            Refusal::NotAllowed, QString(), "may not refund");
        row("Front Office discount without the right", "discount 100 why", Fay, false,
            Refusal::NotAllowed, QString(), "may not give discounts");
        // A night given free falls under the right to give discounts; there is no third right for
        // it, as the message shows.
        row("Front Office night free without the right", "free night why", Fay, false,
            Refusal::NotAllowed, QString(), "may not give discounts");
        // Signed in as an Administrator, the account a Personnel one in the file now.
        row("a right given to Front Office is not a Personnel account's", "refund 100 why",
            QStringLiteral("pete"), true, Refusal::NotAllowed, QString(),
            "was changed to \"Personnel\"");
        row("night given free twice", "free night why twice", admin, false, Refusal::AlreadyDone,
            EntryField, "taken back already");
        row("charge voided twice", "void bar why twice", admin, false, Refusal::AlreadyDone,
            EntryField, "taken back already");
        // The two ways to take back a charge do not overlap: a night is given free and not voided,
        // and the next row shows that any other charge is voided and not given free.
        row("void of a night", "void night why", admin, false, Refusal::NotAllowed, EntryField,
            "complimentary night");
        row("bar charge given free", "free bar why", admin, false, Refusal::NotAllowed, EntryField,
            "not a night");
        row("a correction taken back", "void correction why", admin, false, Refusal::NotAllowed,
            EntryField, "itself a correction");
        // "none" matches no name in entryOf and so becomes entry id 0, which counts as nothing
        // chosen and not as an unknown entry.
        row("no entry chosen", "void none why", admin, false, Refusal::MissingInput, EntryField,
            "choose the charge");
        row("guest gone", "discount 100 why gone", admin, false, Refusal::NotFound,
            QStringLiteral("cboGuID"), "No guest in the house");
    }

    void refusals()
    {
        QFETCH(QString, action);
        QFETCH(QString, user);
        QFETCH(bool, rightsGiven);
        TestWorld world;
        const AnnsStay s = annsStay(world);
        world.addAccount(QStringLiteral("Pete"), QStringLiteral("pete"), QStringLiteral("pw"),
                         Session::Personnel);
        // value(2) and value(3) give an empty string where a word is left out, while words 0 and 1
        // are indexed directly, so every row needs at least two words.
        const QStringList words = action.split(u' ');
        const QString what = words[0], target = words[1], reason = words.value(2);
        const bool twice = words.value(3) == QStringLiteral("twice");
        if (words.value(3) == QStringLiteral("gone"))
            world.exec(QStringLiteral("DELETE FROM CheckIn_Table"));
        // Posted in every row, not just the one that tries to take it back, so it also lowers the
        // charges by 1 in the discount row.
        const qint64 correction = postEntry(s.stayId, Ledger::Kind::Void, QDate(2009, 7, 14),
                                            QStringLiteral("Void of nothing"), -1);
        // Has to come before the row's user signs in, since only an Administrator may change these
        // rights.
        if (rightsGiven)
            QVERIFY(CashierRights::setFrontOfficeRights(true, true).done());
        const auto entryOf = [&]() -> qint64 {
            if (target == QStringLiteral("bar"))
                return s.bar;
            if (target == QStringLiteral("night"))
                return s.nights[0];
            if (target == QStringLiteral("correction"))
                return correction;
            return 0;
        };
        // Kept as a lambda so that "twice" can repeat exactly the same call. Any first word other
        // than refund, discount or free ends in a void.
        const auto run = [&]() {
            if (what == QStringLiteral("refund"))
                return FolioAdjustments::refund(Ann, target, Ledger::Method::Cash, reason);
            if (what == QStringLiteral("discount"))
                return FolioAdjustments::discount(Ann, target, reason);
            if (what == QStringLiteral("free"))
                return FolioAdjustments::complimentary(Ann, entryOf(), QStringLiteral("why"));
            return FolioAdjustments::voidEntry(Ann, entryOf(), reason);
        };
        // The first of the two calls runs under the world's own user and must succeed; only the
        // second is the refusal under test.
        if (twice)
            QVERIFY(run().done());
        // Everyone but Fay gets an Administrator session. For pete that contradicts his Personnel
        // account in the file, and the account is what has to decide.
        world.signIn(user, user == Fay ? Session::FrontOffice : Session::Administrator);
        // Counted after all the setup, so that just the refused call lies between the two counts.
        const QList<int> before = counts(world);
        const store::ActionResult result = run();
        QFETCH(int, refusal);
        QCOMPARE(int(result.refusal), refusal);
        QTEST(result.field, "field");
        QFETCH(QString, says);
        QVERIFY2(result.message.contains(says), qPrintable(result.message));
        QCOMPARE(counts(world), before);
    }

    // The Administrator gives Front Office the rights on its own screen; Front Office may then
    // discount and refund, and may not give the rights itself.
    void rightsGivenToFrontOffice()
    {
        TestWorld world;
        OpenScreens screens;
        const AnnsStay s = annsStay(world);
        auto* rights = screens.open<frmCashierRights>();
        auto* discount = control<QCheckBox>(rights, QStringLiteral("chkMayDiscount"));
        auto* refund = control<QCheckBox>(rights, QStringLiteral("chkMayRefund"));
        // Neither right is given until somebody gives it: both boxes start clear in a new world.
        QVERIFY(!discount->isChecked() && !refund->isChecked());
        discount->setChecked(true);
        refund->setChecked(true);
        click(rights, "cmdSave");
        QCOMPARE(world.lastMessage().text, QStringLiteral("The rights of Front Office are saved."));
        QCOMPARE(
            world.rows(QStringLiteral("SELECT Name, Value FROM HotelSettings WHERE Name LIKE "
                                      "'Rights.%' ORDER BY Name")),
            (QList<QVariantList>{{CashierRights::FrontOfficeMayDiscount, QStringLiteral("yes")},
                                 {CashierRights::FrontOfficeMayRefund, QStringLiteral("yes")}}));
        QCOMPARE(lastActivity(world),
                 QStringLiteral("Change Front Office Rights: discounts yes, refunds yes"));

        // From here on the session and the account in the file agree on Front Office, so the saved
        // rights alone let the three adjustments through.
        world.signIn(Fay, Session::FrontOffice);
        QVERIFY(FolioAdjustments::discount(Ann, QStringLiteral("100"),
                                           QStringLiteral("Late "
                                                          "breakfast"))
                    .done());
        QVERIFY(
            FolioAdjustments::complimentary(Ann, s.nights[2], QStringLiteral("Regular")).done());
        QVERIFY(FolioAdjustments::refund(Ann, QStringLiteral("100"), Ledger::Method::Cash,
                                         QStringLiteral("Change"))
                    .done());
        // One discount, one free night and one refund. The entries from annsStay were posted under
        // another user and do not count.
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM LedgerEntries WHERE PostedBy = "
                                            "'fay'"))
                     .toInt(),
                 3);
        // Being allowed to discount and refund does not include handing out the rights. The call
        // asks for both to be switched off, so a "yes" still in the settings proves it wrote
        // nothing.
        QCOMPARE(CashierRights::setFrontOfficeRights(false, false).refusal, Refusal::NotAllowed);
        QCOMPARE(HotelSettings::value(CashierRights::FrontOfficeMayRefund), QStringLiteral("yes"));
    }

    // The folio screen gives a refund and a night free through its boxes, and lists what can
    // still be taken back.
    void folioScreenAdjusts()
    {
        TestWorld world;
        OpenScreens screens;
        const AnnsStay s = annsStay(world);
        auto* folio = screens.open<frmFolio>();
        choose(control<QComboBox>(folio, QStringLiteral("cboGuID")), Ann);
        auto* entries = control<QComboBox>(folio, QStringLiteral("cboLedgerEntry"));
        // The three nights and the bar charge; Ann's payments are not in the list.
        QCOMPARE(entries->count(), 4);

        type(control<QLineEdit>(folio, QStringLiteral("txtAdjustAmount")), QStringLiteral("300"));
        choose(control<QComboBox>(folio, QStringLiteral("cboRefundMethod")),
               Ledger::Method::BankTransfer);
        click(folio, "cmdRefund");
        QCOMPARE(world.lastMessage().text, QStringLiteral("Reason: say why the account is "
                                                          "corrected. Nothing was saved."));
        // Only the reason is typed before the second click. The refund still goes out as 300 by
        // bank transfer, so the refused attempt must have left the other boxes as they were.
        type(control<QLineEdit>(folio, QStringLiteral("txtReason")), QStringLiteral("Early leave"));
        click(folio, "cmdRefund");
        QVERIFY2(world.lastMessage().text.startsWith(QStringLiteral("The refund to guest")),
                 qPrintable(world.lastMessage().text));
        QCOMPARE(world.rows(QStringLiteral("SELECT Amount, Method, Reason FROM LedgerEntries WHERE "
                                           "Kind = 'Refund'")),
                 (QList<QVariantList>{{QStringLiteral("-300"), Ledger::Method::BankTransfer,
                                       QStringLiteral("Early leave")}}));
        // A saved refund clears the reason, so the next correction cannot go out under the old one
        // by accident.
        QVERIFY(control<QLineEdit>(folio, QStringLiteral("txtReason"))->text().isEmpty());

        // The list is searched by the entry id kept as item data, so the test does not depend on
        // how an entry is worded.
        entries->setCurrentIndex(entries->findData(s.nights[0]));
        type(control<QLineEdit>(folio, QStringLiteral("txtReason")), QStringLiteral("Upgrade"));
        click(folio, "cmdComplimentary");
        QCOMPARE(
            world.lastMessage().text,
            QStringLiteral("Entry %1 is given free as a complimentary night.").arg(s.nights[0]));
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT Corrects FROM LedgerEntries WHERE Kind = "
                                            "'Complimentary'"))
                     .toLongLong(),
                 s.nights[0]);
        // One less than the four at the start: the free night has left the list, and neither the
        // refund nor the new correction has joined it.
        QCOMPARE(entries->count(), 3);
        QCOMPARE(entries->findData(s.nights[0]), -1);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc file has to be included at the
// end, after the class it describes.
QTEST_MAIN(AdjustmentsTest)
#include "test_adjustments.moc"
