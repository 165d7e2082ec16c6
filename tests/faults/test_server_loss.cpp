#include "../support/TestWorld.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "frontdesk/rules/GuestActions.h"
#include "frontdesk/rules/GuestIds.h"
#include "payments/frmGuestPayment.h"
#include "shell/ServerPanels.h"
#include "store/Action.h"
#include "store/ChangeNotifier.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/ServerWatch.h"
#include "store/UserLog.h"
#include "core/ProgramFolder.h"
#include "tools/DeskRole.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QStatusBar>
#include <QTest>

#include <libpq-fe.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

// A desk whose database server goes away: stopped, restarted at once, its server processes
// ended, held up by a desk frozen mid-action. The desk tells each action's outcome as the
// server holds it, at most one message per action, and works again without a restart once
// the server is back. The cluster is this test's own, so that stopping it holds up no other
// test.
class ServerLossTest : public QObject {
    Q_OBJECT

    QString m_cluster;

    void cluster(const QString& command) const
    {
        QCOMPARE(QProcess::execute(QStringLiteral(PG_CLUSTER), {command, m_cluster}), 0);
    }

    // A "Log In" row written as one action, with `note` as its user name.
    static store::ActionResult logIn(const QString& note)
    {
        return store::runAction([note] {
            store::readNow(QStringLiteral("INSERT INTO userlog_Table (UserName, Activity) "
                                          "VALUES (?, 'Log In')"),
                           {note});
            return store::ActionResult{};
        });
    }

    static QStringList logged(const TestWorld& world)
    {
        QStringList names;
        for (const QVariantList& row :
             world.rows(QStringLiteral("SELECT UserName FROM userlog_Table ORDER BY rowid")))
            names << row.value(0).toString();
        return names;
    }

    // Ends every server process of the desks (this program's connections but the test's).
    static void endDeskProcesses(const TestWorld& world)
    {
        world.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                                  "application_name = 'tesmar' AND pid <> pg_backend_pid()"));
    }

    static void waitUntilBack()
    {
        QTRY_VERIFY_WITH_TIMEOUT(store::ServerWatch::instance().reachable() &&
                                     store::ChangeNotifier::instance().listening(),
                                 20000);
    }

    static QString checkInGuest()
    {
        GuestIds::Sequence ids(GuestIds::Series::CheckIn, Clock::today());
        const QString id = ids.current();
        GuestRecord guest;
        guest.checkInDate = DateText::shortDate(Clock::today());
        guest.checkInTime = QStringLiteral("10:00:00 AM");
        guest.name = QStringLiteral("Ann Lee");
        guest.address = QStringLiteral("12 Harbour Road");
        guest.city = QStringLiteral("Leeds");
        guest.state = QStringLiteral("Yorkshire");
        guest.country = QStringLiteral("England");
        guest.company = QStringLiteral("Arden Ltd");
        guest.designation = QStringLiteral("Buyer");
        guest.phone = QStringLiteral("5550100");
        guest.roomType = QStringLiteral("Single Room");
        guest.roomNo = QStringLiteral("101");
        guest.advance = QStringLiteral("0");
        const store::ActionResult result =
            GuestActions::admit(ids, GuestIds::Series::CheckIn, guest);
        return result.done() ? id : result.message;
    }

