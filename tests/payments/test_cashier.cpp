/*
 * Follows payments from the payment screen, or straight from the payment rules, into the ledger,
 * and from there to receipts, takings per user and day, and shift closes. Most tests start with
 * Ann's open stay, and each has its own world with the clock at 15 July 2009. The order of steps
 * matters: a payment counts for whoever is signed in and for the day the clock shows, so sign-ins
 * and clock changes come just before the payments they are meant for. Screens and rule functions
 * are both asked for the figures.
 */
#include "CashierWorld.h"

#include "core/Session.h"
#include "payments/FolioDocuments.h"
#include "payments/frmCashierReport.h"
#include "payments/frmGuestPayment.h"
#include "payments/rules/CashierReport.h"
#include "payments/rules/Receipts.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QString Cash = Ledger::Method::Cash;
const QString Card = Ledger::Method::Card;

void click(QWidget* screen, const char* name)
{
    QTest::mouseClick(control<QPushButton>(screen, QString::fromLatin1(name)), Qt::LeftButton);
}

// QTableWidget has no item for a cell that was not filled, so a null item is read as empty text. A
// row or column outside the table gives the same empty text.
QString cellText(QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

// The takings by method as the report's list shows them: "method=amount".
QStringList shownMethods(QWidget* screen)
{
    // The rows are kept in the order of the screen, so comparing the whole list also checks the
    // order of the methods.
    auto* list = control<QTableWidget>(screen, QStringLiteral("lstMethods"));
    QStringList shown;
    for (int row = 0; row < list->rowCount(); ++row)
        shown << cellText(list, row, 0) + u'=' + cellText(list, row, 1);
    return shown;
}

// Gives zero both for a method without takings and for one that is missing from the list, so a
// zero result does not prove that the method is listed.
Money amountOfMethod(const CashierReport::DayTakings& t, const QString& method)
{
    for (const auto& m : t.byMethod)
        if (m.method == method)
            return m.amount;
    return Money();
}

} // namespace

