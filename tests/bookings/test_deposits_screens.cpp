/*
 * Works the booking, check-out and open-balances screens by their control names, with queued
 * answers to the message boxes, and compares what the clerk reads with what the tables hold.
 * Answers are used in the order they were queued, so each must be queued before the click that
 * raises its question, and clearing the messages first makes the indexes count from that click.
 * Amounts appear in two forms, with two decimals in much of the screen text and plain in the
 * tables. Each test has its own TestWorld and signs in before it opens a screen.
 */
#include "BookingsWorld.h"
#include "ScreenHands.h"

#include "bookings/frmBooking.h"
#include "common/Navigator.h"
#include "core/Session.h"
#include "frontdesk/frmCheckOut.h"
#include "payments/PaymentsScreens.h"
#include "payments/frmOpenBalances.h"
#include "payments/rules/OpenBalances.h"
#include "reports/rules/Csv.h"
#include "store/Database.h"
#include "store/Ledger.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace BookingsWorld;
using namespace ScreenHands;

namespace {

// An open account owing `owed`, written as a check-out writes one.
void accountOwing(const TestWorld& world, const QString& name, const QString& owed)
{
    // Written straight into the tables, past the rules, so no receipt or log row comes with the
    // account. Company and guest are left unset. Tests that count receipts rely on this.
    world.exec(QStringLiteral("INSERT INTO OpenAccounts (Name, OpenedOn) VALUES (?, "
                              "'2009-07-01')"),
               {name});
    // Ties the entry to the highest account number, which is the account inserted just above. The
    // two statements must therefore stay together and in this order.
    world.exec(QStringLiteral("INSERT INTO LedgerEntries (AccountID, Kind, EntryDate, "
                              "Description, Amount, PostedOn) VALUES ((SELECT max(AccountID) FROM "
                              "OpenAccounts), 'Balance', '2009-07-01', 'Balance of a stay', ?, "
                              "'2009-07-01')"),
               {owed});
}

} // namespace

