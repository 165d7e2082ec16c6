/*
 * Checks that what a signed-in user can open depends on the access type, whichever way leads to
 * the screen. The expected rights are written out as lists and read through closedTo(), without
 * asking AccessTable, so a wrong entry in that table fails here instead of passing into the
 * expectation. The window tests build a TestWorld, set up frmMDI for the user, open screens by
 * menu, side bar, tray or Function::ShowScreen(), and ask Navigator what is up. Navigator and
 * Session are reached through static calls, so their state outlasts a single step: windows are
 * unloaded between steps, and the main window is destroyed before the world.
 */
#include "../support/TestWorld.h"
#include "FakeScreens.h"

#include "common/Navigator.h"
#include "core/Session.h"
#include "shell/AccessTable.h"
#include "shell/ClickLabel.h"
#include "shell/Function.h"
#include "shell/ShellScreens.h"
#include "shell/frmMDI.h"
#include "shell/frmSYSTRAYICON.h"
#include "shell/frmsidebar.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <functional>

namespace {

// Names handed to registerFakeScreens(). frmAbout and RoomBoard are left out because
// initTestCase() registers those two separately. A screen opened by any of the ways below must be
// registered in one of these steps, or the check for a permitted user fails because no window
// comes up.
const QStringList workScreens{
    QStringLiteral("frmcheckIn"),        QStringLiteral("frmreservations"),
    QStringLiteral("frmEditGuest"),      QStringLiteral("frmCheckOut"),
    QStringLiteral("frmStatus"),         QStringLiteral("frmSearchGuest"),
    QStringLiteral("frmCharges"),        QStringLiteral("frmChangeRate"),
    QStringLiteral("frmGuestPayment"),   QStringLiteral("frmBar"),
    QStringLiteral("BarSettings"),       QStringLiteral("frmReport"),
    QStringLiteral("frmEmployeeAdd"),    QStringLiteral("frmEditemployee"),
    QStringLiteral("frmDeleteEmployee"), QStringLiteral("frmSearchEmp"),
    QStringLiteral("frmPayroll"),        QStringLiteral("ResetPay"),
    QStringLiteral("rptEmpReport"),      QStringLiteral("DataReport1"),
    QStringLiteral("frmCompany"),        QStringLiteral("frmBackup"),
    QStringLiteral("frmAddUser"),        QStringLiteral("frmViewUsers"),
    QStringLiteral("frmChangePassword"), QStringLiteral("frmFolio"),
    QStringLiteral("frmInvoices"),       QStringLiteral("frmOpenBalances"),
    QStringLiteral("frmBooking"),        QStringLiteral("frmTodayLists"),
    QStringLiteral("frmRoomStatus"),     QStringLiteral("frmStatistics"),
    QStringLiteral("frmCashierReport"),  QStringLiteral("frmCashierRights")};

// Has to stand before openToFrontOffice, whose initializer uses it: the globals of one source file
// are initialized in the order they are written. The same string is the board's registered name
// and its object name, and the test of the main window finds the board by the latter.
const QString RoomBoard = QStringLiteral("RoomBoard");

// What each access type may open, written out: the guests' screens and the room board for the
// front office, the staff screens for personnel, the bar, the hotel status, the room charges,
// the password and About for everyone, and all of them for an Administrator.
const QStringList openToFrontOffice{QStringLiteral("frmreservations"),
                                    QStringLiteral("frmcheckIn"),
                                    QStringLiteral("frmEditGuest"),
                                    QStringLiteral("frmGuestPayment"),
                                    QStringLiteral("frmFolio"),
                                    QStringLiteral("frmCheckOut"),
                                    QStringLiteral("frmSearchGuest"),
                                    QStringLiteral("frmReport"),
                                    QStringLiteral("frmInvoices"),
                                    QStringLiteral("frmOpenBalances"),
                                    QStringLiteral("frmCashierReport"),
                                    QStringLiteral("frmBooking"),
                                    QStringLiteral("frmTodayLists"),
                                    QStringLiteral("frmRoomStatus"),
                                    RoomBoard,
                                    QStringLiteral("frmStatus"),
                                    QStringLiteral("frmCharges"),
                                    QStringLiteral("frmBar"),
                                    QStringLiteral("BarSettings"),
                                    QStringLiteral("frmChangePassword"),
                                    QStringLiteral("frmAbout")};

// The last six entries are in openToFrontOffice too; the others are for personnel and
// Administrators. A screen in neither list, such as frmBackup or frmStatistics, is expected to
// open for an Administrator alone, so a new screen for other users must be added to the right list
// here.
const QStringList openToPersonnel{QStringLiteral("frmEmployeeAdd"),
                                  QStringLiteral("frmEditemployee"),
                                  QStringLiteral("frmDeleteEmployee"),
                                  QStringLiteral("frmSearchEmp"),
                                  QStringLiteral("frmPayroll"),
                                  QStringLiteral("ResetPay"),
                                  QStringLiteral("rptEmpReport"),
                                  QStringLiteral("DataReport1"),
                                  QStringLiteral("frmStatus"),
                                  QStringLiteral("frmCharges"),
                                  QStringLiteral("frmBar"),
                                  QStringLiteral("BarSettings"),
                                  QStringLiteral("frmChangePassword"),
                                  QStringLiteral("frmAbout")};

// An access type outside the three known ones. It must open nothing, not even frmStatus or
// frmAbout, which both restricted types may open.
const QString UnknownType = QStringLiteral("Manager");

// The expected answer for one user and one screen. An Administrator is handled without a list, so
// a new screen counts as open to that type at once. For the other two types a screen is closed
// unless it is listed: frmPayroll gives true for Session::FrontOffice and false for
// Session::Personnel.
bool closedTo(const QString& accessType, const QString& screen)
{
    if (accessType == Session::Administrator)
        return false;
    if (accessType == Session::FrontOffice)
        return !openToFrontOffice.contains(screen);
    if (accessType == Session::Personnel)
        return !openToPersonnel.contains(screen);
    // Reached by UnknownType, by an empty type and by a known type in different case, since
    // QString's == compares case. Denying is the default.
    return true;
}

// True only when Navigator knows the screen and its window is showing. Navigator may return null
// for a screen that was not opened, so the pointer is tested first; a window that exists but is
// hidden counts as closed.
bool isOpen(const QString& screen)
{
    QWidget* w = Navigator::instance(screen);
    return w && w->isVisible();
}

void unloadAll()
{
    Navigator::closeAll();
    // A window released with deleteLater() lives on until its DeferredDelete event is handled, and
    // a test function does not return to the event loop between steps. Sending these events now
    // destroys such windows before the next way is tried.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One entry to try: the screen it should lead to and the action that activates it. The loop at the
// end of everyWayOpensOnlyPermittedScreens() treats all entries alike, whatever control is behind
// open. The name in what also singles out the About entry of the menu, which is exempt from the
// modality check.
struct Way {
    QString what; // entry name, for failure messages
    QString screen;
    std::function<void()> open;
};

} // namespace

class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other test functions, so all of them share these
    // registrations.
    void initTestCase()
    {
        registerFakeScreens(workScreens);
        registerShellScreens(); // the real About box
        ScreenRegistry::add(RoomBoard, [](QWidget* parent) {
            auto* board = new QWidget(parent);
            // The name is what findChild() looks for in theRoomBoardShowsToThoseWhoSeeTheGuests();
            // without it the board would be created but not found there.
            board->setObjectName(RoomBoard);
            return board;
        });
    }

