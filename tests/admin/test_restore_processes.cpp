// Backups and restores against other processes: a second copy of the program on the same file,
// and a backup or restore killed (SIGKILL) at each of its steps.

#include "AdminTestKit.h"

#include "admin/BackupRules.h"
#include "admin/RestoreRules.h"
#include "core/ProgramFolder.h"
#include "store/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using DatabaseCopy::Stage;

// Every guest gets the same name and room, so only the id tells guests apart. The tests count
// these rows to learn which state of the database they are looking at.
void addGuest(TestWorld& world, const QString& id)
{
    world.exec(QStringLiteral("INSERT INTO CheckIn_Table (GuID, Name, RoomType, RoomNo) VALUES "
                              "(?, 'Guest', 'Single Room', '101')"),
               {id});
}

// Every row of every table but the user log, as one digest.
QByteArray dataOf(const TestWorld& world)
{
    // Equal digests mean equal data only if rows and values are fed in a fixed order, hence the
    // sort by rowid. The 0x1f after each value keeps neighbours apart: without it "ab", "c" and
    // "a", "bc" would hash alike.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Schema::Table& table : Schema::tables()) {
        // A backup and a restore each add a row of their own to the log, so with it the digest
        // would change even where the hotel's data did not.
        if (table.name == QLatin1String("userlog_Table"))
            continue;
        for (const QVariantList& row :
             world.rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table.name)))
            for (const QVariant& value : row)
                hash.addData((value.toString() + QChar(0x1f)).toUtf8());
    }
    return hash.result();
}

QString lastActivity(const TestWorld& world)
{
    return world
        .scalar(QStringLiteral("SELECT Activity FROM userlog_Table ORDER BY rowid DESC "
                               "LIMIT 1"))
        .toString();
}

} // namespace

class RestoreProcessesTest : public QObject {
    Q_OBJECT

private slots:
    // GUID1 is in the backup and GUID2 was added after it, so a count of 2 means the current data
    // and 1 means the restored data.
    void anotherCopyWithTheFileOpenKeepsItsWork()
    {
        TestWorld world;
        QTemporaryDir backups;
        addGuest(world, QStringLiteral("GUID1"));
        Backup::Made made;
        QVERIFY(Backup::make({backups.path()}, &made).done());
        addGuest(world, QStringLiteral("GUID2"));
        Database::CloseDatabase();

        {
            // The other copy has a screen open, and writes after the restore was tried.
            Peer other(world.folder());
            // The restore may be tried only once the peer has reported in. Started sooner, it
            // could find nobody on the file and go ahead.
            QVERIFY(other.ready());
            const store::ActionResult refused = Restore::run({made.file});
            QCOMPARE(refused.outcome, store::ActionResult::Outcome::Refused);
            QCOMPARE(refused.refusal, store::Refusal::NotAllowed);
            QVERIFY2(refused.message.contains(QStringLiteral("another copy of the program")),
                     qPrintable(refused.message));
            QCOMPARE(other.ask("write"), QStringLiteral("done"));
            // The peer's write adds a log row and no guest, so the count stays at the two guests
            // added above.
            QCOMPARE(other.ask("guests"), QStringLiteral("2"));
        }
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 2);
        QCOMPARE(lastActivity(world), QStringLiteral("Peer Write"));
        // A refused restore stops before its safety copy, so the folder still holds just the one
        // backup.
        QCOMPARE(filesIn(backups.path()), QStringList{QFileInfo(made.file).fileName()});

