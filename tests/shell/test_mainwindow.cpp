/*
 * These tests drive the hotel program's main window, side bar, news ticker, tray icon, about box
 * and colour schemes by triggering named controls and reading back label texts, message boxes and
 * table rows. A test sets up a TestWorld first, which supplies the database, the clock, the
 * signed-in user and the answers to questions. It then builds either a MainSession, when begin,
 * log off and exit matter, or a bare frmMDI that it steps by hand. Deleted windows have to be
 * flushed before a test may expect them gone. Registered screens and the application palette are
 * shared by the whole run, so they carry over from one test to the next.
 */
#include "../support/TestWorld.h"
#include "FakeScreens.h"

#include "common/Navigator.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Session.h"
#include "shell/ClickLabel.h"
#include "shell/MainSession.h"
#include "shell/ModSkin.h"
#include "shell/NewsTicker.h"
#include "shell/ShellScreens.h"
#include "shell/frmMDI.h"
#include "shell/frmSYSTRAYICON.h"
#include "shell/frmsidebar.h"
#include "store/Database.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Delivers the pending deleteLater requests of all objects, since a null receiver means everyone.
// A test body does not return to the event loop, so without this call a window closed by exit or
// log off would still exist and the isNull checks after it would fail.
void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The default day, a Wednesday, is also the one the labels show when a test never calls setNow, so
// a test that gives just a time stays on the same date.
QDateTime at(int hour, int minute, int second, QDate date = QDate(2009, 7, 15))
{
    return QDateTime(date, QTime(hour, minute, second));
}

// Number 2 reads the label named "Panel2". These are the status texts of the main window: user,
// date, time and version.
QString panel(frmMDI* main, int number)
{
    return control<QLabel>(main, QStringLiteral("Panel%1").arg(number))->text();
}

// The window passed in matters, because the main window and the side bar reuse the same label
// names: "Label1" is the hotel name in one and the time in the other.
QString text(QWidget* window, const char* name)
{
    return control<QLabel>(window, QString::fromLatin1(name))->text();
}

// Counts the rows of the log whatever their activity, so a result of 0 also rules out entries
// other than "Log Out".
int logRows(const TestWorld& world)
{
    return world.count(QStringLiteral("userlog_Table"));
}

