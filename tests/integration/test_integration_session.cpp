#include "IntegrationKit.h"

#include "common/FilePicker.h"
#include "admin/frmBackup.h"
#include "core/Session.h"
#include "shell/ClickLabel.h"
#include "shell/frmMDI.h"
#include "shell/frmSYSTRAYICON.h"
#include "shell/frmsidebar.h"
#include "signin/frmWelcome.h"
#include "store/Database.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The menus and entries the access type sets, and whether each is enabled.
QMap<QString, bool> menuStates(frmMDI* main)
{
    QMap<QString, bool> states;
    for (const char* menu : {"mnuGuests", "mnuEmp", "admin"})
        states.insert(QString::fromLatin1(menu),
                      control<QMenu>(main, QString::fromLatin1(menu))->menuAction()->isEnabled());
    for (const char* entry : {"mnuSrchGuest", "mnuSrchEmp", "mnuUtiChangeCharges"})
        states.insert(QString::fromLatin1(entry),
                      control<QAction>(main, QString::fromLatin1(entry))->isEnabled());
    return states;
}

QMap<QString, bool> expectedStates(bool guests, bool staff, bool administrator)
{
    return {{QStringLiteral("mnuGuests"), guests},
            {QStringLiteral("mnuSrchGuest"), guests},
            {QStringLiteral("mnuEmp"), staff},
            {QStringLiteral("mnuSrchEmp"), staff},
            {QStringLiteral("admin"), administrator},
            {QStringLiteral("mnuUtiChangeCharges"), administrator}};
}

QList<QVariantList> userLog(const TestWorld& world)
{
    return world.rows(QStringLiteral("SELECT * FROM userlog_Table ORDER BY rowid"));
}

QVariantList logRow(const char* user, const char* activity, const char* time)
{
    return {QString::fromLatin1(user), QString::fromLatin1(activity), QStringLiteral("2009-07-15"),
            QString::fromLatin1(time), QStringLiteral("Successful")};
}

// Rows of a query on another database file, read on a connection of its own.
QList<QVariantList> rowsOf(const QString& file, const QString& sql)
{
    QList<QVariantList> result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("integration-peek"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(sql);
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i);
                result << row;
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("integration-peek"));
    return result;
}

// Answers the folder and file pickers in place of the dialogs.
class Pickers {
public:
    Pickers()
    {
        FilePicker::setHandler([this](const FilePicker::Request&) {
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    ~Pickers() { FilePicker::setHandler({}); }
    Pickers(const Pickers&) = delete;
    Pickers& operator=(const Pickers&) = delete;
    QStringList answers;
};

} // namespace

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllScreens(); }