    void accessTableRules_data()
    {
        // The rows ask AccessTable directly, with no window involved. They pair permitted and
        // refused screens for the restricted types, so that neither a table that allows too much
        // nor one that allows too little passes. If these rows hold while the tests with windows
        // fail, the fault lies in how a control uses the table.
        QTest::addColumn<QString>("accessType");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("mayOpen");
        QTest::newRow("admin, add user") << Session::Administrator << "frmAddUser" << true;
        QTest::newRow("admin, payroll reset") << Session::Administrator << "ResetPay" << true;
        QTest::newRow("front office, check-in") << Session::FrontOffice << "frmcheckIn" << true;
        QTest::newRow("front office, daily report") << Session::FrontOffice << "frmReport" << true;
        QTest::newRow("front office, payroll") << Session::FrontOffice << "frmPayroll" << false;
        QTest::newRow("front office, payroll reset") << Session::FrontOffice << "ResetPay" << false;
        QTest::newRow("front office, employee report")
            << Session::FrontOffice << "rptEmpReport" << false;
        QTest::newRow("front office, change rate")
            << Session::FrontOffice << "frmChangeRate" << false;
        QTest::newRow("personnel, employee report") << Session::Personnel << "rptEmpReport" << true;
        QTest::newRow("personnel, check-out") << Session::Personnel << "frmCheckOut" << false;
        QTest::newRow("personnel, daily report") << Session::Personnel << "frmReport" << false;
        QTest::newRow("personnel, backup") << Session::Personnel << "frmBackup" << false;
        QTest::newRow("personnel, bar") << Session::Personnel << "frmBar" << true;
        QTest::newRow("personnel, bar prices") << Session::Personnel << "BarSettings" << true;
        QTest::newRow("personnel, password") << Session::Personnel << "frmChangePassword" << true;
        QTest::newRow("front office, room board") << Session::FrontOffice << "RoomBoard" << true;
        QTest::newRow("front office, statistics")
            << Session::FrontOffice << "frmStatistics" << false;
        QTest::newRow("personnel, room board") << Session::Personnel << "RoomBoard" << false;
        QTest::newRow("personnel, booking") << Session::Personnel << "frmBooking" << false;
        QTest::newRow("personnel, today's lists") << Session::Personnel << "frmTodayLists" << false;
        QTest::newRow("personnel, room status") << Session::Personnel << "frmRoomStatus" << false;
        QTest::newRow("front office, about") << Session::FrontOffice << "frmAbout" << true;
        // The next rows cover what falls outside the known types. frmAbout and frmStatus are
        // chosen because both restricted types may open them, so a refusal here can only come from
        // the type.
        QTest::newRow("unknown type, about") << UnknownType << "frmAbout" << false;
        QTest::newRow("unknown type, status") << UnknownType << "frmStatus" << false;
        QTest::newRow("empty type, status") << QString() << "frmStatus" << false;
        // Types are matched by exact case: the lower-case spelling gets no rights, not those of an
        // Administrator.
        QTest::newRow("access type differs in case")
            << QStringLiteral("administrator") << "frmStatus" << false;
    }