// PATH holding only a folder of our own, for the desktop tools.
class PathScope {
public:
    // PATH is replaced, not extended, so programs installed on the machine cannot be found and the
    // outcome does not depend on it. The old value is stored in the initialiser list, before the
    // body overwrites the variable.
    PathScope() : m_saved(qgetenv("PATH")) { qputenv("PATH", m_dir.path().toLocal8Bit()); }
    // The body runs before the members are destroyed, so PATH is back to its old value by the time
    // the folder is deleted.
    ~PathScope() { qputenv("PATH", m_saved); }
    // A copy would put PATH back a second time, possibly while another scope is still in force.
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;
    // A program that leaves a file named after itself when it runs.
    void addProgram(const QString& name) const
    {
        QFile script(m_dir.filePath(name));
        // A failed QVERIFY returns from this helper alone; the calling test is marked as failed
        // but carries on.
        QVERIFY(script.open(QIODevice::WriteOnly));
        // For "xcalc" the script creates an empty "xcalc.ran" beside itself. The interpreter has
        // an absolute path and ":" is built into the shell, so it runs even though PATH leads
        // nowhere else.
        script.write("#!/bin/sh\n: > '" + m_dir.filePath(name + ".ran").toUtf8() + "'\n");
        // The text must be written out and the file closed before it is started; Linux refuses to
        // execute a file that is still open for writing.
        script.close();
        // Without the execute permission the script would not count as a program that can be
        // started.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The program runs as a separate process, so this turns true some time after the start.
    // Callers poll it with QTRY_VERIFY instead of checking once.
    bool ran(const QString& name) const { return QFile::exists(m_dir.filePath(name + ".ran")); }

private:
    // Removed with everything in it, scripts and marker files included, when the scope ends.
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The first test relies on this order: it expects
// the charges screen to be missing, then registers it, and nothing here takes it out again.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. The short list is deliberate input: menu entries for
    // screens outside it must be hidden, and those inside it must work.
    void initTestCase()
    {
        // Only some of the work screens exist in this program.
        registerFakeScreens({QStringLiteral("frmcheckIn"), QStringLiteral("frmStatus"),
                             QStringLiteral("frmChangePassword"), QStringLiteral("frmTip")});
        // Adds the shell's own screens next to the fakes. The about box test depends on it, as it
        // reads real labels from frmAbout, which is not in the list above.
        registerShellScreens();
    }

    // Checks the texts filled in at start, then which entries are visible, and last that an entry
    // appears once its screen has been registered.
    void loadShowsHotelUserAndOnlyExistingEntries()
    {
        TestWorld world;
        // The row is changed before begin, so the window is built with these values. The
        // apostrophe in the name shows that it reaches the label unharmed.
        world.exec(QStringLiteral("UPDATE Company_Table SET HotelName = ?, Address = ?, Phone = ?"),
                   {QStringLiteral("Hotel O'Brien"), QStringLiteral("1 Quay Street"),
                    QStringLiteral("555-0101")});
        world.signIn(QStringLiteral("clerk"), Session::FrontOffice);
        MainSession session;
        session.begin();
        frmMDI* main = session.mainWindow();
        QVERIFY(main && main->isVisible());
        QVERIFY(main->isMaximized());
        QCOMPARE(main->windowTitle(), QStringLiteral("Quorvel Hotel Management System"));
        QCOMPARE(text(main, "Label1"), QStringLiteral("Hotel O'Brien"));
        QCOMPARE(text(main, "Label2"), QStringLiteral("1 Quay Street"));
        QCOMPARE(text(main, "Label3"), QStringLiteral("555-0101"));
        QCOMPARE(text(main, "Label4"), QStringLiteral("You are Logged in as  : - clerk"));
        QCOMPARE(text(main, "Label5"), QStringLiteral("7/15/2009 10:00:00 AM"));
        QCOMPARE(panel(main, 1), QStringLiteral("User Name :- clerk"));
        // "User Name :- " is 13 characters long, so cutting at 13 leaves exactly the user's name.
        // A change to the prefix length breaks this even if the wording still looks right.
        QCOMPARE(panel(main, 1).mid(13), QStringLiteral("clerk"));
        QCOMPARE(panel(main, 2), QStringLiteral("Wednesday, July 15, 2009"));
        QCOMPARE(panel(main, 3), QStringLiteral("10:00:00 AM"));
        QCOMPARE(panel(main, 4), QStringLiteral("Quorvel Tesmar Version 1.0 "));
        QCOMPARE(control<QLabel>(main, QStringLiteral("Panel1"))->toolTip(),
                 QStringLiteral("Active User"));
        // The side bar is a separate widget with its own labels, so the user and the date are
        // checked there again.
        QCOMPARE(text(main->sideBar(), "Label17"), QStringLiteral("clerk"));
        QCOMPARE(text(main->sideBar(), "Label2"), QStringLiteral("Wednesday, July 15, 2009"));
        QVERIFY(main->sideBar()->isVisible());
        // The tip window comes up with the main window.
        auto* tip = main->findChild<QDialog*>(QStringLiteral("frmTip"));
        QVERIFY(tip && tip->isVisible());

        // Entries of screens this program does not have are left out.
        QVERIFY(control<QAction>(main, QStringLiteral("mnuGuCheckIn"))->isVisible());
        QVERIFY(!control<QAction>(main, QStringLiteral("mnuGuEdit"))->isVisible());
        // A QMenu is itself visible only while it is popped up. Whether its title shows in the
        // menu bar is decided by its menuAction, so that is what gets asked.
        QVERIFY(!control<QMenu>(main, QStringLiteral("mnuEmp"))->menuAction()->isVisible());
        QVERIFY(!control<QMenu>(main, QStringLiteral("mnuReports"))->menuAction()->isVisible());
        QVERIFY(control<QMenu>(main, QStringLiteral("mnuGuests"))->menuAction()->isVisible());
        QVERIFY(control<ClickLabel>(main->sideBar(), QStringLiteral("Label6"))->isVisible());
        QVERIFY(!control<ClickLabel>(main->sideBar(), QStringLiteral("Label7"))->isVisible());
        QVERIFY(!control<ClickLabel>(main->sideBar(), QStringLiteral("Image5"))->isVisible());
        QVERIFY(!control<ClickLabel>(main->sideBar(), QStringLiteral("Label19"))->isVisible());
        // begin does not have to put up the icon; the tests ask for it separately before they use
        // trayIcon().
        session.putUpTrayIcon();
        QVERIFY(
            control<QAction>(session.trayIcon()->menu(), QStringLiteral("checkin"))->isVisible());
        QVERIFY(
            !control<QAction>(session.trayIcon()->menu(), QStringLiteral("checkout"))->isVisible());

        // A screen that arrives later shows once its menu is opened.
        auto* view = control<QMenu>(main, QStringLiteral("mnuView"));
        auto* charges = control<QAction>(main, QStringLiteral("mnuViewCharges"));
        QVERIFY(!charges->isVisible());
        // Registered after the window was built, so the entry can appear only if visibility is
        // worked out again later.
        registerFakeScreens({QStringLiteral("frmCharges")});
        // A QMenu sends this signal just before it opens. Emitting it by hand refreshes the
        // entries without popping up a menu, which would need a user to close it.
        emit view->aboutToShow();
        QVERIFY(charges->isVisible());
        charges->trigger();
        QWidget* opened = Navigator::instance(QStringLiteral("frmCharges"));
        QVERIFY(opened && opened->isVisible());
        // A work screen blocks the rest of the program and belongs to the main window, unlike the
        // about box, which is expected to be non-modal.
        QCOMPARE(opened->windowModality(), Qt::ApplicationModal);
        QCOMPARE(opened->parentWidget(), main);
    }

    void tickerScrollsOneRowOutAndStartsAgain()
    {
        TestWorld world;
        // With a single message left the ticker has to follow it with itself, so one label can be
        // watched through a full round.
        world.exec(QStringLiteral("DELETE FROM Ticker WHERE msgTitle <> 'Welcome'"));
        frmMDI main;
        const QList<QLabel*> labels = main.ticker()->labels();
        QCOMPARE(labels.size(), 1);
        QLabel* label = labels.first();
        QCOMPARE(label->objectName(), QStringLiteral("lblTicker"));
        QCOMPARE(label->text(),
                 QStringLiteral("Welcome\nWelcome to the front desk. Greet every guest by name."));
        QVERIFY(!label->isVisibleTo(&main)); // hidden until the ticker first moves it

        main.tickerStep();
        // The main window is never shown in this test, so isVisible would be false throughout.
        // isVisibleTo asks whether the label would show if the window did.
        QVERIFY(label->isVisibleTo(&main));
        // The first step has already moved the label up by one row, so its starting position is
        // one below where it is now.
        const int start = label->y() + 1;
        int previous = label->y();
        int steps = 1;
        // The limit turns a ticker that never comes back into a failed comparison below instead of
        // an endless loop.
        while (label->y() != start && steps < 5000) {
            previous = label->y();
            main.tickerStep();
            ++steps;
        }
        QCOMPARE(label->y(), start);
        // At minus its own height the label's bottom edge touches the top of the band, so no row
        // of it is left in view.
        QCOMPARE(previous, -label->height()); // it had left the band at the top
        // Step n puts the label at start - n until it is out. With a start of 100 and a height of
        // 40, step 140 reaches -40 and step 141 puts it back at 100, which gives 100 + 40 + 1.
        QCOMPARE(steps, start + label->height() + 1);
        QVERIFY(label->isVisibleTo(&main));
        QCOMPARE(main.ticker()->current(), 0);
        main.tickerStep();
        // The second round moves by one row per step just as the first did.
        QCOMPARE(label->y(), start - 1);
    }

    void tickerMovesToTheNextMessageAndWraps()
    {
        TestWorld world;
        frmMDI main;
        const QList<QLabel*> labels = main.ticker()->labels();
        QCOMPARE(labels.size(), 3);
        QCOMPARE(labels.at(2)->text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Bar"));
        // Starting from message 0, this order covers the move to the next message twice and then
        // the wrap from the last to the first.
        for (int expected : {1, 2, 0}) {
            int guard = 0;
            // Steps until the expected message is current; the guard bounds the wait so that a
            // stuck ticker fails in the comparison that follows.
            while (main.ticker()->current() != expected && ++guard < 5000)
                main.tickerStep();
            QCOMPARE(main.ticker()->current(), expected);
            // Exactly the current label may be visible; the others have to be hidden, or messages
            // would overlap in the band.
            for (int i = 0; i < labels.size(); ++i)
                QCOMPARE(labels.at(i)->isVisibleTo(&main), i == expected);
        }
    }

    // The cases show that the minute has to be compared for being different, not for being larger
    // or for a full 60 seconds having passed. From 10:59:59 to 11:00:00 one second goes by and the
    // minute falls from 59 to 0; the midnight row changes the date as well.
    void tickerReloadsWhenTheMinuteChanges_data()
    {
        QTest::addColumn<QDateTime>("opened");
        QTest::addColumn<QDateTime>("later");
        QTest::newRow("10:00 to 10:01") << at(10, 0, 30) << at(10, 1, 0);
        QTest::newRow("59 to 0") << at(10, 59, 59) << at(11, 0, 0);
        QTest::newRow("midnight") << at(23, 59, 59) << at(0, 0, 0, QDate(2009, 7, 16));
    }

    void tickerReloadsWhenTheMinuteChanges()
    {
        QFETCH(QDateTime, opened);
        QFETCH(QDateTime, later);
        TestWorld world;
        // Set before the window is built, so that the opening and the first steps fall in the same
        // minute.
        world.setNow(opened);
        frmMDI main;
        main.tickerStep();
        QCOMPARE(main.ticker()->labels().size(), 3);
        // Moves the first message well away from its start, so the reload happens in the middle of
        // a run.
        for (int i = 0; i < 40; ++i)
            main.tickerStep();

        world.exec(QStringLiteral("INSERT INTO Ticker VALUES (?, ?)"),
                   {QStringLiteral("Pool"), QStringLiteral("The pool opens at 7 am.")});
        // The new row is in the table but the clock has not moved, so this step must keep working
        // from the messages already read.
        main.tickerStep();
        QCOMPARE(main.ticker()->labels().size(), 3); // same minute: not read again

        world.setNow(later);
        // One step after the minute changed is enough to read the table again.
        main.tickerStep();
        const QList<QLabel*> labels = main.ticker()->labels();
        QCOMPARE(labels.size(), 4);
        QCOMPARE(labels.last()->text(), QStringLiteral("Pool\nThe pool opens at 7 am."));
        QCOMPARE(main.ticker()->current(), 0); // the cycle starts again with the first
        // Counts the labels in the frame itself, not in the ticker's list. The old ones must be
        // gone as soon as the step returns, with no flush in between; three leftovers beside four
        // new ones would give seven.
        QCOMPARE(main.findChild<QFrame*>(QStringLiteral("Frame1"))
                     ->findChildren<QLabel*>(QStringLiteral("lblTicker"))
                     .size(),
                 4);
    }

    // Covers both ways to an empty band: the messages disappear while the window is open, and the
    // window opens with none at all.
    void emptyTickerShowsNothing()
    {
        TestWorld world;
        frmMDI main;
        main.show();
        for (int i = 0; i < 5; ++i)
            main.tickerStep();
        auto* band = control<QFrame>(&main, QStringLiteral("Frame1"));
        // Counts labels a user could read. Blank ones are left out because the band may keep an
        // empty label, as the second window below shows.
        auto shown = [band] {
            int visible = 0;
            for (QLabel* label : band->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty())
                    ++visible;
            return visible;
        };
        QCOMPARE(shown(), 1);

        // The table is emptied while the window is open: after the minute the band is empty.
        world.exec(QStringLiteral("DELETE FROM Ticker"));
        // The table is read again when the minute changes, so without moving the clock the old
        // message would stay.
        world.setNow(at(10, 1, 0));
        for (int i = 0; i < 5; ++i)
            main.tickerStep();
        QCOMPARE(shown(), 0);
        QVERIFY(main.ticker()->labels().isEmpty());

        frmMDI fresh;
        fresh.show();
        for (int i = 0; i < 5; ++i)
            fresh.tickerStep();
        QVERIFY(fresh.ticker()->labels().isEmpty());
        // The list of messages is empty, yet a label of that name must still be found in the
        // window, blank and hidden.
        QVERIFY(control<QLabel>(&fresh, QStringLiteral("lblTicker"))->text().isEmpty());
        QVERIFY(!control<QLabel>(&fresh, QStringLiteral("lblTicker"))->isVisible());
    }

    void exitAsksThenLogsOneLogOut()
    {
        TestWorld world;
        MainSession session;
        session.begin();
        session.putUpTrayIcon();
        QSignalSpy exits(&session, &MainSession::exitRequested);
        // A QPointer becomes null when the window is deleted, which lets the test tell a deleted
        // window from one that is just closed.
        QPointer<frmMDI> main = session.mainWindow();
        auto* exit = control<QAction>(main, QStringLiteral("mnuExit"));

        // The answer is used up by the next question. Refusing must leave the window, the tray
        // icon and the log as they were.
        world.answerNext(QMessageBox::No);
        exit->trigger();
        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.lastMessage().text, QStringLiteral("Are You Sure ?"));
        QCOMPARE(world.lastMessage().title, QStringLiteral("Warning"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Information);
        QCOMPARE(world.lastMessage().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(logRows(world), 0);
        QVERIFY(main->isVisible());
        QVERIFY(session.trayIcon());
        QCOMPARE(exits.size(), 0);

        // No answer is queued this time, and the session goes on to exit as if Yes had been
        // chosen.
        exit->trigger();
        flush();
        QCOMPARE(exits.size(), 1);
        // Compares the whole table, so a second or different row would fail too. The date is
        // stored as 2009-07-15, while the window shows it as 7/15/2009.
        QCOMPARE(
            world.rows(QStringLiteral("SELECT UserName, Activity, LogDate, Status "
                                      "FROM userlog_Table")),
            (QList<QVariantList>{{QStringLiteral("admin"), QStringLiteral("Log Out"),
                                  QStringLiteral("2009-07-15"), QStringLiteral("Successful")}}));
        QVERIFY(main.isNull());
        QVERIFY(!session.trayIcon());
    }

    void sideBarExitThanksThenLogsOneLogOut()
    {
        TestWorld world;
        // An afternoon time with small numbers tests the 12-hour form in the title below: 14:05:09
        // becomes 2:05:09 PM, with no leading zero on the hour.
        world.setNow(at(14, 5, 9));
        MainSession session;
        session.begin();
        QSignalSpy exits(&session, &MainSession::exitRequested);
        auto* exit =
            control<ClickLabel>(session.mainWindow()->sideBar(), QStringLiteral("Image14"));

        world.answerNext(QMessageBox::No);
        QTest::mouseClick(exit, Qt::LeftButton);
        QCOMPARE(world.messageTexts(),
                 QStringList{QStringLiteral("Are you sure you want to quit?")});
        QCOMPARE(logRows(world), 0);
        QCOMPARE(exits.size(), 0);

        // Drops the refused question, so the count of 2 that follows means one question and one
        // thank-you box.
        world.clearMessages();
        QTest::mouseClick(exit, Qt::LeftButton);
        flush();
        QCOMPARE(world.messages.size(), 2);
        QCOMPARE(world.messages.at(0).icon, QMessageBox::Information);
        QCOMPARE(world.messages.at(0).title, Messages::ApplicationTitle);
        QCOMPARE(world.messages.at(1).text,
                 QStringLiteral("Thank you for using this application  "));
        QCOMPARE(world.messages.at(1).title, QStringLiteral("  7/15/2009 2:05:09 PM"));
        QCOMPARE(world.messages.at(1).icon, QMessageBox::NoIcon);
        // One count is for "Log Out" rows and the next is for all rows; together they show that a
        // single row was written and nothing besides it.
        QCOMPARE(world.scalar(QStringLiteral("SELECT count(*) FROM userlog_Table "
                                             "WHERE Activity = 'Log Out'")),
                 QVariant(1));
        QCOMPARE(logRows(world), 1);
        QCOMPARE(exits.size(), 1);
        QVERIFY(!session.mainWindow());
    }

    // Unlike the two other exits, this one asks nothing and writes no log row, but it still closes
    // the open screens and requests the exit once.
    void trayExitEndsAtOnceWithoutLogRow()
    {
        TestWorld world;
        MainSession session;
        session.begin();
        session.putUpTrayIcon();
        QSignalSpy exits(&session, &MainSession::exitRequested);
        // Opens a work screen first, so the end of the test can show that leaving also takes down
        // screens other than the main window.
        control<QAction>(session.trayIcon()->menu(), QStringLiteral("checkin"))->trigger();
        QVERIFY(Navigator::instance(QStringLiteral("frmcheckIn")));

        control<QAction>(session.trayIcon()->menu(), QStringLiteral("exit"))->trigger();
        flush();
        QCOMPARE(exits.size(), 1);
        QVERIFY(world.messages.isEmpty());
        QCOMPARE(logRows(world), 0);
        QVERIFY(!session.mainWindow());
        QVERIFY(!session.trayIcon());
        QCOMPARE(Navigator::instance(QStringLiteral("frmcheckIn")), nullptr);
    }

    // One MainSession is taken through three log-offs, from the menu, the side bar and the tray,
    // with a new login between them. The signal spy lives as long as the session, so its count
    // runs on: 1, 2, 3.
    void logOffGivesAFreshWindowForTheNextRole()
    {
        TestWorld world;
        MainSession session;
        session.begin();
        session.putUpTrayIcon();
        QSignalSpy logOffs(&session, &MainSession::loggedOff);
        QPointer<frmMDI> first = session.mainWindow();
        control<QAction>(first, QStringLiteral("mnuViewStatus"))->trigger();
        QVERIFY(Navigator::instance(QStringLiteral("frmStatus")));

        world.answerNext(QMessageBox::No);
        control<QAction>(first, QStringLiteral("mnuLogOff"))->trigger();
        QCOMPARE(world.lastMessage().text, QStringLiteral("Are you sure you want to Log Off?"));
        QCOMPARE(world.lastMessage().title, Messages::ApplicationTitle);
        QVERIFY(first->isVisible());
        QCOMPARE(logOffs.size(), 0);

        control<QAction>(first, QStringLiteral("mnuLogOff"))->trigger();
        flush();
        QCOMPARE(logOffs.size(), 1);
        QVERIFY(first.isNull());
        QVERIFY(!session.mainWindow());
        QVERIFY(!session.trayIcon());
        QCOMPARE(Navigator::instance(QStringLiteral("frmStatus")), nullptr);
        // Logging off leaves the log empty, whereas Exit in the menu writes a row.
        QCOMPARE(logRows(world), 0);

        world.signIn(QStringLiteral("payclerk"), Session::Personnel);
        // Moved before the second begin, so 11:30:00 AM in the side bar can come only from a
        // window set up anew.
        world.setNow(at(11, 30, 0));
        session.begin();
        session.putUpTrayIcon();
        frmMDI* second = session.mainWindow();
        QVERIFY(second && second->isVisible());
        QCOMPARE(text(second, "Label4"), QStringLiteral("You are Logged in as  : - payclerk"));
        QCOMPARE(panel(second, 1), QStringLiteral("User Name :- payclerk"));
        QCOMPARE(text(second->sideBar(), "Label17"), QStringLiteral("payclerk"));
        QCOMPARE(text(second->sideBar(), "Label1"), QStringLiteral("11:30:00 AM"));
        // The role disables entries, while a missing screen hides them. The guest screens exist
        // here, so for this user they are checked for being enabled, not for being visible.
        QVERIFY(!control<QMenu>(second, QStringLiteral("mnuGuests"))->menuAction()->isEnabled());
        QVERIFY(control<QMenu>(second, QStringLiteral("mnuView"))->menuAction()->isEnabled());
        QVERIFY(!control<ClickLabel>(second->sideBar(), QStringLiteral("Label6"))->isEnabled());
        QVERIFY(
            !control<QAction>(session.trayIcon()->menu(), QStringLiteral("checkin"))->isEnabled());
        QVERIFY(control<QAction>(session.trayIcon()->menu(), QStringLiteral("view"))->isEnabled());

        // Log off from the side bar asks its own question; from the tray none.
        world.clearMessages();
        QTest::mouseClick(control<ClickLabel>(second->sideBar(), QStringLiteral("Label15")),
                          Qt::LeftButton);
        flush();
        QCOMPARE(world.messageTexts(),
                 QStringList{QStringLiteral("Are you sure you want to Log Off User?")});
        QCOMPARE(logOffs.size(), 2);
        QVERIFY(!session.trayIcon());

        // Logging off clears the current user, so without this login the following begin would not
        // produce a window.
        world.signIn(QStringLiteral("payclerk"), Session::Personnel);
        session.begin();
        session.putUpTrayIcon();
        world.clearMessages();
        control<QAction>(session.trayIcon()->menu(), QStringLiteral("logof"))->trigger();
        flush();
        QVERIFY(world.messages.isEmpty());
        QCOMPARE(logOffs.size(), 3);
        QVERIFY(!session.mainWindow());
        QVERIFY(!session.trayIcon());
        QCOMPARE(logRows(world), 0);
    }

    // The row's value is the name of the control that gets triggered, from the main menu or from
    // the tray.
    void logOffLeavesNoWayInWithoutANewLogin_data()
    {
        QTest::addColumn<QString>("way"); // how the session was left
        QTest::newRow("menu") << QStringLiteral("mnuLogOff");
        QTest::newRow("tray") << QStringLiteral("logof");
    }
    void logOffLeavesNoWayInWithoutANewLogin()
    {
        QFETCH(QString, way);
        TestWorld world;
        MainSession session;
        session.begin();
        session.putUpTrayIcon();
        // The two ways differ in more than the control: the menu entry asks first and is accepted
        // without a queued answer, while the tray entry asks nothing.
        if (way == u"logof")
            control<QAction>(session.trayIcon()->menu(), way)->trigger();
        else
            control<QAction>(session.mainWindow(), way)->trigger();
        flush();
        QVERIFY(Session::CurrentUserName.isEmpty());
        QVERIFY(Session::CurrentAccessType.isEmpty());
        QVERIFY(!Session::isSignedIn());
        // Neither the login's hand-over nor the tray's entries bring a main window back, and
        // no screen opens, the administrator's included.
        session.begin();
        session.putUpTrayIcon();
        QVERIFY(!session.mainWindow());
        QVERIFY(!session.trayIcon());
        // These screens were registered at the start, so a refusal here comes from the missing
        // login and not from an unknown name.
        for (const QString& screen : {QStringLiteral("frmStatus"), QStringLiteral("frmcheckIn"),
                                      QStringLiteral("frmChangePassword")})
            QVERIFY2(!Navigator::open(screen, nullptr), qPrintable(screen));
        QCOMPARE(logRows(world), 0);

        // A new login opens the way again.
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        session.begin();
        QVERIFY(session.mainWindow());
        QVERIFY(Navigator::open(QStringLiteral("frmStatus"), session.mainWindow()));
    }

    void trayMinimizeMaximizeAndCloseBox()
    {
        TestWorld world;
        MainSession session;
        session.begin();
        session.putUpTrayIcon();
        QMenu* tray = session.trayIcon()->menu();
        control<QAction>(tray, QStringLiteral("min"))->trigger();
        QVERIFY(session.mainWindow()->isMinimized());
        control<QAction>(tray, QStringLiteral("max"))->trigger();
        QVERIFY(session.mainWindow()->isMaximized());

        // Without an icon in the tray, closing the main window ends the session as Exit does,
        // with its one "Log Out" row.
        QVERIFY(!session.trayIcon()->isIconShown());
        QSignalSpy exits(&session, &MainSession::exitRequested);
        session.mainWindow()->close();
        flush();
        // The close box has to end the session completely: one exit request, no window, no tray
        // object and no signed-in user.
        QCOMPARE(exits.size(), 1);
        QVERIFY(!session.mainWindow());
        QVERIFY(!session.trayIcon());
        QVERIFY(!Session::isSignedIn());
        QCOMPARE(world.rows(QStringLiteral("SELECT UserName, Activity, Status FROM userlog_Table")),
                 (QList<QVariantList>{{QStringLiteral("admin"), QStringLiteral("Log Out"),
                                       QStringLiteral("Successful")}}));
    }

    void sideBarToggles()
    {
        TestWorld world;
        frmMDI main;
        main.show();
        auto* toggle = control<QAction>(&main, QStringLiteral("sb"));
        QVERIFY(main.sideBar()->isVisible());
        toggle->trigger();
        QVERIFY(!main.sideBar()->isVisible());
        // The check mark does not follow the side bar; it is expected to stay on when the bar is
        // hidden as well as when it is shown.
        QVERIFY(toggle->isChecked());
        toggle->trigger();
        QVERIFY(main.sideBar()->isVisible());
        QVERIFY(toggle->isChecked());
    }

    void desktopToolsStartOrSaySo()
    {
        TestWorld world;
        // The folder starts empty, so none of the desktop programs can be found and the calls
        // below must end in a message.
        PathScope path;
        frmMDI main;
        main.show();
        control<QAction>(&main, QStringLiteral("mnuUtiCal"))->trigger();
        control<QAction>(&main, QStringLiteral("mnuUtiNotepad"))->trigger();
        QTest::mouseClick(control<ClickLabel>(main.sideBar(), QStringLiteral("Label11")),
                          Qt::LeftButton);
        QTest::mouseClick(control<ClickLabel>(main.sideBar(), QStringLiteral("Image10")),
                          Qt::LeftButton);
        // The messages come in the order of the four actions above: "Label11" stands for the
        // control panel and "Image10" for the calculator again.
        QCOMPARE(
            world.messageTexts(),
            (QStringList{QStringLiteral("Unable to run Calculator Utility on your computer"),
                         QStringLiteral("Unable to run Notepad Utility on your computer"),
                         QStringLiteral("Unable to run Control Panel Utility on your computer"),
                         QStringLiteral("Unable to run Calculator Utility on your computer")}));
        for (const auto& message : std::as_const(world.messages)) {
            QCOMPARE(message.title, QStringLiteral("Error in opening!!!"));
            QCOMPARE(message.icon, QMessageBox::Information);
        }

        world.clearMessages();
        // With the two programs in the folder, the same calls must now start them instead of
        // reporting an error.
        path.addProgram(QStringLiteral("xcalc"));
        path.addProgram(QStringLiteral("mousepad"));
        control<QAction>(&main, QStringLiteral("mnuUtiCal"))->trigger();
        QTest::mouseClick(control<ClickLabel>(main.sideBar(), QStringLiteral("Label13")),
                          Qt::LeftButton);
        // Keeps checking while events are processed, because the started program needs a moment to
        // leave its marker.
        QTRY_VERIFY(path.ran(QStringLiteral("xcalc")));
        QTRY_VERIFY(path.ran(QStringLiteral("mousepad")));
        QVERIFY(world.messages.isEmpty());
    }

    void aboutBox()
    {
        TestWorld world;
        // Hides the machine's own tools, so the system information button has nothing to start and
        // must report that.
        PathScope path;
        frmMDI main;
        // This test has no MainSession, so it sets the window up for the user itself.
        main.setUpForUser();
        main.show();
        control<QAction>(&main, QStringLiteral("mnuHelpAbout"))->trigger();
        QPointer<QWidget> about = Navigator::instance(QStringLiteral("frmAbout"));
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowModality(), Qt::NonModal);
        QCOMPARE(about->windowTitle(), QStringLiteral("About Quorvel Tesmar 1.0"));
        QCOMPARE(text(about, "lblTitle"), QStringLiteral("Quorvel Tesmar 1.0"));
        QCOMPARE(text(about, "lblVersion"), QStringLiteral("Version 1.0.0"));
        QCOMPARE(text(about, "lblDescription"),
                 QStringLiteral("Application Description:") + QString(32, QLatin1Char(' ')) +
                     QStringLiteral("A Hotel Information Management System"));

        QTest::mouseClick(control<QPushButton>(about, QStringLiteral("cmdSysInfo")),
                          Qt::LeftButton);
        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.lastMessage().text,
                 QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(world.lastMessage().title, Messages::ApplicationTitle);
        QCOMPARE(world.lastMessage().icon, QMessageBox::NoIcon);
        QVERIFY(about->isVisible());

        QTest::mouseClick(control<QPushButton>(about, QStringLiteral("cmdOK")), Qt::LeftButton);
        // Waits while events are processed, since the box may be deleted some time after the click
        // and not during it.
        QTRY_VERIFY(about.isNull());
    }

    void colourSchemes()
    {
        TestWorld world;
        frmMDI main;
        // The lambda is called on the spot, which lets the finished list be const.
        const QStringList captions = [&] {
            QStringList all;
            for (QAction* a : control<QMenu>(&main, QStringLiteral("appskin"))->actions())
                all << a->iconText(); // the caption without its access key
            return all;
        }();
        QCOMPARE(captions, (QStringList{"Default", "XP Blue", "Win Classic", "Mac Grey",
                                        "Light Violet", "Light Brown", "Cool Green"}));

        // Reads the palettes anew at each call, in the order menu background, button, dark edge,
        // light edge. The menu colour comes from the palette for QMenu, which can differ from the
        // general one.
        auto colours = [] {
            const QPalette app = QApplication::palette();
            return QList<QColor>{QApplication::palette("QMenu").color(QPalette::Window),
                                 app.color(QPalette::Button), app.color(QPalette::Dark),
                                 app.color(QPalette::Light)};
        };
        control<QAction>(&main, QStringLiteral("liviolet"))->trigger();
        QCOMPARE(
            colours(),
            (QList<QColor>{{220, 220, 223}, {220, 220, 223}, {185, 191, 199}, {235, 244, 255}}));
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(220, 220, 223));
        QCOMPARE(control<QWidget>(&main, QStringLiteral("centralwidget"))
                     ->palette()
                     .color(QPalette::Window),
                 QColor(220, 220, 223));

        // Goes to another scheme first, so Default has to replace colours that are really in use.
        control<QAction>(&main, QStringLiteral("xpblue"))->trigger();
        control<QAction>(&main, QStringLiteral("def"))->trigger();
        QCOMPARE(
            colours(),
            (QList<QColor>{{239, 238, 224}, {240, 240, 224}, {216, 210, 189}, {255, 255, 255}}));
        QCOMPARE(control<QWidget>(&main, QStringLiteral("centralwidget"))
                     ->palette()
                     .color(QPalette::Window),
                 QColor(239, 238, 224));

        // Seven captions fit the numbers 0 to 6, so -1 and 7 lie just outside on either side. Both
        // must end with the Default colours.
        for (int outside : {-1, 7}) {
            ModSkin::ApplySkin(outside);
            QCOMPARE(colours().last(), QColor(255, 255, 255));
            QCOMPARE(colours().first(), QColor(239, 238, 224));
        }
    }

    // The limit is 63 characters. The fixed text with its two trailing spaces takes 26, which
    // leaves 37 for the hotel: 26 + 37 = 63 just fits, and a longer name is cut after its 37th
    // character, here in the middle of "and".
    void trayToolTipNamesTheHotel_data()
    {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("short") << "Sea View"
                               << "Hotel Management System.  Sea View";
        QTest::newRow("37 characters fit")
            << QString(37, QLatin1Char('x'))
            << QStringLiteral("Hotel Management System.  ") + QString(37, QLatin1Char('x'));
        QTest::newRow("longer is cut")
            << QStringLiteral("The Grand Continental Palace Hotel and Spa Resort")
            << "Hotel Management System.  The Grand Continental Palace Hotel an";
    }

    void trayToolTipNamesTheHotel()
    {
        QFETCH(QString, hotel);
        QFETCH(QString, toolTip);
        TestWorld world;
        world.exec(QStringLiteral("UPDATE Company_Table SET HotelName = ?"), {hotel});
        // No session or main window is built here, so the database is opened directly, after the
        // new name is stored and before the tray object is made.
        Database::OpenDatabase();
        frmSYSTRAYICON tray;
        QCOMPARE(tray.toolTip(), toolTip);
        QVERIFY(tray.toolTip().size() <= 63);
        QCOMPARE(tray.menu()->objectName(), QStringLiteral("file"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
