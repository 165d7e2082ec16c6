// The keyboard on the main window and the work screens: access keys and shortcuts, the side
// bar from the keyboard, Return and Esc on the screens, Tab past read-only boxes, fields at
// fault named and marked, and the header and status bar as the desktop's theme and the
// hotel's name make them.

#include "KeyboardKit.h"
#include "../support/OnGuestAccount.h"

#include "common/DescribedPicker.h"
#include "common/DiscardGuard.h"
#include "common/FieldMark.h"
#include "common/KeepOnScreen.h"
#include "common/MessageBox.h"
#include "common/TitleFit.h"
#include "common/ScreenRegistry.h"
#include "common/ScreenKeys.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/HotelDate.h"
#include "core/Session.h"
#include "frontdesk/rules/GuestActions.h"
#include "frontdesk/rules/GuestRecord.h"
#include "shell/ClickLabel.h"
#include "shell/LockKeys.h"
#include "shell/frmMDI.h"
#include "shell/frmsidebar.h"
#include "store/Action.h"

#include <QAction>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolTip>

#include <cmath>

using namespace Keyboard;

namespace {

const QString DiscardQuestion = QString::fromLatin1(DiscardGuard::Question);

// The signed-in main window, active.
struct Desk {
    explicit Desk(TestWorld& world, const QString& accessType = Session::Administrator)
    {
        registerAllScreens();
        world.signIn(QStringLiteral("clerk"), accessType);
        session.begin();
        main = session.mainWindow();
        main->show();
        activate(main);
    }
    ~Desk() { settle(); }
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    // Opens the screen as the menus do and makes it the active window.
    QWidget* open(const QString& screen)
    {
        QWidget* opened = Navigator::open(screen, main);
        if (!opened)
            qFatal("%s did not open", qPrintable(screen));
        activate(opened);
        return opened;
    }

    MainSession session;
    frmMDI* main = nullptr;
};

// Checks a guest into a single room on the check-in screen, saving with Return; the screen
// stays open.
void checkInThroughTheScreen(Desk& desk, TestWorld& world,
                             const QString& name = QStringLiteral("5"),
                             const QString& room = QStringLiteral("101"))
{
    QWidget* checkIn = desk.open(QStringLiteral("frmcheckIn"));
    const int before = world.count(QStringLiteral("CheckIn_Table"));
    type(checkIn, QStringLiteral("txtname"), name);
    for (const char* box : {"txtaddress", "txtcity", "txtState", "txtCountry", "txtcompany",
                            "txtdesignation", "txttelephone", "txtadvance"})
        type(checkIn, QString::fromLatin1(box), QStringLiteral("5"));
    choose(checkIn, QStringLiteral("cboRoomType"), QStringLiteral("Single Room"));
    choose(checkIn, QStringLiteral("cboRoomNo"), room);
    control<QLineEdit>(checkIn, QStringLiteral("txtadvance"))->setFocus();
    press(Qt::Key_Return);
    if (world.count(QStringLiteral("CheckIn_Table")) != before + 1)
        qFatal("the check-in was not stored");
}

double luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return dark;
}

// The width a title bar needs to show the window's title whole: the title in the bold form of
// the desktop's font, with at least 20 pixels for each button, the icon and the margins; no
// more than the screen has.
int titleBarNeeds(const QWidget* window)
{
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(window->windowTitle()) +
                       20 * TitleFit::barItems(window);
    return std::min(needed, window->screen()->availableGeometry().width() * 9 / 10);
}

QStringList visibleCaptions(const QList<QAction*>& actions)
{
    QStringList captions;
    for (const QAction* action : actions)
        if (!action->isSeparator())
            captions << action->text();
    return captions;
}

} // namespace

class KeyboardFormsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllScreens(); }

    // Every menu title and every entry carries an access key, none twice in one menu, and
    // each caption reads as before once the access key's mark is taken away.
    void everyMenuAndEntryHasItsOwnAccessKey()
    {
        TestWorld world;
        Desk desk(world);
        QList<QList<QAction*>> menus{desk.main->menuBar()->actions()};
        for (const QMenu* menu : desk.main->menuBar()->findChildren<QMenu*>())
            menus << menu->actions();
        for (const QList<QAction*>& actions : menus) {
            QSet<QChar> letters;
            for (const QString& caption : visibleCaptions(actions)) {
                const qsizetype mark = caption.indexOf(QLatin1Char('&'));
                QVERIFY2(mark >= 0 && mark + 1 < caption.size(), qPrintable(caption));
                const QChar letter = caption.at(mark + 1).toLower();
                QVERIFY2(!letters.contains(letter), qPrintable(caption));
                letters.insert(letter);
            }
        }
        QCOMPARE(control<QAction>(desk.main, QStringLiteral("mnuGuCheckIn"))->iconText(),
                 QStringLiteral("CheckIn"));
        QCOMPARE(control<QMenu>(desk.main, QStringLiteral("set"))->menuAction()->iconText(),
                 QStringLiteral("Settings"));
    }

    void shortcutsOpenTheirScreens_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("accessType");
        QTest::newRow("F2 check-in")
            << QKeySequence(Qt::Key_F2) << "frmcheckIn" << Session::FrontOffice;
        QTest::newRow("F3 reservation")
            << QKeySequence(Qt::Key_F3) << "frmreservations" << Session::FrontOffice;
        QTest::newRow("F4 payment")
            << QKeySequence(Qt::Key_F4) << "frmGuestPayment" << Session::FrontOffice;
        QTest::newRow("F5 bar") << QKeySequence(Qt::Key_F5) << "frmBar" << Session::Personnel;
        QTest::newRow("F6 check-out")
            << QKeySequence(Qt::Key_F6) << "frmCheckOut" << Session::FrontOffice;
        QTest::newRow("F7 edit guest")
            << QKeySequence(Qt::Key_F7) << "frmEditGuest" << Session::FrontOffice;
        QTest::newRow("F8 status") << QKeySequence(Qt::Key_F8) << "frmStatus" << Session::Personnel;
        QTest::newRow("Find: guest search")
            << QKeySequence(Qt::CTRL | Qt::Key_F) << "frmSearchGuest" << Session::FrontOffice;
        QTest::newRow("employee search") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)
                                         << "frmSearchEmp" << Session::Personnel;
        QTest::newRow("Print: daily report")
            << QKeySequence(Qt::CTRL | Qt::Key_P) << "frmReport" << Session::FrontOffice;
        QTest::newRow("payroll") << QKeySequence(Qt::CTRL | Qt::Key_Y) << "frmPayroll"
                                 << Session::Personnel;
        QTest::newRow("booking") << QKeySequence(Qt::CTRL | Qt::Key_B) << "frmBooking"
                                 << Session::FrontOffice;
    }

    void shortcutsOpenTheirScreens()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, screen);
        QFETCH(QString, accessType);
        TestWorld world;
        Desk desk(world, accessType);
        press(keys);
        QWidget* opened = Navigator::instance(screen);
        QVERIFY2(opened && opened->isVisible(), qPrintable(screen));
        QVERIFY(world.messages.isEmpty());
    }

    // A key whose screen is closed to the user opens nothing.
    void aShortcutOpensNothingTheUserMayNotSee()
    {
        TestWorld world;
        Desk desk(world, Session::Personnel);
        press(Qt::Key_F2);
        QVERIFY(!Navigator::instance(QStringLiteral("frmcheckIn")));
    }

    // Quit and Log Off ask their questions; No leaves everything as it was.
    void quitAndLogOffAskFirst()
    {
        TestWorld world;
        Desk desk(world);
        QSignalSpy exits(desk.main, &frmMDI::exitConfirmed);
        QSignalSpy logOffs(desk.main, &frmMDI::loggedOff);
        world.answerNext(QMessageBox::No);
        press(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Are You Sure ?")});
        world.answerNext(QMessageBox::No);
        press(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(world.lastMessage().text, QStringLiteral("Are you sure you want to Log Off?"));
        QCOMPARE(exits.count() + logOffs.count(), 0);
        press(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(logOffs.count(), 1);
    }

    // F9 goes to the side bar; Tab and the arrows move through the tasks the user may use,
    // Return opens one, and an icon is no stop of its own.
    void theSideBarWorksFromTheKeyboard()
    {
        TestWorld world;
        Desk desk(world, Session::FrontOffice);
        press(Qt::Key_F9);
        QCOMPARE(focusName(), QStringLiteral("Label6"));
        press(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("Label7"));
        press(Qt::Key_Up);
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Label7"));
        // Search Employee (Label10) is closed to the front office: the keys pass over it.
        QVERIFY(tabTo(QStringLiteral("Label9"), 4));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Label24"));
        press(Qt::Key_Return);
        QWidget* payment = Navigator::instance(QStringLiteral("frmGuestPayment"));
        QVERIFY(payment && payment->isVisible());
        for (const ClickLabel* icon : desk.main->sideBar()->findChildren<ClickLabel*>())
            if (icon->objectName().startsWith(QLatin1String("Image")))
                QCOMPARE(icon->focusPolicy(), Qt::NoFocus);
    }

    // Esc, Close, Cancel and the title bar's close button ask before typed work goes; with
    // nothing typed, or what the program itself filled in, they just leave.
    void typedWorkIsNotThrownAwayUnasked_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("leave"); // a button, or "Esc", "Close", "closeBox"
        QTest::newRow("check-in, Esc") << "frmcheckIn"
                                       << "txtcity"
                                       << "Esc";
        QTest::newRow("check-in, Cancel") << "frmcheckIn"
                                          << "txtname"
                                          << "cmdCancel";
        QTest::newRow("reservation, Close key") << "frmreservations"
                                                << "txtname"
                                                << "Close";
        QTest::newRow("payment, title bar") << "frmGuestPayment"
                                            << "Text3"
                                            << "closeBox";
        QTest::newRow("payroll, Cancel hides") << "frmPayroll"
                                               << "Text1"
                                               << "Command2";
        QTest::newRow("employee, Esc in a text") << "frmEmployeeAdd"
                                                 << "txtExp"
                                                 << "Esc";
        QTest::newRow("company, Cancel") << "frmCompany"
                                         << "Text2"
                                         << "Command2";
        QTest::newRow("folio, Esc") << "frmFolio"
                                    << "txtDescription"
                                    << "Esc";
    }

    void typedWorkIsNotThrownAwayUnasked()
    {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(QString, leave);
        TestWorld world;
        Desk desk(world);
        const auto leaveScreen = [&](QWidget* window) {
            if (leave == u"Esc") {
                press(Qt::Key_Escape);
            } else if (leave == u"Close") {
                press(Qt::Key_W, Qt::ControlModifier);
            } else if (leave == u"closeBox") {
                window->close();
            } else {
                control<QPushButton>(window, leave)->setFocus();
                press(Qt::Key_Space);
            }
        };
        const auto typeInto = [&](QWidget* window) {
            control<QWidget>(window, box)->setFocus();
            QWidget* edit = control<QWidget>(window, box);
            if (auto* text = qobject_cast<QPlainTextEdit*>(edit))
                text->moveCursor(QTextCursor::End);
            else
                control<QLineEdit>(window, box)->end(false);
            typeText(QStringLiteral("7"));
        };

        // Nothing typed: no question.
        QPointer<QWidget> window = desk.open(screen);
        leaveScreen(window);
        QVERIFY(world.messages.isEmpty());
        QTRY_VERIFY(!window || !window->isVisible());

        // Typed: asked; No keeps the screen and the text.
        window = desk.open(screen);
        typeInto(window);
        world.answerNext(QMessageBox::No);
        leaveScreen(window);
        QCOMPARE(world.messageTexts(), QStringList{DiscardQuestion});
        QCOMPARE(world.lastMessage().defaultButton, QMessageBox::No);
        QVERIFY(window && window->isVisible());
        // Yes lets it go.
        world.answerNext(QMessageBox::Yes);
        leaveScreen(window);
        QCOMPARE(world.messages.size(), 2);
        QTRY_VERIFY(!window || !window->isVisible());
    }

    // What a successful action stored, and what the program filled in, is nothing to lose.
    void savedOrFilledInWorkLeavesUnasked()
    {
        TestWorld world;
        Desk desk(world, Session::FrontOffice);
        checkInThroughTheScreen(desk, world);
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Record Entered Successfully")});
        // The success names the guest and the room.
        const QString guest =
            world.scalar(QStringLiteral("SELECT GuID FROM CheckIn_Table")).toString();
        QCOMPARE(world.lastMessage().detail,
                 QStringLiteral("Guest %1 is in Single Room 101.").arg(guest));
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);
        press(Qt::Key_Escape);
        QCOMPARE(world.messages.size(), 1);
        QTRY_VERIFY(!Navigator::instance(QStringLiteral("frmcheckIn")));

        // The editing screen fills its boxes from the guest chosen; leaving asks nothing.
        QWidget* edit = desk.open(QStringLiteral("frmEditGuest"));
        choose(edit, QStringLiteral("cboGuID"), guest);
        QCOMPARE(control<QLineEdit>(edit, QStringLiteral("txtname"))->text(), QStringLiteral("5"));
        press(Qt::Key_Escape);
        QCOMPARE(world.messages.size(), 1);
    }

    // Return takes the screen's main action where it can be taken back; on check-out it
    // never checks a guest out.
    void returnTakesTheMainActionButNeverAnIrreversibleOne()
    {
        TestWorld world;
        Desk desk(world, Session::FrontOffice);
        world.exec(QStringLiteral("INSERT INTO Drinks VALUES ('Lager', 'Beer')"));
        world.exec(QStringLiteral("INSERT INTO Drink_price VALUES ('Lager', 'Beer', 150)"));
        QWidget* bar = desk.open(QStringLiteral("frmBar"));
        control<QRadioButton>(bar, QStringLiteral("Option1"))->click();
        auto* drinks = control<QComboBox>(bar, QStringLiteral("Combo1"));
        drinks->setCurrentIndex(drinks->findText(QStringLiteral("Lager")));
        emit drinks->textActivated(QStringLiteral("Lager"));
        control<QLineEdit>(bar, QStringLiteral("Text1"))->setFocus();
        typeText(QStringLiteral("3"));
        press(Qt::Key_Return);
        QCOMPARE(control<QLabel>(bar, QStringLiteral("Label18"))->text(), QStringLiteral("450"));
        QVERIFY(world.messages.isEmpty());
        bar->close();

        checkInThroughTheScreen(desk, world);
        Navigator::instance(QStringLiteral("frmcheckIn"))->close();
        world.clearMessages();
        QWidget* checkOut = desk.open(QStringLiteral("frmCheckOut"));
        auto* guests = control<QComboBox>(checkOut, QStringLiteral("cboGuID"));
        guests->setFocus();
        press(Qt::Key_Down);
        QCOMPARE(guests->currentText(),
                 world.scalar(QStringLiteral("SELECT GuID FROM CheckIn_Table")).toString());
        press(Qt::Key_Return);
        QVERIFY(world.messages.isEmpty());
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);
        QVERIFY(checkOut->isVisible());
    }

    // A guest is picked by ID, name or room: the lists show "ID – name – room", typing on a
    // closed list chooses the first guest it matches (and shows the guest as the arrow keys
    // do), and a list that takes typed text offers the matching lines.
    void guestsArePickedByIdNameOrRoom()
    {
        TestWorld world;
        Desk desk(world, Session::FrontOffice);
        checkInThroughTheScreen(desk, world, QStringLiteral("Ada Lovelace"), QStringLiteral("104"));
        checkInThroughTheScreen(desk, world, QStringLiteral("Ben Okafor"), QStringLiteral("107"));
        const QString ada = world
                                .scalar(QStringLiteral(
                                    "SELECT GuID FROM CheckIn_Table WHERE Name = 'Ada Lovelace'"))
                                .toString();
        const QString ben =
            world.scalar(QStringLiteral("SELECT GuID FROM CheckIn_Table WHERE Name = 'Ben Okafor'"))
                .toString();
        Navigator::instance(QStringLiteral("frmcheckIn"))->close();
        world.clearMessages();

        QWidget* checkOut = desk.open(QStringLiteral("frmCheckOut"));
        auto* guests = control<QComboBox>(checkOut, QStringLiteral("cboGuID"));
        guests->setFocus();
        QCOMPARE(DescribedPicker::lineOf(guests, guests->findText(ben)),
                 ben + QStringLiteral(" \u2013 Ben Okafor \u2013 107"));
        typeText(QStringLiteral("okaf"));
        QCOMPARE(guests->currentText(), ben);
        QCOMPARE(control<QLineEdit>(checkOut, QStringLiteral("txtname"))->text(),
                 QStringLiteral("Ben Okafor"));
        // Typing what no line holds starts a new search with that key.
        typeText(QStringLiteral("104"));
        QCOMPARE(guests->currentText(), ada);
        QCOMPARE(control<QLineEdit>(checkOut, QStringLiteral("txtname"))->text(),
                 QStringLiteral("Ada Lovelace"));
        QVERIFY(world.messages.isEmpty());
        checkOut->close();

        // The payment's list takes typed text: the lines holding it are offered.
        QWidget* payment = desk.open(QStringLiteral("frmGuestPayment"));
        auto* payer = control<QComboBox>(payment, QStringLiteral("Combo1"));
        payer->setFocus();
        typeText(QStringLiteral("okaf"));
        QCompleter* offer = payer->completer();
        QVERIFY(offer);
        QCOMPARE(offer->completionCount(), 1);
        QCOMPARE(offer->currentCompletion(), DescribedPicker::lineOf(payer, payer->findText(ben)));
        emit offer->activated(offer->currentCompletion()); // the line taken from the offer
        QTRY_COMPARE(payer->currentText(), ben);
        QCOMPARE(control<QLineEdit>(payment, QStringLiteral("Text1"))->text(),
                 QStringLiteral("Ben Okafor"));
    }

    // Employees are picked by number or name the same way.
    void employeesArePickedByNumberOrName()
    {
        TestWorld world;
        Desk desk(world, Session::Personnel);
        world.exec(QStringLiteral(
            "INSERT INTO PresentEmp_Table VALUES ('EmpID7-100', 'Ann Lee', 'a', 'b', 'c', '1', '2', '7/1/2009', 'BA', 'Cook', 'Kitchen', '3')"));
        world.exec(QStringLiteral(
            "INSERT INTO PresentEmp_Table VALUES ('EmpID7-101', 'Bob Roy', 'a', 'b', 'c', '1', '2', '7/1/2009', 'BA', 'Porter', 'Front', '3')"));
        QWidget* removal = desk.open(QStringLiteral("frmDeleteEmployee"));
        auto* numbers = control<QComboBox>(removal, QStringLiteral("cboID"));
        numbers->setFocus();
        QCOMPARE(DescribedPicker::lineOf(numbers, numbers->findText(QStringLiteral("EmpID7-101"))),
                 QStringLiteral("EmpID7-101 \u2013 Bob Roy"));
        typeText(QStringLiteral("roy"));
        QCOMPARE(numbers->currentText(), QStringLiteral("EmpID7-101"));
        QCOMPARE(control<QLineEdit>(removal, QStringLiteral("txtemployeename"))->text(),
                 QStringLiteral("Bob Roy"));
        QCOMPARE(world.count(QStringLiteral("PresentEmp_Table")), 2); // choosing removes nothing
    }

    // The folio and invoice screens from the keyboard: the guest is picked by name, Return in
    // the charge boxes posts the charge, Find and Return search the invoices (once), Return on a
    // row opens the invoice, and Return on the document closes it.
    void folioAndInvoicesFromTheKeyboard()
    {
        TestWorld world;
        Desk desk(world);
        checkInThroughTheScreen(desk, world, QStringLiteral("Ada Lovelace"), QStringLiteral("104"));
        Navigator::instance(QStringLiteral("frmcheckIn"))->close();
        const QString ada =
            world.scalar(QStringLiteral("SELECT GuID FROM CheckIn_Table")).toString();
        world.clearMessages();

        QWidget* folio = desk.open(QStringLiteral("frmFolio"));
        auto* guests = control<QComboBox>(folio, QStringLiteral("cboGuID"));
        QCOMPARE(DescribedPicker::lineOf(guests, guests->findText(ada)),
                 ada + QStringLiteral(" \u2013 Ada Lovelace \u2013 104"));
        guests->setFocus();
        typeText(QStringLiteral("lovel"));
        QCOMPARE(guests->currentText(), ada);
        QVERIFY(
            control<QLabel>(folio, QStringLiteral("lblGuest"))->text().startsWith(u"Ada Lovelace"));
        QVERIFY(tabTo(QStringLiteral("txtDescription")));
        typeText(QStringLiteral("Minibar"));
        press(Qt::Key_Tab);
        typeText(QStringLiteral("12"));
        press(Qt::Key_Return);
        QCOMPARE(
            world.messageTexts(),
            QStringList{QStringLiteral("The charge is posted to the room of guest %1.").arg(ada)});
        QCOMPARE(world.count(QStringLiteral("FolioCharges")), 1);
        folio->close();

        const auto stay = Guests::stayNow(ada);
        QVERIFY(stay);
        QVERIFY(GuestActions::checkOut({*stay, DateText::storedShortDate(Clock::today()),
                                        DateText::time(Clock::now().time()), onGuestAccount(*stay)})
                    .done());
        world.clearMessages();
        QWidget* invoices = desk.open(QStringLiteral("frmInvoices"));
        press(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(focusName(), QStringLiteral("txtSearch"));
        typeText(QStringLiteral("99"));
        press(Qt::Key_Return);
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("No invoice matches \"99\".")});
        control<QLineEdit>(invoices, QStringLiteral("txtSearch"))->clear();
        press(Qt::Key_Return);
        QCOMPARE(control<QTableWidget>(invoices, QStringLiteral("lstInvoices"))->rowCount(), 1);
        QVERIFY(tabTo(QStringLiteral("lstInvoices")));
        press(Qt::Key_Return);
        QPointer<QWidget> document = invoices->findChild<QDialog*>(QStringLiteral("frmDocument"));
        QVERIFY(document && document->isVisible());
        QCOMPARE(world.messages.size(), 1);
        activate(document);
        press(Qt::Key_P, Qt::ControlModifier);
        auto* print = document->findChild<QDialog*>(QStringLiteral("printDialog"));
        QVERIFY(print && print->isVisible());
        print->reject();
        activate(document);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!document || !document->isVisible());
    }

    // In the guest search, a name reached with the arrow keys shows its details as a click does.
    void guestSearchShowsDetailsForTheKeyboardsChoice()
    {
        TestWorld world;
        Desk desk(world, Session::FrontOffice);
        checkInThroughTheScreen(desk, world, QStringLiteral("Ada Lovelace"), QStringLiteral("101"));
        Navigator::instance(QStringLiteral("frmcheckIn"))->close();
        QWidget* search = desk.open(QStringLiteral("frmSearchGuest"));
        QCOMPARE(focusName(), QStringLiteral("txtName"));
        typeText(QStringLiteral("Ada"));
        press(Qt::Key_Return);
        QVERIFY(tabTo(QStringLiteral("lstGuestName")));
        press(Qt::Key_Down);
        QVERIFY(control<QWidget>(search, QStringLiteral("fraDetails"))->isVisible());
        QCOMPARE(control<QLineEdit>(search, QStringLiteral("Text11"))->text(),
                 QStringLiteral("101"));
    }

    // Boxes that only show a figure are passed over by Tab (and Shift+Tab); once a box takes
    // input again, Tab stops there.
    void tabPassesOverReadOnlyBoxes()
    {
        TestWorld world;
        Desk desk(world);
        QWidget* payroll = desk.open(QStringLiteral("frmPayroll"));
        control<QWidget>(payroll, QStringLiteral("Text5"))->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Text8")); // past Text6 and Text7
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("Text5"));

        auto* tax = control<QLineEdit>(payroll, QStringLiteral("Text6"));
        tax->setReadOnly(false);
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Text6"));
    }

    // Tab goes through each screen's boxes in the order they are read.
    void tabFollowsTheReadingOrder_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("check-in") << "frmcheckIn"
                                  << QStringList{"txtname",        "txtaddress",   "txtcity",
                                                 "txtState",       "txtCountry",   "txtcompany",
                                                 "txtdesignation", "txttelephone", "cboRoomType",
                                                 "cboRoomNo",      "txtadvance",   "spnNights",
                                                 "cmdAdd",         "cmdCancel"};
        QTest::newRow("payment")
            << "frmGuestPayment"
            << QStringList{"Combo1",   "Combo2",  "Text3", "cboMethod",
                           "Command1", "Command2"}; // the receipt button waits for a payment
        QTest::newRow("employee") << "frmEmployeeAdd" << QStringList{"txtemployeename",
                                                                     "txtaddress",
                                                                     "txtcity",
                                                                     "txtstate",
                                                                     "txtpin",
                                                                     "txtphone",
                                                                     "txteduqualification",
                                                                     "txtdesignation",
                                                                     "cboDepartment",
                                                                     "txtExp",
                                                                     "cmdAdd",
                                                                     "cmdCancel"};
        QTest::newRow("folio") << "frmFolio"
                               << QStringList{
                                      "cboGuID",         "lstFolio",         "txtDescription",
                                      "txtAmount",       "cmdPost",          "txtAdjustAmount",
                                      "cboRefundMethod", "cmdRefund",        "cmdDiscount",
                                      "cboLedgerEntry",  "cmdComplimentary", "cmdVoid",
                                      "txtReason",       "cmdCorrect",       "cmdClose"};
        QTest::newRow("invoices") << "frmInvoices"
                                  << QStringList{"cboCriterion",      "txtSearch", "cmdSearch",
                                                 "lstInvoices",       "txtReason", "cmdCreditNote",
                                                 "cmdOpenCreditNote", "cmdOpen",   "cmdClose"};
        QTest::newRow("add user") << "frmAddUser"
                                  << QStringList{"Text1",  "Text2",    "Text3",   "Text4",
                                                 "Combo1", "Command1", "Command2"};
    }

    void tabFollowsTheReadingOrder()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, order);
        TestWorld world;
        Desk desk(world);
        QWidget* window = desk.open(screen);
        control<QWidget>(window, order.first())->setFocus(Qt::TabFocusReason);
        QStringList visited{focusName()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            press(Qt::Key_Tab); // the forms' text boxes pass Tab on rather than type it
            visited << focusName();
        }
        QCOMPARE(visited, order);
    }

    // An entry left out is named under the message, framed, and given the focus; typing in
    // the box takes the frame away. Boxes that must be filled say so while empty.
    void aMissingEntryIsNamedMarkedAndFocused()
    {
        TestWorld world;
        Desk desk(world);
        QWidget* checkIn = desk.open(QStringLiteral("frmcheckIn"));
        auto* city = control<QLineEdit>(checkIn, QStringLiteral("txtcity"));
        QCOMPARE(city->placeholderText(), QStringLiteral("required"));
        for (const char* name : {"txtname", "txtaddress", "txtState", "txtCountry", "txtcompany",
                                 "txtdesignation", "txttelephone", "txtadvance"})
            type(checkIn, QString::fromLatin1(name), QStringLiteral("5"));
        press(Qt::Key_Return);
        QCOMPARE(world.messageTexts(),
                 QStringList{QStringLiteral("Fill The Complete Information")});
        QCOMPARE(world.lastMessage().detail, QStringLiteral("City is empty."));
        QCOMPARE(QApplication::focusWidget(), city);
        QVERIFY(FieldMark::isMarked(city));
        typeText(QStringLiteral("Leeds"));
        QVERIFY(!FieldMark::isMarked(city));
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);

        // An amount the reader refuses names its box in the message itself: nothing is added.
        type(checkIn, QStringLiteral("txtadvance"), QStringLiteral("12abc"));
        choose(checkIn, QStringLiteral("cboRoomType"), QStringLiteral("Single Room"));
        choose(checkIn, QStringLiteral("cboRoomNo"), QStringLiteral("101"));
        world.clearMessages();
        press(Qt::Key_Return);
        QCOMPARE(world.lastMessage().detail, QString());
        QVERIFY(FieldMark::isMarked(control<QLineEdit>(checkIn, QStringLiteral("txtadvance"))));

        // The same on the employee form, where a text box was left empty.
        QWidget* employee = desk.open(QStringLiteral("frmEmployeeAdd"));
        for (const char* name : {"txtemployeename", "txtaddress", "txtcity", "txtstate", "txtpin",
                                 "txtphone", "txtdesignation"})
            type(employee, QString::fromLatin1(name), QStringLiteral("5"));
        control<QPlainTextEdit>(employee, QStringLiteral("txteduqualification"))
            ->setPlainText(QStringLiteral("BA"));
        world.clearMessages();
        click(employee, QStringLiteral("cmdAdd"));
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Fill Complete Information")});
        auto* experience = control<QPlainTextEdit>(employee, QStringLiteral("txtExp"));
        QCOMPARE(QApplication::focusWidget(), experience);
        QVERIFY(FieldMark::isMarked(experience));
        QVERIFY(world.lastMessage().detail.endsWith(QLatin1String(" is empty.")));
    }

    // A screen asks whether a refusal blames one of its boxes through the box itself: only the
    // box the refusal names answers, and a refusal that names none blames no box, not even one
    // left without a name.
    void aRefusalBlamesOnlyTheBoxItNames()
    {
        QWidget screen;
        auto* city = new QLineEdit(&screen);
        city->setObjectName(QStringLiteral("txtcity"));
        auto* state = new QLineEdit(&screen);
        state->setObjectName(QStringLiteral("txtstate"));
        auto* unnamed = new QLineEdit(&screen);
        const auto refused = [](const QString& field) {
            return store::ActionResult::refused(store::Refusal::MissingInput, QStringLiteral("x"),
                                                field);
        };

        QVERIFY(FieldMark::isAtFault(refused(QStringLiteral("txtcity")), city));
        QVERIFY(!FieldMark::isAtFault(refused(QStringLiteral("txtcity")), state));
        QVERIFY(!FieldMark::isAtFault(refused({}), unnamed));
        QVERIFY(!FieldMark::isAtFault(refused(QStringLiteral("txtcity")), nullptr));
        QVERIFY(FieldMark::atFault(refused(QStringLiteral("txtstate")), {unnamed, city, state}) ==
                state);
        QVERIFY(FieldMark::atFault(refused({}), {unnamed, city, state}) == nullptr);
    }

    // The header's ground and text come from one pair of colours, readable whether the
    // desktop's theme is light or dark.
    void theHeaderIsReadableUnderLightAndDarkThemes_data()
    {
        QTest::addColumn<bool>("darkWindows");
        QTest::addColumn<bool>("darkTips");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark windows, pale tips") << true << false;
        QTest::newRow("all dark") << true << true;
    }

    void theHeaderIsReadableUnderLightAndDarkThemes()
    {
        QFETCH(bool, darkWindows);
        QFETCH(bool, darkTips);
        const QPalette appBefore = QApplication::palette();
        const QPalette tipsBefore = QToolTip::palette();
        if (darkWindows)
            QApplication::setPalette(darkPalette());
        QPalette tips = QToolTip::palette();
        tips.setColor(QPalette::ToolTipBase, darkTips ? QColor(50, 50, 60) : QColor(255, 255, 220));
        tips.setColor(QPalette::ToolTipText, darkTips ? QColor(240, 240, 240) : QColor(0, 0, 0));
        QToolTip::setPalette(tips);
        {
            TestWorld world;
            Desk desk(world);
            const QWidget* band = control<QWidget>(desk.main, QStringLiteral("Picture1"));
            const QColor ground = band->palette().color(QPalette::Window);
            for (const char* name : {"Label2", "Label3", "Label4", "Label5"}) {
                const QLabel* line = control<QLabel>(desk.main, QString::fromLatin1(name));
                const double ratio = contrast(line->palette().color(QPalette::WindowText), ground);
                QVERIFY2(ratio >= 4.5,
                         qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(ratio)));
            }
        }
        QApplication::setPalette(appBefore);
        QToolTip::setPalette(tipsBefore);
    }

    // A 72-character hotel name wraps in the header: the window still fits a 1366-pixel
    // screen with the news band and every status panel on it.
    void aLongHotelNameKeepsTheWindowOnTheScreen()
    {
        TestWorld world;
        const QString name = QStringLiteral(
            "The Grand Imperial Riverside Palace Hotel and Conference Centre of Leeds");
        QCOMPARE(name.size(), 72);
        world.exec(QStringLiteral("UPDATE Company_Table SET HotelName = ?"), {name});
        Desk desk(world);
        QVERIFY(desk.main->minimumSizeHint().width() <= 1366);
        // The test screen is smaller still; the window fits that one too.
        const QRect screen = desk.main->screen()->availableGeometry();
        desk.main->resize(std::min(1366, screen.width()), std::min(768, screen.height()));
        QCoreApplication::processEvents();
        QVERIFY(desk.main->width() <= 1366);
        const QRect window = desk.main->rect();
        for (const char* name2 : {"Frame1", "Panel6"}) {
            const QWidget* part = control<QWidget>(desk.main, QString::fromLatin1(name2));
            const QRect where(part->mapTo(desk.main, QPoint(0, 0)), part->size());
            QVERIFY2(window.contains(where), name2);
        }
    }

    // Every screen opens no larger than a 1366x768 display leaves free under a title bar and
    // a panel, and no caption on it is cut.
    void everyScreenFitsA1366x768Display()
    {
        TestWorld world;
        Desk desk(world);
        // The runs on a display of set size and scale name them: the display is as asked.
        if (const QString asked = qEnvironmentVariable("TESMAR_FIT_SCREEN"); !asked.isEmpty()) {
            const QScreen* display = desk.main->screen();
            QCOMPARE(QStringLiteral("%1x%2@%3")
                         .arg(display->availableGeometry().width())
                         .arg(display->availableGeometry().height())
                         .arg(display->devicePixelRatio()),
                     asked);
        }
        QStringList faults;
        for (const QString& name : ScreenRegistry::names()) {
            if (name == u"frmTip" || name == u"frmSplash" || name == u"fmLogin" ||
                name == u"frmWelcome" || name == u"RoomBoard")
                continue;
            QWidget* screen = Navigator::open(name, desk.main);
            if (!screen)
                continue;
            QCoreApplication::processEvents();
            if (screen->width() > 1366 || screen->height() > 768 - 60)
                faults << QStringLiteral("%1 is %2x%3")
                              .arg(name)
                              .arg(screen->width())
                              .arg(screen->height());
            // On a display of that size (the fit runs), the screen is wholly on it.
            if (const QRect desk = screen->screen()->availableGeometry();
                desk.width() >= 1366 && desk.height() >= 768 &&
                !desk.contains(screen->frameGeometry()))
                faults << QStringLiteral("%1 at %2,%3 %4x%5 is partly off the screen")
                              .arg(name)
                              .arg(screen->frameGeometry().x())
                              .arg(screen->frameGeometry().y())
                              .arg(screen->frameGeometry().width())
                              .arg(screen->frameGeometry().height());
            if (const int title = titleBarNeeds(screen); screen->width() < title)
                faults << QStringLiteral("%1's title \"%2\" is cut (%3 of %4)")
                              .arg(name, screen->windowTitle())
                              .arg(screen->width())
                              .arg(title);
            for (const QLabel* label : screen->findChildren<QLabel*>()) {
                if (!label->isVisibleTo(screen) || label->text().isEmpty() || label->wordWrap() ||
                    !label->pixmap().isNull())
                    continue;
                if (label->width() < label->minimumSizeHint().width())
                    faults << QStringLiteral("%1.%2 \"%3\" is cut (%4 of %5)")
                                  .arg(name, label->objectName(), label->text())
                                  .arg(label->width())
                                  .arg(label->minimumSizeHint().width());
            }
            screen->hide();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A message box is as wide as its title needs, however short its text.
    void messageBoxTitlesAreNotCut()
    {
        TestWorld world;
        const auto box = Messages::box(
            {QStringLiteral("Done"), QStringLiteral("Daily Evaluation Report: Payments by Guest"),
             QMessageBox::Information});
        box->show();
        QCoreApplication::processEvents();
        QVERIFY2(
            box->width() >= titleBarNeeds(box.get()),
            qPrintable(QStringLiteral("%1 of %2").arg(box->width()).arg(titleBarNeeds(box.get()))));
        box->hide();
    }

    // A window that would open partly off the screen is moved, and cut down only when it is
    // larger than the screen.
    void aWindowIsKeptOnTheScreen_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("fits where it is") << QRect(200, 200, 600, 400) << QRect(200, 200, 600, 400);
        QTest::newRow("too low: moved up") << QRect(200, 200, 700, 640) << QRect(200, 88, 700, 640);
        QTest::newRow("too far right and low")
            << QRect(1000, 500, 500, 300) << QRect(866, 428, 500, 300);
        QTest::newRow("taller than the screen")
            << QRect(200, 200, 600, 900) << QRect(200, 0, 600, 728);
    }

    void aWindowIsKeptOnTheScreen()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, placed);
        const KeepOnScreen::Place place = KeepOnScreen::fit(window.x(), window.y(), window.width(),
                                                            window.height(), 0, 0, 1366, 728);
        QCOMPARE(QRect(place.x, place.y, place.width, place.height), placed);
    }

    // NUM and CAPS follow the lock keys and what the typed keys show of them.
    void lockKeyPanelsFollowTheKeys()
    {
        TestWorld world;
        Desk desk(world);
        QLabel* caps = desk.main->statusPanel(6);
        QLabel* num = desk.main->statusPanel(5);
        QVERIFY(!caps->isEnabled() && !num->isEnabled());
        QTest::keyClick(desk.main, Qt::Key_CapsLock);
        QVERIFY(caps->isEnabled());
        QTest::keyClick(desk.main, Qt::Key_A, Qt::NoModifier); // typed as "a": the lock is off
        QVERIFY(!caps->isEnabled());
        QKeyEvent upper(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("B"));
        QApplication::sendEvent(desk.main, &upper);
        QVERIFY(caps->isEnabled());
        QKeyEvent digit(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier, QStringLiteral("7"));
        QApplication::sendEvent(desk.main, &digit);
        QVERIFY(num->isEnabled());
        QTest::keyClick(desk.main, Qt::Key_NumLock);
        QVERIFY(!num->isEnabled());
        QCOMPARE(caps->text(), QStringLiteral("CAPS"));
        QCOMPARE(num->text(), QStringLiteral("NUM"));
    }

    // An account the administrator adds is offered at the next login without a restart.
    void theLoginListShowsAccountsAddedSinceTheStart()
    {
        TestWorld world;
        Program program;
        program.signIn(TestWorld::AdminUser, TestWorld::AdminPassword);
        settle();
        world.addAccount(QStringLiteral("New Clerk"), QStringLiteral("newclerk"),
                         QStringLiteral("pw-12345"), Session::FrontOffice);
        program.session.mainWindow()->logOff();
        settle();
        QVERIFY(program.login->isVisible());
        QVERIFY(control<QComboBox>(program.login.get(), QStringLiteral("cboUserName"))
                    ->findText(QStringLiteral("newclerk")) >= 0);
    }
};

QTEST_MAIN(KeyboardFormsTest)
#include "test_keyboard_forms.moc"
