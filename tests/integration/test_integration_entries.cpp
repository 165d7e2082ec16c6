/*
 * Checks which screens each kind of user can open, and by which route, against two tables of
 * expected entries. The first test compares the screen names in the tables and in the program's
 * own lists with the registry, in both directions. The others sign a user in, start a MainSession,
 * fire each entry and find what opened by comparing the visible windows before and after. Every
 * step must therefore close its screens again before the next one starts. Adding a screen or
 * changing access rights means updating the tables here.
 */
#include "IntegrationKit.h"

#include "common/ScreenRegistry.h"
#include "core/Session.h"
#include "shell/AccessTable.h"
#include "shell/ClickLabel.h"
#include "shell/Function.h"
#include "shell/frmMDI.h"
#include "shell/frmSYSTRAYICON.h"
#include "shell/frmsidebar.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

// Every way of opening a screen from the main window, and who may use it:
// A = Administrator, F = Front Office, P = Personnel.
struct Entry {
    // Must be spelled exactly like one of the four ways in the test data. A row with any other
    // text would be skipped without a failure.
    const char* way;
    // For ShowScreen this is a decimal number as text, converted with toInt(). For the other ways
    // it is the object name used to find the control.
    const char* name; // the menu entry, side-bar label, tray entry or switchboard number
    // Compared with both the object name and the class name of the opened window, so the two have
    // to agree.
    const char* screen;
    // A letter left out is a check too: for that user the entry must be disabled, where it has a
    // control, and must open nothing.
    const char* openTo;
};

// Side-bar entries come in pairs, a label and its picture, because each is a click target of its
// own. One screen may appear under several ways: frmStatus is reached by menu, side bar, tray and
// number 7.
constexpr Entry entries[] = {
    {"menu", "res", "frmreservations", "AF"},
    {"menu", "mnuGuCheckIn", "frmcheckIn", "AF"},
    {"menu", "mnuGuEdit", "frmEditGuest", "AF"},
    {"menu", "payment", "frmGuestPayment", "AF"},
    {"menu", "mnuGuCheckOut", "frmCheckOut", "AF"},
    {"menu", "mnuUtiBar", "frmBar", "AFP"},
    {"menu", "mnuGuBooking", "frmBooking", "AF"},
    {"menu", "mnuGuToday", "frmTodayLists", "AF"},
    {"menu", "mnuGuRoomStatus", "frmRoomStatus", "AF"},
    {"menu", "mnuEmpAdd", "frmEmployeeAdd", "AP"},
    {"menu", "mnuEmpEdit", "frmEditemployee", "AP"},
    {"menu", "mnuEmpDelete", "frmDeleteEmployee", "AP"},
    {"menu", "pay", "frmPayroll", "AP"},
    {"menu", "mnuSrchGuest", "frmSearchGuest", "AF"},
    {"menu", "mnuSrchEmp", "frmSearchEmp", "AP"},
    {"menu", "mnuViewStatus", "frmStatus", "AFP"},
    {"menu", "mnuViewCharges", "frmCharges", "AFP"},
    {"menu", "mnuRptDaily", "frmReport", "AF"},
    {"menu", "mnuRptEmployee", "rptEmpReport", "AP"},
    {"menu", "mnuRptAllEmployees", "DataReport1", "AP"},
    {"menu", "mnuRptStatistics", "frmStatistics", "A"},
    {"menu", "mnuRptCashier", "frmCashierReport", "AF"},
    {"menu", "adduser", "frmAddUser", "A"},
    {"menu", "viewus", "frmViewUsers", "A"},
    {"menu", "comp", "frmCompany", "A"},
    {"menu", "mnuUtiChangeCharges", "frmChangeRate", "A"},
    {"menu", "backup", "frmBackup", "A"},
    {"menu", "mnuAdmRights", "frmCashierRights", "A"},
    {"menu", "mnuAdmRatePlans", "frmRatePlans", "A"},
    {"menu", "mnuUtiChangePass", "frmChangePassword", "AFP"},
    {"menu", "mnuHelpAbout", "frmAbout", "AFP"},
    {"side bar", "Label6", "frmcheckIn", "AF"},
    {"side bar", "Image4", "frmcheckIn", "AF"},
    {"side bar", "Label7", "frmCheckOut", "AF"},
    {"side bar", "Image5", "frmCheckOut", "AF"},
    {"side bar", "Label8", "frmSearchGuest", "AF"},
    {"side bar", "Image6", "frmSearchGuest", "AF"},
    {"side bar", "Label9", "frmStatus", "AFP"},
    {"side bar", "Image7", "frmStatus", "AFP"},
    {"side bar", "Label10", "frmSearchEmp", "AP"},
    {"side bar", "Image8", "frmSearchEmp", "AP"},
    {"side bar", "Label24", "frmGuestPayment", "AF"},
    {"side bar", "Image19", "frmGuestPayment", "AF"},
    {"side bar", "Label23", "frmPayroll", "AP"},
    {"side bar", "Image18", "frmPayroll", "AP"},
    {"side bar", "Label22", "frmreservations", "AF"},
    {"side bar", "Image17", "frmreservations", "AF"},
    {"side bar", "Label21", "frmBar", "AFP"},
    {"side bar", "Image16", "frmBar", "AFP"},
    {"side bar", "Label14", "frmChangePassword", "AFP"},
    {"side bar", "Image12", "frmChangePassword", "AFP"},
    {"tray", "checkin", "frmcheckIn", "AF"},
    {"tray", "checkout", "frmCheckOut", "AF"},
    {"tray", "view", "frmStatus", "AFP"},
    {"tray", "ab", "frmAbout", "AFP"},
    {"ShowScreen", "1", "frmEmployeeAdd", "AP"},
    {"ShowScreen", "2", "frmDeleteEmployee", "AP"},
    {"ShowScreen", "3", "frmEditemployee", "AP"},
    {"ShowScreen", "4", "frmcheckIn", "AF"},
    {"ShowScreen", "5", "frmCheckOut", "AF"},
    {"ShowScreen", "6", "frmCharges", "AFP"},
    {"ShowScreen", "7", "frmStatus", "AFP"},
    {"ShowScreen", "8", "frmChangePassword", "AFP"},
    {"ShowScreen", "9", "frmSearchGuest", "AF"},
    {"ShowScreen", "10", "frmSearchEmp", "AP"},
    {"ShowScreen", "11", "frmEditGuest", "AF"},
    {"ShowScreen", "12", "frmAbout", "AFP"},
    {"ShowScreen", "13", "frmChangeRate", "A"},
};