        // With the other copy gone the restore goes ahead, and a copy started afterwards works
        // on the restored data; what it writes stays.
        Restore::Restored restored;
        const store::ActionResult result = Restore::run({made.file}, &restored);
        QVERIFY2(result.done(), qPrintable(result.message));
        Database::CloseDatabase();
        {
            Peer later(world.folder());
            QVERIFY(later.ready());
            // GUID2 came after the backup, so the restored data has GUID1 alone.
            QCOMPARE(later.ask("guests"), QStringLiteral("1"));
            QCOMPARE(later.ask("write"), QStringLiteral("done"));
        }
        QCOMPARE(world.count(QStringLiteral("CheckIn_Table")), 1);
        // Newest first: the peer's row stands above the restore's, which shows that it was written
        // into the restored database and not into the one that was replaced.
        QCOMPARE(world.rows(QStringLiteral("SELECT Activity FROM userlog_Table ORDER BY rowid DESC "
                                           "LIMIT 2")),
                 (QList<QVariantList>{{QStringLiteral("Peer Write")},
                                      {QStringLiteral("Database Restore")}}));
        // The database as it was, the other copy's row included, is kept.
        QCOMPARE(rowsOf(restored.savedAs, QStringLiteral("SELECT count(*) FROM userlog_Table "
                                                         "WHERE Activity = 'Peer Write'")),
                 (QList<QVariantList>{{1}}));
    }

    // Qt Test runs the test of the same name once for each row here. The first three columns
    // choose what the peer does and where it is killed; the last three say what must be found
    // afterwards.
    void aKilledStepLeavesTheOldOrTheRestoredDatabase_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("report");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("halfMade"); // a temporary file left in the backups' folder
        QTest::addColumn<bool>("safetyCopy");
        // The files below take two slices to copy: report 1 of a copy is half way.
        QTest::newRow("restore, checking the chosen file")
            << "restore" << int(Stage::CheckingSource) << 1 << false << false << false;
        // The safety copy goes into the backups' folder, so a kill here leaves a partial file
        // there and no finished copy.
        QTest::newRow("restore, half way through the safety copy")
            << "restore" << int(Stage::SavingCurrent) << 1 << false << true << false;
        // The safety copy is whole by now. What is half made from here on lies beside the
        // database, so halfMade is false.
        QTest::newRow("restore, half way through the copy")
            << "restore" << int(Stage::Copying) << 1 << false << false << true;
        QTest::newRow("restore, copied, not yet in place")
            << "restore" << int(Stage::Copying) << 2 << false << false << true;
        // The restore's log row is already in the new copy, but the database in use must not show
        // it yet.
        QTest::newRow("restore, logged, not yet in place")
            << "restore" << int(Stage::Finishing) << 1 << false << false << true;
        // The one row that expects restored data: the new database takes its place between the
        // first and second report of Finishing.
        QTest::newRow("restore, in place")
            << "restore" << int(Stage::Finishing) << 2 << true << false << true;
        QTest::newRow("backup, half way")
            << "backup" << int(Stage::Copying) << 1 << false << true << false;
        QTest::newRow("backup, checking the copy")
            << "backup" << int(Stage::CheckingCopy) << 1 << false << true << false;
        // Even at this report the backup still has its temporary name, so an unfinished one can't
        // be taken for a good one.
        QTest::newRow("backup, finishing")
            << "backup" << int(Stage::Finishing) << 1 << false << true << false;
    }
    void aKilledStepLeavesTheOldOrTheRestoredDatabase()
    {
        QFETCH(QString, work);
        QFETCH(int, stage);
        QFETCH(int, report);
        QFETCH(bool, restored);
        QFETCH(bool, halfMade);
        QFETCH(bool, safetyCopy);
        TestWorld world;
        QTemporaryDir backups;
        // About six megabytes of news items.
        world.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < 1500) INSERT INTO Ticker SELECT 'News', "
                                  "hex(randomblob(2000)) FROM n"));
        addGuest(world, QStringLiteral("GUID1"));
        Backup::Made made;
        QVERIFY(Backup::make({backups.path()}, &made).done());
        addGuest(world, QStringLiteral("GUID2"));
        world.exec(QStringLiteral("DELETE FROM Ticker WHERE rowid % 3 = 0"));
        // A restore is refused while another copy has the file open, and for the victim this
        // process would be that copy.
        Database::CloseDatabase();
        const QByteArray before = dataOf(world);
        // Must skip the same table and use the same order and separator as dataOf, or the
        // comparison with the live data below could never match.
        const QByteArray backupData = [&] {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            for (const Schema::Table& table : Schema::tables()) {
                if (table.name == QLatin1String("userlog_Table"))
                    continue;
                for (const QVariantList& row :
                     rowsOf(made.file,
                            QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table.name)))
                    for (const QVariant& value : row)
                        hash.addData((value.toString() + QChar(0x1f)).toUtf8());
            }
            return hash.result();
        }();
        // If both digests were equal, the checks after the kill could not tell the old database
        // from the restored one.
        QVERIFY(before != backupData);
        const QStringList backupsBefore = filesIn(backups.path());

        QProcess victim;
        // The last two arguments name the stage and the report within it at which the peer is to
        // die. A restore is given the backup file, a backup the folder to write into.
        victim.start(QStringLiteral(ADMIN_PEER),
                     {world.folder(), work, work == u"restore" ? made.file : backups.path(),
                      QString::number(stage), QString::number(report)});
        QVERIFY(victim.waitForFinished(60000));
        // Qt reports a process ended by a signal as CrashExit. A normal exit means the kill point
        // was never reached, and the peer's output then says more.
        QVERIFY2(victim.exitStatus() == QProcess::CrashExit,
                 qPrintable(QString::fromUtf8(victim.readAllStandardOutput())));

        QCOMPARE(world.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(dataOf(world) == backupData, restored);
        // Together with the line above, this lets exactly one digest match; a mixture of old and
        // restored rows matches neither and fails.
        QCOMPARE(dataOf(world) == before, !restored);
        // The restored database always carries the restore's row.
        QCOMPARE(lastActivity(world) == QLatin1String("Database Restore"), restored);

        // No file took the name of another; what the kill left half made is removed by the next
        // backup, which works.
        const auto halfMadeFiles = [&] {
            QStringList partial;
            for (const QString& name : filesIn(backups.path()))
                if (name.endsWith(QLatin1String(".partial")))
                    partial << name;
            return partial;
        };
        QCOMPARE(halfMadeFiles().size(), halfMade ? 1 : 0);
        for (const QString& name : backupsBefore)
            QVERIFY(filesIn(backups.path()).contains(name));
        QVERIFY(Backup::make({backups.path()}).done());
        const QStringList left = filesIn(backups.path());
        QCOMPARE(left.filter(QStringLiteral(".partial")), QStringList()); // with their journals
        // One backup was there before and one has just been made, so 2 files are left, or 3 where
        // the killed restore had finished its safety copy.
        QCOMPARE(left.size(), backupsBefore.size() + 1 + (safetyCopy ? 1 : 0));
        // The half-made restore beside the database went with it.
        QCOMPARE(QDir(QFileInfo(ProgramFolder::databaseFile()).absolutePath())
                     .entryList({QStringLiteral(".*.partial")}, QDir::Files | QDir::Hidden),
                 QStringList());
        // Last, the program's own way of opening must work on what the kill left, with GUID1 alone
        // after a restore and both guests otherwise.
        Database::OpenDatabase();
        QCOMPARE(Database::rsCheckIn1->recordCount(), restored ? 1 : 2);
    }
};

QTEST_MAIN(RestoreProcessesTest)
#include "test_restore_processes.moc"