    void accessTableRules()
    {
        QFETCH(QString, accessType);
        QFETCH(QString, screen);
        QFETCH(bool, mayOpen);
        QCOMPARE(AccessTable::mayOpen(accessType, screen), mayOpen);
    }

    void everyWayOpensOnlyPermittedScreens_data()
    {
        QTest::addColumn<QString>("accessType");
        QTest::addColumn<QString>("way");
        // Crosses four access types with four ways, which gives 16 rows with names such as
        // "Manager by tray". The type and the way travel as separate columns, and the test picks
        // its table of entries by the way.
        for (const QString& type :
             {Session::Administrator, Session::FrontOffice, Session::Personnel, UnknownType})
            for (const char* way : {"menu", "side bar", "tray", "ShowScreen"})
                QTest::addRow("%s by %s", qPrintable(type), way)
                    << type << QString::fromLatin1(way);
    }

    void everyWayOpensOnlyPermittedScreens()
    {
        QFETCH(QString, accessType);
        QFETCH(QString, way);
        TestWorld world;
        // Signing in comes before setUpForUser() and before the tray is built, because the enabled
        // state of both menus is compared with this user's rights further down.
        world.signIn(QStringLiteral("someone"), accessType);
        auto owner = std::make_unique<frmMDI>(); // goes before the world does
        frmMDI* main = owner.get();
        main->setUpForUser();
        // The main window has to be on screen before the side bar is checked: isVisible() is false
        // for a child widget as long as a parent is hidden.
        main->show();
        frmSYSTRAYICON tray;

        // Filled by one of the four branches and run only afterwards. The lambdas capture the
        // control's pointer by value, since the loop variables are gone by then; main and tray own
        // or reach these controls and stay alive to the end of the function.
        QList<Way> ways;
        if (way == QLatin1String("menu")) {
            const std::pair<const char*, const char*> entries[] = {
                {"res", "frmreservations"},
                {"mnuGuCheckIn", "frmcheckIn"},
                {"mnuGuEdit", "frmEditGuest"},
                {"payment", "frmGuestPayment"},
                {"mnuGuFolio", "frmFolio"},
                {"mnuGuCheckOut", "frmCheckOut"},
                {"mnuUtiBar", "frmBar"},
                {"mnuGuBooking", "frmBooking"},
                {"mnuGuToday", "frmTodayLists"},
                {"mnuGuRoomStatus", "frmRoomStatus"},
                {"mnuEmpAdd", "frmEmployeeAdd"},
                {"mnuEmpEdit", "frmEditemployee"},
                {"mnuEmpDelete", "frmDeleteEmployee"},
                {"pay", "frmPayroll"},
                {"mnuSrchGuest", "frmSearchGuest"},
                {"mnuSrchEmp", "frmSearchEmp"},
                {"mnuViewStatus", "frmStatus"},
                {"mnuViewCharges", "frmCharges"},
                {"mnuRptDaily", "frmReport"},
                {"mnuRptInvoices", "frmInvoices"},
                {"mnuRptOpenBalances", "frmOpenBalances"},
                {"mnuRptEmployee", "rptEmpReport"},
                {"mnuRptAllEmployees", "DataReport1"},
                {"mnuRptStatistics", "frmStatistics"},
                {"mnuRptCashier", "frmCashierReport"},
                {"adduser", "frmAddUser"},
                {"viewus", "frmViewUsers"},
                {"comp", "frmCompany"},
                {"mnuUtiChangeCharges", "frmChangeRate"},
                {"backup", "frmBackup"},
                {"mnuAdmRights", "frmCashierRights"},
                {"mnuUtiChangePass", "frmChangePassword"},
                {"mnuHelpAbout", "frmAbout"}};
            for (const auto& [name, screen] : entries) {
                auto* action = control<QAction>(main, QString::fromLatin1(name));
                // Closed entries are greyed, not hidden: the action must be visible for every
                // access type, and only its enabled state follows the rights. For
                // Session::Personnel, res stays in the menu but is disabled.
                QVERIFY2(action->isVisible(), name);
                QCOMPARE(action->isEnabled(), !closedTo(accessType, QString::fromLatin1(screen)));
                // Entries closed to the user are added as well. Triggering them must open nothing,
                // and the common loop below checks just that.
                ways.append({QString::fromLatin1(name), QString::fromLatin1(screen),
                             [action] { action->trigger(); }});
            }
        } else if (way == QLatin1String("side bar")) {
            const std::tuple<const char*, const char*, const char*> entries[] = {
                {"Label6", "Image4", "frmcheckIn"},
                {"Label7", "Image5", "frmCheckOut"},
                {"Label8", "Image6", "frmSearchGuest"},
                {"Label9", "Image7", "frmStatus"},
                {"Label10", "Image8", "frmSearchEmp"},
                {"Label24", "Image19", "frmGuestPayment"},
                {"Label23", "Image18", "frmPayroll"},
                {"Label22", "Image17", "frmreservations"},
                {"Label21", "Image16", "frmBar"},
                {"Label14", "Image12", "frmChangePassword"}};
            // Each side bar entry is a caption and an icon that lead to the same screen, so both
            // are clicked: Label6 and Image4 each have to open frmcheckIn. Unlike the menu,
            // nothing is asserted about their enabled state; what counts is whether the click
            // opens the screen.
            for (const auto& [label, icon, screen] : entries)
                for (const char* name : {label, icon}) {
                    auto* entry = control<ClickLabel>(main->sideBar(), QString::fromLatin1(name));
                    QVERIFY2(entry->isVisible(), name);
                    ways.append({QString::fromLatin1(name), QString::fromLatin1(screen),
                                 [entry] { QTest::mouseClick(entry, Qt::LeftButton); }});
                }
        } else if (way == QLatin1String("tray")) {
            const std::pair<const char*, const char*> entries[] = {{"checkin", "frmcheckIn"},
                                                                   {"checkout", "frmCheckOut"},
                                                                   {"view", "frmStatus"},
                                                                   {"ab", "frmAbout"}};
            for (const auto& [name, screen] : entries) {
                auto* action = control<QAction>(tray.menu(), QString::fromLatin1(name));
                // The tray menu belongs to a separate object from the main window, so its enabled
                // states are checked on their own.
                QCOMPARE(action->isEnabled(), !closedTo(accessType, QString::fromLatin1(screen)));
                ways.append({QString::fromLatin1(name), QString::fromLatin1(screen),
                             [action] { action->trigger(); }});
            }
        } else {
            const char* const numbered[] = {
                "frmEmployeeAdd", "frmDeleteEmployee", "frmEditemployee", "frmcheckIn",
                "frmCheckOut",    "frmCharges",        "frmStatus",       "frmChangePassword",
                "frmSearchGuest", "frmSearchEmp",      "frmEditGuest",    "frmAbout",
                "frmChangeRate"};
            // Screen numbers start at 1 and the array at 0, hence number - 1: ShowScreen(4) should
            // open numbered[3], frmcheckIn, and ShowScreen(12) frmAbout. The order of the array is
            // the contract with Function::ShowScreen(); showScreenSwitchesManagedScreens() relies
            // on 4 and 12 as well.
            for (int number = 1; number <= 13; ++number)
                ways.append({QString::number(number), QString::fromLatin1(numbered[number - 1]),
                             [main, number] { Function::ShowScreen(number, main); }});
        }

        // Menus and side bar open work screens modally over the main window; the tray and
        // the switchboard open them on their own terms, not modal.
        const bool modal = way == QLatin1String("menu") || way == QLatin1String("side bar");
        for (const Way& w : std::as_const(ways)) {
            // Has to return while the screen is still up, modal or not, because the checks that
            // follow look at the open window.
            w.open();
            // Compares both directions at once: a permitted screen must be up, a closed one must
            // not. For Session::FrontOffice and frmPayroll, closedTo() is true, so isOpen() has to
            // be false.
            QVERIFY2(isOpen(w.screen) == !closedTo(accessType, w.screen),
                     qPrintable(w.what + QLatin1String(" -> ") + w.screen));
            // The modality can be read only from a window that is open, so refused screens skip
            // this check. About is exempt when it comes from the menu; opened by the tray or by
            // number 12 it must be non-modal like the rest.
            if (isOpen(w.screen) && w.what != QLatin1String("mnuHelpAbout"))
                QCOMPARE(Navigator::instance(w.screen)->windowModality(),
                         modal ? Qt::ApplicationModal : Qt::NonModal);
            // Each way starts with no screen open. Otherwise the window opened by Label6 would
            // still be up when Image4 is clicked, and the icon would pass even if it did nothing.
            unloadAll();
        }
        // Refusals are silent here: an entry closed to the user opens nothing and shows no message
        // either.
        QVERIFY(world.messages.isEmpty());
    }

