/*
 * Runs the real screens with awkward texts and compares the whole database before and after each
 * action. screens() lists which box fills which column, and the data slot crosses that list with
 * texts() from the kit. For each resulting row the test slot finds the Box again and hands it,
 * with a TestWorld, to the helper for that screen. A helper seeds what it needs, takes the picture
 * of all tables, works the screen and passes the outcome to checkOutcome. It then compares the
 * stored column and mostly reads the value back through a screen. Seeding has to come before the
 * picture, or the seeded rows would count as changes.
 */
#include "BadInputKit.h"

#include "admin/frmCompany.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "frontdesk/frmEditGuest.h"
#include "frontdesk/frmcheckIn.h"
#include "frontdesk/frmreservations.h"
#include "payments/BarSettings.h"
#include "payments/frmGuestPayment.h"
#include "payments/frmReport.h"
#include "payments/rules/DailyReport.h"
#include "security/Security.h"
#include "signin/fmLogin.h"
#include "signin/frmAddUser.h"
#include "signin/frmChangePassword.h"
#include "signin/frmViewUsers.h"
#include "signin/frmWelcome.h"
#include "staff/frmEditemployee.h"
#include "staff/frmEmployeeAdd.h"
#include "staff/frmPayroll.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QTreeView>

#include <algorithm>
#include <optional>

using namespace BadInput;

// Awkward texts in every text box whose text is stored: each action stores exactly what the
// box holds, the file gives it back unchanged and the screen that shows it shows it so; or
// the action is refused with a message. Either way nothing crashes, nothing is half written
// and no other row changes or goes.
class BadInputTest : public QObject {
    Q_OBJECT

    // The boxes of each screen whose text is stored, and the column of the row each fills.
    struct Box {
        // The object name of the widget. It is also the key by which the test slot and several
        // helpers tell boxes apart, so it must be unique within its screen.
        const char* name;
        // Zero-based position in the table's own column order, the same order in which the seed
        // statements list their values. In CheckIn_Table, for example, 0 is the date, 1 the guest
        // ID and 2 the name.
        int column;
        // Also decides how many texts are tried: a box with true gets all eleven, one with false
        // gets the nine that are not marked numbersOnly.
        bool number; // read as a number by the leading-number rule
    };
    struct Screen {
        // Must match a branch in aTextIsStoredAsTypedOrRefused, which picks the helper by this
        // string.
        const char* name;
        // Columns are those of the table the screen writes to, so the same number means different
        // things on different screens: 2 is the guest's name for frmcheckIn but the price for
        // BarSettings.
        QList<Box> boxes;
    };

    // The order matters beyond this list: admit fills the boxes by position from its own list of
    // nine values, so a box added or moved here needs the same change there.
    static const QList<Box>& guestEntryBoxes()
    {
        // Columns 0, 1, 7, 11 and 12 are left out because no free text goes into them here: they
        // hold the date, guest ID, time, room type and room number.
        static const QList<Box> boxes = {
            {"txtname", 2, false},        {"txtaddress", 3, false},    {"txtcity", 4, false},
            {"txtState", 5, false},       {"txtCountry", 6, false},    {"txtcompany", 8, false},
            {"txtdesignation", 9, false}, {"txttelephone", 10, false}, {"txtadvance", 13, true}};
        return boxes;
    }

    // Adding a box here is enough to have it tested with every fitting text, provided the helper
    // for its screen knows how to fill it and where its value is shown again.
    static const QList<Screen>& screens()
    {
        // Two columns that frmEditemployee has are missing for frmEmployeeAdd: 7, the joining
        // date, for which enrol fills no box, and 10, the department, which enrol picks from a
        // list. For frmPayroll, 10, 11 and 13 are missing because they are worked out, not typed;
        // payStaff checks them separately.
        static const QList<Screen> all = {
            {"frmcheckIn", guestEntryBoxes()},
            {"frmreservations", guestEntryBoxes()},
            {"frmEditGuest",
             guestEntryBoxes() + QList<Box>{{"txtDOChkin", 0, false}, {"txtTOChkIn", 7, false}}},
            {"frmGuestPayment", {{"Text3", 7, true}, {"Combo2", 3, false}}},
            {"BarSettings", {{"Text2", 2, true}, {"Text4", 2, true}, {"Combo4", 0, false}}},
            {"frmEmployeeAdd",
             {{"txtemployeename", 1, false},
              {"txtaddress", 2, false},
              {"txtcity", 3, false},
              {"txtstate", 4, false},
              {"txtpin", 5, false},
              {"txtphone", 6, false},
              {"txteduqualification", 8, false},
              {"txtdesignation", 9, false},
              {"txtExp", 11, false}}},
            {"frmEditemployee",
             {{"txtemployeename", 1, false},
              {"txtaddress", 2, false},
              {"txtcity", 3, false},
              {"txtstate", 4, false},
              {"txtpin", 5, false},
              {"txtphone", 6, false},
              {"txtDOJ", 7, false},
              {"txteduqualification", 8, false},
              {"txtdesignation", 9, false},
              {"txtDepartment", 10, false},
              {"txtExp", 11, false}}},
            {"frmPayroll",
             {{"Text1", 5, true},
              {"Text2", 6, true},
              {"Text3", 7, true},
              {"Text4", 8, true},
              {"Text5", 9, true},
              {"Text8", 12, true}}},
            {"frmCompany",
             {{"Text1", 0, false},
              {"Text2", 1, false},
              {"Text3", 2, false},
              {"Text4", 3, false},
              {"Text5", 4, false}}},
            {"frmAddUser", {{"Text1", 0, false}, {"Text2", 1, false}, {"Text3", 2, false}}},
            {"frmChangePassword", {{"txtnewpassword", 2, false}}},
        };
        return all;
    }