// Screens that other screens open: the opener, the control that opens, the screen opened.
struct Inner {
    // Opened through Navigator under the signed-in user, so a user barred from the opener skips
    // the row.
    const char* opener;
    // May name an action or a widget; the test finds out which at run time.
    const char* control;
    const char* screen;
    const char* openTo;
};

// For example, Command5 on frmPayroll must bring up ResetPay for an administrator or personnel.
constexpr Inner inner[] = {
    {"frmBar", "mnuSettings", "BarSettings", "AFP"},
    {"frmPayroll", "Command5", "ResetPay", "AP"},
    {"frmViewUsers", "Command2", "frmAddUser", "A"},
};

// Turns an access type into the letter used in the tables, so that rights can be written as short
// strings.
QChar letterOf(const QString& accessType)
{
    if (accessType == Session::Administrator)
        return u'A';
    if (accessType == Session::FrontOffice)
        return u'F';
    if (accessType == Session::Personnel)
        return u'P';
    return u'-'; // an access type none of the three: nothing opens
}

// "AF" contains F, so front office gets true, while personnel looks for P and gets false. The dash
// for an unknown type occurs in no table string, so the answer is then false.
bool openTo(const char* who, const QString& accessType)
{
    return QString::fromLatin1(who).contains(letterOf(accessType));
}

// Runs `open` and returns the windows it brought up.
QList<QWidget*> windowsOpenedBy(const std::function<void()>& open)
{
    // Only windows absent from this set count as opened, so a screen that was already up would go
    // unnoticed. The function passed in must return while its window is still showing.
    const QSet<QWidget*> before = visibleWindows();
    open();
    QList<QWidget*> opened;
    for (QWidget* w : visibleWindows())
        if (!before.contains(w))
            opened.append(w);
    // The windows come out of a set, so their order means nothing when there are several. Callers
    // first require exactly one before they look at an element.
    return opened;
}

// Used for failure texts: gives object name and class for each window, or "none", so a wrong
// screen can be told from a missing one.
QString describe(const QList<QWidget*>& windows)
{
    QStringList names;
    for (QWidget* w : windows)
        names << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                               QString::fromLatin1(w->metaObject()->className()));
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}

} // namespace

class EntriesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so the registry is filled even for the name check, which starts
    // no session.
    void initTestCase() { registerAllScreens(); }

    // Every name the main window opens by is a screen some area registered, and every
    // registered screen can be reached.
    void namesMatchTheRegisteredScreens()
    {
        QStringList named;
        for (const Entry& e : entries)
            named << QString::fromLatin1(e.screen);
        for (const Inner& i : inner)
            named << QString::fromLatin1(i.screen);
        // Adds the program's own lists to the table names, so a screen that is managed or
        // access-controlled but never registered is reported as well.
        named << Function::managedScreens() << AccessTable::guestScreens()
              << AccessTable::staffScreens() << AccessTable::administratorScreens();
        named.removeDuplicates();
        // Names are gathered before comparing, so one failure shows all the missing screens and
        // not just the first.
        QStringList missing;
        for (const QString& name : std::as_const(named))
            if (!ScreenRegistry::contains(name))
                missing << name;
        QCOMPARE(missing, QStringList{});

        // Only the tip, which the main window opens as it loads, is named nowhere above.
        QStringList unreached;
        // The reverse direction: a newly registered screen that no table or list mentions turns up
        // here.
        for (const QString& name : ScreenRegistry::names())
            if (!named.contains(name))
                unreached << name;
        unreached.sort();
        QCOMPARE(unreached, (QStringList{QStringLiteral("frmTip")}));
    }

    void everyEntryOpensTheRealScreen_data()
    {
        QTest::addColumn<QString>("accessType");
        QTest::addColumn<QString>("way");
        // Four access types times four ways give 16 rows. "Manager" is none of the known types and
        // stands for an account that must get nowhere.
        for (const QString& type : {Session::Administrator, Session::FrontOffice,
                                    Session::Personnel, QStringLiteral("Manager")})
            for (const char* way : {"menu", "side bar", "tray", "ShowScreen"})
                QTest::addRow("%s by %s", qPrintable(type), way)
                    << type << QString::fromLatin1(way);
    }

    void everyEntryOpensTheRealScreen()
    {
        QFETCH(QString, accessType);
        QFETCH(QString, way);
        // Declared before the session, so it is destroyed after it and the world outlasts the
        // windows that use it.
        TestWorld world;
        // The user must be signed in before begin(), since the access type decides whether there
        // is a main window at all.
        world.signIn(QStringLiteral("someone"), accessType);
        // The registry was already filled by initTestCase, so registering again has to be
        // harmless.
        registerAllScreens();
        MainSession session;
        session.begin();
        session.putUpTrayIcon();
        frmMDI* main = session.mainWindow();
        if (!Session::isKnownAccessType(accessType)) {
            // The login never lets such an account through; nothing else opens a way in.
            QVERIFY(!main);
            QVERIFY(!session.trayIcon());
            // frmStatus is open to all three known types, so a refusal here can only come from the
            // access type being unknown.
            QVERIFY(!Navigator::open(QStringLiteral("frmStatus"), nullptr));
            return;
        }
        QVERIFY(main && main->isVisible());

        int checked = 0;
        for (const Entry& e : entries) {
            if (way != QLatin1String(e.way))
                continue;
            const QString entry = QString::fromLatin1(e.name);
            const QString screen = QString::fromLatin1(e.screen);
            const bool allowed = openTo(e.openTo, accessType);
            std::function<void()> open;
            if (way == QLatin1String("menu")) {
                auto* action = control<QAction>(main, entry);
                // An entry the user may not use stays visible and is only disabled, so visibility
                // is required before rights are considered.
                QVERIFY2(action->isVisible(), e.name);
                QCOMPARE(action->isEnabled(), allowed);
                // Fired even when disabled, to prove that a forbidden entry really opens nothing.
                open = [action] { action->trigger(); };
            } else if (way == QLatin1String("side bar")) {
                auto* label = control<ClickLabel>(main->sideBar(), entry);
                QVERIFY2(label->isVisible(), e.name);
                QCOMPARE(label->isEnabled(), allowed);
                open = [label] { QTest::mouseClick(label, Qt::LeftButton); };
            } else if (way == QLatin1String("tray")) {
                auto* action = control<QAction>(session.trayIcon()->menu(), entry);
                QVERIFY2(action->isVisible(), e.name);
                QCOMPARE(action->isEnabled(), allowed);
                open = [action] { action->trigger(); };
            } else {
                // This way has no control that could be disabled, so the refusal must come from
                // the call itself.
                const int number = entry.toInt();
                open = [main, number] { Function::ShowScreen(number, main); };
            }

            // Messages left by an earlier entry would otherwise be blamed on this one.
            world.clearMessages();
            const QList<QWidget*> opened = windowsOpenedBy(open);
            QString what = QStringLiteral("%1 %2 as %3 opened %4")
                               .arg(way, entry, accessType, describe(opened));
            QCoreApplication::processEvents(); // a failure's message follows from the event loop
            // Anything the program said is added to the failure text, since it often explains why
            // no window came up.
            for (const auto& message : world.messages)
                what += QStringLiteral("; said \"%1\"").arg(message.text);
            if (allowed) {
                QVERIFY2(opened.size() == 1, qPrintable(what));
                QVERIFY2(opened[0]->objectName() == screen, qPrintable(what));
                QVERIFY2(QLatin1String(opened[0]->metaObject()->className()) == screen,
                         qPrintable(what));
                // Navigator must know the very window that appeared, not a second copy of the
                // screen.
                QCOMPARE(Navigator::instance(screen), opened[0]);
                // Menus and side bar open screens modally over the main window; the tray, the
                // switchboard and the About entry (which goes through it) do not.
                const bool modal =
                    (way == QLatin1String("menu") || way == QLatin1String("side bar")) &&
                    entry != QLatin1String("mnuHelpAbout");
                QCOMPARE(opened[0]->windowModality(), modal ? Qt::ApplicationModal : Qt::NonModal);
            } else {
                // Besides showing no window, a refused screen must not be left behind in Navigator
                // as a hidden instance.
                QVERIFY2(opened.isEmpty(), qPrintable(what));
                QCOMPARE(Navigator::instance(screen), nullptr);
            }
            // Applies to allowed and refused entries alike: other icons are accepted, but a
            // critical message fails the test even if the right screen opened.
            for (const Messages::Message& m : std::as_const(world.messages))
                QVERIFY2(m.icon != QMessageBox::Critical,
                         qPrintable(what + QLatin1String(": ") + m.text));
            // The next entry may open the same screen, as Label6 and Image4 both do with
            // frmcheckIn. Left open, it would already be in the "before" set and the second entry
            // would seem to do nothing.
            Navigator::closeAll();
            settle();
            ++checked;
        }
        // Guards against passing with nothing tested, for instance if a way were misspelled in the
        // data.
        QVERIFY(checked > 0);
        // Closing all screens after each entry must not take the main window with it.
        QVERIFY(main->isVisible());
    }

    void screensOpenedByScreens_data()
    {
        QTest::addColumn<QString>("accessType");
        // Just the three known types, because any other gets no main window to start from.
        for (const QString& type :
             {Session::Administrator, Session::FrontOffice, Session::Personnel})
            QTest::newRow(qPrintable(type)) << type;
    }

    void screensOpenedByScreens()
    {
        QFETCH(QString, accessType);
        TestWorld world;
        world.signIn(QStringLiteral("someone"), accessType);
        MainSession session;
        session.begin();
        for (const Inner& i : inner) {
            const QString screen = QString::fromLatin1(i.screen);
            QWidget* opener = Navigator::open(QString::fromLatin1(i.opener), session.mainWindow());
            if (!opener)
                continue; // the opener itself is closed to this user
            // Searched as a plain QObject, because the table holds both actions and buttons and
            // QAction is not a widget.
            QObject* trigger = opener->findChild<QObject*>(QString::fromLatin1(i.control));
            QVERIFY2(trigger, i.control);
            const QList<QWidget*> opened = windowsOpenedBy([trigger] {
                // An action is triggered directly; anything else is taken to be a widget and
                // clicked.
                if (auto* action = qobject_cast<QAction*>(trigger))
                    action->trigger();
                else
                    QTest::mouseClick(qobject_cast<QWidget*>(trigger), Qt::LeftButton);
            });
            const QString what = QStringLiteral("%1 in %2 opened %3")
                                     .arg(QString::fromLatin1(i.control),
                                          QString::fromLatin1(i.opener), describe(opened));
            if (openTo(i.openTo, accessType)) {
                QVERIFY2(opened.size() == 1 && opened[0]->objectName() == screen, qPrintable(what));
            } else {
                QVERIFY2(opened.isEmpty(), qPrintable(what));
            }
            // Closes the opener along with the screen it opened, so the next row starts with
            // neither of them showing.
            Navigator::closeAll();
            settle();
        }
    }
};

// Widgets need a QApplication, which the generated main() creates before it runs the tests.
QTEST_MAIN(EntriesTest)
#include "test_integration_entries.moc"