// Each slot signs in its own users and takes its own payments, so the tests can run alone or in
// any order.
class CashierTest : public QObject {
    Q_OBJECT

private slots:
    // The clerk picks "Card" on the payment screen: the ledger entry, the receipt and the
    // cashier report all say so, and the payment log and the account are written as before.
    void cardPaymentReachesReceiptAndReport()
    {
        TestWorld world;
        OpenScreens screens;
        const qint64 stayId = addAnnWithStay(world);
        auto* payment = screens.open<frmGuestPayment>();
        auto* method = control<QComboBox>(payment, QStringLiteral("cboMethod"));
        // Cash is selected at the start. The test therefore pays by card, since a choice lost on
        // the way would show up as Cash.
        QCOMPARE(method->currentText(), Cash);
        QCOMPARE(method->count(), 4);
        choose(control<QComboBox>(payment, QStringLiteral("Combo1")), Ann);
        choose(control<QComboBox>(payment, QStringLiteral("Combo2")), QStringLiteral("Bar"));
        choose(method, Card);
        type(control<QLineEdit>(payment, QStringLiteral("Text3")), QStringLiteral("500"));
        click(payment, "Command1");
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Payment Successfully Updated")});

        const auto entries = world.rows(
            QStringLiteral("SELECT StayID, GuestID, Kind, EntryDate, Amount, Method, DocumentNo, "
                           "PostedOn, PostedBy, Description FROM LedgerEntries WHERE Kind = "
                           "'Payment'"));
        // The query asks for payments only, so the entry for the advance, written when the stay
        // was opened, is left out.
        QCOMPARE(entries.size(), 1);
        // The receipt number is not known beforehand, so it is taken from the entry's DocumentNo
        // and checked to be above zero. It then serves to find the receipt and to check the
        // report's last column.
        const qint64 receipt = entries[0][6].toLongLong();
        QVERIFY(receipt > 0);
        QCOMPARE(entries[0],
                 (QVariantList{stayId, Ann, Ledger::Kind::Payment, QStringLiteral("2009-07-15"),
                               QStringLiteral("500"), Card, receipt, QStringLiteral("2009-07-15"),
                               TestWorld::AdminUser, QStringLiteral("Payment (Bar)")}));
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM Payment_log WHERE payment = "
                                            "'500' AND Payment_Type = 'Bar'"))
                     .toInt(),
                 1);
        // The account adds the payment to the advance: 1000 + 500 = 1500.
        QCOMPARE(world.scalar(QStringLiteral("SELECT Total_Paid FROM Payment_Table")).toString(),
                 QStringLiteral("1500"));

        const auto issued = Receipts::find(receipt);
        QVERIFY(issued);
        QCOMPARE(issued->method, Card);
        // Three nights at 1500 make a bill of 4500; less the advance of 1000 and this payment of
        // 500, 3000 is left.
        QCOMPARE(issued->balance, QStringLiteral("3000"));
        // The angle brackets make the match cover the whole text of an element, so the word inside
        // a longer sentence would not be enough.
        QVERIFY(FolioDocuments::receiptHtml(*issued).contains(QStringLiteral(">Card<")));

        auto* report = screens.open<frmCashierReport>();
        // All four methods are listed, those without takings at 0.00. Ann's advance of 1000 is not
        // part of these figures.
        QCOMPARE(shownMethods(report),
                 (QStringList{QStringLiteral("Cash=0.00"), QStringLiteral("Card=500.00"),
                              QStringLiteral("Bank transfer=0.00"), QStringLiteral("Other=0.00")}));
        auto* list = control<QTableWidget>(report, QStringLiteral("lstEntries"));
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(cellText(list, 0, 2), Ann);
        QCOMPARE(cellText(list, 0, 5), Card);
        QCOMPARE(cellText(list, 0, 7), QString::number(receipt));
    }

    // A stay from an older file has no row in the books: its first payment takes it in (the
    // advance as logged), then files its own entry. A method that is not on the list is refused
    // and nothing is written.
    void paymentWithoutStayAndUnknownMethod()
    {
        TestWorld world;
        // The rate is set here and the guest added by hand because addAnnWithStay would also open
        // the stay, and this test needs a guest whose stay is not yet in the books.
        world.exec(QStringLiteral("UPDATE Rate_Table SET DoubleRoom = 1500"));
        addGuest(world, Ann, QStringLiteral("Ann Lee"),
                 DateText::storedShortDate(QDate(2009, 7, 12)), QStringLiteral("Double Room"),
                 QStringLiteral("301"), QStringLiteral("1000"));
        const store::ActionResult refused = payBy(QStringLiteral("Cheque"), QStringLiteral("100"));
        QCOMPARE(refused.refusal, store::Refusal::InvalidInput);
        // The refusal names the control at fault, so a caller can tell which input was refused.
        QCOMPARE(refused.field, QStringLiteral("cboMethod"));
        // The one log row is the advance from addGuest. Together with the empty Receipts table it
        // shows that the refused payment wrote neither.
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 1);
        QCOMPARE(world.count(QStringLiteral("Receipts")), 0);

        QVERIFY(payBy(Cash, QStringLiteral("100")).done());
        const auto rows = world.rows(
            QStringLiteral("SELECT Kind, GuestID, Method, Amount FROM LedgerEntries WHERE "
                           "StayID IS NOT NULL ORDER BY EntryID"));
        QStringList entries;
        // The arg call with several strings fills all the places in one pass, so a percent sign
        // inside a value would not be taken for another place.
        for (const QVariantList& row : rows)
            entries << QStringLiteral("%1|%2|%3|%4")
                           .arg(row[0].toString(), row[1].toString(), row[2].toString(),
                                row[3].toString());
        // Sorted by entry number, the advance comes first, so the stay was taken in before the
        // payment was filed. The advance carries no method, hence the empty third part.
        QCOMPARE(entries, (QStringList{QStringLiteral("Advance|%1||1000").arg(Ann),
                                       QStringLiteral("Payment|%1|%2|100").arg(Ann, Cash)}));
    }

    // Each user's takings are their own, per day; a Front Office user sees only their own.
    void usersTakingsKeptApart()
    {
        TestWorld world;
        OpenScreens screens;
        addAnnWithStay(world);
        world.addAccount(QStringLiteral("Fay"), QStringLiteral("fay"), QStringLiteral("pw"),
                         Session::FrontOffice);
        // The payments below are credited to the signed-in user, so each change of user has to
        // come before the payments meant for that user.
        world.signIn(QStringLiteral("fay"), Session::FrontOffice);
        QVERIFY(payBy(Cash, QStringLiteral("300")).done());
        QVERIFY(payBy(Card, QStringLiteral("120.50")).done());
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        QVERIFY(payBy(Card, QStringLiteral("200")).done());
        // Moves the clock to the next day, so the 40 in cash belongs to the 16th and must stay out
        // of the takings of the 15th.
        world.setNow(QDateTime(QDate(2009, 7, 16), QTime(9, 0)));
        QVERIFY(payBy(Cash, QStringLiteral("40")).done());

        const QDate day(2009, 7, 15);
        const auto fay = CashierReport::takingsOf(QStringLiteral("fay"), day);
        QCOMPARE(amountOfMethod(fay, Cash), *Money::fromWhole(300));
        // The stored form drops the trailing zero, 120.5, while the screen further down shows the
        // same amount as 120.50. The total is 300 + 120.5 = 420.5.
        QCOMPARE(amountOfMethod(fay, Card).storedText(), QStringLiteral("120.5"));
        QCOMPARE(fay.total.storedText(), QStringLiteral("420.5"));
        QCOMPARE(fay.entries, qint64(2));
        const auto admin = CashierReport::takingsOf(TestWorld::AdminUser, day);
        // The administrator did take cash, but only on the 16th, so the 15th shows none.
        QCOMPARE(amountOfMethod(admin, Cash), Money());
        QCOMPARE(amountOfMethod(admin, Card), *Money::fromWhole(200));
        QCOMPARE(CashierReport::takingsOf(TestWorld::AdminUser, day.addDays(1)).total,
                 *Money::fromWhole(40));

        // The Administrator picks any user and day on the screen.
        auto* report = screens.open<frmCashierReport>();
        auto* user = control<QComboBox>(report, QStringLiteral("cboUser"));
        QVERIFY(user->isEnabled());
        QCOMPARE(user->currentText(), TestWorld::AdminUser);
        // The report opens on the signed-in user and the clock's present day, the 16th, which is
        // why the 40 shows before anything is picked.
        QVERIFY(shownMethods(report).contains(QStringLiteral("Cash=40.00")));
        // Changing the day and then the user must each refresh the lists, as no button is pressed
        // before the figures are read.
        control<QDateEdit>(report, QStringLiteral("dtpDay"))->setDate(day);
        user->setCurrentIndex(user->findText(QStringLiteral("fay")));
        QVERIFY(shownMethods(report).contains(QStringLiteral("Cash=300.00")));
        QVERIFY(shownMethods(report).contains(QStringLiteral("Card=120.50")));
        QCOMPARE(control<QTableWidget>(report, QStringLiteral("lstEntries"))->rowCount(), 2);

        world.signIn(QStringLiteral("fay"), Session::FrontOffice);
        auto* own = screens.open<frmCashierReport>();
        auto* ownUser = control<QComboBox>(own, QStringLiteral("cboUser"));
        // Besides being disabled, the list holds a single name, so no other user's takings can be
        // picked from it.
        QVERIFY(!ownUser->isEnabled());
        QCOMPARE(ownUser->count(), 1);
        QCOMPARE(ownUser->currentText(), QStringLiteral("fay"));
    }

    // Closing a shift sets the cash counted against the cash taken since the last close.
    void shiftCloseExpectedAgainstCounted()
    {
        TestWorld world;
        OpenScreens screens;
        addAnnWithStay(world);
        world.addAccount(QStringLiteral("Fay"), QStringLiteral("fay"), QStringLiteral("pw"),
                         Session::FrontOffice);
        world.signIn(QStringLiteral("fay"), Session::FrontOffice);
        QVERIFY(payBy(Cash, QStringLiteral("300")).done());
        QVERIFY(payBy(Card, QStringLiteral("100")).done());
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        QVERIFY(payBy(Cash, QStringLiteral("70")).done()); // another cashier's drawer
        world.signIn(QStringLiteral("fay"), Session::FrontOffice);

        // Only cash counts towards the drawer: the 300 is expected, without the 100 paid by card
        // and without the 70 the administrator took.
        auto* report = screens.open<frmCashierReport>();
        QVERIFY(control<QLabel>(report, QStringLiteral("lblExpected"))
                    ->text()
                    .contains(QStringLiteral("300.00")));
        auto* counted = control<QLineEdit>(report, QStringLiteral("txtCashCounted"));
        // The last character is the letter o. The input must be refused as a whole, because
        // reading just its leading digits would close the shift with 29 counted.
        type(counted, QStringLiteral("29o"));
        click(report, "cmdCloseShift");
        QCOMPARE(world.messages.size(), 1);
        QVERIFY2(world.lastMessage().text.startsWith(QStringLiteral("Cash counted")),
                 qPrintable(world.lastMessage().text));
        QCOMPARE(world.count(QStringLiteral("CashierShifts")), 0);

        type(counted, QStringLiteral("290"));
        click(report, "cmdCloseShift");
        // The difference is counted minus expected, 290 - 300 = -10, so a shortage is negative.
        QVERIFY2(world.lastMessage().text.contains(QStringLiteral("difference -10.00")),
                 qPrintable(world.lastMessage().text));
        const auto shifts = world.rows(QStringLiteral(
            "SELECT UserName, BusinessDate, CashExpected, CashCounted, Difference, ClosedBy FROM "
            "CashierShifts"));
        // The table holds the amounts in the stored form, without the decimals the screen shows,
        // and records who closed the shift beside whose shift it was.
        QCOMPARE(shifts, (QList<QVariantList>{{QStringLiteral("fay"), QStringLiteral("2009-07-15"),
                                               QStringLiteral("300"), QStringLiteral("290"),
                                               QStringLiteral("-10"), QStringLiteral("fay")}}));
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT Activity FROM userlog_Table WHERE UserName = "
                                            "'fay' AND Activity LIKE 'Close Shift%'"))
                     .toString(),
                 QStringLiteral("Close Shift fay: expected 300, counted 290, difference -10"));

        // The next shift counts only what came after the close.
        QVERIFY(payBy(Cash, QStringLiteral("50")).done());
        // After the close the expected cash starts again from zero: 50, not 350, and the shortage
        // of 10 is not carried over.
        QCOMPARE(CashierReport::cashExpectedNow(QStringLiteral("fay")), *Money::fromWhole(50));
        Takings::Shift second;
        QVERIFY(
            CashierReport::closeShift(QStringLiteral("fay"), QStringLiteral("50"), &second).done());
        QCOMPARE(second.cashExpected, *Money::fromWhole(50));
        // Counted equals expected, 50 - 50, so the difference is zero, and a shift without one can
        // be closed like any other.
        QCOMPARE(second.difference, Money());

        // Front Office closes only its own shift; the Administrator anyone's.
        const store::ActionResult other =
            CashierReport::closeShift(TestWorld::AdminUser, QStringLiteral("70"));
        QCOMPARE(other.refusal, store::Refusal::NotAllowed);
        // Both records are fay's own closes; the refused one added nothing.
        QCOMPARE(world.count(QStringLiteral("CashierShifts")), 2);
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        Takings::Shift admins;
        QVERIFY(
            CashierReport::closeShift(TestWorld::AdminUser, QStringLiteral("70"), &admins).done());
        // The 70 is still waiting in full, so closing fay's shifts did not use up the cash of
        // another user.
        QCOMPARE(admins.cashExpected, *Money::fromWhole(70));
    }

    // The entries behind the takings come a page at a time.
    void entriesArePaged()
    {
        TestWorld world;
        OpenScreens screens;
        const qint64 stayId = addAnnWithStay(world);
        QVERIFY(store::runAction([&] {
                    // Writes one entry more than a page holds, so the second page has exactly one
                    // row. The entries go straight into the ledger in a single action, with rising
                    // amounts that tell them apart.
                    for (int i = 1; i <= CashierReport::PageSize + 1; ++i) {
                        Ledger::Entry e;
                        e.stayId = stayId;
                        e.guestId = Ann;
                        e.kind = Ledger::Kind::Payment;
                        e.entryDate = QDate(2009, 7, 15);
                        e.description = QStringLiteral("Payment %1").arg(i);
                        e.amount = *Money::fromWhole(i);
                        e.method = Cash;
                        Ledger::append(e);
                    }
                    return store::ActionResult{};
                }).done());
        // If the night were counted, there would be 52 rows and a total of 2,826.00 instead of
        // 1,326.00.
        postNight(stayId, QDate(2009, 7, 12)); // a charge: not money taken
        auto* report = screens.open<frmCashierReport>();
        auto* list = control<QTableWidget>(report, QStringLiteral("lstEntries"));
        auto* next = control<QPushButton>(report, QStringLiteral("cmdNextPage"));
        // The first page is full, so only the way forward is open; on the last page the next
        // button must be disabled in turn.
        QCOMPARE(list->rowCount(), CashierReport::PageSize);
        QVERIFY(next->isEnabled());
        QVERIFY(!control<QPushButton>(report, QStringLiteral("cmdPrevPage"))->isEnabled());
        click(report, "cmdNextPage");
        QCOMPARE(list->rowCount(), 1);
        // The entries are listed in the order they were posted, so the last one, number 51, is
        // alone on the second page. The text relies on a page size of 50.
        QCOMPARE(cellText(list, 0, 4), QStringLiteral("Payment 51"));
        QVERIFY(!next->isEnabled());
        // The total read below covers both pages. The page on show would come to just 51.00.
        QCOMPARE(control<QLabel>(report, QStringLiteral("lblPage"))->text(),
                 QStringLiteral("Page 2 of 2"));
        // 1 + 2 + ... + 51
        QVERIFY(control<QLabel>(report, QStringLiteral("lblTotal"))
                    ->text()
                    .contains(QStringLiteral("1,326.00")));
    }
};

// Widgets need a QApplication, which this main creates. The moc output follows the class it was
// made from.
QTEST_MAIN(CashierTest)
#include "test_cashier.moc"