// The booking, check-out and open-balances screens as the desk uses them for deposits and
// balances left.
class DepositScreensTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. Screens are looked up by name through the Navigator, as the
    // check-out test does with frmGuestPayment.
    void initTestCase() { registerPaymentsScreens(); }

    // Taken on the booking screen by card, then the booking is cancelled and the deposit given
    // back.
    void aDepositTakenAndRefundedOnTheBookingScreen()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        Database::OpenDatabase();
        // QPointer turns null if the screen deletes itself, so the delete at the end of the test
        // is harmless either way. No room is given, so the booking is for the room type alone.
        QPointer<frmBooking> screen =
            frmBooking::openNew(nullptr, QStringLiteral("Double Room"), {}, day(20));
        type(screen, "txtname", QStringLiteral("Nora"));
        type(screen, "txttelephone", QStringLiteral("0113 555"));
        type(screen, "txtDeposit", QStringLiteral("250"));
        choose(screen, "cboDepositMethod", Ledger::Method::Card);
        click(screen, "cmdSave");
        // The screen stays open after saving and now stands for the stored booking, which the
        // cancel button below acts on.
        const qint64 id = screen->bookingId();
        QVERIFY(id > 0);
        QCOMPARE(world.rows(QStringLiteral("SELECT Kind, Amount, Method FROM LedgerEntries")),
                 (QList<QVariantList>{
                     {Ledger::Kind::Deposit, QStringLiteral("250"), Ledger::Method::Card}}));

        world.clearMessages();
        world.answerNext(QMessageBox::Yes); // cancel it
        // The deposit question has three ways out: No refunds the deposit, and Cancel stops the
        // whole action, as the next test shows.
        world.answerNext(QMessageBox::No);  // and give the deposit back
        // The same box that named how the deposit was paid now names how it goes back. Changing it
        // to cash makes the two ledger entries differ, so a refund that copied the card would be
        // caught.
        choose(screen, "cboDepositMethod", Ledger::Method::Cash);
        click(screen, "cmdCancelBooking");
        // The question whether to cancel, the question about the deposit and the closing message,
        // in that order.
        QCOMPARE(world.messages.size(), 3);
        QVERIFY2(world.messages[1].text.startsWith(
                     QStringLiteral("Booking %1 holds a deposit of 250.00.").arg(id)),
                 qPrintable(world.messages[1].text));
        // A press of Enter without reading chooses the button that changes nothing.
        QCOMPARE(world.messages[1].defaultButton, QMessageBox::Cancel);
        // The highest number is the refund's, because the deposit was given a receipt of its own
        // when it was taken.
        const qint64 receipt =
            world.scalar(QStringLiteral("SELECT max(ReceiptNo) FROM Receipts")).toLongLong();
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("Booking %1 is cancelled. The deposit is refunded on receipt %2.")
                     .arg(id)
                     .arg(receipt));
        QCOMPARE(world.rows(QStringLiteral("SELECT Kind, Amount, Method FROM LedgerEntries "
                                           "ORDER BY EntryID")),
                 (QList<QVariantList>{
                     {Ledger::Kind::Deposit, QStringLiteral("250"), Ledger::Method::Card},
                     {Ledger::Kind::Refund, QStringLiteral("-250"), Ledger::Method::Cash}}));
        // Taken and given back under the same booking reference, so the two rows add up to zero.
        QCOMPARE(world.rows(QStringLiteral("SELECT GuestID, payment FROM Payment_log ORDER BY "
                                           "rowid")),
                 (QList<QVariantList>{{QStringLiteral("BK%1").arg(id), QStringLiteral("250")},
                                      {QStringLiteral("BK%1").arg(id), QStringLiteral("-250")}}));
        QCOMPARE(world.scalar(QStringLiteral("SELECT Status FROM Bookings")).toString(),
                 BookingStatusText::Cancelled);
        delete screen.data();
    }

    // Stopping at the deposit question leaves the booking as it was.
    void stoppingAtTheDepositQuestionFilesNothing()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        Database::OpenDatabase();
        BookingEntry e = entry(QStringLiteral("Nora"), QStringLiteral("Double Room"),
                               QStringLiteral("312"), text(day(15)), text(day(17)));
        qint64 id = 0;
        QVERIFY(Bookings::book(e, &id).done());
        QPointer<frmBooking> screen = frmBooking::openExisting(nullptr, id);
        // Counted after the booking is made, so whatever the booking itself filed is already
        // included.
        const int entries = world.count(QStringLiteral("LedgerEntries"));
        // The first answer agrees to mark the guest as not come, the second backs out at the
        // deposit. The status below must still be the booked one, so the first Yes may not be
        // written before the second question is answered.
        world.answerNext(QMessageBox::Yes);
        world.answerNext(QMessageBox::Cancel);
        click(screen, "cmdNoShow");
        QCOMPARE(world.scalar(QStringLiteral("SELECT Status FROM Bookings")).toString(),
                 BookingStatusText::Booked);
        QCOMPARE(world.count(QStringLiteral("LedgerEntries")), entries);
        delete screen.data();
    }

    // The check-out question states what is owed; "No" sends the clerk to the payment screen
    // and files nothing; "Yes" moves it to the company's new account.
    void checkOutOwingMovesTheBalanceToTheChosenAccount()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        const QString guestId = QStringLiteral("GUID7-101-2009");
        stayingGuest(world, guestId, day(13), QStringLiteral("1000"));
        const int entriesBefore = world.count(QStringLiteral("LedgerEntries"));
        auto screen = std::make_unique<frmCheckOut>();
        screen->show();
        // Choosing the guest fills in the balance and the list of accounts, so both are read after
        // this line.
        choose(screen.get(), "cboGuID", guestId);
        // Kept as the screen's own text. It is later looked for in the messages and compared with
        // the ledger's stored amount, so this box has to use the stored form, without added
        // decimals.
        const QString owed = control<QLineEdit>(screen.get(), QStringLiteral("txtBalance"))->text();
        QVERIFY(Money::readStored(owed) > Money());
        auto* accounts = control<QComboBox>(screen.get(), QStringLiteral("cboOpenAccount"));
        // The guest comes first and the company second. The index chosen further down depends on
        // this order.
        QCOMPARE(accounts->itemText(0), QStringLiteral("New account: Vera"));
        QCOMPARE(accounts->itemText(1), QStringLiteral("New account: Acme (company)"));

        world.clearMessages();
        world.answerNext(QMessageBox::No);
        click(screen.get(), "cmdDelete");
        QVERIFY(
            world.messages[0].text.contains(QStringLiteral("The guest still owes %1").arg(owed)));
        // Three buttons, because backing out differs from going to take a payment.
        QCOMPARE(world.messages[0].buttons,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QWidget* payment = Navigator::instance(QStringLiteral("frmGuestPayment"));
        QVERIFY(payment && payment->isVisible());
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), 0);
        QCOMPARE(world.count(QStringLiteral("LedgerEntries")), entriesBefore);
        // Closes the payment screen that No opened, so the second try starts with the check-out
        // screen alone. That screen belongs to the test and is used again below.
        Navigator::closeAll();

        // Picks the company instead of the guest. The text of the question has to follow this
        // choice.
        accounts->setCurrentIndex(1);
        world.clearMessages();
        // No answer is queued this time, and the world replies Yes by itself.
        click(screen.get(), "cmdDelete"); // answered Yes
        QVERIFY(world.messages[0].text.contains(
            QStringLiteral("Yes: move %1 to New account: Acme (company).").arg(owed)));
        QCOMPARE(world.messages[1].text, QStringLiteral("Record Is Successfully Checked Out"));
        // For a company's account the company is also the name, and no guest is tied to it, unlike
        // an account opened for the guest.
        QCOMPARE(
            world.rows(QStringLiteral("SELECT Name, Company, coalesce(GuestID, '') FROM "
                                      "OpenAccounts")),
            (QList<QVariantList>{{QStringLiteral("Acme"), QStringLiteral("Acme"), QString()}}));
        QCOMPARE(world.rows(QStringLiteral("SELECT Kind, Amount FROM LedgerEntries WHERE "
                                           "AccountID = 1")),
                 (QList<QVariantList>{{Ledger::Kind::Balance, owed}}));
        Navigator::closeAll();
    }

    // The report lists what is open, a page at a time, and a payment settles an account.
    void openBalancesArePagedAndPaid()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        // One account more than a page holds, so there is a second page with a single row. Each
        // owes ten times its number: account 26 owes 260. The table starts empty, so the guest's
        // number is also the account's.
        for (int i = 1; i <= frmOpenBalances::PageSize + 1; ++i)
            accountOwing(world, QStringLiteral("Guest %1").arg(i),
                         QStringLiteral("%1").arg(i * 10));
        // A 27th account at zero. The page text below says 26, which shows that settled accounts
        // are not counted.
        accountOwing(world, QStringLiteral("Settled"), QStringLiteral("0"));
        Database::OpenDatabase();
        auto screen = std::make_unique<frmOpenBalances>();
        screen->show();
        auto* list = control<QTableWidget>(screen.get(), QStringLiteral("lstAccounts"));
        auto* page = control<QLabel>(screen.get(), QStringLiteral("lblPage"));
        QCOMPARE(list->rowCount(), frmOpenBalances::PageSize);
        // The figures are written out, so this text and the ones below have to be changed along
        // with PageSize if it is no longer 25.
        QCOMPARE(page->text(), QStringLiteral("Accounts 1 to 25 of 26"));
        QVERIFY(!control<QPushButton>(screen.get(), QStringLiteral("cmdPrevious"))->isEnabled());
        click(screen.get(), "cmdNext");
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->item(0, 1)->text(), QStringLiteral("Guest 26"));
        QCOMPARE(list->item(0, 5)->text(), QStringLiteral("260.00"));

        // Selecting the account loads its entries into the second list and makes it the one the
        // payment goes to.
        list->selectRow(0);
        auto* entries = control<QTableWidget>(screen.get(), QStringLiteral("lstEntries"));
        QCOMPARE(entries->rowCount(), 1);
        QCOMPARE(entries->item(0, 1)->text(), Ledger::Kind::Balance);
        // 300 against a balance of 260. The refusal names the account, and no receipt may be
        // issued.
        type(screen.get(), "txtAmount", QStringLiteral("300"));
        world.clearMessages();
        click(screen.get(), "cmdPay");
        QVERIFY2(
            world.lastMessage().text.contains(QStringLiteral("more than open account 26 owes")),
            qPrintable(world.lastMessage().text));
        QCOMPARE(world.count(QStringLiteral("Receipts")), 0);

        type(screen.get(), "txtAmount", QStringLiteral("260"));
        choose(screen.get(), "cboMethod", Ledger::Method::BankTransfer);
        click(screen.get(), "cmdPay");
        // Receipt 1, because the accounts were written without receipts and the refused payment
        // used up no number.
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("The payment on account 26 is recorded on receipt 1."));
        // Both amounts are positive; the kind tells the debt from the payment, and 260 - 260
        // leaves nothing owed.
        QCOMPARE(world.rows(QStringLiteral("SELECT Kind, Amount, Method FROM LedgerEntries WHERE "
                                           "AccountID = 26 ORDER BY EntryID")),
                 (QList<QVariantList>{{Ledger::Kind::Balance, QStringLiteral("260"), QString()},
                                      {Ledger::Kind::Payment, QStringLiteral("260"),
                                       Ledger::Method::BankTransfer}}));
        QCOMPARE(world.rows(QStringLiteral("SELECT GuestID, payment, Payment_Date FROM "
                                           "Payment_log")),
                 (QList<QVariantList>{{QStringLiteral("AC26"), QStringLiteral("260"),
                                       QStringLiteral("2009-07-15")}}));
        // Settled, it leaves the list: one page again.
        QCOMPARE(page->text(), QStringLiteral("Accounts 1 to 25 of 25"));
        QCOMPARE(list->rowCount(), frmOpenBalances::PageSize);

        // For the books: every account, not only the page on show.
        QBuffer csv;
        // The buffer must be open for writing before the screen writes to it.
        csv.open(QIODevice::WriteOnly);
        QVERIFY(screen->writeCsv(csv));
        const QList<QStringList> rows = Csv::read(csv.data());
        // One heading row and the 25 accounts still open. With the heading at index 0, index 25 is
        // account 25.
        QCOMPARE(rows.size(), 1 + 25);
        QCOMPARE(rows.value(0).last(), QStringLiteral("Balance"));
        // The file gives the plain amount, 250, where the list on the screen would show 250.00.
        // Company and guest are empty because the accounts were written without them.
        QCOMPARE(rows.value(25), (QStringList{"25", "Guest 25", "", "", "2009-07-01", "250"}));
        // A rough check that a page was really drawn: it looks at the size of the PDF in bytes and
        // not at its content.
        QVERIFY(printedPdfSize([&](QPrinter& p) { return screen->printOn(p); }) > 1000);
    }
};

// Real windows are shown here, so the tests need the full GUI application.
QTEST_MAIN(DepositScreensTest)
#include "test_deposits_screens.moc"
