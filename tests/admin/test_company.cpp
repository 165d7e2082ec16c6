/*
 * Drives the hotel information screen as a user would, typing into its boxes and clicking its
 * buttons, then reads the database to see what was really stored. A test first builds its own
 * TestWorld, which supplies the seeded company row, the clock, the signed-in user and the record
 * of message boxes. Changes to the table made before the screen is created are part of what it
 * loads; later ones count as made elsewhere. Command1 saves the boxes, and Command2 hides the
 * screen and refreshes the hotel details kept in Database.
 */
#include "../support/TestWorld.h"

#include "admin/AdminScreens.h"
#include "admin/frmCompany.h"
#include "common/Navigator.h"
#include "core/Session.h"
#include "store/Database.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class CompanyTest : public QObject {
    Q_OBJECT

    static void type(QWidget* screen, const char* box, const QString& text)
    {
        // Key events go through the box's own input handling, which setText() would bypass. The
        // box is cleared first because keyClicks() adds to what is there; an empty text therefore
        // just leaves the box empty, as one row of the rate test needs.
        QLineEdit* edit = control<QLineEdit>(screen, QString::fromLatin1(box));
        edit->clear();
        QTest::keyClicks(edit, text);
    }

private slots:
    // Follows the screen through load, edit, save, close and reopening. Two copies of the hotel
    // name are kept apart: the one in Company_Table, which Update changes, and
    // Database::HotelName, which follows when Command2 is clicked.
    void updateStoresTheBoxesAndCancelRenewsTheHotelName()
    {
        TestWorld world;
        // With this old date in place, the 2009-07-15 expected later can come only from Update. It
        // is set before the screen opens, so that the screen loads it and does not take it for a
        // change made elsewhere.
        world.exec(QStringLiteral("UPDATE Company_Table SET DateModified = '2001-01-01'"));
        registerAdminScreens();
        QWidget* screen = Navigator::open(QStringLiteral("frmCompany"), nullptr);
        QVERIFY(qobject_cast<frmCompany*>(screen));
        QCOMPARE(screen->windowTitle(), QStringLiteral("Company Information"));
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("Text1"))->text(),
                 QStringLiteral("Quorvel Tesmar Hotel"));
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("Text4"))->text(),
                 QStringLiteral("desk@tesmar-hotel.example"));

        type(screen, "Text1", QStringLiteral("Harbour View Inn"));
        type(screen, "Text2", QStringLiteral("1 Quay Street"));
        control<QLineEdit>(screen, QStringLiteral("Text5"))->clear();
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);

        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Successfully updated"));
        QCOMPARE(world.lastMessage().title, QStringLiteral("Update Records"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Information);
        // Comparing the whole table shows that the row was changed in place and no second one
        // added. Phone and mail address were not typed and keep their loaded values, and the date
        // is the test clock's day.
        QCOMPARE(world.rows(QStringLiteral("SELECT * FROM Company_Table")),
                 (QList<QVariantList>{
                     {QStringLiteral("Harbour View Inn"), QStringLiteral("1 Quay Street"),
                      QStringLiteral("+1 555 0100"), QStringLiteral("desk@tesmar-hotel.example"),
                      QString(), QString(), QStringLiteral("2009-07-15")}}));
        QVERIFY(screen->isVisible()); // stays open after Update
        // Saving leaves the name in memory as it was, although the table already has the new one.
        QCOMPARE(Database::HotelName, QStringLiteral("Quorvel Tesmar Hotel"));

        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command2")), Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        QCOMPARE(Database::HotelName, QStringLiteral("Harbour View Inn"));
        QCOMPARE(Database::HotelAddress, QStringLiteral("1 Quay Street"));

        // Hidden, not unloaded: opened again it keeps its boxes.
        control<QLineEdit>(screen, QStringLiteral("Text3"))->setText(QStringLiteral("typed"));
        // The same pointer is expected, not just a screen of the same kind: the text "typed" was
        // never saved, so a new screen could not show it.
        QCOMPARE(Navigator::open(QStringLiteral("frmCompany"), nullptr), screen);
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("Text3"))->text(),
                 QStringLiteral("typed"));
    }

    // Another copy of the program (or another screen) changes the details while this screen
    // shows them: Update files nothing over them, and shows them.
    void anUpdateOverDetailsChangedElsewhereIsRefused()
    {
        TestWorld world;
        // The screen has to take in the company row before the statement below alters it; in the
        // other order there would be nothing to refuse.
        auto* screen = new frmCompany;
        screen->show();
        world.exec(QStringLiteral("UPDATE Company_Table SET Phone = '+1 555 0199', "
                                  "DateModified = '2009-07-14'"));
        type(screen, "Text1", QStringLiteral("Harbour View Inn"));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);

        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.lastMessage().title, QStringLiteral("Update Records"));
        QVERIFY2(world.lastMessage().text.contains(QStringLiteral("changed elsewhere")),
                 qPrintable(world.lastMessage().text));
        // The other writer's phone and date are still there and the typed name is not: the update
        // is refused as a whole, not box by box.
        QCOMPARE(
            world.rows(QStringLiteral("SELECT HotelName, Phone, DateModified FROM Company_Table")),
            (QList<QVariantList>{{QStringLiteral("Quorvel Tesmar Hotel"),
                                  QStringLiteral("+1 555 0199"), QStringLiteral("2009-07-14")}}));
        // The refusal also loads the boxes again, so the typed name is gone and Text3 has the new
        // phone. The user sees what is stored before trying again.
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("Text1"))->text(),
                 QStringLiteral("Quorvel Tesmar Hotel"));
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("Text3"))->text(),
                 QStringLiteral("+1 555 0199"));

        // Typed again over what the file holds, it is saved, and saved again after that.
        type(screen, "Text1", QStringLiteral("Harbour View Inn"));
        // Accepted this time, because the refusal brought the screen up to date. The save changes
        // the row in its turn, and the screen must know that change as its own, or the next Update
        // would be refused too.
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
        type(screen, "Text2", QStringLiteral("1 Quay Street"));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(world.messageTexts().mid(1),
                 (QStringList{QStringLiteral("Record Successfully updated"),
                              QStringLiteral("Record Successfully updated")}));
        QCOMPARE(world.rows(QStringLiteral("SELECT HotelName, Address, Phone FROM Company_Table")),
                 (QList<QVariantList>{{QStringLiteral("Harbour View Inn"),
                                       QStringLiteral("1 Quay Street"),
                                       QStringLiteral("+1 555 0199")}}));
    }

    // Update writes the day even when no box was edited, so DateModified tells when the details
    // were last saved, not when they last differed.
    void unchangedUpdateSavesTodayAgain()
    {
        TestWorld world;
        // A day other than the usual 2009-07-15 shows that the date comes from the test clock, and
        // one minute before midnight shows that the late hour does not shift it.
        world.setNow(QDateTime(QDate(2010, 2, 28), QTime(23, 59, 0)));
        world.exec(QStringLiteral("UPDATE Company_Table SET DateModified = '2001-01-01'"));
        auto* screen = new frmCompany;
        screen->show();
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(world.scalar(QStringLiteral("SELECT DateModified FROM Company_Table")).toString(),
                 QStringLiteral("2010-02-28"));
        QCOMPARE(world.scalar(QStringLiteral("SELECT HotelName FROM Company_Table")).toString(),
                 QStringLiteral("Quorvel Tesmar Hotel"));
        QCOMPARE(world.count(QStringLiteral("Company_Table")), 1);
    }

    // The company row may be absent. The screen then opens with empty boxes instead of failing,
    // and the first Update inserts the row.
    void withoutACompanyRowTheBoxesAreEmptyAndUpdateMakesIt()
    {
        TestWorld world;
        world.exec(QStringLiteral("DELETE FROM Company_Table"));
        auto* screen = new frmCompany;
        screen->show();
        for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5"})
            QVERIFY(control<QLineEdit>(screen, QString::fromLatin1(box))->text().isEmpty());
        QCOMPARE(Database::HotelName, QString());

        type(screen, "Text1", QStringLiteral("New Inn"));
        type(screen, "Text3", QStringLiteral("555"));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(world.lastMessage().text, QStringLiteral("Record Successfully updated"));
        // A box left alone is stored as empty text, as Address shows, and the date is set on an
        // insert just as on a change.
        QCOMPARE(world.rows(QStringLiteral("SELECT HotelName, Address, Phone, DateModified "
                                           "FROM Company_Table")),
                 (QList<QVariantList>{{QStringLiteral("New Inn"), QString(), QStringLiteral("555"),
                                       QStringLiteral("2009-07-15")}}));

        // A second Update changes the row just made instead of adding another.
        type(screen, "Text1", QStringLiteral("Newer Inn"));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(world.rows(QStringLiteral("SELECT HotelName FROM Company_Table")),
                 (QList<QVariantList>{{QStringLiteral("Newer Inn")}}));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(Database::HotelName, QStringLiteral("Newer Inn"));
    }

    // The trigger is made after the screen has loaded its row and fires on UPDATE alone, so the
    // failure arises in the save itself. RAISE(ABORT) undoes the statement and hands its text over
    // as the engine's error, which has to reach the user.
    void aStoreFailureIsShownAndNothingIsSaved()
    {
        TestWorld world;
        auto* screen = new frmCompany;
        screen->show();
        // A trigger makes the engine refuse the change.
        world.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Company_Table "
                                  "BEGIN SELECT RAISE(ABORT, 'company row is locked'); END"));
        Database::OpenDatabase();
        type(screen, "Text1", QStringLiteral("Lost Inn"));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("company row is locked")));
        QCOMPARE(world.scalar(QStringLiteral("SELECT HotelName FROM Company_Table")).toString(),
                 QStringLiteral("Quorvel Tesmar Hotel"));
    }

    // The tax set-up below the five boxes: the defaults shown, saved with them by Update.
    void updateSavesTheTaxSetUp()
    {
        TestWorld world;
        auto* screen = new frmCompany;
        screen->show();
        // A new world has no Tax rows in HotelSettings, as the zero counts in the refusal tests
        // show, so these are defaults and not stored values.
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("txtVatRooms"))->text(),
                 QStringLiteral("5"));
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("txtServiceRate"))->text(),
                 QStringLiteral("10"));
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("txtTouristTax"))->text(),
                 QStringLiteral("0"));
        for (const char* box :
             {"chkPricesIncludeVat", "chkServiceIncluded", "chkServiceSubjectToVat"})
            QVERIFY(control<QCheckBox>(screen, QString::fromLatin1(box))->isChecked());

        type(screen, "Text1", QStringLiteral("Harbour View Inn"));
        // The spaces at both ends are dropped on saving and those inside are kept. In the same way
        // the amount 2.50 typed below is stored in its shorter form, 2.5.
        type(screen, "txtVatNumber", QStringLiteral(" GB 123 4567 89 "));
        type(screen, "txtVatFoodAndDrink", QStringLiteral("12.5"));
        type(screen, "txtVatOther", QStringLiteral("20"));
        type(screen, "txtTouristTax", QStringLiteral("2.50"));
        control<QCheckBox>(screen, QStringLiteral("chkServiceSubjectToVat"))->setChecked(false);
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Successfully updated")});
        // All nine settings are written together, including those left at their defaults:
        // ServiceRate 10 and VatRate.Rooms 5 were not typed. Check boxes are stored as 1 or 0.
        QCOMPARE(world.rows(QStringLiteral("SELECT Name, Value FROM HotelSettings WHERE Name "
                                           "LIKE 'Tax.%' ORDER BY Name")),
                 (QList<QVariantList>{{"Tax.PricesIncludeVat", "1"},
                                      {"Tax.ServiceIncluded", "1"},
                                      {"Tax.ServiceRate", "10"},
                                      {"Tax.ServiceSubjectToVat", "0"},
                                      {"Tax.TouristTaxPerNight", "2.5"},
                                      {"Tax.VatNumber", "GB 123 4567 89"},
                                      {"Tax.VatRate.FoodAndDrink", "12.5"},
                                      {"Tax.VatRate.Other", "20"},
                                      {"Tax.VatRate.Rooms", "5"}}));
        QCOMPARE(world.scalar(QStringLiteral("SELECT HotelName FROM Company_Table")).toString(),
                 QStringLiteral("Harbour View Inn"));

        // Opened afresh, the screen shows what was saved.
        delete screen;
        screen = new frmCompany;
        screen->show();
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("txtVatFoodAndDrink"))->text(),
                 QStringLiteral("12.5"));
        QVERIFY(!control<QCheckBox>(screen, QStringLiteral("chkServiceSubjectToVat"))->isChecked());
    }

    // QtTest pairs this with the test of the same name by the _data ending and runs that test once
    // for each row.
    void aBadRateIsRefusedNamingItsBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The rate rows share this ending. What stands before it is the label of the box, which
        // tells the user where to correct the value.
        const QString rate = QStringLiteral(
            ": type a percentage from 0 to 100 with at most two decimals, as 5 or 7.25. Nothing "
            "was saved.");
        // 101 is the first whole number above the range, -5 lies below it, and 7.125 has one
        // decimal more than the accepted 7.25.
        QTest::newRow("over 100") << "txtVatRooms"
                                  << "101"
                                  << "VAT % on rooms" + rate;
        QTest::newRow("negative") << "txtVatFoodAndDrink"
                                  << "-5"
                                  << "VAT % on food and drink" + rate;
        QTest::newRow("three decimals") << "txtVatOther"
                                        << "7.125"
                                        << "VAT % on other charges" + rate;
        QTest::newRow("a sign") << "txtServiceRate"
                                << "10%"
                                << "Service charge %" + rate;
        QTest::newRow("empty") << "txtVatRooms"
                               << ""
                               << "VAT % on rooms" + rate;
        // The tourist tax is an amount of money and not a percentage, so its message has other
        // wording and names no range.
        QTest::newRow("tourist tax not an amount")
            << "txtTouristTax"
            << "two"
            << "Tourist tax per night: this is not an amount. Type a number such as 1,500.50. "
               "Nothing was saved.";
    }

    void aBadRateIsRefusedNamingItsBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestWorld world;
        auto* screen = new frmCompany;
        screen->show();
        // A good name goes along with the bad rate. If the boxes were saved one after another, the
        // name could be stored before the rate was refused; the last check shows that it is not.
        type(screen, "Text1", QStringLiteral("Harbour View Inn"));
        type(screen, qPrintable(box), typed);
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(world.messageTexts(), QStringList{message});
        QCOMPARE(world.lastMessage().icon, QMessageBox::Warning);
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM HotelSettings WHERE Name LIKE "
                                            "'Tax.%'"))
                     .toInt(),
                 0);
        QCOMPARE(world.scalar(QStringLiteral("SELECT HotelName FROM Company_Table")).toString(),
                 QStringLiteral("Quorvel Tesmar Hotel"));
    }

    // Only an Administrator saves, checked as the save runs.
    void onlyAnAdministratorSaves()
    {
        TestWorld world;
        auto* screen = new frmCompany;
        screen->show();
        // The user changes while the screen is already open, so a check made on opening would miss
        // this; the save has to look at the session itself. The rate typed next is a valid one,
        // which leaves the role as the cause of the refusal.
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        type(screen, "txtVatRooms", QStringLiteral("7"));
        QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("Only an Administrator can change the hotel information and its "
                                "taxes. Nothing was saved."));
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM HotelSettings WHERE Name LIKE "
                                            "'Tax.%'"))
                     .toInt(),
                 0);
    }
};

// QTEST_MAIN supplies main() and runs the private slots in the order they are declared. The
// Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class.
QTEST_MAIN(CompanyTest)
#include "test_company.moc"
