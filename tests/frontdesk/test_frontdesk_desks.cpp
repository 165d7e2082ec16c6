#include "FrontdeskFixture.h"

#include "frontdesk/frmCheckOut.h"
#include "frontdesk/frmStatus.h"
#include "frontdesk/frmcheckIn.h"
#include "store/ChangeNotifier.h"

#include <QProcess>
#include <QSignalSpy>

using namespace Fixture;

// Several desks on one hotel on a database server: what one desk commits shows at once in the
// lists open at the others.
class DesksTest : public QObject {
    Q_OBJECT

    static QString runPeer(const TestWorld& world, const QStringList& action)
    {
        QProcess peer;
        peer.start(QStringLiteral(FRONTDESK_PEER), QStringList{world.folder()} + action);
        if (!peer.waitForFinished(60000))
            return QStringLiteral("the peer did not finish");
        const QString said = QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
        return said.isEmpty() ? QString::fromUtf8(peer.readAllStandardError()) : said;
    }

private slots:
    void initTestCase() { QVERIFY2(TestWorld::onServer(), "these tests need TESMAR_TEST_SERVER"); }

    // Another desk moves Kim out of a double room: at this desk the room is offered again on
    // the check-in screen (the room chosen there stays chosen), the guests' list keeps its
    // choice, and the status counts show the room free.
    void aCheckOutAtAnotherDeskShowsInTheOpenLists()
    {
        TestWorld world;
        const auto rooms = world.rows(
            QStringLiteral("SELECT RoomNo FROM DoubleRoom_Table ORDER BY rowid LIMIT 3"));
        QCOMPARE(rooms.size(), 3);
        const QString kims = rooms[0][0].toString();
        const QString lees = rooms[1][0].toString();
        const QString chosen = rooms[2][0].toString();
        addGuest(world, QStringLiteral("GuID1"), QStringLiteral("Kim"),
                 QStringLiteral("Double Room"), kims);
        addGuest(world, QStringLiteral("GuID2"), QStringLiteral("Lee"),
                 QStringLiteral("Double Room"), lees);
        world.exec(QStringLiteral("DELETE FROM DoubleRoom_Table WHERE RoomNo IN (?, ?)"),
                   {kims, lees});

        auto* checkIn = open<frmcheckIn>();
        choose(checkIn, "cboRoomType", QStringLiteral("Double Room"));
        choose(checkIn, "cboRoomNo", chosen);
        QVERIFY(!items(checkIn, "cboRoomNo").contains(kims));
        auto* checkOut = open<frmCheckOut>();
        choose(checkOut, "cboGuID", QStringLiteral("GuID2"));
        QCOMPARE(items(checkOut, "cboGuID"), (QStringList{"GuID1", "GuID2"}));
        auto* status = open<frmStatus>();
        const int freeBefore = label(status, "lblDoubleRoomValue_1").toInt();
        QSignalSpy told(&store::ChangeNotifier::instance(), &store::ChangeNotifier::changed);

        const QString single =
            world
                .scalar(
                    QStringLiteral("SELECT RoomNo FROM SingleRoom_Table ORDER BY rowid LIMIT 1"))
                .toString();
        QCOMPARE(runPeer(world, {QStringLiteral("move"), QStringLiteral("GuID1"),
                                 QStringLiteral("Single Room"), single}),
                 QStringLiteral("done"));
        QTRY_VERIFY(items(checkIn, "cboRoomNo").contains(kims));
        QVERIFY(!told.isEmpty());
        QCOMPARE(control<QComboBox>(checkIn, "cboRoomNo")->currentText(), chosen);
        QCOMPARE(control<QComboBox>(checkOut, "cboGuID")->currentText(), QStringLiteral("GuID2"));
        QCOMPARE(label(status, "lblDoubleRoomValue_1").toInt(), freeBefore + 1);
    }
};

QTEST_MAIN(DesksTest)
#include "test_frontdesk_desks.moc"