    static inline const QString GuestId = QStringLiteral("GUID7-101-2009");
    static inline const QString EmployeeId = QStringLiteral("EmpID7-100");

    // A guest in single room 101 since yesterday with an advance of 500, and the account.
    static void seedGuest(const TestWorld& world)
    {
        // The values stand in table order without column names, so a change to the schema's column
        // order must be followed here and in the column numbers of screens().
        world.exec(QStringLiteral("INSERT INTO CheckIn_Table VALUES ('7/14/2009', ?, 'Ann Smith', "
                                  "'1 Main St', 'Leeds', 'Yorks', 'UK', '9:30:00 AM', 'Acme', "
                                  "'Buyer', '0113 555', 'Single Room', '101', '500')"),
                   {GuestId});
        // SingleRoom_Table holds the rooms that are still free: admit expects a check-in to take
        // one row out of it. A guest seeded in room 101 therefore has to take that room off the
        // list too.
        world.exec(QStringLiteral("DELETE FROM SingleRoom_Table WHERE RoomNo = '101'"));
        world.exec(QStringLiteral("INSERT INTO Payment_Table VALUES (?, 'Ann Smith', '7/14/2009', "
                                  "'Accomodation', 'Single Room', '101', '500', 0, 0, 0, "
                                  "'2009-07-14', '2009-07-14', 'admin')"),
                   {GuestId});
        // The first ten columns match those of Payment_Table, which is why admit and pay can use
        // one column number for both. After them the log has one date where the account has two.
        world.exec(QStringLiteral("INSERT INTO Payment_log VALUES (?, 'Ann Smith', '7/14/2009', "
                                  "'Accomodation', 'Single Room', '101', '500', 0, 0, 0, "
                                  "'2009-07-14', 'admin')"),
                   {GuestId});
    }

    static void seedEmployee(const TestWorld& world)
    {
        // 'LS1' and the other values are plain, so the one awkward text that editEmployee puts in
        // is the only unusual value in the row.
        world.exec(QStringLiteral("INSERT INTO PresentEmp_Table VALUES (?, 'John Smith', "
                                  "'1 High St', 'Leeds', 'Yorks', 'LS1', '0113 222', '7/1/2009', "
                                  "'BSc', 'Clerk', 'Front Office', 'Two years')"),
                   {EmployeeId});
    }

    // Checks the action's outcome: the messages shown, and exactly the expected changes.
    static Changes checkOutcome(TestWorld& world, const Tables& before, const QStringList& messages,
                                const QList<Change>& expected)
    {
        // QCOMPARE leaves the enclosing function with a bare return, which does not compile in a
        // function that returns Changes; the lambda gives it a void function to leave. A failure
        // therefore does not stop checkOutcome, and callers that go on must ask
        // QTest::currentTestFailed() first.
        [&] { QCOMPARE(world.messageTexts(), messages); }();
        // Compares even when the messages were wrong, so one run reports both what was said and
        // what was stored. A table missing from the expected list is held to no change at all.
        Changes changes = compare(before, everyTable(world), expected);
        [&] { QVERIFY2(changes.mismatch.isEmpty(), qPrintable(changes.mismatch)); }();
        // Later steps compare or search the messages again, so those of this action must not be
        // left among them.
        world.clearMessages();
        return changes;
    }

    // Signs in through the login screen; true when access is granted.
    static bool signsIn(TestWorld& world, const QString& userName, const QString& password)
    {
        // Works on the real login screen rather than on the password check alone, so it also shows
        // that the user ID can be found and picked in the list.
        auto login = std::make_unique<fmLogin>(nullptr);
        login->show();
        // An ID that is not in the list counts as a refused sign-in, not as a test failure; the
        // caller decides which result it wants.
        if (!choose(login.get(), QStringLiteral("cboUserName"), userName))
            return false;
        setBox(login.get(), QStringLiteral("txtpassword"), password);
        click(login.get(), QStringLiteral("cmdOK"));
        // The welcome screen is not owned by the unique_ptr here, so it is deleted by hand. Where
        // there is none and the pointer is null, delete does nothing.
        delete login->welcome();
        const bool granted = world.messageTexts().contains(QStringLiteral("Access Granted"));
        // Without this a second call would still find the "Access Granted" of the first.
        // changePassword depends on it: it signs in with the new password and then expects the old
        // one to fail.
        world.clearMessages();
        return granted;
    }