    // The room board fills the main window for those who may see the guests.
    void theRoomBoardShowsToThoseWhoSeeTheGuests_data()
    {
        QTest::addColumn<QString>("accessType");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Administrator") << Session::Administrator << true;
        QTest::newRow("Front Office") << Session::FrontOffice << true;
        QTest::newRow("Personnel") << Session::Personnel << false;
        QTest::newRow("unknown type") << UnknownType << false;
    }
    void theRoomBoardShowsToThoseWhoSeeTheGuests()
    {
        QFETCH(QString, accessType);
        QFETCH(bool, shown);
        TestWorld world;
        world.signIn(QStringLiteral("someone"), accessType);
        frmMDI main;
        main.setUpForUser();
        main.show();
        QWidget* board = main.findChild<QWidget*>(RoomBoard);
        // The board may be missing or merely hidden for users without the right; both count as not
        // shown. The main window is shown first because isVisible() on the board depends on it.
        QCOMPARE(board != nullptr && board->isVisible(), shown);
    }

    void menusFollowTheAccessTable_data()
    {
        QTest::addColumn<QString>("accessType");
        // Holds names of whole menus and of single entries together. The test looks each name up
        // in two loops, one for menus and one for actions, so a name that is in neither loop would
        // never be checked.
        QTest::addColumn<QStringList>("disabled");
        const QStringList always{QStringLiteral("mnuView"), QStringLiteral("mnuUtilities"),
                                 QStringLiteral("set"), QStringLiteral("mnuHelp")};
        QTest::newRow("Administrator") << Session::Administrator << QStringList{};
        QTest::newRow("Front Office") << Session::FrontOffice
                                      << QStringList{"mnuEmp", "mnuSrchEmp", "mnuUtiChangeCharges",
                                                     "admin", "mnuRptEmployee"};
        QTest::newRow("Personnel")
            << Session::Personnel << QStringList{"mnuGuests", "mnuSrchGuest", "mnuUtiChangeCharges",
                                                 "admin",     "mnuRptDaily",  "mnuRptInvoices"};
    }

