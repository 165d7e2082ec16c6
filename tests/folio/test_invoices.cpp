/*
 * Runs check-outs, payments, bar orders and folio postings against a TestWorld database, partly
 * through the rule functions and partly by clicking the real screens, then compares messages and
 * widgets with the rows stored. Each test that touches data builds its own TestWorld, so invoice
 * and receipt numbers start at 1 in it. Most expected sums rest on the two guests of addTwoGuests
 * and on a clock that starts on 7/15/2009; a changed rate, arrival date or advance moves them all.
 * Documents open as frmDocument children of the screen that asked for them, which is how the tests
 * find them.
 */
#include "DocumentText.h"
#include "FolioWorld.h"

#include "common/FilePicker.h"
#include "shell/AccessTable.h"
#include "frontdesk/frmCheckOut.h"
#include "payments/frmBar.h"
#include "payments/frmDocument.h"
#include "payments/frmFolio.h"
#include "payments/frmGuestPayment.h"
#include "payments/frmInvoices.h"
#include "payments/rules/Invoices.h"
#include "store/Database.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <vector>

// Invoices at check-out (numbers without gaps, stored as issued, reprinted alike), receipts,
// the look-up screen, and the bar's orders posted to the room.
class InvoicesTest : public QObject {
    Q_OBJECT

    static inline const QString Ann = QStringLiteral("GUID7-101-2009");
    // The two IDs share the start GUID7-10, which the look-up test uses to find both guests with
    // one search text.
    static inline const QString Bo = QStringLiteral("GUID7-102-2009");