    // The awkward texts as a money box reads them, worked out by hand: only "0012.50" is an
    // amount (12.5, in the file's form); letters, and digits with blanks inside, are not.
    static std::optional<QString> amountIn(const QString& text)
    {
        // A new text in texts() that reads as an amount needs its own case here, otherwise the
        // tests expect it to be refused. The worked figures in pay and payStaff assume 12.5 as
        // well, so a second amount needs figures of its own.
        if (text == QLatin1String("0012.50"))
            return QStringLiteral("12.5");
        // "1 2\t3.5\nkg" ends here too: the digits are not joined to 123.5, and the 1 before the
        // first blank is not taken alone.
        return std::nullopt;
    }
    static QString notAnAmount(const QString& caption)
    {
        return caption + QStringLiteral(": this is not an amount. Type a number such as 1,500.50.");
    }

    // The advance box takes amounts only and the file keeps them in its own form: the text the
    // file holds after the action, or else the refusal that names the box (nothing changes).
    static bool advanceRefused(TestWorld& world, const Tables& before, const Box& box,
                               const QString& caption, QString& text)
    {
        // For the other boxes the text is left as it is and the caller goes on with the normal
        // checks.
        if (QLatin1String(box.name) != QLatin1String("txtadvance"))
            return false;
        if (const std::optional<QString> amount = amountIn(text)) {
            // Changes the caller's copy: "0012.50" was typed, but from here on "12.5" is what the
            // file and the screens are compared with.
            text = *amount;
            return false;
        }
        // The empty list of changes means that every table must be as before, including the free
        // rooms and the logs. True then tells the caller that the outcome is already checked and
        // it must return.
        checkOutcome(world, before, {notAnAmount(caption)}, {});
        return true;
    }

    // Check-in and reservations: the nine entry boxes, a single room; shown back by editing.
    template <typename Admission>
    void admit(TestWorld& world, const Box& box, const QString& text)
    {
        const Tables before = everyTable(world);
        auto screen = open<Admission>();
        // Ordinary values in the order of guestEntryBoxes(), one for each box, so that any refusal
        // or odd result comes from the box under test.
        const QStringList fill = {
            QStringLiteral("Ann Smith"), QStringLiteral("1 Main St"), QStringLiteral("Leeds"),
            QStringLiteral("Yorks"),     QStringLiteral("UK"),        QStringLiteral("Acme"),
            QStringLiteral("Buyer"),     QStringLiteral("0113 555"),  QStringLiteral("500")};
        for (int i = 0; i < guestEntryBoxes().size(); ++i) {
            const QString name = QString::fromLatin1(guestEntryBoxes()[i].name);
            setBox(screen.get(), name, name == QLatin1String(box.name) ? text : fill[i]);
        }
        QVERIFY(choose(screen.get(), QStringLiteral("cboRoomType"), QStringLiteral("Single Room")));
        // Takes the first room offered for the chosen type, which is why the type has to be chosen
        // before it.
        control<QComboBox>(screen.get(), QStringLiteral("cboRoomNo"))->setCurrentIndex(0);
        click(screen.get(), QStringLiteral("cmdAdd"));
        screen.reset();

        QString stored = text;
        // The two screens label the same box differently, and the refusal quotes the label, so the
        // caption depends on which screen the template was made for.
        if (advanceRefused(world, before, box,
                           std::is_same_v<Admission, frmreservations>
                               ? QStringLiteral("50% Advance")
                               : QStringLiteral("Advance(If Any)"),
                           stored))
            return;
        // One action touches five tables: it adds the guest, the account, its log entry and a
        // user-log row, and takes the room off the free list. A missing or extra row in any of
        // them fails here.
        const Changes changes = checkOutcome(world, before, {"Record Entered Successfully"},
                                             {{"CheckIn_Table", 0, 1},
                                              {"Payment_Table", 0, 1},
                                              {"Payment_log", 0, 1},
                                              {"userlog_Table", 0, 1},
                                              {"SingleRoom_Table", 1, 0}});
        // checkOutcome returns even after a failure, possibly with no gained rows. Stopping here
        // keeps the first message from being followed by misleading ones about empty values.
        if (QTest::currentTestFailed())
            return;
        const QVariantList guest = changes.gained[QStringLiteral("CheckIn_Table")].value(0);
        SAME_TEXT(guest.value(box.column), stored);
        // The name and the advance are also copied to the account and its log, at other positions:
        // column 2 goes to 1 and column 13 to 6. The remaining boxes have no copy to check, shown
        // by -1.
        const int accountColumn = box.column == 2 ? 1 : box.column == 13 ? 6 : -1;
        if (accountColumn >= 0) {
            SAME_TEXT(changes.gained[QStringLiteral("Payment_Table")].value(0).value(accountColumn),
                      stored);
            SAME_TEXT(changes.gained[QStringLiteral("Payment_log")].value(0).value(accountColumn),
                      stored);
        }

        auto editing = open<frmEditGuest>();
        // The program gave the guest the ID, so it is read from the new row rather than assumed.
        QVERIFY(choose(editing.get(), QStringLiteral("cboGuID"), guest.value(1).toString()));
        SAME_TEXT(boxText(editing.get(), QString::fromLatin1(box.name)), stored);
    }

