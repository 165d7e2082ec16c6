/*
 * Builds a hotel stay step by step in a test world, reads the folio back and compares it with
 * figures worked out by hand. Each test makes its own TestWorld, so nothing is carried from one
 * test to the next and the ID in Guest can be used in all of them. The usual path is to enter a
 * guest, post orders, corrections or payments, work the folio out as of the clock's date, then
 * compare its lines and totals. Several tests go on to check the guest out and compare the issued
 * invoice. The clock, where a test sets it, has to be moved before the folio is read, because the
 * nights are counted up to that date.
 */
#include "FolioWorld.h"
#include "../support/PseudoTranslator.h"

#include "frontdesk/rules/Rates.h"
#include "payments/rules/Folio.h"
#include "payments/rules/Invoices.h"
#include "store/Database.h"

#include <QTest>

// The folio's figures, worked out by hand, and that the payment and check-out screens show
// the same balance; posting to the room and correcting.
class FolioTest : public QObject {
    Q_OBJECT

    static inline const QString Guest = QStringLiteral("GUID6-101-2009");

    // Works the folio out afresh at each call, as of the clock's current date, so a statement
    // taken before a later posting or a move of the clock does not follow it. The guest has to be
    // staying in the house at that moment, since the result of stayNow is dereferenced at once.
    static Folio::Statement folioOf(const QString& guestId)
    {
        return Folio::workOut(*Folio::stayNow(guestId), Clock::today());
    }

    // What the payment and the check-out screens show the clerk: the bill and the balance
    // worked out by hand, which are the folio's own.
    static void checkScreensShow(const QString& guestId, const Folio::Statement& folio,
                                 const QString& bill, const QString& balance)
    {
        // The folio is held to the hand figures first and the two screens after it, so all three
        // are tied to the same text and not just to each other. A failed QCOMPARE leaves this
        // helper only: the test is marked as failed, but the calling function runs on.
        QCOMPARE(folio.totalCharges.storedText(), bill);
        QCOMPARE(folio.balance.storedText(), balance);
        const auto statement = GuestPayments::statementOf(guestId);
        // Stops here when no statement is found, before the lines below dereference it; the stay
        // gets the same guard further down.
        QVERIFY(statement);
        QCOMPARE(statement->bill.storedText(), bill);
        QCOMPARE(statement->balance.storedText(), balance);
        const auto stay = Guests::stayNow(guestId);
        QVERIFY(stay);
        QCOMPARE(stay->bill.totalBill.storedText(), bill);
        QCOMPARE(stay->bill.balanceText(), balance);
    }

private slots:
    // Qt Test pairs this with nightsAtTheRoomRate by its name and runs that test once for each
    // row. The values of a row are streamed in the order the columns are added, and each must have
    // its column's type, so a new column needs a value at the same place in every row.
    void nightsAtTheRoomRate_data()
    {
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("roomType");
        QTest::addColumn<int>("nights");
        QTest::addColumn<QString>("charges");
        QTest::addColumn<QString>("balance"); // less the advance of 500
        QTest::addColumn<QString>("firstLine");
        const QTime morning(10, 0);
        // Arrival and today are the same date, a difference of 0 days, yet one night is billed:
        // 1500, less the advance of 500, leaves 1000.
        QTest::newRow("arrived today")
            << "7/15/2009" << QDateTime(QDate(2009, 7, 15), morning) << "Single Room" << 1 << "1500"
            << "1000"
            << "Single Room 12, night of 7/15/2009";
        // Five minutes into the day after arrival the guest still owes one night. The count goes
        // from 0 days billed as 1 to 1 day billed as 1, so passing the first midnight adds
        // nothing.
        QTest::newRow("just past midnight")
            << "7/14/2009" << QDateTime(QDate(2009, 7, 15), QTime(0, 5)) << "Single Room" << 1
            << "1500"
            << "1000"
            << "Single Room 12, night of 7/14/2009";
        // Three nights, those of 29 and 30 June and 1 July, at 2500 make 7500. With more than one
        // night the description changes from "night of" to a count and a starting date.
        QTest::newRow("over a month end")
            << "6/29/2009" << QDateTime(QDate(2009, 7, 2), morning) << "Double Room" << 3 << "7500"
            << "7000"
            << "Double Room 12, 3 nights from 6/29/2009";
        // 2009 is not a leap year: 30 January to 28 February is 29 nights and 1 March makes it 30.
        // At 4000 a night that is 120000, less the advance of 500.
        QTest::newRow("over February") << "1/30/2009" << QDateTime(QDate(2009, 3, 1), morning)
                                       << "Suite Room" << 30 << "120000"
                                       << "119500"
                                       << "Suite Room 12, 30 nights from 1/30/2009";
        // The year changes one minute before the folio is read; 31 December to 1 January has to
        // come out as 1 night and not as a negative or a year-long stay.
        QTest::newRow("over the year end")
            << "12/31/2009" << QDateTime(QDate(2010, 1, 1), QTime(0, 1)) << "Deluxe Suite" << 1
            << "6500"
            << "6000"
            << "Deluxe Suite 12, night of 12/31/2009";
    }

