/*
 * Checks that rights are read again from the file when an action is carried out, not trusted from
 * the sign-in. Each test signs "boss" in as Administrator, changes that account behind the
 * session's back with SQL, then tries an action. A refused action must store nothing, say why and
 * end the session once. The first test calls Accounts directly and counts the SessionRights
 * callback; the second goes through MainSession and follows the end of the session to the closed
 * main window.
 */
#include "../support/TestWorld.h"
#include "FakeScreens.h"

#include "core/Session.h"
#include "shell/MainSession.h"
#include "shell/ShellScreens.h"
#include "shell/frmMDI.h"
#include "signin/Accounts.h"
#include "store/SessionRights.h"

#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// Two desks on one file: desk B is this program, signed in; desk A is another connection to
// the same file that changes B's account meanwhile.
class SessionRightsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerShellScreens(); }

    void anAccountChangedAtAnotherDeskActsNoMore_data()
    {
        QTest::addColumn<QString>("atDeskA");
        QTest::addColumn<QString>("refusal"); // empty: the action is done
        QTest::newRow("removed") << "DELETE FROM Password_Table WHERE UserName = 'boss'"
                                 << "The account \"boss\" is no longer in the file";
        QTest::newRow("demoted")
            << "UPDATE Password_Table SET AccessType = 'Front Office' WHERE UserName = 'boss'"
            << "The access type of \"boss\" was changed to \"Front Office\"";
        // The session knows its account by user name, so a renamed account looks the same as a
        // removed one and gets the same refusal.
        QTest::newRow("renamed") << "UPDATE Password_Table SET UserName = 'chief' WHERE "
                                    "UserName = 'boss'"
                                 << "The account \"boss\" is no longer in the file";
        // The full name carries no rights: changing it must not cost the user the session.
        QTest::newRow("full name changed")
            << "UPDATE Password_Table SET FullName = 'B. Oss' WHERE UserName = 'boss'"
            << "";
    }
    void anAccountChangedAtAnotherDeskActsNoMore()
    {
        QFETCH(QString, atDeskA);
        QFETCH(QString, refusal);
        TestWorld world;
        world.addAccount(QStringLiteral("Boss"), QStringLiteral("boss"), QStringLiteral("pw"),
                         Session::Administrator);
        world.signIn(QStringLiteral("boss"), Session::Administrator);
        int sessionsEnded = 0;
        // The callback holds a reference to the local counter, so it must not outlive this
        // function.
        SessionRights::onSessionLost([&] { ++sessionsEnded; });
        world.exec(atDeskA);

        const store::ActionResult added =
            Accounts::addUser(QStringLiteral("Intruder"), QStringLiteral("intruder"),
                              QStringLiteral("pw"), QStringLiteral("pw"), Session::Administrator);
        // Cleared before the first check, because a failing QCOMPARE returns from the function at
        // once. A callback left in place would then write to a counter that no longer exists.
        SessionRights::onSessionLost({});
        const int intruders =
            world
                .scalar(QStringLiteral("SELECT count(*) FROM Password_Table WHERE UserName = "
                                       "'intruder'"))
                .toInt();
        if (refusal.isEmpty()) {
            QVERIFY2(added.done(), qPrintable(added.message));
            QCOMPARE(intruders, 1);
            QCOMPARE(sessionsEnded, 0);
            return;
        }
        QCOMPARE(added.refusal, store::Refusal::NotAllowed);
        QVERIFY2(added.message.startsWith(refusal), qPrintable(added.message));
        QVERIFY(added.message.contains(QStringLiteral("Nothing was stored")));
        QCOMPARE(intruders, 0);
        // The refused action leaves no row in the user log either. The table starts empty because
        // signIn() of the test world adds none.
        QCOMPARE(world.scalar(QStringLiteral("SELECT count(*) FROM userlog_Table")).toInt(), 0);
        QCOMPARE(sessionsEnded, 1);
    }

    // The main window's own action (Close the Day) at desk B, after desk A removed the account:
    // refused with the message, then the session ends and the login is due.
    void theSessionEndsOnceTheRefusalIsShown()
    {
        TestWorld world;
        world.addAccount(QStringLiteral("Boss"), QStringLiteral("boss"), QStringLiteral("pw"),
                         Session::Administrator);
        world.signIn(QStringLiteral("boss"), Session::Administrator);
        MainSession session;
        session.begin();
        QSignalSpy logOffs(&session, &MainSession::loggedOff);
        QPointer<frmMDI> main = session.mainWindow();
        QVERIFY(main);

        world.exec(QStringLiteral("DELETE FROM Password_Table WHERE UserName = 'boss'"));
        // Drops messages from the start of the session, so that the single message counted below
        // is the refusal.
        world.clearMessages();
        control<QAction>(main, QStringLiteral("mnuAdmCloseDay"))->trigger();
        QCOMPARE(world.messages.size(), 1);
        QVERIFY2(world.lastMessage().text.startsWith(
                     QStringLiteral("The account \"boss\" is no longer in the file")),
                 qPrintable(world.lastMessage().text));
        QCOMPARE(world.scalar(QStringLiteral("SELECT count(*) FROM DayCloses")).toInt(), 0);

        // The refusal is shown during trigger(), but the session may end only once the event loop
        // runs again, hence the waiting checks. The QPointer shows that the main window is really
        // destroyed, not just hidden.
        QTRY_COMPARE(logOffs.size(), 1);
        QTRY_VERIFY(main.isNull());
        QVERIFY(!Session::isSignedIn());
        QVERIFY(!session.mainWindow());
    }
};

QTEST_MAIN(SessionRightsTest)
#include "test_session_rights.moc"