    void editGuest(TestWorld& world, const Box& box, const QString& text)
    {
        seedGuest(world);
        const Tables before = everyTable(world);
        auto screen = open<frmEditGuest>();
        // The guest has to be chosen before cmdEdit is clicked and the text put in, since choosing
        // fills the boxes and would overwrite it.
        QVERIFY(choose(screen.get(), QStringLiteral("cboGuID"), GuestId));
        click(screen.get(), QStringLiteral("cmdEdit"));
        setBox(screen.get(), QString::fromLatin1(box.name), text);
        click(screen.get(), QStringLiteral("cmdUpdate"));

        QString stored = text;
        if (advanceRefused(world, before, box, QStringLiteral("Advance"), stored))
            return;
        // The check-in date of a guest in the house is a day, not after today, or refused.
        const bool dateBox = QLatin1String(box.name) == QLatin1String("txtDOChkin");
        // Parsed for every box, but the result counts only where dateBox is true. The trimmed text
        // is parsed, while the refusal quotes it with its blanks.
        const QDate date = DateText::parseShortDate(text.trimmed());
        if (dateBox && !date.isValid()) {
            checkOutcome(world, before,
                         {QStringLiteral("Check-in date: \"%1\" is not a date. Type it as %2.")
                              .arg(text, DateText::shortDate(Clock::today()))},
                         {});
            return;
        }
        // Reached only with a valid date; the message shows that date in the program's short form,
        // not the text as typed.
        if (dateBox && date > Clock::today()) {
            checkOutcome(world, before,
                         {QStringLiteral("Check-in date: %1 is after today; a guest in the house "
                                         "cannot have arrived later than today.")
                              .arg(DateText::shortDate(date))},
                         {});
            return;
        }
        // A changed advance or check-in date is asked about, then corrected in the books: the
        // money that moved on the day's log, and a user-log row either way.
        const bool advanceBox = QLatin1String(box.name) == QLatin1String("txtadvance");
        // The seeded advance is 500. "0012.50" has become "12.5" by now, which differs, so the
        // question is expected. A date that got past the checks above is treated as a change
        // without comparing it with the old one.
        const bool moneyChanged = (advanceBox && stored != QLatin1String("500")) || dateBox;
        if (dateBox)
            stored = DateText::storedShortDate(date);
        QStringList messages{QStringLiteral("Record is Updated")};
        QList<Change> expected{{"CheckIn_Table", 1, 1}};
        if (moneyChanged) {
            // The question is longer than the part checked here. Its beginning is compared, then
            // the whole text as shown goes into the expected messages, in front because it comes
            // before "Record is Updated". If nothing was asked, value(0) is empty and the check
            // fails.
            const QString question = world.messageTexts().value(0);
            QVERIFY2(question.startsWith(QStringLiteral("Guest %1 is in the house.").arg(GuestId)),
                     qPrintable(question));
            messages.prepend(question);
            // Payment_Table stays out of the list, so the seeded account must remain as it was
            // even when the advance changes.
            expected << Change{"userlog_Table", 0, 1};
            if (advanceBox)
                expected << Change{"Payment_log", 0, 1};
        }
        const Changes changes = checkOutcome(world, before, messages, expected);
        if (QTest::currentTestFailed())
            return;
        SAME_TEXT(changes.gained[QStringLiteral("CheckIn_Table")].value(0).value(box.column),
                  stored);

        // The screen is still open on the same guest. choose() emits the signals even when the
        // selection stays the same, so the screen is told to show the guest again.
        QVERIFY(choose(screen.get(), QStringLiteral("cboGuID"), GuestId));
        SAME_TEXT(boxText(screen.get(), QString::fromLatin1(box.name)), stored);
    }

