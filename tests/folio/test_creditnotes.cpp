/*
 * Tests that an invoice keeps its taxes as issued and that a credit note can reverse it exactly
 * once. Guests are checked out through the rules to get real invoices, and each result is then
 * checked in the tables and in the document, mostly as text read back from a saved PDF. Stored
 * rows and printed text must agree, stay the same after settings change, and come out alike when
 * printed again. Where the hotel is kept in a file, the last step closes the program's database
 * and tries to change the rows directly, which the engine must refuse.
 */
#include "DocumentText.h"
#include "FolioWorld.h"

#include "payments/frmInvoices.h"
#include "payments/rules/CreditNotes.h"
#include "payments/rules/Invoices.h"
#include "store/Database.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

// Invoices state their taxes per VAT rate and the seller's VAT number, kept as issued; a
// credit note takes an invoice back once.
class CreditNotesTest : public QObject {
    Q_OBJECT

    static inline const QString Ann = QStringLiteral("GUID7-101-2009");
    static inline const QString Bo = QStringLiteral("GUID7-102-2009");

    // Writes a new row straight into the table, without the checks of a settings screen. A value
    // set this way is changed later in a test with UPDATE, not with a second call.
    static void setting(const TestWorld& world, const char* name, const char* value)
    {
        world.exec(QStringLiteral("INSERT INTO HotelSettings (Name, Value) VALUES (?, ?)"),
                   {QString::fromLatin1(name), QString::fromLatin1(value)});
    }

    // Ann's one night in a double room (2500) and Bo's in a single room (1500), checked out
    // on invoices 1 and 2.
    static void checkOutTwoGuests(const TestWorld& world)
    {
        // The two rooms have different prices, 2500 and 1500, so a credit note made from the wrong
        // invoice would show in its amounts.
        addGuest(world, Ann, QStringLiteral("Ann Lee"), QStringLiteral("7/14/2009"),
                 QStringLiteral("Double Room"), QStringLiteral("12"), QStringLiteral("0"));
        addGuest(world, Bo, QStringLiteral("Bo Chen"), QStringLiteral("7/14/2009"),
                 QStringLiteral("Single Room"), QStringLiteral("3"), QStringLiteral("0"));
        // The numbers are checked here because the credit note test then uses 1 for Ann and 2 for
        // Bo as literals. They depend on the order of the two check-outs.
        qint64 first = 0, second = 0;
        QVERIFY(checkOut(Ann, &first).done());
        QVERIFY(checkOut(Bo, &second).done());
        QCOMPARE(first, 1);
        QCOMPARE(second, 2);
    }

private slots:
    // The worked example: a 2500 night with service charge and VAT included holds VAT 119.05
    // and service charge 216.45; a drink at 10 % is stated under a rate of its own.
    void invoiceStatesItsTaxesPerRateAndKeepsThem()
    {
        // Prices include both taxes, so they are taken out from the top. For 2500 at 5 %: VAT is
        // 2500 x 5 / 105 = 119.05, leaving 2380.95; the service charge is 2380.95 x 10 / 110 =
        // 216.45, leaving 2164.50 net.
        TestWorld world;
        setting(world, "Tax.VatNumber", "GB 123 4567 89");
        // Sets only the rate for food and drink. The night stays at 5 %, which gives the invoice
        // two rates to keep apart.
        setting(world, "Tax.VatRate.FoodAndDrink", "10");
        addDrink(world, QStringLiteral("Heineken"), QStringLiteral("Beer"), QStringLiteral("120"));
        addGuest(world, Ann, QStringLiteral("Ann Lee"), QStringLiteral("7/14/2009"),
                 QStringLiteral("Double Room"), QStringLiteral("12"), QStringLiteral("0"));
        QVERIFY(order(Ann, QStringLiteral("Heineken"), QStringLiteral("120"), QStringLiteral("1"))
                    .done());
        qint64 number = 0;
        QVERIFY(checkOut(Ann, &number).done());

        // The seller's number is copied to a row of the invoice's own, so a later change of the
        // setting cannot reach it.
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM InvoiceSeller")),
                 (QList<QVariantList>{{1, "GB 123 4567 89"}}));
        // The drink is worked out like the night: 120 x 10 / 110 = 10.91 VAT, 109.09 taxable, of
        // which 9.92 is service charge and 99.17 net. Amounts are compared as text, so 2164.5 has
        // no trailing zero.
        QCOMPARE(world.rows(QStringLiteral("SELECT LineNo, TouristTax, VatRate, Net, "
                                           "ServiceCharge, Taxable, Vat, Gross FROM InvoiceTaxes "
                                           "WHERE InvoiceNo = 1 ORDER BY LineNo")),
                 (QList<QVariantList>{{1, 0, "5", "2164.5", "216.45", "2380.95", "119.05", "2500"},
                                      {2, 0, "10", "99.17", "9.92", "109.09", "10.91", "120"}}));
        // The invoice's totals are the sums of its lines and of its rates.
        QCOMPARE(world.rows(QStringLiteral("SELECT Charges, ServiceCharge, Vat FROM Invoices")),
                 (QList<QVariantList>{{"2620", "226.37", "129.96"}}));
        // The same taxes once more, by charge line. With one line to each rate the figures match
        // InvoiceTaxes, and both add up to the totals: 216.45 + 9.92 = 226.37 and 119.05 + 10.91 =
        // 129.96.
        QCOMPARE(world.rows(QStringLiteral("SELECT Amount, ServiceCharge, Vat FROM InvoiceLines "
                                           "WHERE Section = 'Charge' ORDER BY LineNo")),
                 (QList<QVariantList>{{"2500", "216.45", "119.05"}, {"120", "9.92", "10.91"}}));

