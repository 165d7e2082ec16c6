#include "SigninTestHelpers.h"

#include "core/Session.h"
#include "signin/fmLogin.h"
#include "signin/frmWelcome.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

const QString UnknownTypeRefusal = QStringLiteral(
    "This account has no valid access type (Administrator, Front Office or Personnel), so it "
    "cannot sign in. Ask an administrator to correct the account.");

// Accounts given as "user|password|access type".
void addAccounts(TestWorld& world, const QStringList& accounts)
{
    for (const QString& account : accounts) {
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
        QTest::addColumn<QStringList>("messages");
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
        QTest::newRow("empty password stored")
            << QStringList{"ed||Front Office"} << "ed"
            << "" << QStringList{granted} << Session::FrontOffice;
        QTest::newRow("name held by another case")
            << QStringList{"Ann|pw|Personnel", "ann|other|Front Office"} << "ann"
            << "other" << QStringList{granted} << Session::FrontOffice;
        QTest::newRow("twins, only the first fits")
            << QStringList{"twin|pw|Front Office", "twin|other|Personnel"} << "twin"
            << "pw" << QStringList{granted, incorrect} << QString();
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
        Session::CurrentUserName = QStringLiteral("before");
        Session::CurrentAccessType = QStringLiteral("before");
        auto* login = new fmLogin;
        login->show();
        QSignalSpy setUp(login, &fmLogin::setUpMainWindow);
        QSignalSpy tray(login, &fmLogin::putUpTrayIcon);

        fillLogin(login, chosen, typed);
        click(login, QStringLiteral("cmdOK"));

        QCOMPARE(world.messageTexts(), messages);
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
        QCOMPARE(Session::CurrentUserName, chosen.isEmpty() ? QStringLiteral("before") : chosen);
        const auto log = userLog(world);
        QCOMPARE(log.size(), signedIn ? 1 : 0);
        if (signedIn) {
            QCOMPARE(Session::CurrentAccessType, signedInAs);
            QCOMPARE(log.first(),
                     (QVariantList{chosen, "Log In", "2009-07-15", "10:00:00", "Successful"}));
        } else {
            QVERIFY(Session::isKnownAccessType(Session::CurrentAccessType) ||
                    Session::CurrentAccessType == QStringLiteral("before"));
            // The window stays open for another try with what was typed.
            QCOMPARE(control<QLineEdit>(login, "txtpassword")->text(), typed);
        }
    }

    void signInHandsOverToTheMainWindowInOrder()
    {
        TestWorld world;
        world.addAccount("Fran Office", "fran", "desk", Session::FrontOffice);
        Session::CurrentAccessType = Session::Administrator;
        auto* login = new fmLogin;
        login->show();
        QPointer<QWidget> mainWindow;
        QStringList steps;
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

        QCOMPARE(steps,
                 (QStringList{"main window for fran as Front Office, login shown, 1 log rows",
                              "tray, 1 log rows"}));
        QVERIFY(!login->isVisible());
        QVERIFY(control<QLineEdit>(login, "txtpassword")->text().isEmpty());
        frmWelcome* welcome = login->welcome();
        QVERIFY(welcome);
        QVERIFY(welcome->isVisible());
        QCOMPARE(welcome->parentWidget(), mainWindow.data());
        QCOMPARE(welcome->windowModality(), Qt::WindowModal);
        QCOMPARE(welcome->windowTitle(), QStringLiteral("fran"));

        // Log off shows the same login again; the next user signs in with a fresh log row.
        QTest::keyClick(welcome, Qt::Key_Space);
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
        QCOMPARE(steps.size(), 4);
    }

    void listIsSortedAndFilledOnceAtLoad()
    {
        TestWorld world;
        world.addAccount("Zoe Z", "zoe", "pw", Session::Personnel);
        world.addAccount("Bob B", "Bob", "pw", Session::FrontOffice);
        world.addAccount("Amy A", "amy", "pw", Session::FrontOffice);
        world.addAccount("Amy Two", "amy", "pw2", Session::Personnel);
        auto* login = new fmLogin;
        world.addAccount("Carl C", "carl", "pw", Session::FrontOffice);
        auto* names = control<QComboBox>(login, "cboUserName");
        QStringList listed;
        for (int i = 0; i < names->count(); ++i)
            listed << names->itemText(i);
        QCOMPARE(listed, (QStringList{"admin", "amy", "amy", "Bob", "zoe"}));
        QCOMPARE(names->currentIndex(), -1);
        QVERIFY(!names->isEditable());
    }

    void cancelEndsWithoutLogRowAndEscDoesNothing()
    {
        TestWorld world;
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

    void failedLogWriteSignsNobodyIn()
    {
        TestWorld world;
        world.exec("CREATE TRIGGER log_full BEFORE INSERT ON userlog_Table "
                   "BEGIN SELECT RAISE(ABORT, 'the user log is full'); END");
        auto* login = new fmLogin;
        login->show();
        QSignalSpy setUp(login, &fmLogin::setUpMainWindow);
        fillLogin(login, TestWorld::AdminUser, TestWorld::AdminPassword);
        click(login, QStringLiteral("cmdOK"));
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
