/*
 * Checks signing in through the login window, from the typed password to the user log, the Session
 * fields and the hand-over to the main window. Most tests fill in fmLogin and press OK, then read
 * the messages caught by TestWorld and the rows of userlog_Table. That log is more than a record:
 * the delay after repeated wrong passwords is counted from it, so the tests move the world's clock
 * and watch the wait shrink, grow and start again. One test runs separate processes against the
 * same folder to check that the count holds when several copies try at once.
 */
#include "SigninTestHelpers.h"

#include "core/Session.h"
#include "../support/Racers.h"
#include "signin/LoginThrottle.h"
#include "signin/fmLogin.h"
#include "signin/frmWelcome.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

// Compared as a whole with the message shown, so a change of wording in the program has to be
// repeated here.
const QString UnknownTypeRefusal = QStringLiteral(
    "This account has no valid access type (Administrator, Front Office or Personnel), so it "
    "cannot sign in. An Administrator can set its access type under Administrator > View Users "
    "> Edit.");

// Signs in on the login shown and tells whether it got through.
bool tryLogin(TestWorld& world, fmLogin* login, const QString& user, const QString& password)
{
    // Old messages are dropped so that the caller sees only those of this try. The login is shown
    // again because a successful sign-in hides it; on a login already showing this changes
    // nothing.
    world.clearMessages();
    login->show();
    fillLogin(login, user, password);
    click(login, QStringLiteral("cmdOK"));
    // The login hides itself only when the sign-in succeeds, so its visibility is the result.
    return !login->isVisible();
}

// Accounts given as "user|password|access type".
void addAccounts(TestWorld& world, const QStringList& accounts)
{
    for (const QString& account : accounts) {
        // split() keeps empty parts, which some rows need: "ed||Front Office" is an account with
        // an empty password, and "twin|pw|" one with an empty access type. All three fields must
        // be present, as parts[2] is read without a check.
        const QStringList parts = account.split(QLatin1Char('|'));
        world.addAccount(QStringLiteral("Full ") + parts[0], parts[0], parts[1], parts[2]);
    }
}

} // namespace