    // On 7/15/2009 Ann owes two nights at 2500 less her advance of 1000, so 4000, and Bo owes one
    // night at 1500 with nothing paid. The expected totals in the tests below build on these sums.
    static void addTwoGuests(const TestWorld& world)
    {
        addGuest(world, Ann, QStringLiteral("Ann Lee"), QStringLiteral("7/13/2009"),
                 QStringLiteral("Double Room"), QStringLiteral("12"), QStringLiteral("1000"));
        addGuest(world, Bo, QStringLiteral("Bo Chen"), QStringLiteral("7/14/2009"),
                 QStringLiteral("Single Room"), QStringLiteral("3"), QStringLiteral("0"));
    }

private slots:
    // Makes Ann's check-out fail twice, first by a refusal and then by a database error, and shows
    // that neither attempt uses up a number: the next two check-outs still get 1 and 2.
    void gaplessNumbersUnderFailedCheckOuts()
    {
        TestWorld world;
        addDrink(world, QStringLiteral("Heineken"), QStringLiteral("Beer"), QStringLiteral("120"));
        addTwoGuests(world);

        // Refused: the stay changed (a bar order) after the screen showed it.
        const auto shown = Guests::stayNow(Ann);
        // This order is filed after the copy in shown was read, so the check-out below carries a
        // stay that no longer matches the stored one.
        QVERIFY(order(Ann, QStringLiteral("Heineken"), QStringLiteral("120"), QStringLiteral("1"))
                    .done());
        QCOMPARE(GuestActions::checkOut(
                     {*shown, QStringLiteral("7/15/2009"), QStringLiteral("10:00:00 AM")})
                     .refusal,
                 store::Refusal::Changed);

        // Failed in the file after the number was taken: the number comes back with the rest.
        Database::CloseDatabase();
        // The trigger sits on InvoiceLines, not on Invoices, so the check-out breaks while the
        // invoice is being written and not before it starts.
        QCOMPARE(
            statementError(world, QStringLiteral("CREATE TRIGGER full_disk BEFORE INSERT ON "
                                                 "InvoiceLines BEGIN SELECT RAISE(ABORT, 'disk "
                                                 "full'); END")),
            QString());
        // A database error is reported as StoreFailed, apart from the Changed refusal above. The
        // three counts then show that nothing was half done: both guests are still checked in,
        // nobody is checked out and no invoice row is left.
        QCOMPARE(checkOut(Ann).outcome, store::ActionResult::Outcome::StoreFailed);
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 2);
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), 0);
        QCOMPARE(world.count(QStringLiteral("Invoices")), 0);
        Database::CloseDatabase();
        // While the trigger exists no invoice line can be inserted, so it has to go before the
        // check-outs that are meant to succeed.
        QCOMPARE(statementError(world, QStringLiteral("DROP TRIGGER full_disk")), QString());

        qint64 first = 0, second = 0;
        QVERIFY(checkOut(Ann, &first).done());
        QVERIFY(checkOut(Bo, &second).done());
        QCOMPARE(first, 1);
        QCOMPARE(second, 2);
        // Ann: 2 nights x 2500 + 120 for the beer = 5120, less the advance of 1000 = 4120. Bo: 1
        // night x 1500, nothing paid. The one beer also shows that the failed attempts charged
        // nothing twice.
        QCOMPARE(
            world.rows(QStringLiteral("SELECT InvoiceNo, GuestID, Charges, Paid, Balance "
                                      "FROM Invoices ORDER BY InvoiceNo")),
            (QList<QVariantList>{{1, Ann, "5120", "1000", "4120"}, {2, Bo, "1500", "0", "1500"}}));
        // Issued invoices stay as they are.
        Database::CloseDatabase();
        // The statement goes straight to the database, past the program's own rules, so the
        // refusal has to come from the database itself. The expected text names the table that
        // refused.
        QCOMPARE(statementError(world, QStringLiteral("UPDATE Invoices SET Balance = '0'")),
                 QStringLiteral("Invoices rows are kept as written"));
        QCOMPARE(statementError(world, QStringLiteral("DELETE FROM InvoiceLines")),
                 QStringLiteral("InvoiceLines rows are kept as written"));
    }

    // Two desks check two guests out at the same moment: two consecutive numbers.
    void twoCheckOutsAtOnceGetConsecutiveNumbers()
    {
        TestWorld world;
        addTwoGuests(world);
        // The test lets go of its own connection before the racers start, so the two check-outs
        // compete only with each other.
        Database::CloseDatabase();
        // QProcess can be neither copied nor moved, hence the pointers. If a check fails and the
        // test returns early, destroying the vector also ends the racers still running.
        std::vector<std::unique_ptr<QProcess>> racers;
        for (const QString& guest : {Ann, Bo}) {
            auto racer = std::make_unique<QProcess>();
            // Only the racers' error output is passed on to the test's own. Their standard output
            // stays readable here, since it carries the ready and done lines.
            racer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            racer->start(QStringLiteral(CHECKOUT_RACER), {world.folder(), guest});
            QVERIFY2(racer->waitForStarted(), qPrintable(racer->errorString()));
            racers.push_back(std::move(racer));
        }
        for (auto& racer : racers) {
            // Waits until both racers have reported ready before either is told to go. Releasing
            // the first one earlier would let it finish alone, and the test would no longer show
            // two check-outs at once.
            while (!racer->canReadLine())
                QVERIFY2(racer->waitForReadyRead(20000), "a racer did not read its guest");
            QCOMPARE(racer->readLine().trimmed(), QByteArray("ready"));
        }
        for (auto& racer : racers)
            racer->write("go\n");
        // write() only fills a buffer, and no event loop runs here to empty it, so the go lines
        // are pushed out explicitly.
        for (auto& racer : racers)
            QVERIFY(racer->waitForBytesWritten(10000));
        QList<qint64> numbers;
        for (auto& racer : racers) {
            QVERIFY(racer->waitForFinished(30000));
            const QByteArray said = racer->readAllStandardOutput().trimmed();
            // A racer answers with "done " and its invoice number. mid(5) skips those five
            // characters, so "done 2" gives 2; any other answer fails the test and is shown as the
            // reason.
            QVERIFY2(said.startsWith("done "), said.constData());
            numbers << said.mid(5).toLongLong();
        }
        // Either racer may win, so the numbers are sorted before they are compared: 2 then 1 is as
        // good as 1 then 2.
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers, (QList<qint64>{1, 2}));
        // Two different guests with 2 as the highest number: neither guest was invoiced twice in
        // place of the other.
        QCOMPARE(world.rows(QStringLiteral("SELECT count(DISTINCT GuestID), max(InvoiceNo) FROM "
                                           "Invoices")),
                 (QList<QVariantList>{{2, 2}}));
    }

    // The clerk checks a guest out, gets the invoice, and prints it again later from the
    // look-up screen: the same text, whatever changed in between.
    void checkOutIssuesTheInvoiceAndAReprintIsTheSame()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        addDrink(world, QStringLiteral("Heineken"), QStringLiteral("Beer"), QStringLiteral("120"));
        addTwoGuests(world);
        // Two beers add 240 to the 5000 for the nights, which gives the bill of 5240. The payment
        // of 2000 and the advance of 1000 make 3000 paid, so 2240 is left.
        QVERIFY(order(Ann, QStringLiteral("Heineken"), QStringLiteral("120"), QStringLiteral("2"))
                    .done());
        QVERIFY(pay(Ann, QStringLiteral("2000")).done());
        OpenScreens screens;
        auto* checkOutScreen = screens.open<frmCheckOut>();
        choose(control<QComboBox>(checkOutScreen, QStringLiteral("cboGuID")), Ann);
        QCOMPARE(control<QLineEdit>(checkOutScreen, QStringLiteral("txtTotalBill"))->text(),
                 QStringLiteral("5240"));
        QCOMPARE(control<QLineEdit>(checkOutScreen, QStringLiteral("txtadvance"))->text(),
                 QStringLiteral("3000"));
        QCOMPARE(control<QLineEdit>(checkOutScreen, QStringLiteral("txtBalance"))->text(),
                 QStringLiteral("2240"));
        // On this screen cmdDelete is the button that checks the guest out.
        QTest::mouseClick(control<QPushButton>(checkOutScreen, QStringLiteral("cmdDelete")),
                          Qt::LeftButton);
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Is Successfully Checked Out"));
        auto* issued = checkOutScreen->findChild<frmDocument*>();
        QVERIFY(issued && issued->isVisible());
        QCOMPARE(issued->windowTitle(), QStringLiteral("Invoice 1"));
        // The text of the first print is kept whole, so that the reprint can be compared with all
        // of it and not only with a few sums.
        const QString first = savedText(issued, world.folder() + QStringLiteral("/first.pdf"));
        for (const char* expected : {"INVOICE 1", "Ann Lee", "GUID7-101-2009", "Double Room",
                                     "Bar: Heineken (Beer)", "5,240.00", "2,240.00", "Advance"})
            QVERIFY2(first.contains(QLatin1String(expected)), expected);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("first.pdf")));

        // Later: the hotel's details and the rate change; the invoice does not.
        world.setNow(QDateTime(QDate(2009, 8, 1), QTime(9, 0)));
        world.exec(QStringLiteral("UPDATE Company_Table SET HotelName = 'Renamed Hotel'"));
        // An invoice worked out again at this rate would charge 2 x 9999 + 240 = 20238 instead of
        // 5240, so a reprint that does not use the stored invoice would show up at once.
        world.exec(QStringLiteral("UPDATE Rate_Table SET DoubleRoom = 9999"));
        Database::OpenDatabase();
        auto* lookUp = screens.open<frmInvoices>();
        auto* list = control<QTableWidget>(lookUp, QStringLiteral("lstInvoices"));
        QCOMPARE(list->rowCount(), 1); // every invoice on opening
        control<QComboBox>(lookUp, QStringLiteral("cboCriterion"))->setCurrentIndex(0);
        type(control<QLineEdit>(lookUp, QStringLiteral("txtSearch")), QStringLiteral("1"));
        QTest::mouseClick(control<QPushButton>(lookUp, QStringLiteral("cmdSearch")),
                          Qt::LeftButton);
        QCOMPARE(list->rowCount(), 1);
        // The test selects no row itself, so the search must leave its single match ready to be
        // opened.
        QTest::mouseClick(control<QPushButton>(lookUp, QStringLiteral("cmdOpen")), Qt::LeftButton);
        auto* reprint = lookUp->findChild<frmDocument*>();
        QVERIFY(reprint);
        QCOMPARE(savedText(reprint, world.folder() + QStringLiteral("/again.pdf")), first);
        QVERIFY(!first.contains(QStringLiteral("RENAMED")));
    }

    // Rows for the test of the same name, which Qt runs once for each. Ann's invoice 1 is issued
    // on 7/15/2009 and Bo's invoice 2 on 7/16/2009. An empty message means that the search must
    // show none.
    void lookUpByNumberGuestOrDate_data()
    {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("found");
        QTest::addColumn<QString>("message");
        // The enum value is used directly as the index in cboCriterion, so the entries of that box
        // must stay in the order of Invoices::Criterion.
        const auto c = [](Invoices::Criterion x) { return static_cast<int>(x); };
        QTest::newRow("number") << c(Invoices::Criterion::Number) << "2" << QList<qint64>{2} << "";
        // Text that only begins with a number is refused as a whole; it is not read as 2.
        QTest::newRow("not a number") << c(Invoices::Criterion::Number) << "2a" << QList<qint64>{}
                                      << "Invoice number: type the number "
                                         "printed on the invoice, as 12.";
        QTest::newRow("name, any case")
            << c(Invoices::Criterion::Guest) << "ann l" << QList<qint64>{1} << "";
        // The text is in lower case and only the start of the IDs, yet it matches both guests. The
        // order 2, 1 is part of the check: the later invoice is listed first.
        QTest::newRow("guest id") << c(Invoices::Criterion::Guest) << "guid7-10"
                                  << QList<qint64>{2, 1} << "";
        // In an SQL LIKE pattern a bare % matches any text and would list both invoices. Here it
        // has to be looked for as a character, which neither guest has.
        QTest::newRow("wildcards match themselves")
            << c(Invoices::Criterion::Guest) << "%" << QList<qint64>{}
            << "No invoice matches \"%\".";
        QTest::newRow("date") << c(Invoices::Criterion::Date) << "7/16/2009" << QList<qint64>{2}
                              << "";
        QTest::newRow("not a date")
            << c(Invoices::Criterion::Date) << "yesterday" << QList<qint64>{}
            << "Date: type the date the invoice was issued on, as "
               "7/16/2009.";
    }

    void lookUpByNumberGuestOrDate()
    {
        QFETCH(int, criterion);
        QFETCH(QString, text);
        QFETCH(QList<qint64>, found);
        QFETCH(QString, message);
        TestWorld world;
        addTwoGuests(world);
        QVERIFY(checkOut(Ann).done());
        // The clock moves on a day between the check-outs so that the two invoices differ in date;
        // otherwise the date search could not tell them apart.
        world.setNow(QDateTime(QDate(2009, 7, 16), QTime(9, 0)));
        QVERIFY(checkOut(Bo).done());
        OpenScreens screens;
        auto* lookUp = screens.open<frmInvoices>();
        // Drops whatever was said during the set-up, so the comparison below sees only the
        // messages of this search.
        world.clearMessages();
        control<QComboBox>(lookUp, QStringLiteral("cboCriterion"))->setCurrentIndex(criterion);
        type(control<QLineEdit>(lookUp, QStringLiteral("txtSearch")), text);
        // The search is started with the Return key here, while the reprint test uses the
        // cmdSearch button, so both ways are covered.
        QTest::keyClick(control<QLineEdit>(lookUp, QStringLiteral("txtSearch")), Qt::Key_Return);
        QCOMPARE(world.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        auto* list = control<QTableWidget>(lookUp, QStringLiteral("lstInvoices"));
        QList<qint64> listed;
        for (int row = 0; row < list->rowCount(); ++row)
            listed << list->item(row, 0)->text().toLongLong();
        // The list is compared only when the search really ran, with or without a match. After
        // text that was refused, such as "2a", the rows on the screen are not checked.
        if (message.startsWith(QStringLiteral("No invoice")) || message.isEmpty())
            QCOMPARE(listed, found);
    }

    void theBarPostsAGuestsOrderToTheRoom()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        addDrink(world, QStringLiteral("Heineken"), QStringLiteral("Beer"), QStringLiteral("120"));
        world.exec(QStringLiteral("INSERT INTO Drinks VALUES ('Heineken', 'Beer')"));
        addTwoGuests(world);
        OpenScreens screens;
        auto* bar = screens.open<frmBar>();
        QTest::mouseClick(control<QRadioButton>(bar, QStringLiteral("Option2")), Qt::LeftButton);
        auto* post = control<QPushButton>(bar, QStringLiteral("Command6"));

        QTest::mouseClick(post, Qt::LeftButton); // nothing chosen yet
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("Choose the guest's ID first. Nothing was posted."));
        // The refused click must leave no charge behind, so the single row expected further down
        // can only come from the second click.
        QCOMPARE(world.count(QStringLiteral("FolioCharges")), 0);

        choose(control<QComboBox>(bar, QStringLiteral("Combo3")), Ann);
        choose(control<QComboBox>(bar, QStringLiteral("Combo2")), QStringLiteral("Heineken"));
        type(control<QLineEdit>(bar, QStringLiteral("Text2")), QStringLiteral("3"));
        QTest::mouseClick(post, Qt::LeftButton);
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("The order (3 x Heineken = 360) is posted to the room of Ann Lee "
                                "(GUID7-101-2009)."));
        // The row keeps the quantity and the unit price beside the amount, 3 x 120 = 360, and the
        // name of the user signed in.
        QCOMPARE(world.rows(QStringLiteral("SELECT GuestID, Kind, Quantity, UnitPrice, Amount, "
                                           "PostedBy FROM FolioCharges")),
                 (QList<QVariantList>{{Ann, "Bar", "3", "120", "360", "clerk"}}));
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity "
                                            "= ?"),
                             {FolioCharges::BarOrderActivity})
                     .toInt(),
                 1);
        // Ready for the guest's next order.
        QVERIFY(control<QLineEdit>(bar, QStringLiteral("Text2"))->text().isEmpty());
        // Only the quantity is cleared. The guest stays chosen, so another drink can be posted
        // without looking the guest up again.
        QCOMPARE(control<QComboBox>(bar, QStringLiteral("Combo3"))->currentText(), Ann);
        // The bill is the sum of charges before any payment: 2 x 2500 + 360 = 5360. The advance of
        // 1000 is not taken off here.
        QCOMPARE(GuestPayments::statementOf(Ann)->bill.storedText(), QStringLiteral("5360"));
    }

    void eachPaymentHasAReceipt()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        addTwoGuests(world);
        OpenScreens screens;
        auto* payment = screens.open<frmGuestPayment>();
        auto* receipt = control<QPushButton>(payment, QStringLiteral("cmdReceipt"));
        // Until a payment has been filed on this screen there is nothing to print, although Ann
        // already has an advance on record.
        QVERIFY(!receipt->isEnabled());
        choose(control<QComboBox>(payment, QStringLiteral("Combo1")), Ann);
        type(control<QLineEdit>(payment, QStringLiteral("Text3")), QStringLiteral("2000"));
        QTest::mouseClick(control<QPushButton>(payment, QStringLiteral("Command1")),
                          Qt::LeftButton);
        QCOMPARE(world.lastMessage().text, QStringLiteral("Payment Successfully Updated"));
        QVERIFY(receipt->isEnabled());
        QTest::mouseClick(receipt, Qt::LeftButton);
        auto* shown = payment->findChild<frmDocument*>();
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), QStringLiteral("Receipt 1"));
        const QString text = savedText(shown, world.folder() + QStringLiteral("/receipt.pdf"));
        // The payment is 2,000.00; with the advance of 1000 that makes 3,000.00 paid, and 5000 -
        // 3000 leaves a balance of 2,000.00. Payment and balance are equal here, so the stored row
        // below checks them column by column.
        for (const char* expected :
             {"RECEIPT 1", "Ann Lee", "2,000.00", "3,000.00", "2,000.00", "clerk"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        QCOMPARE(world.rows(QStringLiteral("SELECT GuestID, Amount, PaidSoFar, Balance FROM "
                                           "Receipts")),
                 (QList<QVariantList>{{Ann, "2000", "3000", "2000"}}));
        // The first receipt must be gone before the checks below, because findChild would find it
        // again and the test for no document would fail.
        delete shown;

        // Receipt offers only the payment just filed: after a refused payment nothing, and
        // after another guest is chosen not the one before.
        const auto pay = [&](const QString& amount) {
            world.clearMessages();
            type(control<QLineEdit>(payment, QStringLiteral("Text3")), amount);
            QTest::mouseClick(control<QPushButton>(payment, QStringLiteral("Command1")),
                              Qt::LeftButton);
        };
        choose(control<QComboBox>(payment, QStringLiteral("Combo1")), Bo);
        pay(QStringLiteral("50"));
        QVERIFY(receipt->isEnabled());
        // The payment of 50 before this one was filed and stays valid, but its receipt is no
        // longer offered: the button follows the latest attempt, not the latest success.
        pay(QStringLiteral("fifty"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        QVERIFY(!receipt->isEnabled());
        // A disabled button ignores the click, so no document may appear.
        QTest::mouseClick(receipt, Qt::LeftButton);
        QVERIFY(!payment->findChild<frmDocument*>());
        pay(QStringLiteral("60"));
        QVERIFY(receipt->isEnabled());
        choose(control<QComboBox>(payment, QStringLiteral("Combo1")), Ann);
        QVERIFY(!receipt->isEnabled());
        // One receipt for each payment filed, 2000, 50 and 60; the refused "fifty" leaves none.
        QCOMPARE(world.count(QStringLiteral("Receipts")), 3);
    }

    // The folio screen lists the stay, posts another charge and takes a posted line back.
    void theFolioScreenPostsAndCorrects()
    {
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        addTwoGuests(world);
        OpenScreens screens;
        auto* folio = screens.open<frmFolio>();
        choose(control<QComboBox>(folio, QStringLiteral("cboGuID")), Ann);
        auto* list = control<QTableWidget>(folio, QStringLiteral("lstFolio"));
        QCOMPARE(list->rowCount(), 2); // two nights, the advance
        QCOMPARE(list->item(0, 2)->text(),
                 QStringLiteral("Double Room 12, 2 nights from 7/13/2009"));

        // Row 0 is the room line, worked out from the stay and not posted by a clerk, so it cannot
        // be corrected and the screen asks for a posted charge.
        list->selectRow(0);
        QTest::mouseClick(control<QPushButton>(folio, QStringLiteral("cmdCorrect")),
                          Qt::LeftButton);
        QVERIFY(world.lastMessage().text.startsWith(QStringLiteral("Choose a posted charge")));

        type(control<QLineEdit>(folio, QStringLiteral("txtDescription")),
             QStringLiteral("Laundry"));
        type(control<QLineEdit>(folio, QStringLiteral("txtAmount")), QStringLiteral("35.50"));
        QTest::mouseClick(control<QPushButton>(folio, QStringLiteral("cmdPost")), Qt::LeftButton);
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("The charge is posted to the room of guest GUID7-101-2009."));
        QCOMPARE(list->rowCount(), 3);
        // The new charge stands between the nights and the advance, as charges are listed before
        // payments. Its row index of 1 is what the selection below relies on.
        QCOMPARE(list->item(1, 2)->text(), QStringLiteral("Laundry"));

        list->selectRow(1);
        type(control<QLineEdit>(folio, QStringLiteral("txtReason")), QStringLiteral("not ours"));
        QTest::mouseClick(control<QPushButton>(folio, QStringLiteral("cmdCorrect")),
                          Qt::LeftButton);
        QCOMPARE(world.lastMessage().text, QStringLiteral("Line 1 is taken back by a correction."));
        // A correction removes nothing. The charge keeps its row and is marked, and a fourth row
        // with the opposite amount follows it.
        QCOMPARE(list->rowCount(), 4);
        QCOMPARE(list->item(1, 2)->text(), QStringLiteral("Laundry [corrected]"));
        QCOMPARE(list->item(2, 5)->text(), QStringLiteral("-35.50"));
        // 5000 + 35.50 - 35.50 - 1000 = 4,000.00, the same balance as before the laundry was
        // posted.
        QVERIFY(control<QLabel>(folio, QStringLiteral("lblTotals"))
                    ->text()
                    .endsWith(QStringLiteral("Balance 4,000.00")));
        // Amounts are stored without the trailing zero, 35.5, while the screen shows 35.50. The
        // reason typed is kept on the correction; the charge itself has none.
        QCOMPARE(world.rows(QStringLiteral("SELECT Kind, Amount, Reason FROM FolioCharges ORDER "
                                           "BY ChargeID")),
                 (QList<QVariantList>{{"Other", "35.5", ""}, {"Correction", "-35.5", "not ours"}}));
    }

    // Asks the access table directly by screen name, so no database or sign-in is needed. Front
    // office staff may open both the invoice and the folio screen, Personnel neither.
    void invoicesAreOpenAsPaymentsAre()
    {
        QVERIFY(AccessTable::mayOpen(Session::Administrator, QStringLiteral("frmInvoices")));
        QVERIFY(AccessTable::mayOpen(Session::FrontOffice, QStringLiteral("frmInvoices")));
        QVERIFY(!AccessTable::mayOpen(Session::Personnel, QStringLiteral("frmInvoices")));
        QVERIFY(AccessTable::mayOpen(Session::FrontOffice, QStringLiteral("frmFolio")));
        QVERIFY(!AccessTable::mayOpen(Session::Personnel, QStringLiteral("frmFolio")));
    }
};

// Supplies main() with a QApplication, which the screens need, and runs the private slots as
// tests. The moc file has to be included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(InvoicesTest)
#include "test_invoices.moc"