    // A payment for the seeded guest; the amount and type are shown back by the daily report.
    // The amount is stored in the file's form when it reads as one, else refused.
    void pay(TestWorld& world, const Box& box, const QString& text)
    {
        seedGuest(world);
        const Tables before = everyTable(world);
        // One helper serves both boxes: the one under test gets the text, the other an ordinary
        // value. Column 7 is the amount and column 3 the type.
        const QString amount = box.column == 7 ? text : QStringLiteral("200");
        const QString type = box.column == 3 ? text : QStringLiteral("Bar");
        auto screen = open<frmGuestPayment>();
        QVERIFY(choose(screen.get(), QStringLiteral("Combo1"), GuestId));
        setBox(screen.get(), QStringLiteral("Combo2"), type);
        setBox(screen.get(), QStringLiteral("Text3"), amount);
        click(screen.get(), QStringLiteral("Command1"));
        screen.reset();

        const bool amountBox = box.column == 7;
        // A payment type has no form to keep to, so with that box the amount is the plain 200 and
        // a refusal is never expected.
        const std::optional<QString> stored =
            amountBox ? amountIn(text) : std::optional<QString>(QStringLiteral("200"));
        if (!stored) {
            checkOutcome(world, before, {notAnAmount(QStringLiteral("Payment"))}, {});
            return;
        }
        // The account is one row that is rewritten, while the log gets a new row for the payment;
        // nothing is expected in the user log.
        const Changes changes = checkOutcome(world, before, {"Payment Successfully Updated"},
                                             {{"Payment_Table", 1, 1}, {"Payment_log", 0, 1}});
        if (QTest::currentTestFailed())
            return;
        const QVariantList account = changes.gained[QStringLiteral("Payment_Table")].value(0);
        const QVariantList entry = changes.gained[QStringLiteral("Payment_log")].value(0);
        // The type belongs to the log entry. The account row keeps 'Accomodation' from the seed,
        // which is checked below, so a typed type must not overwrite it.
        SAME_TEXT(entry.value(3), type);
        SAME_TEXT(entry.value(7), *stored);
        SAME_TEXT(account.value(7), *stored);
        QCOMPARE(account.value(3).toString(), QStringLiteral("Accomodation"));
        // The advance of 500 and this payment, exactly.
        const QString paid = amountBox ? QStringLiteral("512.5") : QStringLiteral("700");
        SAME_TEXT(account.value(8), paid);
        SAME_TEXT(entry.value(8), paid);

        auto report = open<frmReport>();
        // The model belongs to the report screen, so the screen has to stay open until the last
        // cell is read.
        const QAbstractItemModel* list =
            control<QTreeView>(report.get(), QStringLiteral("lvReport"))->model();
        const auto cell = [&](int row, int column) {
            return list->index(row, column).data().toString();
        };
        // Looks for guest and type together because the seed already gave this guest a log entry
        // of another type. Stays -1 if no row fits, which the check after the loop reports.
        int shown = -1;
        for (int row = 0; row < list->rowCount(); ++row)
            if (cell(row, DailyReport::GuestId) == GuestId &&
                cell(row, DailyReport::PaymentType) == type)
                shown = row;
        QVERIFY2(shown >= 0, "the payment is not listed with its type as typed");
        // The list shows the amount stored, in cents with the locale's separators.
        SAME_TEXT(cell(shown, DailyReport::Amount),
                  amountBox ? QStringLiteral("12.50") : QStringLiteral("200.00"));
    }

    // A new price: for the beer Lager, or for a wine whose name is typed.
    void priceDrink(TestWorld& world, const Box& box, const QString& text)
    {
        const Tables before = everyTable(world);
        const bool beer = QLatin1String(box.name) == QLatin1String("Text2");
        const QString list = beer ? QStringLiteral("Combo2") : QStringLiteral("Combo4");
        // Three cases: Text2 prices the beer, Combo4 is the wine's name itself and so takes the
        // text, and Text4 prices a wine with an ordinary name.
        const QString drink = beer              ? QStringLiteral("Lager")
                              : box.column == 0 ? text
                                                : QStringLiteral("Chateau Margaux");
        const QString price = box.column == 2 ? text : QStringLiteral("950");
        auto screen = open<BarSettings>();
        // The beer must already be in the list, so choose() has to find it. The wine is written
        // into the box because its name may be new.
        if (beer)
            QVERIFY(choose(screen.get(), list, drink));
        else
            setBox(screen.get(), list, drink);
        setBox(screen.get(), beer ? QStringLiteral("Text2") : QStringLiteral("Text4"), price);
        click(screen.get(), QStringLiteral("Command1"));
        screen.reset();

        // When the name is the text under test the price is the plain 950, so no refusal is
        // expected for any name.
        const std::optional<QString> stored =
            box.column == 2 ? amountIn(text) : std::optional<QString>(QStringLiteral("950"));
        if (!stored) {
            checkOutcome(world, before,
                         {notAnAmount(beer ? QStringLiteral("New Price (Beer)")
                                           : QStringLiteral("New Price (Wine)"))},
                         {});
            return;
        }
        // A new price is added as a row and none is lost: earlier prices stay in the table.
        const Changes changes =
            checkOutcome(world, before, {"Record Updated"}, {{"Drink_price", 0, 1}});
        if (QTest::currentTestFailed())
            return;
        const QVariantList row = changes.gained[QStringLiteral("Drink_price")].value(0);
        SAME_TEXT(row.value(0), drink);
        SAME_TEXT(row.value(1), beer ? QStringLiteral("Beer") : QStringLiteral("Wine"));
        SAME_TEXT(row.value(2), *stored);

        // Choosing the drink shows its stored price.
        auto again = open<BarSettings>();
        QComboBox* drinks = control<QComboBox>(again.get(), list);
        // Setting the text does not emit textActivated, which Qt sends for a choice made by the
        // user. It is emitted by hand so that the screen looks up the price.
        drinks->setEditText(drink);
        emit drinks->textActivated(drink);
        SAME_TEXT(boxText(again.get(), beer ? QStringLiteral("Label6") : QStringLiteral("Label8")),
                  *stored);
    }