    void menusFollowTheAccessTable()
    {
        QFETCH(QString, accessType);
        QFETCH(QStringList, disabled);
        TestWorld world;
        world.signIn(QStringLiteral("someone"), accessType);
        frmMDI main;
        main.setUpForUser();
        // Whether a whole menu can be opened is the enabled state of its menuAction(). Reports
        // stays enabled for both restricted types, since each has some report to open, while
        // Employees or Guests is disabled as a whole for the other side.
        for (const char* name : {"mnuGuests", "mnuEmp", "mnuSrch", "mnuView", "mnuReports", "admin",
                                 "mnuUtilities", "set", "mnuHelp"}) {
            auto* menu = control<QMenu>(&main, QString::fromLatin1(name));
            QCOMPARE(menu->menuAction()->isEnabled(), !disabled.contains(QLatin1String(name)));
        }
        // Entries in no disabled list, such as mnuUtiCal, mnuLogOff and mnuExit, have to stay
        // enabled for each of the three types.
        for (const char* name : {"mnuSrchGuest", "mnuSrchEmp", "mnuUtiChangeCharges", "mnuRptDaily",
                                 "mnuRptInvoices", "mnuRptEmployee", "mnuViewStatus",
                                 "mnuUtiChangePass", "mnuUtiCal", "mnuLogOff", "mnuExit"}) {
            auto* action = control<QAction>(&main, QString::fromLatin1(name));
            QCOMPARE(action->isEnabled(), !disabled.contains(QLatin1String(name)));
        }
    }

