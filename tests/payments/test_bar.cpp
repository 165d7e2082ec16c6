/*
 * Drives the bar order screen and its price settings with simulated clicks and key presses, then
 * reads back labels, message boxes and database rows. Every test that opens a screen declares its
 * TestWorld before its OpenScreens, because locals are destroyed in reverse order and the screens
 * must go before the world. Prices come either straight from rows inserted into Drink_price or
 * through BarSettings, and the order screen shows them once a drink is chosen. Access to guests is
 * tested twice: on the screen's controls and by calling FolioCharges directly, as different
 * signed-in users.
 */
#include "PaymentsWorld.h"

#include "common/Navigator.h"
#include "payments/BarSettings.h"
#include "payments/PaymentsScreens.h"
#include "payments/frmBar.h"
#include "payments/rules/FolioCharges.h"
#include "core/Session.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Reads the widget afresh on each call, so a comparison made after a click sees the text which
// that click left behind.
QString label(QWidget* screen, const char* name)
{
    return control<QLabel>(screen, QString::fromLatin1(name))->text();
}

// Works on QAbstractButton so that one helper serves both the radio buttons, such as Option1, and
// the push buttons, such as Command1.
void click(QWidget* screen, const char* name)
{
    QTest::mouseClick(control<QAbstractButton>(screen, QString::fromLatin1(name)), Qt::LeftButton);
}