    // What a box holds once the text is put in: the pin code box takes six characters.
    static QString held(QWidget* screen, const Box& box, const QString& text)
    {
        // Reading the box back gives the text the screen will really store, so the later checks
        // compare with that and not with the text before it was shortened.
        setBox(screen, QString::fromLatin1(box.name), text);
        return boxText(screen, QString::fromLatin1(box.name));
    }

    void enrol(TestWorld& world, const Box& box, const QString& text)
    {
        const Tables before = everyTable(world);
        auto screen = open<frmEmployeeAdd>();
        // "Filled" has six characters, so it also fits the pin code box uncut. The box under test
        // is overwritten afterwards.
        for (const char* name : {"txtemployeename", "txtaddress", "txtcity", "txtstate", "txtpin",
                                 "txtphone", "txteduqualification", "txtdesignation", "txtExp"})
            setBox(screen.get(), QString::fromLatin1(name), QStringLiteral("Filled"));
        const QString typed = held(screen.get(), box, text);
        // Shows that no box but the pin code changes the text by itself. There the 100,000
        // characters become "Long t".
        QCOMPARE(typed, QLatin1String(box.name) == QLatin1String("txtpin") ? text.left(6) : text);
        control<QComboBox>(screen.get(), QStringLiteral("cboDepartment"))->setCurrentIndex(0);
        click(screen.get(), QStringLiteral("cmdAdd"));
        screen.reset();

        const Changes changes = checkOutcome(world, before, {"Record Entered Successfully"},
                                             {{"PresentEmp_Table", 0, 1}});
        if (QTest::currentTestFailed())
            return;
        const QVariantList employee = changes.gained[QStringLiteral("PresentEmp_Table")].value(0);
        SAME_TEXT(employee.value(box.column), typed);

        auto editing = open<frmEditemployee>();
        // The new employee's ID is made by the program, so it is taken from column 0 of the stored
        // row.
        QVERIFY(choose(editing.get(), QStringLiteral("cboID"), employee.value(0).toString()));
        SAME_TEXT(boxText(editing.get(), QString::fromLatin1(box.name)), typed);
    }

    void editEmployee(TestWorld& world, const Box& box, const QString& text)
    {
        seedEmployee(world);
        const Tables before = everyTable(world);
        auto screen = open<frmEditemployee>();
        QVERIFY(choose(screen.get(), QStringLiteral("cboID"), EmployeeId));
        click(screen.get(), QStringLiteral("cmdEdit"));
        const QString typed = held(screen.get(), box, text);
        QCOMPARE(typed, QLatin1String(box.name) == QLatin1String("txtpin") ? text.left(6) : text);
        click(screen.get(), QStringLiteral("cmdSave"));

        // Exactly one row is rewritten and no user-log row is expected. The screen stays open for
        // the second choice below.
        const Changes changes =
            checkOutcome(world, before, {"Record Is updated"}, {{"PresentEmp_Table", 1, 1}});
        if (QTest::currentTestFailed())
            return;
        SAME_TEXT(changes.gained[QStringLiteral("PresentEmp_Table")].value(0).value(box.column),
                  typed);

        QVERIFY(choose(screen.get(), QStringLiteral("cboID"), EmployeeId));
        SAME_TEXT(boxText(screen.get(), QString::fromLatin1(box.name)), typed);
    }