class LoginTest : public QObject {
    Q_OBJECT

private slots:
    void signInCases_data()
    {
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        // All messages expected, in order. Accounts that share a user name can bring one message
        // each.
        QTest::addColumn<QStringList>("messages");
        // The access type the session should end up with. Empty means the sign-in is refused, and
        // the test takes its whole set of expectations from that.
        QTest::addColumn<QString>("signedInAs");

        const QString granted = QStringLiteral("Access Granted");
        const QString incorrect = QStringLiteral("Incorrect Password");
        QTest::newRow("no user chosen")
            << QStringList{} << QString() << TestWorld::AdminPassword
            << QStringList{QStringLiteral("Select User Name")} << QString();
        QTest::newRow("right password")
            << QStringList{} << TestWorld::AdminUser << TestWorld::AdminPassword
            << QStringList{granted} << Session::Administrator;
        QTest::newRow("wrong password") << QStringList{} << TestWorld::AdminUser << "Secret#2"
                                        << QStringList{incorrect} << QString();
        QTest::newRow("case differs") << QStringList{} << TestWorld::AdminUser << "secret#1"
                                      << QStringList{incorrect} << QString();
        QTest::newRow("empty password refused")
            << QStringList{} << TestWorld::AdminUser << "" << QStringList{incorrect} << QString();
        // An empty password is not refused as such; it is compared like any other and fits an
        // account stored with one.
        QTest::newRow("empty password stored")
            << QStringList{"ed||Front Office"} << "ed"
            << "" << QStringList{granted} << Session::FrontOffice;
        QTest::newRow("name held by another case")
            << QStringList{"Ann|pw|Personnel", "ann|other|Front Office"} << "ann"
            << "other" << QStringList{granted} << Session::FrontOffice;
        // Accounts with the same name are checked in the order they were added, and each has to
        // fit. Here the first brings "Access Granted" and the second "Incorrect Password", which
        // refuses the sign-in as a whole.
        QTest::newRow("twins, only the first fits")
            << QStringList{"twin|pw|Front Office", "twin|other|Personnel"} << "twin"
            << "pw" << QStringList{granted, incorrect} << QString();
        // The check stops at the first account that does not fit: there is one message, and the
        // second account's right password does not count.
        QTest::newRow("twins, only the second fits")
            << QStringList{"twin|other|Front Office", "twin|pw|Personnel"} << "twin"
            << "pw" << QStringList{incorrect} << QString();
        QTest::newRow("twins, both fit: the later type applies")
            << QStringList{"twin|pw|Front Office", "twin|pw|Personnel"} << "twin"
            << "pw" << QStringList{granted, granted} << Session::Personnel;
        QTest::newRow("unknown access type")
            << QStringList{"boss|pw|Manager"} << "boss"
            << "pw" << QStringList{UnknownTypeRefusal} << QString();
        QTest::newRow("access type differing in case")
            << QStringList{"boss|pw|administrator"} << "boss"
            << "pw" << QStringList{UnknownTypeRefusal} << QString();
        // The empty type of the later account refuses the sign-in before any "Access Granted" is
        // shown, although the first account alone would have got in.
        QTest::newRow("twins, the later with an unknown type")
            << QStringList{"twin|pw|Front Office", "twin|pw|"} << "twin"
            << "pw" << QStringList{UnknownTypeRefusal} << QString();
    }
    void signInCases()
    {
        QFETCH(QStringList, accounts);
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(QString, signedInAs);
        TestWorld world;
        addAccounts(world, accounts);
        // Marker values that no sign-in would set. They show afterwards which of the two fields
        // was written.
        Session::CurrentUserName = QStringLiteral("before");
        Session::CurrentAccessType = QStringLiteral("before");
        auto* login = new fmLogin;
        login->show();
        QSignalSpy setUp(login, &fmLogin::setUpMainWindow);
        QSignalSpy tray(login, &fmLogin::putUpTrayIcon);

        fillLogin(login, chosen, typed);
        click(login, QStringLiteral("cmdOK"));

        QCOMPARE(world.messageTexts(), messages);
        // The title depends on the text alone: "Correct" goes with "Access Granted", and every
        // other message is an error, also when both kinds appear in one sign-in.
        for (const auto& message : std::as_const(world.messages)) {
            QCOMPARE(message.title, message.text == QStringLiteral("Access Granted")
                                        ? QStringLiteral("Correct")
                                        : QStringLiteral("Error"));
        }
        const bool signedIn = !signedInAs.isEmpty();
        QCOMPARE(setUp.count(), signedIn ? 1 : 0);
        QCOMPARE(tray.count(), signedIn ? 1 : 0);
        QCOMPARE(login->isVisible(), !signedIn);
        QCOMPARE(login->welcome() != nullptr, signedIn);
        // The user name is taken over as soon as a name is chosen, even if the password is then
        // refused. Only with nothing chosen does the old value stay. The access type, checked
        // below, changes on success alone.
        QCOMPARE(Session::CurrentUserName, chosen.isEmpty() ? QStringLiteral("before") : chosen);
        const auto log = userLog(world);
        if (signedIn) {
            // One row for a sign-in, even where two accounts of the same name both fitted. Date
            // and time come from the world's clock, which stands at 10:00:00 on 2009-07-15.
            QCOMPARE(log.size(), 1);
            QCOMPARE(Session::CurrentAccessType, signedInAs);
            QCOMPARE(log.first(),
                     (QVariantList{chosen, "Log In", "2009-07-15", "10:00:00", "Successful"}));
        } else {
            // A refused sign-in leaves the access type as it was; a wrong password is logged.
            QCOMPARE(Session::CurrentAccessType, QStringLiteral("before"));
            // Tests for the text anywhere in the list, since with twins it can follow an "Access
            // Granted". Refusals for a missing name or an invalid access type leave no row in the
            // log.
            if (messages.contains(QStringLiteral("Incorrect Password")))
                QCOMPARE(log, (QList<QVariantList>{
                                  {chosen, "Log In", "2009-07-15", "10:00:00", "Failed"}}));
            else
                QVERIFY(log.isEmpty());
            // The window stays open for another try with what was typed.
            QCOMPARE(control<QLineEdit>(login, "txtpassword")->text(), typed);
        }
    }