        // Opened without a parent, so nothing else owns the window and the test deletes it itself.
        frmDocument* shown = frmDocument::showInvoice(1, nullptr);
        QVERIFY(shown);
        // The text is empty when pdftotext is not installed or fails, and the checks below then
        // fail with nothing after the expected words. It is also kept to compare with the second
        // print.
        const QString text = savedText(shown, world.folder() + QStringLiteral("/invoice.pdf"));
        for (const char* expected :
             {"QUORVEL TESMAR HOTEL", "VAT No.: GB 123 4567 89", "VAT summary", "2,620.00",
              "of which Service Charge     226.37", "of which VAT                129.96"})
            QVERIFY2(text.contains(QLatin1String(expected)),
                     qPrintable(QLatin1String(expected) + u'\n' + text));
        // Rate, net, service charge, taxable, VAT, gross; the totals are the sums.
        for (const char* summary :
             {"\\n5 ?%\\s+2,164.50\\s+216.45\\s+2,380.95\\s+119.05\\s+2,500.00\\n",
              "\\n10 ?%\\s+99.17\\s+9.92\\s+109.09\\s+10.91\\s+120.00\\n",
              "\\nTotal\\s+2,263.67\\s+226.37\\s+2,490.04\\s+129.96\\s+2,620.00\\n"})
            QVERIFY2(text.contains(QRegularExpression(QLatin1String(summary))), summary);
        // With two rates on the invoice a single "(5%)" beside the VAT total would be untrue; the
        // rates stand in the summary instead.
        QVERIFY(!text.contains(QStringLiteral("(5%)")));
        delete shown;