    // Sign in, work, log off and sign in as someone else, as the program wires the login and
    // the main window: each sign-in gets a fresh main window set for its access type.
    void logInLogOffAndLogInAsAnotherRole()
    {
        TestWorld world;
        world.addAccount(QStringLiteral("Clara Desk"), QStringLiteral("clerk"),
                         QStringLiteral("Desk#2009"), Session::FrontOffice);
        world.addAccount(QStringLiteral("Pat Staff"), QStringLiteral("pat"),
                         QStringLiteral("Staff#2009"), Session::Personnel);
        world.addAccount(QStringLiteral("Max Boss"), QStringLiteral("boss"),
                         QStringLiteral("Boss#2009"), QStringLiteral("Manager"));
        Program program;
        QVERIFY(program.login->isVisible());

        struct Turn {
            const char* user;
            const char* password;
            const char* time;
            QMap<QString, bool> menus;
            const char* logOffBy;
        };
        const Turn turns[] = {
            {"admin", "Secret#1", "08:00:00", expectedStates(true, true, true), "menu"},
            {"clerk", "Desk#2009", "08:30:00", expectedStates(true, false, false), "side bar"},
            {"pat", "Staff#2009", "09:00:00", expectedStates(false, true, false), "tray"},
        };
        QList<QVariantList> expectedLog;
        for (const Turn& turn : turns) {
            const QString user = QString::fromLatin1(turn.user);
            world.setNow(
                QDateTime(QDate(2009, 7, 15), QTime::fromString(QString::fromLatin1(turn.time))));
            world.clearMessages();
            program.signIn(user, QString::fromLatin1(turn.password));
            QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Access Granted")});
            QVERIFY(!program.login->isVisible());
            QVERIFY(control<QLineEdit>(program.login.get(), QStringLiteral("txtpassword"))
                        ->text()
                        .isEmpty());

            QPointer<frmMDI> main = program.session.mainWindow();
            QVERIFY2(main && main->isVisible(), turn.user);
            QCOMPARE(main->statusPanel(1)->text(), QStringLiteral("User Name :- ") + user);
            QCOMPARE(control<QLabel>(main, QStringLiteral("Label4"))->text(),
                     QStringLiteral("You are Logged in as  : - ") + user);
            QCOMPARE(control<QLabel>(main->sideBar(), QStringLiteral("Label17"))->text(), user);
            QCOMPARE(menuStates(main), turn.menus);
            QVERIFY(program.session.trayIcon());
            QVERIFY(program.login->welcome() && program.login->welcome()->isVisible());
            program.login->welcome()->close();
            expectedLog << logRow(turn.user, "Log In", turn.time);
            QCOMPARE(userLog(world), expectedLog);

            // A screen of the session is open when the user logs off; it goes with the window.
            control<QAction>(main, QStringLiteral("mnuViewStatus"))->trigger();
            QPointer<QWidget> status = Navigator::instance(QStringLiteral("frmStatus"));
            QVERIFY(status && status->isVisible());

            const QString way = QString::fromLatin1(turn.logOffBy);
            if (way == QLatin1String("menu"))
                control<QAction>(main, QStringLiteral("mnuLogOff"))->trigger();
            else if (way == QLatin1String("side bar"))
                QTest::mouseClick(control<ClickLabel>(main->sideBar(), QStringLiteral("Label15")),
                                  Qt::LeftButton);
            else
                control<QAction>(program.session.trayIcon()->menu(), QStringLiteral("logof"))
                    ->trigger();
            settle();
            QVERIFY2(main.isNull(), turn.logOffBy);
            QVERIFY(status.isNull());
            QVERIFY(!program.session.trayIcon());
            QVERIFY(program.login->isVisible());
            QCOMPARE(program.quits, 0);
            QCOMPARE(userLog(world), expectedLog); // a log-off writes nothing
        }

        // A wrong password (logged as a failed "Log In"), and an account whose access type
        // opens no screen (not logged), leave the login up; then exit from the menu.
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(9, 30, 0)));
        world.clearMessages();
        program.signIn(QStringLiteral("clerk"), QStringLiteral("desk#2009"));
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Incorrect Password")});
        expectedLog << QVariantList{QStringLiteral("clerk"), QStringLiteral("Log In"),
                                    QStringLiteral("2009-07-15"), QStringLiteral("09:30:00"),
                                    QStringLiteral("Failed")};
        program.signIn(QStringLiteral("boss"), QStringLiteral("Boss#2009"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QVERIFY(!program.session.mainWindow());
        QVERIFY(!program.session.trayIcon());
        QVERIFY(program.login->isVisible());
        QCOMPARE(userLog(world), expectedLog);
        program.signIn(QStringLiteral("clerk"), QStringLiteral("Desk#2009"));
        frmMDI* main = program.session.mainWindow();
        QVERIFY(main);
        program.login->welcome()->close();
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(9, 45, 0)));
        world.answerNext(QMessageBox::No);
        control<QAction>(main, QStringLiteral("mnuExit"))->trigger();
        QCOMPARE(program.quits, 0);
        control<QAction>(main, QStringLiteral("mnuExit"))->trigger();
        settle();
        QCOMPARE(program.quits, 1);
        QVERIFY(!program.session.trayIcon());
        expectedLog << logRow("clerk", "Log In", "09:30:00")
                    << logRow("clerk", "Log Out", "09:45:00");
        QCOMPARE(userLog(world), expectedLog);
    }

    // An administrator backs up, works on, and restores the backup while the main window and
    // some of its screens are loaded: the restore releases the store, puts the backup in
    // place and ends the program through its quit hook.
    void backupThenRestoreWithTheMainWindowOpen()
    {
        if (TestWorld::onServer())
            QSKIP("the backup screen copies the hotel's file; a hotel on a server has none yet");
        TestWorld world;
        Pickers pickers;
        int quitRequests = 0;
        QStringList openAtQuit;
        frmBackup::setQuitHook([&] {
            ++quitRequests;
            for (QWidget* w : visibleWindows())
                openAtQuit << w->objectName();
        });
        const QString backups = QDir(world.folder()).filePath(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(backups));
        {
            Program program;
            program.signIn(TestWorld::AdminUser, TestWorld::AdminPassword);
            frmMDI* main = program.session.mainWindow();
            QVERIFY(main);
            program.login->welcome()->close();

            // Screens loaded around the backup screen: one open from the tray, one hidden.
            control<QAction>(program.session.trayIcon()->menu(), QStringLiteral("checkin"))
                ->trigger();
            QWidget* checkIn = Navigator::instance(QStringLiteral("frmcheckIn"));
            QVERIFY(checkIn && checkIn->isVisible());
            control<QAction>(main, QStringLiteral("payment"))->trigger();
            click(Navigator::instance(QStringLiteral("frmGuestPayment")),
                  QStringLiteral("Command2"));

            control<QAction>(main, QStringLiteral("backup"))->trigger();
            QWidget* backup = Navigator::instance(QStringLiteral("frmBackup"));
            QVERIFY(backup && backup->isVisible());
            pickers.answers << backups;
            click(backup, QStringLiteral("cmdBrowse"));
            world.clearMessages();
            click(backup, QStringLiteral("cmdSave"));
            const QString backupFile =
                QDir(backups).filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb"));
            QCOMPARE(
                world.messageTexts(),
                QStringList{QStringLiteral("BackUp Process Over\n\nThe backup was saved as %1.")
                                .arg(backupFile)});
            QVERIFY(QFile::exists(backupFile));
            click(backup, QStringLiteral("cmdCancel"));

            // The next day a guest checks in on the screen still open from the tray.
            world.setNow(QDateTime(QDate(2009, 7, 16), QTime(10, 0, 0)));
            const QStringList boxes = {
                QStringLiteral("txtname"),        QStringLiteral("txtaddress"),
                QStringLiteral("txtcity"),        QStringLiteral("txtState"),
                QStringLiteral("txtCountry"),     QStringLiteral("txtcompany"),
                QStringLiteral("txtdesignation"), QStringLiteral("txttelephone"),
                QStringLiteral("txtadvance")};
            for (const QString& name : boxes)
                type(checkIn, name,
                     name == QStringLiteral("txtadvance") ? QStringLiteral("100")
                                                          : QStringLiteral("x1"));
            choose(checkIn, QStringLiteral("cboRoomType"), QStringLiteral("Single Room"));
            choose(checkIn, QStringLiteral("cboRoomNo"), QStringLiteral("101"));
            click(checkIn, QStringLiteral("cmdAdd"));
            QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);

            world.setNow(QDateTime(QDate(2009, 7, 16), QTime(11, 0, 0)));
            world.clearMessages();
            control<QAction>(main, QStringLiteral("backup"))->trigger();
            backup = Navigator::instance(QStringLiteral("frmBackup"));
            QVERIFY(backup && backup->isVisible());
            pickers.answers << backupFile;
            click(backup, QStringLiteral("cmdRestore"));
            QVERIFY2(quitRequests == 1, qPrintable(world.messageTexts().join(QLatin1Char('|'))));
            QCOMPARE(world.messages.size(), 2);
            QCOMPARE(world.messages.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(world.lastMessage().icon, QMessageBox::Information);
            QVERIFY(!openAtQuit.contains(QStringLiteral("frmBackup")));
            QVERIFY(openAtQuit.contains(QStringLiteral("frmMDI")));

            // The restored file is in place and the store works on it: the guest of the 16th is
            // gone, the restore is logged there, and the main window keeps running until the
            // program has ended (its ticker reloads from the store at the next minute).
            QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 0);
            QCOMPARE(
                world.rows(QStringLiteral("SELECT UserName, Activity, LogDate, LogTime FROM "
                                          "userlog_Table ORDER BY rowid")),
                (QList<QVariantList>{{"admin", "Log In", "2009-07-15", "10:00:00"},
                                     {"admin", "Database Restore", "2009-07-16", "11:00:00"}}));
            QVERIFY(Database::cnHotel);
            world.setNow(QDateTime(QDate(2009, 7, 16), QTime(11, 1, 0)));
            main->tickerStep();

            // The database as it was is kept beside the backup.
            const QString saved =
                QDir(backups).filePath(QStringLiteral("Backup_Tesmar-07-16-2009.mdb"));
            QCOMPARE(rowsOf(saved, QStringLiteral("SELECT count(*) FROM CheckIn_Table")),
                     (QList<QVariantList>{{1}}));
        } // the program ends: login, session and screens go
        frmBackup::setQuitHook({});
        QCOMPARE(world.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
    }

    // A restore that cannot open the store again leaves it released while the main window
    // runs on (its last messages are still on show): the news band must neither read the
    // dropped store nor stop, and picks the store up again once it opens.
    void theMainWindowRunsOnWhileTheStoreIsReleased()
    {
        if (TestWorld::onServer())
            QSKIP("the case moves the hotel's file away; a server has no file");
        TestWorld world;
        world.signIn(TestWorld::AdminUser, Session::Administrator);
        MainSession session;
        session.begin();
        frmMDI* main = session.mainWindow();
        main->tickerStep();
        auto showsPool = [main] {
            for (QLabel* label : main->findChildren<QLabel*>(QStringLiteral("lblTicker")))
                if (label->text().contains(QStringLiteral("Pool open till 9")))
                    return true;
            return false;
        };
        world.exec(QStringLiteral("INSERT INTO Ticker VALUES ('Pool', 'Pool open till 9')"));
        const QString file = world.databaseFile();
        Database::CloseDatabase();
        QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));

        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(10, 1, 0)));
        main->tickerStep();
        main->tickerStep();
        QVERIFY(!Database::rsTicker);
        QVERIFY(!showsPool());

        QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(10, 2, 0)));
        main->tickerStep();
        QVERIFY(Database::rsTicker);
        QVERIFY(showsPool());
    }
};

QTEST_MAIN(SessionTest)
#include "test_integration_session.moc"