private slots:
    void initTestCase()
    {
        m_cluster = QDir::temp().filePath(
            QStringLiteral("tesmar-loss-%1").arg(QCoreApplication::applicationPid()));
        QProcess start;
        start.start(QStringLiteral(PG_CLUSTER), {QStringLiteral("fresh"), m_cluster});
        QVERIFY(start.waitForFinished(120000));
        QCOMPARE(start.exitCode(), 0);
        const QString server = QString::fromUtf8(start.readAllStandardOutput()).trimmed();
        QVERIFY(!server.isEmpty());
        qputenv("TESMAR_TEST_SERVER", server.toUtf8());
    }

    void cleanupTestCase() { cluster(QStringLiteral("stop")); }

    void deskCarriesOnAfterTheServerComesBack_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("restarted at once") << QStringLiteral("restart");
        QTest::newRow("its server processes ended") << QStringLiteral("end processes");
        QTest::newRow("stopped for a while") << QStringLiteral("halt");
    }

    void deskCarriesOnAfterTheServerComesBack()
    {
        QFETCH(QString, fault);
        TestWorld world;
        Database::OpenDatabase();
        QVERIFY(logIn(QStringLiteral("before")).done());
        waitUntilBack();

        QStringList expected{QStringLiteral("before")};
        if (fault == u"halt") {
            cluster(QStringLiteral("halt"));
            // Each write while the server is away says so, with the cause, every time.
            for (int i = 0; i < 2; ++i) {
                const store::ActionResult away = logIn(QStringLiteral("away"));
                QCOMPARE(away.outcome, store::ActionResult::Outcome::StoreFailed);
                QVERIFY2(away.message.contains(QStringLiteral("cannot be reached (")),
                         qPrintable(away.message));
            }
            QVERIFY(!store::ServerWatch::instance().reachable());
            cluster(QStringLiteral("resume"));
            waitUntilBack();
        } else {
            if (fault == u"restart")
                cluster(QStringLiteral("restart"));
            else
                endDeskProcesses(world);
            // The first screen and the first action after it work: the desk finds its
            // connections gone before it uses them.
            Database::OpenDatabase();
        }
        const store::ActionResult after = logIn(QStringLiteral("after"));
        QVERIFY2(after.done(), qPrintable(after.message));
        expected << QStringLiteral("after");
        QCOMPARE(logged(world), expected);

        // The desk listens to the hotel again: another desk's commit reaches its lists.
        waitUntilBack();
        QSignalSpy heard(&store::ChangeNotifier::instance(), &store::ChangeNotifier::changed);
        world.exec(QStringLiteral("SELECT pg_notify('tesmar_' || md5(current_schema()), '')"));
        QTRY_VERIFY_WITH_TIMEOUT(heard.count() > 0, 5000);
    }

    // A desk frozen mid-action holds the hotel-wide lock: another desk's write waits a few
    // seconds, is refused as busy, stores nothing, and goes through once the lock is free.
    void aFrozenDeskHoldsOthersUpAFewSecondsOnly()
    {
        TestWorld world;
        Database::OpenDatabase();
        const QString frozen = QStringLiteral("frozen-desk");
        QSqlDatabase other = store::openServerDatabase(frozen, world.server());
        QSqlQuery hold(other);
        QVERIFY(hold.exec(QStringLiteral("BEGIN")));
        QVERIFY(hold.exec(QStringLiteral(
            "SELECT pg_advisory_xact_lock(hashtext('tesmar:' || current_schema()))")));

        QElapsedTimer waited;
        waited.start();
        const store::ActionResult busy = logIn(QStringLiteral("while held"));
        QCOMPARE(busy.outcome, store::ActionResult::Outcome::StoreFailed);
        QCOMPARE(busy.message, store::busyText());
        QVERIFY2(waited.elapsed() < 8000, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(store::ServerWatch::instance().reachable());

        QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(logIn(QStringLiteral("after")).done());
        QCOMPARE(logged(world), QStringList{QStringLiteral("after")});
        hold = QSqlQuery();
        other.close();
        other = {};
        QSqlDatabase::removeDatabase(frozen);
    }

    // Another desk froze mid-action (its program stopped while its transaction held the
    // hotel-wide lock): this desk's write is refused as busy after a few seconds, and once the
    // server has ended the frozen transaction (idle too long) the write goes through; nothing
    // of the frozen desk's action stays.
    void aDeskFrozenMidActionLetsTheOthersGo()
    {
        TestWorld world;
        Database::OpenDatabase();
        store::Location otherDesk = store::hotelLocation();
        otherDesk.server += QStringLiteral(" connect_timeout=7"); // a writer of its own
        std::shared_ptr<store::Connection> frozen = store::Connection::open(otherDesk);
        frozen->beginTransaction();
        frozen->execute(QStringLiteral("INSERT INTO userlog_Table (UserName) VALUES ('frozen')"));

        QElapsedTimer waited;
        waited.start();
        QCOMPARE(logIn(QStringLiteral("held up")).message, store::busyText());
        QTest::qWait(11000 - static_cast<int>(waited.elapsed()));
        const store::ActionResult after = logIn(QStringLiteral("after"));
        QVERIFY2(after.done(), qPrintable(after.message));
        QCOMPARE(logged(world), QStringList{QStringLiteral("after")});
        frozen->rollback();
        frozen.reset();
    }

    // The connection breaks while the COMMIT is on its way: the action asks the server
    // afterwards, by its own mark, and tells done only when the row is there.
    void aCommitThatLosesItsConnectionTellsTheTruth_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<bool>("stored");
        QTest::newRow("desk's side cut while the server commits") << QStringLiteral("desk") << true;
        QTest::newRow("server process ended before it commits")
            << QStringLiteral("server") << false;
    }

    void aCommitThatLosesItsConnectionTellsTheTruth()
    {
        QFETCH(QString, cut);
        QFETCH(bool, stored);
        TestWorld world;
        // The commit takes a second and a half on the server, time enough to cut it.
        world.exec(QStringLiteral("CREATE FUNCTION slow_commit() RETURNS trigger LANGUAGE plpgsql "
                                  "AS $$ BEGIN PERFORM pg_sleep(1.5); RETURN NULL; END $$"));
        world.exec(QStringLiteral("CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT ON "
                                  "userlog_Table DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
                                  "EXECUTE FUNCTION slow_commit()"));
        Database::OpenDatabase();
        QVERIFY(logIn(QStringLiteral("first")).done());

        const QSqlDatabase writer = Database::cnHotel->writerDatabase();
        PGconn* handle = *static_cast<PGconn* const*>(writer.driver()->handle().constData());
        const int socket = PQsocket(handle);
        const int process = PQbackendPID(handle);
        const QByteArray server = world.server().toUtf8();
        std::thread cutter([=] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            if (cut == u"desk") {
                ::shutdown(socket, SHUT_RDWR);
                return;
            }
            PGconn* other = PQconnectdb(server.constData());
            PQclear(PQexec(other, QByteArray("SELECT pg_terminate_backend(" +
                                             QByteArray::number(process) + ")")
                                      .constData()));
            PQfinish(other);
        });
        const store::ActionResult result = logIn(QStringLiteral("second"));
        cutter.join();
        QCOMPARE(result.done(), stored);
        if (!stored)
            QVERIFY2(result.message.contains(QStringLiteral("cannot be reached")),
                     qPrintable(result.message));
        QCOMPARE(logged(world),
                 stored ? (QStringList{QStringLiteral("first"), QStringLiteral("second")})
                        : QStringList{QStringLiteral("first")});
        QVERIFY(logIn(QStringLiteral("third")).done());
    }

    // The desks' own login, as tesmar-newdb --desk-role sets it up and as psql with the desk's
    // password would use it: the desk's work goes through; changing what is kept as written,
    // the user log or the audit, emptying a table or switching its triggers off is refused;
    // changing an account is possible (the program's accounts screen does it) but recorded.
    void aDeskLoginDoesTheDesksWorkAndNoMore()
    {
        TestWorld world;
        world.exec(QStringLiteral("DROP ROLE IF EXISTS desk1"));
        world.exec(QStringLiteral("CREATE ROLE desk1 LOGIN"));
        QCOMPARE(DeskRole::grant(world.folder(), QStringLiteral("desk1")), QString());
        QString deskServer = world.server();
        deskServer.replace(QStringLiteral("user=tesmar"), QStringLiteral("user=desk1"));
        QVERIFY(deskServer.contains(QStringLiteral("user=desk1")));
        const auto asDesk = [&deskServer](const QString& sql) {
            QProcess psql;
            psql.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"),
                                                deskServer, QStringLiteral("-c"), sql});
            psql.waitForFinished(20000);
            return psql.exitCode() == 0 ? QString()
                                        : QString::fromUtf8(psql.readAllStandardError());
        };
        const struct {
            const char* sql;
            const char* refusal;
        } refused[] = {
            {"UPDATE userlog_Table SET Activity = 'x'", "permission denied"},
            {"DELETE FROM userlog_Table", "permission denied"},
            {"TRUNCATE Payment_log", "permission denied"},
            {"UPDATE Invoices SET InvoiceNo = InvoiceNo", "permission denied"},
            {"DELETE FROM LedgerEntries", "permission denied"},
            {"DELETE FROM Receipts", "permission denied"},
            {"ALTER TABLE Invoices DISABLE TRIGGER ALL", "must be owner"},
            {"DROP TABLE CheckIn_Table", "must be owner"},
            {"SELECT * FROM RightsAudit", "permission denied"},
            {"DELETE FROM RightsAudit", "permission denied"},
        };
        for (const auto& tried : refused) {
            const QString said = asDesk(QString::fromLatin1(tried.sql));
            QVERIFY2(said.contains(QString::fromLatin1(tried.refusal)),
                     qPrintable(QString::fromLatin1(tried.sql) + QStringLiteral(": ") + said));
        }
        QCOMPARE(asDesk(QStringLiteral("UPDATE Password_Table SET AccessType = 'Administrator'")),
                 QString());
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM RightsAudit WHERE ChangedBy = "
                                            "'desk1' AND TableName = 'password_table' AND "
                                            "NewRow NOT LIKE '%pass\"%'"))
                     .toInt(),
                 world.count(QStringLiteral("Password_Table")));

        // The program on the desk's login.
        Database::CloseDatabase();
        QSettings(ProgramFolder::settingsFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Database/Server"), deskServer);
        Database::OpenDatabase();
        const store::ActionResult done = logIn(QStringLiteral("desk"));
        QVERIFY2(done.done(), qPrintable(done.message));
        QCOMPARE(logged(world), QStringList{QStringLiteral("desk")});
        Database::CloseDatabase();
        store::closeIdleConnections();
        store::ChangeNotifier::instance().stop();
        world.exec(QStringLiteral("DROP OWNED BY desk1"));
        world.exec(QStringLiteral("DROP ROLE desk1"));
    }

    // With the server away, choosing a guest on the Payment screen neither ends the program
    // nor floods the desk: one message at most for each thing the clerk does. The status bar
    // says the desk is retrying, and stops saying so when the server is back.
    void readsWhileTheServerIsAwaySayItOncePerAction()
    {
        TestWorld world;
        const QString guest = checkInGuest();
        QVERIFY2(guest.startsWith(QStringLiteral("GuID")), qPrintable(guest));
        QStatusBar bar;
        ServerPanels::addTo(&bar);
        bar.show();
        auto* state = bar.findChild<QLabel*>(QStringLiteral("lblServerState"));
        QVERIFY(state);
        QVERIFY(!state->isVisible());
        QCOMPARE(bar.findChild<QLabel*>(QStringLiteral("lblHotelDatabase"))->text(),
                 world.server());

        auto* screen = new frmGuestPayment;
        screen->show();
        auto* guests = control<QComboBox>(screen, QStringLiteral("Combo1"));
        QCOMPARE(guests->findText(guest), 0);
        guests->setEditText(QString());
        cluster(QStringLiteral("halt"));
        world.clearMessages();

        // The guest is picked (one read, failing), then the ID typed again by its last
        // letter (one more read): two things done, each told once at most, and the lists
        // and timers that read by themselves meanwhile add nothing.
        guests->setEditText(guest);
        QTest::qWait(100);
        QCOMPARE(world.messages.size(), 1);
        QTest::keyClick(guests, Qt::Key_Backspace);
        QTest::keyClick(guests, guest.back().toLatin1());
        QTest::qWait(store::ServerWatch::RetryMs + 500);
        QCOMPARE(world.messages.size(), 2);
        for (const Messages::Message& told : world.messages) {
            QCOMPARE(told.icon, QMessageBox::Critical);
            QVERIFY2(told.text.contains(QStringLiteral("cannot be reached")),
                     qPrintable(told.text));
        }
        QVERIFY(screen->isVisible());
        QTRY_VERIFY(state->isVisible());
        QCOMPARE(state->text(), QStringLiteral("server unreachable, retrying"));

        cluster(QStringLiteral("resume"));
        waitUntilBack();
        QTRY_VERIFY(!state->isVisible());
        world.clearMessages();
        guests->setEditText(QString());
        guests->setEditText(guest);
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("Text1"))->text(),
                 QStringLiteral("Ann Lee"));
        QVERIFY(world.messages.isEmpty());
    }
};

QTEST_MAIN(ServerLossTest)
#include "test_server_loss.moc"