// The INSERT names no columns, so the values must stay in the table's own order: drink, category,
// price. The price goes in as text, which lets a test store something that is not a number, and
// calling this twice for one drink leaves two records.
void addPrice(const TestWorld& world, const QString& drink, const QString& category,
              const QString& price)
{
    world.exec(QStringLiteral("INSERT INTO Drink_price VALUES (?, ?, ?)"),
               {drink, category, price});
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot named before the suffix. Each test builds its own world, so none relies on what an
// earlier one stored.
class BarTest : public QObject {
    Q_OBJECT

private slots:
    // In each row either the total or the message is empty: an order gives a figure without a
    // message, or a message without a figure.
    void orderTotals_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("message"); // when the order has no total
        QTest::newRow("three") << "250"
                               << "3"
                               << "750"
                               << "";
        // Quantity is read up to the first character that does not belong to a number: "2xy"
        // counts as 2, and 250 x 2 = 500.
        QTest::newRow("leading number") << "250"
                                        << "2xy"
                                        << "500"
                                        << "";
        // An empty quantity counts as zero drinks. The order is still worked out, to "0", and no
        // message appears.
        QTest::newRow("empty quantity") << "250"
                                        << ""
                                        << "0"
                                        << "";
        // Part quantities are accepted: 250 x 0.5 = 125, shown without decimals.
        QTest::newRow("half") << "250"
                              << "0.5"
                              << "125"
                              << "";
        // 2.35 has no exact binary form, so this row holds the arithmetic to decimal exactness:
        // 2.35 x 3 must read 7.05 with no stray digits.
        QTest::newRow("cents, exactly") << "2.35"
                                        << "3"
                                        << "7.05"
                                        << "";
        QTest::newRow("negative quantity") << "250"
                                           << "-2"
                                           << ""
                                           << "Quantity: the number of drinks cannot be negative.";
        // The rate alone is within the limit; the product is not: 900,000,000,000 x 2 =
        // 1,800,000,000,000, above the most allowed. The check therefore has to cover the result
        // as well as the inputs.
        QTest::newRow("past the largest amount")
            << "900000000000"
            << "2"
            << ""
            << "Order total: the amount is too large (the most is "
               "1,000,000,000,000).";
        // This drink does have a price record, but its text is no amount, so the order is refused
        // just as for a drink with no price at all.
        QTest::newRow("rate not an amount")
            << "on request"
            << "2"
            << ""
            << "Choose a drink that has a price before taking the order.";
    }

    // Takes one customer order per data row: choose the panel, the drink and the quantity, then
    // work out the total.
    void orderTotals()
    {
        QFETCH(QString, rate);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        TestWorld world;
        OpenScreens screens;
        addPrice(world, QStringLiteral("Lager"), QStringLiteral("Beer"), rate);
        auto* bar = screens.open<frmBar>();
        // Neither panel may be used until a radio button says whose order it is; Option1 then
        // opens Frame1 and leaves Frame2 closed.
        QVERIFY(!control<QGroupBox>(bar, QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(!control<QGroupBox>(bar, QStringLiteral("Frame2"))->isEnabled());
        click(bar, "Option1");
        QVERIFY(control<QGroupBox>(bar, QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(!control<QGroupBox>(bar, QStringLiteral("Frame2"))->isEnabled());
        // Choosing the drink is what fills in the rate and category. The rate label must repeat
        // the stored text unchanged, so the last data row expects to see "on request" there.
        choose(control<QComboBox>(bar, QStringLiteral("Combo1")), QStringLiteral("Lager"));
        QCOMPARE(label(bar, "Label4"), rate);
        QCOMPARE(label(bar, "Label6"), QStringLiteral("Beer"));
        type(control<QLineEdit>(bar, QStringLiteral("Text1")), quantity);
        click(bar, "Command1");
        QTEST(label(bar, "Label18"), "total");
        // The whole list of messages is compared, so a good order must raise no box and a refused
        // one exactly the expected box and no second one.
        QCOMPARE(world.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Takes an order on the guest panel, then clears it with the new order button.
    void guestPanelAndNewOrder()
    {
        TestWorld world;
        OpenScreens screens;
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("101"),
                 QStringLiteral("100"));
        // Two records for one drink show which of them counts: the order below must use 950,
        // giving 2 x 950 = 1900, where the first record would give 1800.
        addPrice(world, QStringLiteral("Red Wine"), QStringLiteral("Wine"), QStringLiteral("900"));
        addPrice(world, QStringLiteral("Red Wine"), QStringLiteral("Wine"), QStringLiteral("950"));
        auto* bar = screens.open<frmBar>();
        // Option2 is the mirror image of Option1: Frame2 opens and Frame1 stays closed.
        click(bar, "Option2");
        QVERIFY(control<QGroupBox>(bar, QStringLiteral("Frame2"))->isEnabled());
        QVERIFY(!control<QGroupBox>(bar, QStringLiteral("Frame1"))->isEnabled());
        choose(control<QComboBox>(bar, QStringLiteral("Combo3")), QStringLiteral("GUID7-100-2009"));
        QCOMPARE(label(bar, "Label15"), QStringLiteral("Ann Lee"));
        choose(control<QComboBox>(bar, QStringLiteral("Combo2")), QStringLiteral("Red Wine"));
        QCOMPARE(label(bar, "Label11"), QStringLiteral("950")); // the later record
        QCOMPARE(label(bar, "Label9"), QStringLiteral("Wine"));
        type(control<QLineEdit>(bar, QStringLiteral("Text2")), QStringLiteral("2"));
        click(bar, "Command4");
        QCOMPARE(label(bar, "Label19"), QStringLiteral("1900"));

        // A new order has to empty the labels, the quantity and both lists. Index -1 means that
        // nothing is chosen, so the next order cannot start with the previous guest or drink.
        click(bar, "Command5");
        for (const char* name : {"Label9", "Label11", "Label15", "Label19"})
            QCOMPARE(label(bar, name), QString());
        QCOMPARE(control<QLineEdit>(bar, QStringLiteral("Text2"))->text(), QString());
        QCOMPARE(control<QComboBox>(bar, QStringLiteral("Combo2"))->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(bar, QStringLiteral("Combo3"))->currentIndex(), -1);
        // The single log row is the one addGuest wrote for the advance, so working out and
        // clearing an order must leave the count at 1.
        QCOMPARE(world.count(QStringLiteral("Payment_log")), 1); // the bar stores nothing
    }

    // Personnel, for whom every guest screen is closed, keeps the customers' orders and sees
    // no guest; a posting to a bill is refused inside the action too, however it is reached.
    void guestsAndTheirBillsAreForThePaymentScreensUsersOnly()
    {
        TestWorld world;
        OpenScreens screens;
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("101"),
                 QStringLiteral("100"));
        addPrice(world, QStringLiteral("Red Wine"), QStringLiteral("Wine"), QStringLiteral("40"));
        // The user signs in before the screen opens, so the screen is built under that user's
        // rights.
        world.signIn(QStringLiteral("pat"), Session::Personnel);
        auto* bar = screens.open<frmBar>();
        QVERIFY(!control<QRadioButton>(bar, QStringLiteral("Option2"))->isEnabled());
        // The guest list is empty because of the user's rights and not for want of guests: Ann is
        // in the house, and the same record gives one entry to Front Office further down.
        QCOMPARE(control<QComboBox>(bar, QStringLiteral("Combo3"))->count(), 0);
        QVERIFY(!control<QGroupBox>(bar, QStringLiteral("Frame2"))->isEnabled());

        // Customer orders must still work for this user: 2 x 40 = 80.
        click(bar, "Option1");
        choose(control<QComboBox>(bar, QStringLiteral("Combo1")), QStringLiteral("Red Wine"));
        type(control<QLineEdit>(bar, QStringLiteral("Text1")), QStringLiteral("2"));
        click(bar, "Command1");
        QCOMPARE(label(bar, "Label18"), QStringLiteral("80"));

        // Goes past the disabled radio button and calls the posting rule itself. The guest and the
        // priced drink both exist, which leaves the user's rights as the reason for the refusal.
        const store::ActionResult posted = FolioCharges::postBarOrder(
            {QStringLiteral("GUID7-100-2009"), QStringLiteral("Red Wine"), QStringLiteral("40"),
             QStringLiteral("1")});
        QCOMPARE(posted.refusal, store::Refusal::NotAllowed);
        QCOMPARE(posted.message, QStringLiteral("Only Front Office and Administrator users may "
                                                "post to a guest's bill. Nothing was posted."));
        // A refused posting leaves no trace: neither a charge on the bill nor an entry in the user
        // log.
        QCOMPARE(world.count(QStringLiteral("FolioCharges")), 0);
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), 0);

        // Front Office sees the guests in the house.
        Navigator::closeAll();
        // A second screen is opened for the new user instead of reusing the first, which was
        // filled under the other user's rights.
        world.signIn(QStringLiteral("fran"), Session::FrontOffice);
        auto* desk = screens.open<frmBar>();
        QVERIFY(control<QRadioButton>(desk, QStringLiteral("Option2"))->isEnabled());
        QCOMPARE(control<QComboBox>(desk, QStringLiteral("Combo3"))->count(), 1);
    }

    // Takes an order for a drink that is on the list but has no price record.
    void drinkWithoutAPrice()
    {
        TestWorld world;
        OpenScreens screens;
        auto* bar = screens.open<frmBar>();
        click(bar, "Option1");
        // The 18 drinks are listed although none has been priced here, so the list does not depend
        // on Drink_price. The four lists of the settings screen split the same number: 6 + 4 + 4 +
        // 4.
        QCOMPARE(control<QComboBox>(bar, QStringLiteral("Combo1"))->count(), 18);
        choose(control<QComboBox>(bar, QStringLiteral("Combo1")), QStringLiteral("Stout"));
        QCOMPARE(label(bar, "Label4"), QString());
        QCOMPARE(label(bar, "Label6"), QString());
        type(control<QLineEdit>(bar, QStringLiteral("Text1")), QStringLiteral("2"));
        click(bar, "Command1");
        // With no rate to multiply, the total stays blank instead of showing 0, and a single
        // message explains why.
        QCOMPARE(label(bar, "Label18"), QString());
        QCOMPARE(world.messages.size(), 1);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("has a price")));
    }

    // Follows a price from the settings screen to an already open order screen, then checks what
    // both screens keep and what they read again when shown once more.
    void pricesSetInSettingsAreUsedByTheNextChoice()
    {
        TestWorld world;
        OpenScreens screens;
        // The screens must be registered before Navigator can open them by name. It then holds the
        // instances, and OpenScreens closes them through Navigator::closeAll at the end.
        registerPaymentsScreens();
        QWidget* bar = Navigator::open(QStringLiteral("frmBar"), nullptr);
        QVERIFY(bar);
        bar->findChild<QAction*>(QStringLiteral("mnuSettings"))->trigger();
        QWidget* settings = Navigator::instance(QStringLiteral("BarSettings"));
        QVERIFY(settings && settings->isVisible());
        QCOMPARE(settings->windowTitle(), QStringLiteral("Bar Settings"));
        // Combo2 and Text2 are the beer row of the settings. Command1 saves the price and Command3
        // closes the screen.
        choose(control<QComboBox>(settings, QStringLiteral("Combo2")), QStringLiteral("Pilsner"));
        type(control<QLineEdit>(settings, QStringLiteral("Text2")), QStringLiteral("300"));
        click(settings, "Command1");
        click(settings, "Command3");
        QVERIFY(!settings->isVisible());

        // The order screen was open before this price existed, so showing 300 proves that the
        // price is looked up at the moment of choice and not when the screen loads.
        click(bar, "Option1");
        choose(control<QComboBox>(bar, QStringLiteral("Combo1")), QStringLiteral("Pilsner"));
        QCOMPARE(label(bar, "Label4"), QStringLiteral("300"));
        // Exit hides the screen without destroying it, which is why the same pointer can be used
        // below.
        bar->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
        QVERIFY(!bar->isVisible());
        // Shown again, it keeps its values and lists what the file holds now.
        world.exec(QStringLiteral("INSERT INTO Drinks VALUES ('Root Beer', 'Soft Drinks')"));
        addGuest(world, QStringLiteral("GUID7-100-2009"), QStringLiteral("Ann Lee"),
                 QStringLiteral("7/14/2009"), QStringLiteral("Single Room"), QStringLiteral("101"),
                 QStringLiteral("100"));
        auto* drinks = control<QComboBox>(bar, QStringLiteral("Combo1"));
        // Counted after Root Beer went into the table but before the screen is shown again, so the
        // hidden screen still has the old list and the count must then grow by one.
        const int drinkCount = drinks->count();
        QCOMPARE(Navigator::open(QStringLiteral("frmBar"), nullptr), bar); // kept loaded
        QCOMPARE(label(bar, "Label4"), QStringLiteral("300"));
        // Filling the list again must not lose the choice: Pilsner stays selected and its price
        // stays on show.
        QCOMPARE(drinks->currentText(), QStringLiteral("Pilsner"));
        QCOMPARE(drinks->count(), drinkCount + 1);
        QCOMPARE(control<QComboBox>(bar, QStringLiteral("Combo3"))->count(), 1);
        bar->findChild<QAction*>(QStringLiteral("mnuSettings"))->trigger();
        // The settings screen is also kept and reused, so it has to read its lists again to offer
        // the new soft drink.
        QCOMPARE(Navigator::instance(QStringLiteral("BarSettings")), settings);
        QVERIFY(control<QComboBox>(settings, QStringLiteral("Combo1"))
                    ->findText(QStringLiteral("Root Beer")) >= 0);
    }

    // Checks how many drinks each category's list holds and how the present price is shown beside
    // a list.
    void settingsListsAndShownPrice()
    {
        TestWorld world;
        OpenScreens screens;
        // Mango Juice is priced and Apple Juice is not, so the two choices below meet both cases
        // in the same list.
        addPrice(world, QStringLiteral("Mango Juice"), QStringLiteral("Juice"),
                 QStringLiteral("80"));
        auto* settings = screens.open<BarSettings>();
        const std::pair<const char*, int> sizes[] = {
            {"Combo1", 6}, {"Combo2", 4}, {"Combo3", 4}, {"Combo4", 4}};
        for (const auto& [name, size] : sizes)
            QCOMPARE(control<QComboBox>(settings, QString::fromLatin1(name))->count(), size);
        choose(control<QComboBox>(settings, QStringLiteral("Combo3")),
               QStringLiteral("Mango Juice"));
        QCOMPARE(label(settings, "Label7"), QStringLiteral("80"));
        choose(control<QComboBox>(settings, QStringLiteral("Combo3")),
               QStringLiteral("Apple Juice"));
        QCOMPARE(label(settings, "Label7"), QStringLiteral("80")); // no price: left as it was
    }

    // Each row describes one press of the save button. An empty "stored" list means that the save
    // must be refused and must add no record.
    void savePrice_data()
    {
        QTest::addColumn<QStringList>("drinks"); // one per row: soft drink, beer, juice, wine
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("stored"); // name, category, price of the new record
        // Four empty strings and not an empty list, because savePrice reads the entries at index 0
        // to 3.
        const QStringList noDrinks(4, QString());
        QTest::newRow("beer priced") << QStringList{"", "Lager", "", ""}
                                     << QStringList{"", "120", "", ""} << "Record Updated"
                                     << "Quorvel Tesmar 1.0" << QStringList{"Lager", "Beer", "120"};
        // The beer row comes before the wine row, so Lager is saved and the 300 typed for Red Wine
        // is ignored.
        QTest::newRow("only the first filled row counts")
            << QStringList{"", "Lager", "", "Red Wine"} << QStringList{"", "120", "", "300"}
            << "Record Updated"
            << "Quorvel Tesmar 1.0" << QStringList{"Lager", "Beer", "120"};
        // savePrice has already stored Stout as a wine. Offering it as a beer is still refused, so
        // the name alone decides whether a drink is already priced.
        QTest::newRow("priced under another category")
            << QStringList{"", "Stout", "", ""} << QStringList{"", "45", "", "50"}
            << "Record Already Exits"
            << "Quorvel Tesmar 1.0" << QStringList{};
        // A chosen drink without a price does not make a row count as filled, so the save finds
        // nothing to do.
        QTest::newRow("nothing typed") << QStringList{"Sprite", "", "", ""}
                                       << QStringList(4, QString()) << "Record is Incomplete"
                                       << "Error" << QStringList{};
        // The group separator and the trailing zero are dropped on the way in: "1,250.50" is
        // stored as "1250.5".
        QTest::newRow("price with group separator, stored in the file's form")
            << QStringList{"", "Lager", "", ""} << QStringList{"", "1,250.50", "", ""}
            << "Record Updated"
            << "Quorvel Tesmar 1.0" << QStringList{"Lager", "Beer", "1250.5"};
        // Unlike the quantity on the order screen, a price is not read up to its first odd
        // character: "12 euros" is refused as a whole.
        QTest::newRow("price not an amount")
            << QStringList{"", "Lager", "", ""} << QStringList{"", "12 euros", "", ""}
            << "New Price (Beer): this is not an amount. Type a number such as 1,500.50."
            << "Error" << QStringList{};
        QTest::newRow("negative price")
            << QStringList{"", "", "", "Rioja"} << QStringList{"", "", "", "-40"}
            << "New Price (Wine): the amount cannot be negative."
            << "Error" << QStringList{};
        // A price alone does make a row count as filled. The message names the category of that
        // row, here the third one, Juice.
        QTest::newRow("price without a drink")
            << noDrinks << QStringList{"", "", "15", ""}
            << "Choose or type the name of the Juice to price. Nothing was saved."
            << "Error" << QStringList{};
    }

    void savePrice()
    {
        QFETCH(QStringList, drinks);
        QFETCH(QStringList, prices);
        QFETCH(QStringList, stored);
        TestWorld world;
        OpenScreens screens;
        // This record takes rowid 1, so the query for rowid > 1 further down finds just what the
        // save added.
        addPrice(world, QStringLiteral("Stout"), QStringLiteral("Wine"), QStringLiteral("40"));
        auto* settings = screens.open<BarSettings>();
        // Index 0 to 3 in the data stands for Combo1 to Combo4 and Text1 to Text4. The names are
        // typed into the edit line, so they need not be entries of the list.
        for (int row = 0; row < 4; ++row) {
            auto* list = control<QComboBox>(settings, QStringLiteral("Combo%1").arg(row + 1));
            type(list->lineEdit(), drinks[row]);
            type(control<QLineEdit>(settings, QStringLiteral("Text%1").arg(row + 1)), prices[row]);
        }
        click(settings, "Command1");
        QCOMPARE(world.messages.size(), 1);
        QTEST(world.lastMessage().text, "message");
        QTEST(world.lastMessage().title, "title");
        const auto added = world.rows(QStringLiteral("SELECT * FROM Drink_price WHERE rowid > 1"));
        if (stored.isEmpty()) {
            QVERIFY(added.isEmpty());
            for (int row = 0; row < 4; ++row) // the boxes keep what was typed
                QCOMPARE(
                    control<QLineEdit>(settings, QStringLiteral("Text%1").arg(row + 1))->text(),
                    prices[row]);
            // A refused save has been checked in full here; the rest of the test needs a stored
            // record.
            return;
        }
        QCOMPARE(added.size(), 1);
        QCOMPARE(added[0], (QVariantList{stored[0], stored[1], stored[2]}));
        for (int row = 1; row <= 4; ++row) { // every row emptied
            QCOMPARE(control<QLineEdit>(settings, QStringLiteral("Text%1").arg(row))->text(),
                     QString());
            QCOMPARE(
                control<QComboBox>(settings, QStringLiteral("Combo%1").arg(row))->currentText(),
                QString());
        }

        // The same save again is refused.
        world.clearMessages();
        // Combo2 fits because every row that stores something stores a beer. The new price of 130
        // must not replace the old one, and the count of 2 is Stout plus the first save.
        type(control<QComboBox>(settings, QStringLiteral("Combo2"))->lineEdit(), stored[0]);
        type(control<QLineEdit>(settings, QStringLiteral("Text2")), QStringLiteral("130"));
        click(settings, "Command1");
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Already Exits")});
        QCOMPARE(world.count(QStringLiteral("Drink_price")), 2);
    }

    // Another desk prices the drink while this screen is open: the price it set is kept.
    void aPriceSetElsewhereWhileOpenIsKept()
    {
        TestWorld world;
        OpenScreens screens;
        auto* settings = screens.open<BarSettings>();
        choose(control<QComboBox>(settings, QStringLiteral("Combo2")), QStringLiteral("Lager"));
        QCOMPARE(label(settings, "Label6"), QString()); // not priced yet
        // Written straight to the table, behind the open screen, which still shows no price for
        // Lager.
        addPrice(world, QStringLiteral("Lager"), QStringLiteral("Beer"), QStringLiteral("110"));
        type(control<QLineEdit>(settings, QStringLiteral("Text2")), QStringLiteral("120"));
        // The save has to check the table itself and not the blank label, otherwise 120 would be
        // stored beside the other desk's 110.
        click(settings, "Command1");
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Already Exits")});
        QCOMPARE(world.lastMessage().icon, QMessageBox::NoIcon);
        QCOMPARE(world.rows(QStringLiteral("SELECT Price FROM Drink_price WHERE Drink_Name = "
                                           "'Lager'")),
                 (QList<QVariantList>{{"110"}}));
        // Going to Stout and back makes Lager a fresh choice, and that reads the price set
        // elsewhere.
        choose(control<QComboBox>(settings, QStringLiteral("Combo2")), QStringLiteral("Stout"));
        choose(control<QComboBox>(settings, QStringLiteral("Combo2")), QStringLiteral("Lager"));
        QCOMPARE(label(settings, "Label6"), QStringLiteral("110"));
    }
};

// Supplies main with the QApplication that widgets need. The moc output is included below the
// class because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(BarTest)
#include "test_bar.moc"