    void signInHandsOverToTheMainWindowInOrder()
    {
        TestWorld world;
        world.addAccount("Fran Office", "fran", "desk", Session::FrontOffice);
        // A different type from the one about to sign in, so that the step recorded below proves
        // the session was updated before the signal.
        Session::CurrentAccessType = Session::Administrator;
        auto* login = new fmLogin;
        login->show();
        QPointer<QWidget> mainWindow;
        QStringList steps;
        // The receiver has to supply the main window while the signal is being handled, because
        // the login needs it as parent for the welcome window straight afterwards. A direct
        // connection runs the lambda inside the emit; a queued one would come too late.
        connect(
            login, &fmLogin::setUpMainWindow, login,
            [&] {
                // The receiver sees who signed in while the login is still up and nothing logged.
                steps << QStringLiteral("main window for %1 as %2, login %3, %4 log rows")
                             .arg(Session::CurrentUserName, Session::CurrentAccessType,
                                  login->isVisible() ? "shown" : "hidden")
                             .arg(userLog(world).size());
                mainWindow = new QWidget;
                mainWindow->show();
                login->setMainWindow(mainWindow);
            },
            Qt::DirectConnection);
        connect(login, &fmLogin::putUpTrayIcon, login,
                [&] { steps << QStringLiteral("tray, %1 log rows").arg(userLog(world).size()); });

        fillLogin(login, "fran", "desk");
        click(login, QStringLiteral("cmdOK"));

        // Sets the order: the Session fields and the log row are in place before setUpMainWindow,
        // the login is still visible at that point, and putUpTrayIcon comes after it.
        QCOMPARE(steps,
                 (QStringList{"main window for fran as Front Office, login shown, 1 log rows",
                              "tray, 1 log rows"}));
        QVERIFY(!login->isVisible());
        // After a success the password is cleared, because the same login object is shown again
        // after a log off. After a refusal it is kept, as signInCases() checks.
        QVERIFY(control<QLineEdit>(login, "txtpassword")->text().isEmpty());
        frmWelcome* welcome = login->welcome();
        QVERIFY(welcome);
        QVERIFY(welcome->isVisible());
        QCOMPARE(welcome->parentWidget(), mainWindow.data());
        QCOMPARE(welcome->windowModality(), Qt::WindowModal);
        QCOMPARE(welcome->windowTitle(), QStringLiteral("fran"));

        // Log off shows the same login again; the next user signs in with a fresh log row.
        QTest::keyClick(welcome, Qt::Key_Space);
        // The welcome window is a child of this window and is deleted with it, so the welcome
        // pointer must not be used from here on. The next sign-in makes a new main window in the
        // lambda above.
        delete mainWindow;
        login->show();
        fillLogin(login, TestWorld::AdminUser, TestWorld::AdminPassword);
        click(login, QStringLiteral("cmdOK"));
        QCOMPARE(Session::CurrentAccessType, Session::Administrator);
        const auto log = userLog(world);
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0][0].toString(), QStringLiteral("fran"));
        QCOMPARE(log[1][0].toString(), TestWorld::AdminUser);
        QCOMPARE(log[1][1].toString(), QStringLiteral("Log In"));
        // Two steps for each sign-in: the second one emits both signals again, from the same login
        // object.
        QCOMPARE(steps.size(), 4);
    }

    // After a log off the login opens at the user list, wherever the focus was when it was
    // left (OK, after Return): user name, Tab, password, Return then signs in again.
    void theLoginShownAgainStartsAtTheUserList()
    {
        TestWorld world;
        auto* login = new fmLogin;
        login->show();
        // A widget gets the keyboard focus only in the active window, and activation may take a
        // few turns of the event loop. That is why the focus is awaited with QTRY_COMPARE and not
        // read once.
        QApplication::setActiveWindow(login);
        auto* names = control<QComboBox>(login, "cboUserName");
        QTRY_COMPARE(QApplication::focusWidget(), names);
        // Puts the focus where pressing OK would leave it, so that showing the login again has
        // something to reset.
        control<QPushButton>(login, "cmdOK")->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), control<QPushButton>(login, "cmdOK"));
        login->hide();
        login->show();
        QApplication::setActiveWindow(login);
        QTRY_COMPARE(QApplication::focusWidget(), names);

        // The list is not editable, so typed letters select the matching entry. Keys go to
        // whatever has the focus, which makes this a test of the tab order and of Return in the
        // password box as well.
        QTest::keyClicks(QApplication::focusWidget(), TestWorld::AdminUser);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(login, "txtpassword"));
        QTest::keyClicks(QApplication::focusWidget(), TestWorld::AdminPassword);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(login->welcome());
        // value(0) gives an empty result when the row is missing, so a failed sign-in ends in a
        // failed comparison and not in an access out of range.
        QCOMPARE(userLog(world).value(0).value(1).toString(), QStringLiteral("Log In"));
        QCOMPARE(userLog(world).value(0).value(0).toString(), TestWorld::AdminUser);
    }

    void listIsSortedAndFilledOnceAtLoad()
    {
        TestWorld world;
        world.addAccount("Zoe Z", "zoe", "pw", Session::Personnel);
        world.addAccount("Bob B", "Bob", "pw", Session::FrontOffice);
        world.addAccount("Amy A", "amy", "pw", Session::FrontOffice);
        world.addAccount("Amy Two", "amy", "pw2", Session::Personnel);
        auto* login = new fmLogin;
        // Added after the login was built, so it must not appear: the list is read in the
        // constructor and not refreshed.
        world.addAccount("Carl C", "carl", "pw", Session::FrontOffice);
        auto* names = control<QComboBox>(login, "cboUserName");
        QStringList listed;
        for (int i = 0; i < names->count(); ++i)
            listed << names->itemText(i);
        // Sorted without regard to case: "amy" comes before "Bob", while a plain comparison would
        // put the capital first. Both accounts named "amy" are listed.
        QCOMPARE(listed, (QStringList{"admin", "amy", "amy", "Bob", "zoe"}));
        QCOMPARE(names->currentIndex(), -1);
        QVERIFY(!names->isEditable());
    }

    void cancelEndsWithoutLogRowAndEscDoesNothing()
    {
        TestWorld world;
        // The login deletes itself after Cancel, so it is held in a QPointer. The deletion comes
        // through the event loop, hence the wait for null further down.
        QPointer<fmLogin> login = new fmLogin;
        login->show();
        QSignalSpy cancelled(login.data(), &fmLogin::cancelled);
        QTest::keyClick(login, Qt::Key_Escape);
        QVERIFY(login->isVisible());
        QCOMPARE(cancelled.count(), 0);

        click(login, QStringLiteral("cmdCancel"));
        QCOMPARE(cancelled.count(), 1);
        QTRY_VERIFY(login.isNull());
        QCOMPARE(userLog(world).size(), 0);
        QVERIFY(world.messages.isEmpty());
    }

    void fiveWrongPasswordsThenAGrowingDelay()
    {
        TestWorld world;
        world.addAccount("Fran Office", "fran", "desk", Session::FrontOffice);
        auto* login = new fmLogin;
        const auto at = [&](int minute, int second) {
            world.setNow(QDateTime(QDate(2009, 7, 15), QTime(10, minute, second)));
        };
        // The clock stands still at 10:00:00, so all five failures carry that time and the 30
        // seconds run until 10:00:30. None of these five tries is held up.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!tryLogin(world, login, TestWorld::AdminUser, "guess"));
            QCOMPARE(world.messageTexts(), QStringList{"Incorrect Password"});
        }
        // Another account is not held up by the admin's failures.
        QVERIFY(tryLogin(world, login, "fran", "desk"));

        // The sixth try waits 30 seconds from the fifth failure, even with the right password,
        // and a try refused for waiting is neither checked nor logged.
        const auto failures = [&] {
            return world
                .scalar("SELECT count(*) FROM userlog_Table WHERE UserName = 'admin' "
                        "AND Activity = 'Log In' AND Status = 'Failed'")
                .toInt();
        };
        // Ten seconds after the fifth failure, 30 - 10 = 20 seconds are left. The right password
        // is used on purpose: the wait comes before the password check, so it does not help.
        at(0, 10);
        QVERIFY(!tryLogin(world, login, TestWorld::AdminUser, TestWorld::AdminPassword));
        QCOMPARE(world.messageTexts(),
                 QStringList{"Too many wrong passwords for \"admin\" in a row. Wait 20 seconds "
                             "before the next try."});
        QCOMPARE(world.messages[0].title, QStringLiteral("Error"));
        QCOMPARE(failures(), 5);
        // The clock set back an hour never makes the wait longer than the delay itself.
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(9, 0, 0)));
        QVERIFY(!tryLogin(world, login, TestWorld::AdminUser, TestWorld::AdminPassword));
        QCOMPARE(world.messageTexts(),
                 QStringList{"Too many wrong passwords for \"admin\" in a row. Wait 30 seconds "
                             "before the next try."});
        QCOMPARE(failures(), 5);

        // After the wait a sixth wrong password doubles the delay to a minute.
        at(0, 30);
        QVERIFY(!tryLogin(world, login, TestWorld::AdminUser, "guess"));
        QCOMPARE(world.messageTexts(), QStringList{"Incorrect Password"});
        // One second before that end, so one second is left.
        at(1, 29);
        QVERIFY(!tryLogin(world, login, TestWorld::AdminUser, TestWorld::AdminPassword));
        QVERIFY(world.messages[0].text.contains("Wait 1 seconds"));

        // A new run of the program counts the same failures, from the user log.
        delete login;
        login = new fmLogin;
        at(1, 30);
        QVERIFY(tryLogin(world, login, TestWorld::AdminUser, TestWorld::AdminPassword));
        QCOMPARE(failures(), 6);

        // A successful sign-in starts the count again.
        login->show();
        // This is failure number one again. If the six earlier ones still counted, it would be the
        // seventh and the right password that follows would have to wait.
        QVERIFY(!tryLogin(world, login, TestWorld::AdminUser, "guess"));
        QVERIFY(tryLogin(world, login, TestWorld::AdminUser, TestWorld::AdminPassword));
    }

    void delayGrowsToItsLimit_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("seconds");
        // The delay starts at 30 seconds with the fifth failure and doubles with each one after
        // it: the ninth gives 30 * 16 = 480. The tenth would give 960 and is held at 900.
        QTest::newRow("four") << 4 << 0;
        QTest::newRow("five") << 5 << 30;
        QTest::newRow("six") << 6 << 60;
        QTest::newRow("nine") << 9 << 480;
        QTest::newRow("ten: the limit") << 10 << 900;
        // Doubling this often would overflow an int long before the end, so the limit has to take
        // effect before the number gets that large.
        QTest::newRow("a thousand") << 1000 << 900;
    }
    void delayGrowsToItsLimit()
    {
        QFETCH(int, failures);
        QFETCH(int, seconds);
        QCOMPARE(LoginThrottle::delayAfter(failures), seconds);
    }

    // Eight copies of the program press OK together for a name whose wait is over: the count
    // and the wait are read and the try opened in one transaction, so only one of them gets a
    // password check; the others are told to wait. None of the tries is left open.
    void copiesPressingOkTogetherTakeTurnsAtTheDelay()
    {
        TestWorld world;
        // The values follow the column order of the table: name, activity, date, time, status. The
        // racers set their own clock to 10:00:00, so these failures are two minutes old for them.
        for (int i = 0; i < LoginThrottle::FreeTries; ++i) // two minutes ago: 30 s are over
            world.exec(QStringLiteral("INSERT INTO userlog_Table VALUES (?, 'Log In', "
                                      "'2009-07-15', '09:58:00', 'Failed')"),
                       {TestWorld::AdminUser});
        constexpr int Copies = 8;
        std::vector<std::pair<QString, QStringList>> racers;
        // Each racer is a separate process with its own connection to the world's folder. The
        // password is wrong, so the one try that is checked adds a failure.
        for (int i = 0; i < Copies; ++i)
            racers.push_back({QStringLiteral(SIGNIN_RACER),
                              {world.folder(), TestWorld::AdminUser, QStringLiteral("guess")}});
        // Gives back the answer of each racer. A problem with running them is reported apart from
        // the answers and checked first.
        const RaceOutcome outcome = race(racers);
        QVERIFY2(outcome.problem.isEmpty(), qPrintable(outcome.problem));
        int checked = 0;
        int waiting = 0;
        for (const QString& said : outcome.said) {
            if (said == u"refused Incorrect Password")
                ++checked;
            else if (said.startsWith(u"refused Too many wrong passwords for \"admin\""))
                ++waiting;
            else
                QFAIL(qPrintable(said));
        }
        QCOMPARE(checked, 1);
        QCOMPARE(waiting, Copies - 1);
        // Only the checked try adds a row to the log; the seven told to wait add none.
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Status = "
                                            "'Failed'"))
                     .toInt(),
                 LoginThrottle::FreeTries + 1);
        // Tries are noted in this table while they are open, and it has to be empty once all
        // racers are done.
        QCOMPARE(world.count(QStringLiteral("SignInTries")), 0);
    }

    void aNameNoAccountCarriesIsRefusedLikeAWrongPassword()
    {
        TestWorld world;
        world.addAccount("Gone Soon", "gone", "pw", Session::Personnel);
        auto* login = new fmLogin; // lists "gone"
        // Removed after the list was filled, so the name can still be chosen although no account
        // carries it. The reply is the same as for a wrong password, and the try is logged as
        // failed under that name.
        world.exec("DELETE FROM Password_Table WHERE UserName = 'gone'");
        QVERIFY(!tryLogin(world, login, "gone", "pw"));
        QCOMPARE(world.messageTexts(), QStringList{"Incorrect Password"});
        QCOMPARE(userLog(world),
                 (QList<QVariantList>{{"gone", "Log In", "2009-07-15", "10:00:00", "Failed"}}));
    }

    void failedLogWriteSignsNobodyIn()
    {
        TestWorld world;
        // Makes SQLite refuse each insert into the user log, which lets the password check succeed
        // and the write after it fail.
        world.exec("CREATE TRIGGER log_full BEFORE INSERT ON userlog_Table "
                   "BEGIN SELECT RAISE(ABORT, 'the user log is full'); END");
        auto* login = new fmLogin;
        login->show();
        QSignalSpy setUp(login, &fmLogin::setUpMainWindow);
        fillLogin(login, TestWorld::AdminUser, TestWorld::AdminPassword);
        click(login, QStringLiteral("cmdOK"));
        // "Access Granted" is shown before the row is written, so it appears even here. The error
        // that follows carries the database's own text, and the sign-in stops there: no main
        // window is set up and the login stays open.
        QCOMPARE(world.messages.size(), 2);
        QCOMPARE(world.messages[0].text, QStringLiteral("Access Granted"));
        QVERIFY(world.messages[1].text.contains(QStringLiteral("the user log is full")));
        QCOMPARE(world.messages[1].icon, QMessageBox::Critical);
        QCOMPARE(setUp.count(), 0);
        QVERIFY(login->isVisible());
        QCOMPARE(userLog(world).size(), 0);
    }
};

QTEST_MAIN(LoginTest)
#include "test_login.moc"