        // Later the hotel changes its VAT number and rates: the invoice does not change.
        world.exec(QStringLiteral("UPDATE HotelSettings SET Value = 'IE 999' WHERE Name = "
                                  "'Tax.VatNumber'"));
        world.exec(QStringLiteral("UPDATE HotelSettings SET Value = '20' WHERE Name = "
                                  "'Tax.VatRate.FoodAndDrink'"));
        frmDocument* again = frmDocument::showInvoice(1, nullptr);
        QVERIFY(again);
        // Compares the whole text, so a new VAT number, a recalculated tax or a moved line would
        // all show up.
        QCOMPARE(savedText(again, world.folder() + QStringLiteral("/again.pdf")), text);
        delete again;
        // The file's own refusal, read through a connection to the file: where the hotel is
        // kept in one.
        if (TestWorld::onServer())
            return;
        // The program's own connection is closed first; statementError then opens the same file
        // through a second one, so the refusal comes from the database itself and not from the
        // program's rules.
        Database::CloseDatabase();
        QCOMPARE(statementError(world, QStringLiteral("UPDATE InvoiceTaxes SET Vat = '0'")),
                 QStringLiteral("InvoiceTaxes rows are kept as written"));
        QCOMPARE(statementError(world, QStringLiteral("DELETE FROM InvoiceSeller")),
                 QStringLiteral("InvoiceSeller rows are kept as written"));
    }

    // An invoice issued before the taxes were stated per rate shows as it was issued.
    void earlierInvoiceShowsAsItWas()
    {
        TestWorld world;
        // The hotel has a VAT number by now. It must not appear on the old invoice, which has no
        // seller row of its own.
        setting(world, "Tax.VatNumber", "GB 123 4567 89");
        // Written by hand with no rows in InvoiceTaxes or InvoiceSeller, which is how the document
        // can tell that the taxes were not stated per rate.
        world.exec(QStringLiteral(
            "INSERT INTO Invoices (InvoiceNo, IssuedOn, IssuedAt, GuestID, Name, Charges, "
            "ServiceCharge, Vat, Paid, Balance, LastChargeID) VALUES (7, '2009-07-01', '10:00:00', "
            "'GUID1', 'Old Guest', '1000', '100', '50', '1000', '0', 0)"));
        frmDocument* shown = frmDocument::showInvoice(7, nullptr);
        QVERIFY(shown);
        // Such an invoice keeps the old wording with the rate in the label and gets no summary.
        // The HTML is enough to see this, so no PDF is made.
        QVERIFY(shown->html().contains(QStringLiteral("of which VAT (5%)")));
        QVERIFY(!shown->html().contains(QStringLiteral("VAT summary")));
        QVERIFY(!shown->html().contains(QStringLiteral("GB 123 4567 89")));
        delete shown;
    }

    // Goes through every way an issue can fail before and after the one that works, then checks by
    // the next number that none of the failures used one up.
    void creditNoteTakesTheInvoiceBackOnce()
    {
        TestWorld world;
        checkOutTwoGuests(world);

        // A Front Office user may not: nothing is written, no number is taken.
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        // Calls the rule directly, because the screen's button is disabled for this user and would
        // never get that far. Both barriers are checked, the rule here and the button below.
        const store::ActionResult clerk = CreditNotes::issue(1, QStringLiteral("wrong guest"));
        QCOMPARE(clerk.refusal, store::Refusal::NotAllowed);
        QCOMPARE(world.count(QStringLiteral("CreditNotes")), 0);
        {
            // The block ends the clerk's screens before the manager signs in, so the look-up
            // window used afterwards is a new one, opened under the manager's rights.
            OpenScreens screens;
            auto* lookUp = screens.open<frmInvoices>();
            QVERIFY(!control<QPushButton>(lookUp, QStringLiteral("cmdCreditNote"))->isEnabled());
        }

        world.signIn(QStringLiteral("manager"), Session::Administrator);
        OpenScreens screens;
        auto* lookUp = screens.open<frmInvoices>();
        auto* list = control<QTableWidget>(lookUp, QStringLiteral("lstInvoices"));
        auto* credit = control<QPushButton>(lookUp, QStringLiteral("cmdCreditNote"));
        QVERIFY(credit->isEnabled());
        QCOMPARE(list->item(1, 0)->text(), QStringLiteral("1")); // newest first
        // Row 0 holds invoice 2, so Ann's invoice 1 is the second row.
        list->selectRow(1);

        // The reason is asked for.
        QTest::mouseClick(credit, Qt::LeftButton);
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("Reason: say why the invoice is credited. Nothing was issued."));
        QCOMPARE(world.count(QStringLiteral("CreditNotes")), 0);

        // Asked whether to issue it, and answered No: nothing.
        type(control<QLineEdit>(lookUp, QStringLiteral("txtReason")),
             QStringLiteral("Billed to the wrong guest"));
        // The answer is set before the click, because the question is asked and answered while the
        // click is being handled.
        world.answerNext(QMessageBox::No);
        QTest::mouseClick(credit, Qt::LeftButton);
        QVERIFY(world.lastMessage().text.startsWith(
            QStringLiteral("Issue a credit note that takes back the whole of invoice 1?")));
        QCOMPARE(world.count(QStringLiteral("CreditNotes")), 0);

        // The No held for one question only; with no answer set, this one goes through. The reason
        // was not typed again, so declining must have left it in its box.
        QTest::mouseClick(credit, Qt::LeftButton);
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("Credit note 1 was issued for invoice 1."));
        // The new document is a child of the look-up window, which is how the test finds it
        // without being handed a pointer.
        auto* document = lookUp->findChild<frmDocument*>();
        QVERIFY(document && document->isVisible());
        QCOMPARE(document->windowTitle(), QStringLiteral("Credit Note 1"));
        const QString text = savedText(document, world.folder() + QStringLiteral("/credit.pdf"));
        // Every amount of the invoice comes back with its sign turned, the taxes included, so that
        // invoice and credit note add up to zero.
        for (const char* expected :
             {"CREDIT NOTE 1", "Takes back invoice 1", "Billed to the wrong guest", "Ann Lee",
              "-2,500.00", "-216.45", "-119.05"})
            QVERIFY2(text.contains(QLatin1String(expected)),
                     qPrintable(QLatin1String(expected) + u'\n' + text));

        // The summary line is the invoice's with each amount negative and the rate still 5. The
        // pattern allows for a blank before the percent sign and any width between columns.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral(
            "\\n5 ?%\\s+-2,164.50\\s+-216.45\\s+-2,380.95\\s+-119.05\\s+-2,500.00\\n"))));

        // The list shows it against the invoice, which stays chosen, and prints it again alike.
        QCOMPARE(list->item(list->currentRow(), 0)->text(), QStringLiteral("1"));
        // Column 7 holds the number of the credit note; column 0 is the invoice's own.
        QCOMPARE(list->item(list->currentRow(), 7)->text(), QStringLiteral("1"));
        // Deleted before the reprint is opened, or findChild could return this first document and
        // the comparison would check it against itself.
        delete document;
        QTest::mouseClick(control<QPushButton>(lookUp, QStringLiteral("cmdOpenCreditNote")),
                          Qt::LeftButton);
        auto* reprint = lookUp->findChild<frmDocument*>();
        QVERIFY(reprint);
        QCOMPARE(savedText(reprint, world.folder() + QStringLiteral("/again.pdf")), text);
        delete reprint;

        // The note keeps the reason, the user who issued it and the guest in its own row, with the
        // totals already negative.
        QCOMPARE(world.rows(QStringLiteral("SELECT CreditNoteNo, InvoiceNo, IssuedBy, Reason, "
                                           "GuestID, Charges, ServiceCharge, Vat FROM "
                                           "CreditNotes")),
                 (QList<QVariantList>{{1, 1, "manager", "Billed to the wrong guest", Ann, "-2500",
                                       "-216.45", "-119.05"}}));
        // The line repeats the invoice's description of the night, so the note can be read without
        // the invoice beside it.
        QCOMPARE(world.rows(QStringLiteral("SELECT Description, Amount, ServiceCharge, Vat FROM "
                                           "CreditNoteLines")),
                 (QList<QVariantList>{
                     {"Double Room 12, night of 7/14/2009", "-2500", "-216.45", "-119.05"}}));
        QCOMPARE(
            world.rows(QStringLiteral("SELECT VatRate, Net, ServiceCharge, Taxable, Vat, "
                                      "Gross FROM CreditNoteTaxes")),
            (QList<QVariantList>{{"5", "-2164.5", "-216.45", "-2380.95", "-119.05", "-2500"}}));
        // Only the issue that went through is logged under this text, and once.
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity "
                                            "= 'Credit Note 1 for Invoice 1'"))
                     .toInt(),
                 1);
        // The invoice itself is as it was.
        QCOMPARE(world.rows(QStringLiteral("SELECT Charges, Vat FROM Invoices WHERE InvoiceNo = "
                                           "1")),
                 (QList<QVariantList>{{"2500", "119.05"}}));

        // A second credit note for the same invoice is refused.
        type(control<QLineEdit>(lookUp, QStringLiteral("txtReason")), QStringLiteral("again"));
        // A reason is filled in first, so that the refusal comes from the earlier credit note and
        // not from an empty box.
        QTest::mouseClick(credit, Qt::LeftButton);
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("Invoice 1 was already credited by credit note 1."));
        QCOMPARE(world.count(QStringLiteral("CreditNotes")), 1);

        // The next one takes the next number: the refusals took none.
        qint64 next = 0;
        // Issued through the rule without the screen, still as the manager. Bo's invoice was never
        // credited, so the limit of one credit note holds per invoice.
        QVERIFY(CreditNotes::issue(2, QStringLiteral("rate agreed lower"), &next).done());
        // The clerk's try, the missing reason, the No and the second credit for invoice 1 all lie
        // before this, and the number is still 2.
        QCOMPARE(next, 2);
        QCOMPARE(world.rows(QStringLiteral("SELECT CreditNoteNo, InvoiceNo, Charges FROM "
                                           "CreditNotes ORDER BY CreditNoteNo")),
                 (QList<QVariantList>{{1, 1, "-2500"}, {2, 2, "-1500"}}));
        // The file's own refusal, read through a connection to the file: where the hotel is
        // kept in one.
        if (TestWorld::onServer())
            return;
        // As with the invoice, the program lets go of the file before the direct statements run.
        // Both the head of the credit note and its lines must refuse them, a change as well as a
        // deletion.
        Database::CloseDatabase();
        QCOMPARE(statementError(world, QStringLiteral("UPDATE CreditNotes SET Reason = ''")),
                 QStringLiteral("CreditNotes rows are kept as written"));
        QCOMPARE(statementError(world, QStringLiteral("DELETE FROM CreditNoteLines")),
                 QStringLiteral("CreditNoteLines rows are kept as written"));
    }
};

// QTEST_MAIN also sets up the application object that the windows and mouse clicks above need.
QTEST_MAIN(CreditNotesTest)
#include "test_creditnotes.moc"