    void showScreenSwitchesManagedScreens()
    {
        TestWorld world;
        auto owner = std::make_unique<frmMDI>(); // goes before the world does
        frmMDI* main = owner.get();
        main->setUpForUser();
        main->show();
        frmSYSTRAYICON tray;
        // Opens a screen by another way than ShowScreen(), to see that ShowScreen() later replaces
        // it. The tray gives it no parent and no modality, so it stands beside the main window.
        control<QAction>(tray.menu(), QStringLiteral("checkin"))->trigger();
        QPointer<QWidget> checkIn = Navigator::instance(QStringLiteral("frmcheckIn"));
        QVERIFY(checkIn && checkIn->isVisible());
        QCOMPARE(checkIn->windowModality(), Qt::NonModal);
        QCOMPARE(checkIn->parentWidget(), nullptr);

        // Numbers just outside 1 to 13, and a negative one. They must neither open a screen nor
        // close the one that is up. Pending deletions are carried out before the check, so a
        // window that had been marked for deletion would show up as a null checkIn.
        for (int number : {0, 14, -1}) {
            Function::ShowScreen(number, main);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(checkIn && checkIn->isVisible());
            QCOMPARE(Navigator::instance(QStringLiteral("frmAbout")), nullptr);
        }

        Function::ShowScreen(12, main);
        QWidget* about = Navigator::instance(QStringLiteral("frmAbout"));
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowModality(), Qt::NonModal);
        // The replaced screen goes in two steps: it is hidden at once, and destroyed only when its
        // DeferredDelete event is handled. The QPointer turns null at that moment, whereas a plain
        // pointer would dangle.
        QVERIFY(!checkIn->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(checkIn.isNull());
        // The late destruction of the old screen must not disturb Navigator's entry for the new
        // one.
        QCOMPARE(Navigator::instance(QStringLiteral("frmAbout")), about);

        // Opening a screen closed to the user changes nothing: the open one stays.
        world.signIn(QStringLiteral("clerk"), Session::Personnel);
        // Number 4 is frmcheckIn, closed to Personnel. The main window was set up for the earlier
        // user and not set up again, so the refusal has to come from the rights at the time of the
        // call, before the open screen is closed.
        Function::ShowScreen(4, main);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(about->isVisible());
        QCOMPARE(Navigator::instance(QStringLiteral("frmcheckIn")), nullptr);
    }
};

QTEST_MAIN(NavigationTest)
#include "test_navigation.moc"