    // July's pay of the seeded employee, worked out and saved; shown again by picking the month.
    // Of the texts only "0012.50" is an amount (12.5): the figures filed with it in each box
    // are worked out by hand. Every other text is refused, naming the box, and nothing is
    // stored.
    void payStaff(TestWorld& world, const Box& box, const QString& text)
    {
        // The caption is the one the refusal names; the other three are the figures filed when
        // that box holds 12.5.
        struct Worked {
            const char* caption;
            const char* gross;
            const char* tax;
            const char* net;
        };
        // 160 h, rate 12.5, basic 2000 typed, transport 300, medical 150, pension 100; one of
        // them 12.5 instead.
        static const QMap<QString, Worked> byHand = {
            {"Text1", {"Hours worked", "2450", "100", "2250"}},
            {"Text2", {"Hourly Rate", "2450", "100", "2250"}},
            {"Text3", {"Basic Salary", "462.5", "0.625", "361.875"}},
            {"Text4", {"Transport Allowance", "2162.5", "100", "1962.5"}},
            {"Text5", {"Medical allowance", "2312.5", "100", "2112.5"}},
            {"Text8", {"Pension", "2450", "100", "2337.5"}},
        };
        const Worked worked = byHand.value(QString::fromLatin1(box.name));
        const bool anAmount = amountIn(text).has_value();
        seedEmployee(world);
        const Tables before = everyTable(world);
        QMap<QString, QString> figures = {{"Text1", "160"}, {"Text2", "12.5"}, {"Text3", "2000"},
                                          {"Text4", "300"}, {"Text5", "150"},  {"Text8", "100"}};
        // Replaces one ordinary figure, so the other five stay as the worked table assumes.
        figures[QString::fromLatin1(box.name)] = text;
        auto screen = open<frmPayroll>();
        QVERIFY(choose(screen.get(), QStringLiteral("Combo1"), EmployeeId));
        QVERIFY(choose(screen.get(), QStringLiteral("Combo2"), QStringLiteral("July")));
        // The map is walked in key order, so the basic salary in Text3 is put in after the hours
        // and the rate, and the typed 2000 is what counts.
        for (auto it = figures.cbegin(); it != figures.cend(); ++it)
            setBox(screen.get(), it.key(), it.value());
        click(screen.get(), QStringLiteral("Command1")); // Process
        // Save is clicked even when Process has refused, to show that a refused figure cannot be
        // saved either.
        click(screen.get(), QStringLiteral("Command3")); // Save
        screen.reset();

        if (!anAmount) {
            const QString refusal = QString::fromLatin1(worked.caption) +
                                    QStringLiteral(": this is not an amount. Type a number such "
                                                   "as 1,500.50.");
            // The same message twice: one from Process and one from Save.
            checkOutcome(world, before, {refusal, refusal}, {});
            return;
        }
        const Changes changes = checkOutcome(world, before, {"Payroll Record Successfully Updated"},
                                             {{"Payroll_Table", 0, 1}});
        if (QTest::currentTestFailed())
            return;
        const QVariantList row = changes.gained[QStringLiteral("Payroll_Table")].value(0);
        // Compared through toString(), unlike SAME_TEXT, so these checks do not require the column
        // to hold text.
        QCOMPARE(row.value(box.column).toString(), QStringLiteral("12.5"));
        QCOMPARE(row.value(10).toString(), QString::fromLatin1(worked.gross));
        QCOMPARE(row.value(11).toString(), QString::fromLatin1(worked.tax));
        QCOMPARE(row.value(13).toString(), QString::fromLatin1(worked.net));

        auto again = open<frmPayroll>();
        QVERIFY(choose(again.get(), QStringLiteral("Combo1"), EmployeeId));
        QVERIFY(choose(again.get(), QStringLiteral("Combo2"), QStringLiteral("July")));
        // checkOutcome cleared the earlier messages, so this is the one shown on picking a month
        // that is already filed. The box must then hold the stored 12.5, not the "0012.50" that
        // was typed.
        QCOMPARE(world.messageTexts(), QStringList{"Record Already Exist for the month"});
        QCOMPARE(boxText(again.get(), QString::fromLatin1(box.name)), QStringLiteral("12.5"));
    }

    void company(TestWorld& world, const Box& box, const QString& text)
    {
        const Tables before = everyTable(world);
        auto screen = open<frmCompany>();
        // Only the box under test is changed; the others keep what the screen put in them when it
        // opened.
        setBox(screen.get(), QString::fromLatin1(box.name), text);
        click(screen.get(), QStringLiteral("Command1"));
        screen.reset();

        // The company has one row, which is rewritten and not joined by a second.
        const Changes changes =
            checkOutcome(world, before, {"Record Successfully updated"}, {{"Company_Table", 1, 1}});
        if (QTest::currentTestFailed())
            return;
        SAME_TEXT(changes.gained[QStringLiteral("Company_Table")].value(0).value(box.column), text);

        auto again = open<frmCompany>();
        SAME_TEXT(boxText(again.get(), QString::fromLatin1(box.name)), text);
    }

    // A new "Front Office" account; shown in the list of users, and it signs in.
    void addUser(TestWorld& world, const Box& box, const QString& text)
    {
        const Tables before = everyTable(world);
        QStringList values = {QStringLiteral("Ann Other"), QStringLiteral("ann"),
                              QStringLiteral("Pass#word1")};
        // The columns of the three boxes are 0, 1 and 2, so the column number is also the index in
        // this list.
        values[box.column] = text;
        auto screen = open<frmAddUser>();
        setBox(screen.get(), QStringLiteral("Text1"), values[0]);
        setBox(screen.get(), QStringLiteral("Text2"), values[1]);
        setBox(screen.get(), QStringLiteral("Text3"), values[2]);
        // The repeated password has to follow values[2], or a text tried as the password would not
        // match its confirmation.
        setBox(screen.get(), QStringLiteral("Text4"), values[2]);
        QVERIFY(choose(screen.get(), QStringLiteral("Combo1"), QStringLiteral("Front Office")));
        click(screen.get(), QStringLiteral("Command1"));
        screen.reset();

        // A user ID is one line of visible characters: the login list could not show it else.
        const bool controlInId =
            box.column == 1 && std::any_of(text.cbegin(), text.cend(), [](QChar c) {
                // Of the texts tried here, "tabs and line feeds" has such characters, so it is
                // refused as a user ID but accepted as a name or a password.
                return c.category() == QChar::Other_Control;
            });
        if (controlInId) {
            checkOutcome(world, before,
                         {"The user ID contains a control character (a line break, a tab or an "
                          "invisible character). Type it on one line of visible characters; "
                          "nothing was stored."},
                         {});
            return;
        }
        const Changes changes = checkOutcome(world, before, {"User Successfully Added"},
                                             {{"Password_Table", 0, 1}, {"userlog_Table", 0, 1}});
        if (QTest::currentTestFailed())
            return;
        const QVariantList account = changes.gained[QStringLiteral("Password_Table")].value(0);
        SAME_TEXT(account.value(0), values[0]);
        SAME_TEXT(account.value(1), values[1]);
        // The password column does not hold the text as typed, so it cannot be compared with
        // SAME_TEXT. It has to verify against the password and must not contain it.
        QVERIFY(Security::VerifyPassword(values[2], account.value(2).toString()));
        QVERIFY(!account.value(2).toString().contains(values[2]));

        auto users = open<frmViewUsers>();
        QListWidget* names = control<QListWidget>(users.get(), QStringLiteral("List1"));
        const QList<QListWidgetItem*> found = names->findItems(values[0], Qt::MatchExactly);
        // Exactly one entry: the name must be listed whole, unchanged and once.
        QCOMPARE(found.size(), 1);
        names->setCurrentItem(found.first());
        SAME_TEXT(boxText(users.get(), QStringLiteral("Text1")), values[0]);
        SAME_TEXT(boxText(users.get(), QStringLiteral("Text2")), values[1]);
        users.reset();
        // The last proof for all three boxes: the new ID can be picked in the login list and the
        // password works, even at 100,000 characters.
        QVERIFY(signsIn(world, values[1], values[2]));
    }

