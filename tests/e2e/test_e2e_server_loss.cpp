// The real program on a hotel kept on a database server that stops while a clerk works: the
// program neither ends nor floods the desk with messages, its status bar says it is retrying,
// and once the server is back its screens open and it exits cleanly, without a restart. The
// cluster is this test's own, so that stopping it holds up no other test.

#include "ProgramUnderTest.h"

#include <QDir>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <memory>

class ServerLossThroughTheProgram : public QObject {
    Q_OBJECT

    QString m_cluster;
    std::unique_ptr<ProgramUnderTest> m_program;

    void cluster(const QString& command) const
    {
        QCOMPARE(QProcess::execute(QStringLiteral(PG_CLUSTER), {command, m_cluster}), 0);
    }

    void waitForWindow(const QString& name)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(m_program->windows().contains(name), qPrintable(name), 15000);
    }

    bool warningShown()
    {
        return m_program
            ->send({{QStringLiteral("cmd"), QStringLiteral("read")},
                    {QStringLiteral("target"), QStringLiteral("lblServerState")}})
            .value(QStringLiteral("visible"))
            .toBool();
    }

private slots:
    void initTestCase()
    {
        m_cluster = QDir::temp().filePath(
            QStringLiteral("tesmar-e2e-loss-%1").arg(QCoreApplication::applicationPid()));
        QProcess start;
        start.start(QStringLiteral(PG_CLUSTER), {QStringLiteral("fresh"), m_cluster});
        QVERIFY(start.waitForFinished(120000));
        QCOMPARE(start.exitCode(), 0);
        qputenv("TESMAR_TEST_SERVER", start.readAllStandardOutput().trimmed());
        m_program = std::make_unique<ProgramUnderTest>();
        QVERIFY2(m_program->start(), qPrintable(m_program->error()));
        waitForWindow(QStringLiteral("frmSplash"));
        QVERIFY(m_program->call(QStringLiteral("frmSplash"), QStringLiteral("tick"), 70));
        waitForWindow(QStringLiteral("fmLogin"));
        QVERIFY(m_program->choose(QStringLiteral("cboUserName"), ProgramUnderTest::AdminUser));
        QVERIFY(m_program->type(QStringLiteral("txtpassword"), ProgramUnderTest::AdminPassword));
        QVERIFY(m_program->click(QStringLiteral("cmdOK")));
        waitForWindow(QStringLiteral("frmMDI"));
        for (const QString& window : {QStringLiteral("frmWelcome"), QStringLiteral("frmTip")})
            if (m_program->windows().contains(window))
                QVERIFY(m_program->close(window));
        m_program->messages();
    }

    void cleanupTestCase()
    {
        m_program.reset();
        cluster(QStringLiteral("stop"));
    }

    void theDeskRidesOutAStoppedServer()
    {
        QVERIFY2(m_program->read(QStringLiteral("lblHotelDatabase")).contains(m_cluster),
                 qPrintable(m_program->read(QStringLiteral("lblHotelDatabase"))));
        QVERIFY(!warningShown());
        cluster(QStringLiteral("halt"));
        QTest::qWait(1000); // the clerk's next action comes a moment later

        // Three screens asked for while the server is away: none opens, each is told once at
        // most, and the lists and timers add nothing in the seconds that follow.
        const QStringList screens{QStringLiteral("payment"), QStringLiteral("mnuGuCheckIn"),
                                  QStringLiteral("payment")};
        for (const QString& screen : screens)
            QVERIFY(m_program->trigger(screen));
        QTest::qWait(5000);
        const QStringList told = m_program->messages();
        QVERIFY2(!told.isEmpty() && told.size() <= screens.size(),
                 qPrintable(told.join(QStringLiteral(" | "))));
        for (const QString& text : told)
            QVERIFY2(text.contains(QStringLiteral("cannot be reached")), qPrintable(text));
        QVERIFY(!m_program->windows().contains(QStringLiteral("frmGuestPayment")));
        QVERIFY(warningShown());

        cluster(QStringLiteral("resume"));
        QTRY_VERIFY_WITH_TIMEOUT(!warningShown(), 20000);
        QVERIFY(m_program->trigger(QStringLiteral("payment")));
        waitForWindow(QStringLiteral("frmGuestPayment"));
        QCOMPARE(m_program->messages(), QStringList());

        // It ends as it should: no static connection left to crash the exit.
        m_program->send({{QStringLiteral("cmd"), QStringLiteral("quit")}});
        QVERIFY(m_program->waitForExit());
        QCOMPARE(m_program->exitCode(), 0);
    }
};

QTEST_MAIN(ServerLossThroughTheProgram)
#include "test_e2e_server_loss.moc"