    void nightsAtTheRoomRate()
    {
        QFETCH(QString, checkIn);
        QFETCH(QDateTime, now);
        QFETCH(QString, roomType);
        QFETCH(int, nights);
        QFETCH(QString, charges);
        QFETCH(QString, balance);
        QFETCH(QString, firstLine);
        TestWorld world;
        world.setNow(now);
        addGuest(world, Guest, QStringLiteral("Ann Lee"), checkIn, roomType, QStringLiteral("12"),
                 QStringLiteral("500"));
        const Folio::Statement folio = folioOf(Guest);
        QVERIFY(folio.ok());
        QCOMPARE(folio.nights, nights);
        // However many nights there are, the room is a single charge line with the nights as its
        // quantity. The size is checked before the first element is read.
        QCOMPARE(folio.charges.size(), size_t(1));
        QCOMPARE(folio.charges[0].description, firstLine);
        QCOMPARE(folio.paid.storedText(), QStringLiteral("500"));
        checkScreensShow(Guest, folio, charges, balance);
    }

    // Rate changed during the stay, bar orders, a correction and several payments, against
    // figures worked out by hand.
    void aWholeStay()
    {
        // The order of the steps matters: the guest is entered while the double room still costs
        // 2500, the rate changes after that, and the last move of the clock to 2 July brings the
        // stay to three nights.
        TestWorld world;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        addDrink(world, QStringLiteral("Heineken"), QStringLiteral("Beer"), QStringLiteral("120"));
        addDrink(world, QStringLiteral("Merlot"), QStringLiteral("Wine"), QStringLiteral("450"));
        world.setNow(QDateTime(QDate(2009, 6, 29), QTime(14, 0)));
        addGuest(world, Guest, QStringLiteral("Ann Lee"), QStringLiteral("6/29/2009"),
                 QStringLiteral("Double Room"), QStringLiteral("12"), QStringLiteral("1000"));

        // The double room goes from 2500 to 2800 on 1 July: the guest in the house keeps the
        // rate agreed, 2500.
        world.setNow(QDateTime(QDate(2009, 7, 1), QTime(9, 0)));
        QVERIFY(Rates::change(*RoomTypes::find(QStringLiteral("Double Room")),
                              QStringLiteral("2800"), QStringLiteral("2500"))
                    .done());
        QVERIFY(order(Guest, QStringLiteral("Heineken"), QStringLiteral("120"), QStringLiteral("2"))
                    .done());
        // Receives the ID of the posted wine line, which the correction below needs to say which
        // charge it takes back.
        qint64 wine = 0;
        QVERIFY(order(Guest, QStringLiteral("Merlot"), QStringLiteral("450"), QStringLiteral("1"),
                      &wine)
                    .done());
        QVERIFY(FolioCharges::correct(Guest, wine, QStringLiteral("sent back")).done());
        QVERIFY(pay(Guest, QStringLiteral("2000")).done());
        // Only the date moves the room charge: 29 June to 2 July is 3 nights, so the line grows to
        // 7500 without anything being posted for it. The second payment falls on this later day
        // and still counts towards the same stay.
        world.setNow(QDateTime(QDate(2009, 7, 2), QTime(11, 0)));
        QVERIFY(pay(Guest, QStringLiteral("1500")).done());

        const Folio::Statement folio = folioOf(Guest);
        QVERIFY(folio.ok());
        QCOMPARE(folio.nights, 3);
        QStringList lines;
        // Joining the fields of a line into one text lets a single comparison cover the number of
        // lines, their order and six values in each. The arg call with several texts fills all the
        // places in one pass, so a percent sign inside a description would not be taken for a
        // place marker.
        for (const Folio::Line& line : folio.charges)
            lines << QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(line.description, line.quantity, line.unitPrice.storedText(),
                              line.amount.storedText(), line.serviceCharge.storedText(),
                              line.vat.storedText());
        QCOMPARE(lines,
                 // Service charge and VAT held in the gross: 7500 / 1.05 = 7142.86 taxable,
                 // VAT 357.14; 7142.86 / 1.10 = 6493.51 net, service charge 649.35.
                 (QStringList{"Double Room 12, 3 nights from 6/29/2009|3|2500|7500|649.35|357.14",
                              "Bar: Heineken (Beer)|2|120|240|20.78|11.43",
                              "Bar: Merlot (Wine)|1|450|450|38.96|21.43",
                              "Correction of line 2, Bar: Merlot (Wine) (sent back)|1|-450|-450|"
                              "-38.96|-21.43"}));
        // The wine line stays in the folio and is marked as corrected instead of being taken out.
        // The comparison above has already settled that there are four lines, so index 2 exists.
        QVERIFY(folio.charges[2].corrected);
        QStringList paid;
        for (const Folio::Line& line : folio.payments)
            paid << line.description + u'|' + line.amount.storedText();
        QCOMPARE(paid, (QStringList{"Advance|1000", "Payment (Accomodation)|2000",
                                    "Payment (Accomodation)|1500"}));
        // 7500 for the room, 240 for two beers, and 450 less 450 for the wine. The lines' own
        // taxes meet the totals below: 649.35 + 20.78 = 670.13 service charge and 357.14 + 11.43 =
        // 368.57 VAT.
        QCOMPARE(folio.totalCharges.storedText(), QStringLiteral("7740"));
        // Worked out once on the 7740 of the one rate: 7740 / 1.05 = 7371.43, VAT 368.57;
        // 7371.43 / 1.10 = 6701.30, service charge 670.13; the lines add up to it.
        QCOMPARE(folio.serviceCharge.storedText(), QStringLiteral("670.13"));
        QCOMPARE(folio.vat.storedText(), QStringLiteral("368.57"));
        // The advance counts as a payment: 1000 + 2000 + 1500 = 4500, which leaves 7740 - 4500 =
        // 3240 to pay.
        QCOMPARE(folio.paid.storedText(), QStringLiteral("4500"));
        checkScreensShow(Guest, folio, QStringLiteral("7740"), QStringLiteral("3240"));

        // Check-out files and invoices the same figures.
        qint64 invoice = 0;
        QVERIFY(checkOut(Guest, &invoice).done());
        QCOMPARE(world.rows(QStringLiteral("SELECT TotalBill, PrevPayment, Balance FROM "
                                           "CheckOut_Table")),
                 (QList<QVariantList>{{"7740", "4500", "3240"}}));
        const auto issued = Invoices::find(invoice);
        QVERIFY(issued);
        QCOMPARE(issued->charges, QStringLiteral("7740"));
        QCOMPARE(issued->serviceCharge, QStringLiteral("670.13"));
        QCOMPARE(issued->vat, QStringLiteral("368.57"));
        QCOMPARE(issued->paid, QStringLiteral("4500"));
        QCOMPARE(issued->balance, QStringLiteral("3240"));
        // Four charge lines and three payment lines; the corrected wine and its correction both
        // reach the invoice, so it shows how the total came about.
        QCOMPARE(issued->lines.size(), size_t(7));
        // Two bar orders and one correction, each logged once. Payments, the rate change and the
        // check-out are outside the two activities asked for.
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity "
                                            "IN (?, ?)"),
                             {FolioCharges::BarOrderActivity, FolioCharges::CorrectionActivity})
                     .toInt(),
                 3);
    }

    // Prices without VAT (at 10 % on rooms) and a tourist tax of 2.50 a night: the folio bills
    // the gross, and the tourist tax is a line of its own without VAT or service charge.
    void theTaxSetUpReachesTheBill()
    {
        // Uses the world's own starting date, which has to be 15 July 2009 for the two nights
        // expected from 13 July.
        TestWorld world;
        // The pairs are deduced as pairs of plain character pointers, which gives all three one
        // type and lets them stand in a single list. The rows have to be in the table before the
        // folio is worked out below.
        for (const auto& [name, value] :
             {std::pair{"Tax.PricesIncludeVat", "0"}, std::pair{"Tax.VatRate.Rooms", "10"},
              std::pair{"Tax.TouristTaxPerNight", "2.5"}})
            world.exec(QStringLiteral("INSERT INTO HotelSettings (Name, Value) VALUES (?, ?)"),
                       {QString::fromLatin1(name), QString::fromLatin1(value)});
        addGuest(world, Guest, QStringLiteral("Ann Lee"), QStringLiteral("7/13/2009"),
                 QStringLiteral("Double Room"), QStringLiteral("12"), QStringLiteral("1000"));

        const Folio::Statement folio = folioOf(Guest);
        QVERIFY(folio.ok());
        QStringList lines;
        // Amount and gross are both listed because they differ here: with prices that exclude VAT
        // the amount is 5000 and the gross 5500, while the tourist tax is 2 nights at 2.50, or 5
        // in both.
        for (const Folio::Line& line : folio.charges)
            lines << QStringList{line.description,
                                 line.quantity,
                                 line.amount.storedText(),
                                 line.gross.storedText(),
                                 line.serviceCharge.storedText(),
                                 line.vat.storedText()}
                         .join(u'|');
        // 5000 holds the service charge (5000 / 1.10 = 4545.45 net); VAT 10 % is added.
        QCOMPARE(lines,
                 (QStringList{"Double Room 12, 2 nights from 7/13/2009|2|5000|5500|454.55|500",
                              "Tourist tax|2|5|5|0|0"}));
        // One entry for the VAT rate in use and one for the tourist tax, which comes last. The
        // bill is the sum of the gross figures, 5500 + 5 = 5505, and the advance of 1000 brings
        // the balance to 4505.
        QCOMPARE(folio.taxes.size(), size_t(2));
        QVERIFY(folio.taxes[1].touristTax);
        checkScreensShow(Guest, folio, QStringLiteral("5505"), QStringLiteral("4505"));
    }

    // Each row spoils one part of an order that would otherwise go through, and names the refusal
    // and the field expected for it. Trouble with the guest points to Combo3, with the drink or
    // its price to Combo2, and with the quantity to Text2.
    void postingRefusesAndWritesNothing_data()
    {
        QTest::addColumn<QString>("guestId");
        QTest::addColumn<QString>("drink");
        QTest::addColumn<QString>("shownPrice");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("field");
        // The refusal column is declared as int, so the enum value is cast to match; the test
        // casts the result's refusal the same way before comparing.
        const auto r = [](store::Refusal why) { return static_cast<int>(why); };
        QTest::newRow("no guest") << ""
                                  << "Heineken"
                                  << "120"
                                  << "1" << r(store::Refusal::MissingInput) << "Combo3";
        QTest::newRow("no drink") << Guest << ""
                                  << ""
                                  << "1" << r(store::Refusal::MissingInput) << "Combo2";
        QTest::newRow("no quantity") << Guest << "Heineken"
                                     << "120"
                                     << "" << r(store::Refusal::InvalidInput) << "Text2";
        QTest::newRow("negative") << Guest << "Heineken"
                                  << "120"
                                  << "-2" << r(store::Refusal::InvalidInput) << "Text2";
        // The ID is well formed but was never entered in this world, so the refusal is NotFound
        // and not MissingInput.
        QTest::newRow("guest left") << "GUID6-999-2009"
                                    << "Heineken"
                                    << "120"
                                    << "1" << r(store::Refusal::NotFound) << "Combo3";
        // The drink is on file at 120 while the order says the clerk was shown 100. The order is
        // refused instead of being posted at either price.
        QTest::newRow("price changed") << Guest << "Heineken"
                                       << "100"
                                       << "1" << r(store::Refusal::Changed) << "Combo2";
    }

    void postingRefusesAndWritesNothing()
    {
        QFETCH(QString, guestId);
        QFETCH(QString, drink);
        QFETCH(QString, shownPrice);
        QFETCH(QString, quantity);
        QFETCH(int, refusal);
        QFETCH(QString, field);
        TestWorld world;
        addDrink(world, QStringLiteral("Heineken"), QStringLiteral("Beer"), QStringLiteral("120"));
        addGuest(world, Guest, QStringLiteral("Ann Lee"), QStringLiteral("7/15/2009"),
                 QStringLiteral("Single Room"), QStringLiteral("12"), QStringLiteral("0"));
        // Counted after the drink and the guest are set up, so that log rows from the set-up, if
        // there are any, do not disturb the comparison at the end.
        const int logged = world.count(QStringLiteral("userlog_Table"));
        const store::ActionResult result = order(guestId, drink, shownPrice, quantity);
        QVERIFY(!result.done());
        QCOMPARE(static_cast<int>(result.refusal), refusal);
        QCOMPARE(result.field, field);
        QVERIFY(!result.message.isEmpty());
        // A count of 0 with a guest in the house also shows that the room night is worked out and
        // never stored in FolioCharges.
        QCOMPARE(world.count(QStringLiteral("FolioCharges")), 0);
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), logged);
    }

    void correctionsAreNewLinesNeverEdits()
    {
        TestWorld world;
        addDrink(world, QStringLiteral("Heineken"), QStringLiteral("Beer"), QStringLiteral("120"));
        addGuest(world, Guest, QStringLiteral("Ann Lee"), QStringLiteral("7/15/2009"),
                 QStringLiteral("Single Room"), QStringLiteral("12"), QStringLiteral("0"));
        qint64 beer = 0;
        QVERIFY(order(Guest, QStringLiteral("Heineken"), QStringLiteral("120"), QStringLiteral("3"),
                      &beer)
                    .done());
        // A reason made up of spaces counts as no reason. The refusal must leave the charge open,
        // as the next call corrects the same line.
        QCOMPARE(FolioCharges::correct(Guest, beer, QStringLiteral("  ")).refusal,
                 store::Refusal::MissingInput);
        qint64 correction = 0;
        QVERIFY(
            FolioCharges::correct(Guest, beer, QStringLiteral("wrong room"), &correction).done());
        // A charge can be corrected once. A second correction would take another 360 off a line
        // that already stands at nothing.
        QCOMPARE(FolioCharges::correct(Guest, beer, QStringLiteral("again")).refusal,
                 store::Refusal::AlreadyDone);
        // A correction cannot itself be corrected, so there is no way to undo one by posting
        // against it.
        QCOMPARE(FolioCharges::correct(Guest, correction, QStringLiteral("undo")).refusal,
                 store::Refusal::NotAllowed);
        QCOMPARE(FolioCharges::correct(Guest, 99, QStringLiteral("no such")).refusal,
                 store::Refusal::NotFound);
        // Two rows after five calls to correct: the order of 3 times 120 and its one
        // counter-entry. The refused calls added none. The second column is 1 where Corrects is
        // empty, as on the order, and 0 on the correction, which points to the line it takes back.
        QCOMPARE(world.rows(QStringLiteral("SELECT Amount, Corrects IS NULL, Reason FROM "
                                           "FolioCharges ORDER BY ChargeID")),
                 (QList<QVariantList>{{"360", 1, ""}, {"-360", 0, "wrong room"}}));
        // The night of 1500 is what remains, since 360 and -360 cancel out.
        QCOMPARE(folioOf(Guest).totalCharges.storedText(), QStringLiteral("1500"));
        // The file itself keeps posted lines as they were written.
        QCOMPARE(statementError(world, QStringLiteral("UPDATE FolioCharges SET Amount = 0")),
                 QStringLiteral("FolioCharges rows are kept as written"));
        QCOMPARE(statementError(world, QStringLiteral("DELETE FROM FolioCharges")),
                 QStringLiteral("FolioCharges rows are kept as written"));
    }

    // In another language the clerk reads translated messages, while the charges and the
    // invoice keep the English words the file has always held.
    void aTranslatedProgramStillFilesEnglishWords()
    {
        TestWorld world;
        // Needs a name to live until the end of the test; an unnamed object would be gone at the
        // end of this line. Being declared after the world, it is also destroyed before it.
        const InstalledPseudoTranslator translated;
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        addDrink(world, QStringLiteral("Heineken"), QStringLiteral("Beer"), QStringLiteral("120"));
        world.setNow(QDateTime(QDate(2009, 6, 29), QTime(14, 0)));
        addGuest(world, Guest, QStringLiteral("Ann Lee"), QStringLiteral("6/29/2009"),
                 QStringLiteral("Double Room"), QStringLiteral("12"), QStringLiteral("1000"));
        qint64 beer = 0;
        QVERIFY(order(Guest, QStringLiteral("Heineken"), QStringLiteral("120"), QStringLiteral("1"),
                      &beer)
                    .done());
        QVERIFY(FolioCharges::correct(Guest, beer, QStringLiteral("sent back")).done());
        // A payment of 0 is refused, which is a simple way to obtain a message meant for the
        // clerk. The opening bracket marks a text that went through the translator, and the
        // message itself is printed if the check fails.
        const store::ActionResult refused = pay(Guest, QStringLiteral("0"));
        QVERIFY2(!refused.done() && refused.message.startsWith(u'['), qPrintable(refused.message));
        QVERIFY(pay(Guest, QStringLiteral("500")).done());

        world.setNow(QDateTime(QDate(2009, 6, 30), QTime(11, 0)));
        qint64 invoice = 0;
        QVERIFY(checkOut(Guest, &invoice).done());
        QStringList lines;
        // Read straight from the table, so the words compared are the stored ones and not a text
        // made for the screen. Ordering by LineNo puts the charges ahead of the payments.
        for (const QVariantList& row :
             world.rows(QStringLiteral("SELECT Section, Description FROM InvoiceLines WHERE "
                                       "InvoiceNo = ? ORDER BY LineNo"),
                        {invoice}))
            lines << row.at(0).toString() + u'|' + row.at(1).toString();
        QCOMPARE(lines, (QStringList{QStringLiteral("Charge|Double Room 12, night of 6/29/2009"),
                                     QStringLiteral("Charge|Bar: Heineken (Beer)"),
                                     QStringLiteral("Charge|Correction of line %1, Bar: Heineken "
                                                    "(Beer) (sent back)")
                                         .arg(beer),
                                     QStringLiteral("Payment|Advance"),
                                     QStringLiteral("Payment|Payment (Accomodation)")}));
        // The activities are spelled out here instead of taken from the FolioCharges constants, so
        // the test also notices if the stored words themselves change. One order and one
        // correction make 2.
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity "
                                            "IN (?, ?)"),
                             {QStringLiteral("Post Bar Order To Room"),
                              QStringLiteral("Correct Room Charge")})
                     .toInt(),
                 2);
    }

    // A guest ID given out again after a check-out starts with a folio of its own: the earlier
    // stay's lines are neither shown nor open to a correction.
    void aNewStayUnderTheSameIdStartsAfresh()
    {
        TestWorld world;
        addDrink(world, QStringLiteral("Heineken"), QStringLiteral("Beer"), QStringLiteral("120"));
        addGuest(world, Guest, QStringLiteral("Ann Lee"), QStringLiteral("7/15/2009"),
                 QStringLiteral("Single Room"), QStringLiteral("12"), QStringLiteral("0"));
        qint64 beer = 0;
        QVERIFY(order(Guest, QStringLiteral("Heineken"), QStringLiteral("120"), QStringLiteral("1"),
                      &beer)
                    .done());
        // The check-out has to come before the ID is given out again. It happens on the day of
        // arrival, so the new stay has the same ID and the same check-in date as the old one, and
        // neither can be used to tell the two apart.
        QVERIFY(checkOut(Guest).done());
        addGuest(world, Guest, QStringLiteral("Bo Chen"), QStringLiteral("7/15/2009"),
                 QStringLiteral("Single Room"), QStringLiteral("14"), QStringLiteral("0"));
        const Folio::Statement folio = folioOf(Guest);
        QCOMPARE(folio.charges.size(), size_t(1)); // the night, not Ann's beer
        QCOMPARE(folio.totalCharges.storedText(), QStringLiteral("1500"));

        // The beer's ID is still a real row in FolioCharges, yet it is answered like an unknown
        // one because it belongs to the earlier stay.
        const store::ActionResult taken = FolioCharges::correct(Guest, beer, QStringLiteral("x"));
        QCOMPARE(taken.refusal, store::Refusal::NotFound);
        QCOMPARE(taken.message, QStringLiteral("Line %1 is not a charge of guest %2's stay. "
                                               "Nothing was posted.")
                                    .arg(beer)
                                    .arg(Guest));
        // The one row is the first guest's beer. It is kept after the check-out, so the folio has
        // to leave it out when reading, and the refused correction has added nothing beside it.
        QCOMPARE(world.count(QStringLiteral("FolioCharges")), 1);
        QCOMPARE(folioOf(Guest).totalCharges.storedText(), QStringLiteral("1500"));
    }

    // Each line's VAT is its share of the VAT worked out once on the rate's whole: three beers
    // of 120 and a night of 1500 at 5 %. Rounded line by line the VAT would be 71.43 + 3 *
    // 5.71 = 88.56; worked out once, 1860 / 1.05 = 1771.43 taxable and VAT 88.57, net
    // 1771.43 / 1.10 = 1610.39 and service charge 161.04. The cent left over goes on the night.
    void lineTaxesAddUpToTheBillsTaxes()
    {
        TestWorld world;
        addDrink(world, QStringLiteral("Heineken"), QStringLiteral("Beer"), QStringLiteral("120"));
        addGuest(world, Guest, QStringLiteral("Ann Lee"), QStringLiteral("7/15/2009"),
                 QStringLiteral("Single Room"), QStringLiteral("12"), QStringLiteral("0"));
        // Three separate orders are needed to bring out the rounding. A single order of 3 would be
        // one line of 360 with VAT of 17.14, and 71.43 + 17.14 is already 88.57, which leaves no
        // cent to place.
        for (int i = 0; i < 3; ++i)
            QVERIFY(
                order(Guest, QStringLiteral("Heineken"), QStringLiteral("120"), QStringLiteral("1"))
                    .done());
        const Folio::Statement folio = folioOf(Guest);
        QVERIFY(folio.ok());
        QStringList lines;
        for (const Folio::Line& line : folio.charges)
            lines << QStringList{line.description, line.amount.storedText(),
                                 line.serviceCharge.storedText(), line.vat.storedText()}
                         .join(u'|');
        // The night carries 71.44 instead of its own rounded 71.43, so that 71.44 + 3 * 5.71 =
        // 88.57. The service charge needs no such cent: 129.87 + 3 * 10.39 = 161.04 as it stands.
        QCOMPARE(lines, (QStringList{"Single Room 12, night of 7/15/2009|1500|129.87|71.44",
                                     "Bar: Heineken (Beer)|120|10.39|5.71",
                                     "Bar: Heineken (Beer)|120|10.39|5.71",
                                     "Bar: Heineken (Beer)|120|10.39|5.71"}));
        QCOMPARE(folio.serviceCharge.storedText(), QStringLiteral("161.04"));
        QCOMPARE(folio.vat.storedText(), QStringLiteral("88.57"));
        checkScreensShow(Guest, folio, QStringLiteral("1860"), QStringLiteral("1860"));

        qint64 invoice = 0;
        QVERIFY(checkOut(Guest, &invoice).done());
        // The invoice has to repeat the totals worked out once on the whole bill; adding up
        // separately rounded lines would give 88.56 here.
        const auto issued = Invoices::find(invoice);
        QVERIFY(issued);
        QCOMPARE(issued->serviceCharge, QStringLiteral("161.04"));
        QCOMPARE(issued->vat, QStringLiteral("88.57"));
    }
};

// Supplies main, which runs the private slots in the order they are declared. As the class with
// Q_OBJECT is defined in a .cpp file, the moc output has to be included after it or the program
// will not link.
QTEST_MAIN(FolioTest)
#include "test_folio.moc"