    void changePassword(TestWorld& world, const Box&, const QString& text)
    {
        const Tables before = everyTable(world);
        auto screen = open<frmChangePassword>();
        setBox(screen.get(), QStringLiteral("txtoldpassword"), TestWorld::AdminPassword);
        // The text goes into both boxes so that they agree; the Box is not needed because this
        // screen has just the one entry.
        setBox(screen.get(), QStringLiteral("txtnewpassword"), text);
        setBox(screen.get(), QStringLiteral("txtconfirmpassword"), text);
        click(screen.get(), QStringLiteral("cmdchange"));
        screen.reset();

        const Changes changes =
            checkOutcome(world, before, {"Done", "Password Successfully Changed"},
                         {{"Password_Table", 1, 1}, {"userlog_Table", 0, 1}});
        if (QTest::currentTestFailed())
            return;
        const QVariantList account = changes.gained[QStringLiteral("Password_Table")].value(0);
        QVERIFY(Security::VerifyPassword(text, account.value(2).toString()));
        QVERIFY(signsIn(world, TestWorld::AdminUser, text));
        // The old password must stop working, otherwise the change would only have added a second
        // way in.
        QVERIFY(!signsIn(world, TestWorld::AdminUser, TestWorld::AdminPassword));
    }

private slots:
    void aTextIsStoredAsTypedOrRefused_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        // frmcheckIn, for example, gives 8 boxes x 9 texts + 1 number box x 11 texts = 83 rows.
        // The row's label carries the text's name, not the text, which may be 100,000 characters
        // long.
        for (const Screen& screen : screens())
            for (const Box& box : screen.boxes)
                for (const Text& text : texts())
                    if (box.number || !text.numbersOnly)
                        QTest::addRow("%s %s, %s", screen.name, box.name, text.name)
                            << QString::fromLatin1(screen.name) << QString::fromLatin1(box.name)
                            << text.text;
    }
    void aTextIsStoredAsTypedOrRefused()
    {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(QString, text);
        // Made anew for each row, so nothing stored by one text is seen by the next. It outlives
        // the screens, which the helpers open and close.
        TestWorld world;
        // The data row carries names only, so the column and the number flag are looked up again.
        // A match is certain because the rows were made from the same screens().
        Box which{};
        for (const Screen& s : screens())
            if (screen == QLatin1String(s.name))
                for (const Box& b : s.boxes)
                    if (box == QLatin1String(b.name))
                        which = b;

        // A screen added to screens() needs its own branch: the last else is meant for
        // frmChangePassword but takes every name not listed above it.
        if (screen == u"frmcheckIn")
            admit<frmcheckIn>(world, which, text);
        else if (screen == u"frmreservations")
            admit<frmreservations>(world, which, text);
        else if (screen == u"frmEditGuest")
            editGuest(world, which, text);
        else if (screen == u"frmGuestPayment")
            pay(world, which, text);
        else if (screen == u"BarSettings")
            priceDrink(world, which, text);
        else if (screen == u"frmEmployeeAdd")
            enrol(world, which, text);
        else if (screen == u"frmEditemployee")
            editEmployee(world, which, text);
        else if (screen == u"frmPayroll")
            payStaff(world, which, text);
        else if (screen == u"frmCompany")
            company(world, which, text);
        else if (screen == u"frmAddUser")
            addUser(world, which, text);
        else
            changePassword(world, which, text);
    }
};

// Makes the application object and runs the private slots as tests. The moc output is included
// after it because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// file.
QTEST_MAIN(BadInputTest)
#include "test_badinput.moc"
