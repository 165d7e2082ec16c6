/*
 * Tests backups of the hotel database, mostly through the backup screen: a test queues a folder
 * for the picker, presses the buttons and then looks at the files made, the remembered settings,
 * the user log and the messages. Where progress or the bare result matters, Backup::make is called
 * directly. The tests of a cancel or a failure compare the folder and the log with their state
 * before the attempt, since a backup that was not made must leave no trace in either.
 */
#include "AdminTestKit.h"

#include "admin/AdminScreens.h"
#include "admin/BackupRules.h"
#include "common/Navigator.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

class BackupTest : public QObject {
    Q_OBJECT

    // Opens the backup screen, picks `folder` through its picker and presses BackUp.
    static frmBackup* backUpInto(PickerAnswers& pickers, const QString& folder)
    {
        auto* screen = new frmBackup;
        screen->show();
        // Queued before the click on Browse, which asks for it at once; with nothing queued the
        // picker would answer with an empty path.
        pickers.answerNext(folder);
        click(screen, "cmdBrowse");
        click(screen, "cmdSave");
        return screen;
    }

    // Returns path, date and time in that order. A missing key reads as an empty string, so three
    // empty strings mean that no backup is remembered.
    static QStringList remembered()
    {
        QSettings settings;
        return {settings.value(QStringLiteral("Settings/BackupPath")).toString(),
                settings.value(QStringLiteral("Settings/BackupDate")).toString(),
                settings.value(QStringLiteral("Settings/BackupTime")).toString()};
    }

    // Counts by activity, so rows logged for other actions do not disturb the number.
    static int backupLogRows(TestWorld& world)
    {
        return world
            .scalar(QStringLiteral("SELECT count(*) FROM userlog_Table WHERE Activity = "
                                   "'Database Backup'"))
            .toInt();
    }

    // Writes through the program's own recordset, so the guest arrives as one entered in the
    // program would. Tests call it before or after a backup to tell the two states apart.
    static void addGuest(const QString& id, const QString& name)
    {
        Database::OpenDatabase();
        store::Recordset& guests = *Database::rsCheckIn1;
        guests.addNew();
        guests.setValue(QStringLiteral("GuID"), id);
        guests.setValue(QStringLiteral("Name"), name);
        guests.update();
    }

private slots:
    void firstUseShowsNoBackup()
    {
        TestWorld world;
        auto* screen = new frmBackup;
        QCOMPARE(control<QLabel>(screen, QStringLiteral("lblLastPath"))->text(),
                 QStringLiteral("No Backup made previously"));
        QCOMPARE(control<QLabel>(screen, QStringLiteral("lblLastDate"))->text(),
                 QStringLiteral(" "));
        QCOMPARE(control<QLabel>(screen, QStringLiteral("lblLastTime"))->text(),
                 QStringLiteral(" "));
        QCOMPARE(screen->windowTitle(), QStringLiteral("Database Backup"));
    }

    void opensByNameAndCancelUnloads()
    {
        TestWorld world;
        registerAdminScreens();
        // A QPointer turns null when its widget is destroyed, so the test can see the unloading
        // without touching a deleted screen.
        QPointer<QWidget> screen = Navigator::open(QStringLiteral("frmBackup"), nullptr);
        QVERIFY(qobject_cast<frmBackup*>(screen.data()));
        click(screen, "cmdCancel");
        // A deferred delete would otherwise wait for an event loop that does not run between these
        // lines.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
        QCOMPARE(Navigator::instance(QStringLiteral("frmBackup")), nullptr);

        screen = Navigator::open(QStringLiteral("frmBackup"), nullptr);
        QTest::keyClick(screen, Qt::Key_Escape); // Escape unloads it as Cancel does
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
        QVERIFY(world.messages.isEmpty());
    }

    void backupIsNamedByDayAndRemembersTheMoment_data()
    {
        // Hours 0 and 12 both show as 12 on a twelve-hour clock and only AM or PM tells them
        // apart; hour 14 must show as 02.
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("afternoon") << QTime(14, 5, 9) << "02:05:09 PM";
        QTest::newRow("after midnight") << QTime(0, 30, 0) << "12:30:00 AM";
        QTest::newRow("noon") << QTime(12, 0, 0) << "12:00:00 PM";
    }
    void backupIsNamedByDayAndRemembersTheMoment()
    {
        QFETCH(QTime, time);
        QFETCH(QString, shown);
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir target;
        // The fixed clock makes the file name predictable: 15 March 2009 becomes 03-15-2009.
        world.setNow(QDateTime(QDate(2009, 3, 15), time));
        const int logRowsBefore = world.count(QStringLiteral("userlog_Table"));

        auto* screen = backUpInto(pickers, target.path());
        QCOMPARE(pickers.requests.size(), 1);
        QCOMPARE(pickers.requests.first().kind, FilePicker::Kind::Folder);
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("txtFolder"))->text(), target.path());

        const QString file = target.filePath(QStringLiteral("Backup_Tesmar-03-15-2009.mdb"));
        QCOMPARE(
            world.messageTexts(),
            QStringList{
                QStringLiteral("BackUp Process Over\n\nThe backup was saved as %1.").arg(file)});
        QCOMPARE(world.lastMessage().title, QStringLiteral("Backup"));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Information);
        // The whole folder is listed, hidden files included, so a temporary file left beside the
        // backup would fail here.
        QCOMPARE(filesIn(target.path()), QStringList{QFileInfo(file).fileName()});
        // Date and time are remembered as the text to show, not in the stored form. The date has a
        // two-digit year; the "(mm-dd-yy)" seen further down is added by the screen.
        QCOMPARE(remembered(), (QStringList{file, QStringLiteral("03 - 15 - 09"), shown}));
        QVERIFY(control<QPushButton>(screen, QStringLiteral("cmdSave"))->isEnabled());
        QVERIFY(control<QLabel>(screen, QStringLiteral("Label1"))
                    ->styleSheet()
                    .contains(QStringLiteral("green")));

        QCOMPARE(world.count(QStringLiteral("userlog_Table")), logRowsBefore + 1);
        // The log keeps the stored forms instead: the afternoon row has 14:05:09 here and 02:05:09
        // PM in the settings.
        QCOMPARE(
            world.rows(QStringLiteral("SELECT * FROM userlog_Table ORDER BY rowid DESC LIMIT 1")),
            (QList<QVariantList>{{TestWorld::AdminUser, QStringLiteral("Database Backup"),
                                  QStringLiteral("2009-03-15"),
                                  time.toString(QStringLiteral("HH:mm:ss")),
                                  QStringLiteral("Successful")}}));

        // The frame shows the new backup the next time the screen loads.
        QCOMPARE(control<QLabel>(screen, QStringLiteral("lblLastPath"))->text(),
                 QStringLiteral("No Backup made previously"));
        auto* again = new frmBackup;
        QCOMPARE(control<QLabel>(again, QStringLiteral("lblLastPath"))->text(), file);
        QCOMPARE(control<QLabel>(again, QStringLiteral("lblLastDate"))->text(),
                 QStringLiteral("03 - 15 - 09  (mm-dd-yy)"));
        QCOMPARE(control<QLabel>(again, QStringLiteral("lblLastTime"))->text(), shown);
    }

    void backupIsAWholeDatabaseOfItsMoment()
    {
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir target;
        // Ann is written before the copy and Bob after it, so a backup holding Ann alone shows the
        // moment it was taken.
        addGuest(QStringLiteral("GUID1"), QStringLiteral("Ann Before"));
        backUpInto(pickers, target.path());
        addGuest(QStringLiteral("GUID2"), QStringLiteral("Bob After"));

        const QString file = target.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb"));
        // SQLite answers this check with the single row "ok" when it finds no damage.
        QCOMPARE(rowsOf(file, QStringLiteral("PRAGMA integrity_check")),
                 (QList<QVariantList>{{QStringLiteral("ok")}}));
        {
            // The handle lives in a block of its own because removeDatabase must not run while a
            // QSqlDatabase still refers to the connection.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            // An empty answer means that nothing in the copy differs from the schema.
            QCOMPARE(Schema::firstMismatch(db), QString());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        for (const Schema::Table& table : Schema::tables()) {
            if (table.name == QLatin1String("userlog_Table"))
                continue; // the backup's own row is written after the copy
            // The live CheckIn_Table holds Bob as well by now, so its count cannot be the expected
            // one and 1 is given instead. The other tables have not changed since the copy, so
            // their live counts serve.
            QCOMPARE(rowsOf(file, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table.name))
                         .value(0)
                         .value(0)
                         .toInt(),
                     table.name == QLatin1String("CheckIn_Table") ? 1 : world.count(table.name));
        }
        QCOMPARE(rowsOf(file, QStringLiteral("SELECT GuID, Name FROM CheckIn_Table")),
                 (QList<QVariantList>{{QStringLiteral("GUID1"), QStringLiteral("Ann Before")}}));
        // One self-contained file, private to its owner like the database.
        QCOMPARE(rowsOf(file, QStringLiteral("PRAGMA journal_mode")),
                 (QList<QVariantList>{{QStringLiteral("delete")}}));
        // The backup has been opened several times by now, and even that must not have left a side
        // file next to it.
        QCOMPARE(filesIn(target.path()), QStringList{QFileInfo(file).fileName()});
        // Only the read bits of group and others are kept by the mask, and neither may be set.
        QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    // Three backups on one day take three names: the first gets the plain day, the second finds
    // that taken and adds the time 21-15-00, and the third, made in the same second, adds -2 to
    // that.
    void backupsOnOneDayNeverReplaceAnEarlierOne()
    {
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir target;
        world.setNow(QDateTime(QDate(2009, 3, 15), QTime(9, 0, 0)));
        backUpInto(pickers, target.path());
        const QString first = target.filePath(QStringLiteral("Backup_Tesmar-03-15-2009.mdb"));
        // Taken before the later backups, so any change to the first file shows, even one that
        // keeps its size.
        const QByteArray firstBytes = digestOf(first);
        // Added between the backups so that their contents differ: the first must count no guests
        // and the second must name this one.
        addGuest(QStringLiteral("GUID9"), QStringLiteral("Late Arrival"));
        world.setNow(QDateTime(QDate(2009, 3, 15), QTime(21, 15, 0)));
        // Drops the first backup's message, so index 0 below is that of the second.
        world.clearMessages();
        backUpInto(pickers, target.path());
        backUpInto(pickers, target.path()); // the same second again

        const QString second =
            target.filePath(QStringLiteral("Backup_Tesmar-03-15-2009-21-15-00.mdb"));
        const QString third =
            target.filePath(QStringLiteral("Backup_Tesmar-03-15-2009-21-15-00-2.mdb"));
        QStringList expected{QFileInfo(first).fileName(), QFileInfo(second).fileName(),
                             QFileInfo(third).fileName()};
        // filesIn lists by name, and a hyphen sorts before a full stop: the file ending in
        // -00-2.mdb comes first and the plain day name last, the reverse of the order written
        // here.
        expected.sort();
        QCOMPARE(filesIn(target.path()), expected);
        QCOMPARE(digestOf(first), firstBytes);
        QCOMPARE(rowsOf(first, QStringLiteral("SELECT count(*) FROM CheckIn_Table")),
                 (QList<QVariantList>{{0}}));
        QCOMPARE(rowsOf(second, QStringLiteral("SELECT Name FROM CheckIn_Table")),
                 (QList<QVariantList>{{QStringLiteral("Late Arrival")}}));
        // Each message names the file it made; the last one is remembered.
        QVERIFY(world.messages.at(0).text.endsWith(second + QStringLiteral(".")));
        QVERIFY(world.lastMessage().text.endsWith(third + QStringLiteral(".")));
        QCOMPARE(remembered().at(0), third);
        QCOMPARE(backupLogRows(world), 3);
    }

    void progressIsReportedAndACancelLeavesNothing()
    {
        TestWorld world;
        QTemporaryDir target;
        QList<DatabaseCopy::Stage> stages;
        qint64 lastDone = -1;
        qint64 lastTotal = -1;
        const auto watch = [&](DatabaseCopy::Stage stage, qint64 done, qint64 total) {
            // Repeated reports of one stage are noted once, so the list gives the order of the
            // stages and not the number of reports.
            if (stages.isEmpty() || stages.last() != stage)
                stages << stage;
            if (stage == DatabaseCopy::Stage::Copying) {
                // Both start at -1, so a copy that never reported would fail the checks below.
                lastDone = done;
                lastTotal = total;
            }
            // True lets the backup go on; false cancels it, as the second call does.
            return true;
        };
        QVERIFY(Backup::make({target.path(), DatabaseCopy::Depth::Full, watch}).done());
        QCOMPARE(stages, (QList<DatabaseCopy::Stage>{DatabaseCopy::Stage::Copying,
                                                     DatabaseCopy::Stage::CheckingCopy,
                                                     DatabaseCopy::Stage::Finishing}));
        // With a total of 1 the first report could already be the last, and nothing would show
        // that progress moves.
        QVERIFY(lastTotal > 1);
        QCOMPARE(lastDone, lastTotal);

        const QStringList before = filesIn(target.path());
        const int logRows = world.count(QStringLiteral("userlog_Table"));
        const store::ActionResult cancelled =
            Backup::make({target.path(), DatabaseCopy::Depth::Quick,
                          [](DatabaseCopy::Stage stage, qint64, qint64) {
                              // Refuses at the first report of CheckingCopy. The data has been
                              // copied by then, so the cancel also has to remove a copy that was
                              // all but finished.
                              return stage != DatabaseCopy::Stage::CheckingCopy;
                          }});
        QCOMPARE(cancelled.refusal, store::Refusal::Cancelled);
        QCOMPARE(filesIn(target.path()), before);
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), logRows);
    }

    // A page of an index overwritten on the disk: the backup refuses to pass it on.
    void aDamagedDatabaseIsNotBackedUp()
    {
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir target;
        // Makes the index outgrow one page: 400 keys of 15 characters, such as GUID7-0007-2009,
        // take 6000 bytes, more than the 4096 of a page. Its root is then an interior page, whose
        // header is 12 bytes long where a leaf's is 8.
        for (int i = 0; i < 400; ++i)
            world.exec(QStringLiteral("INSERT INTO CheckIn_Table (GuID, Name) VALUES (?, 'Guest')"),
                       {QStringLiteral("GUID7-%1-2009").arg(i, 4, 10, QLatin1Char('0'))});
        // Closed before the file is altered, so that no open connection answers from cached pages
        // or writes over the damage.
        Database::CloseDatabase();
        const int page = world
                             .scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE "
                                                    "name = 'idx_checkin_guid'"))
                             .toInt();
        // Page 1 holds the file header and the schema; damage there would spoil the whole file and
        // not just one index.
        QVERIFY(page > 1);
        {
            QFile file(world.databaseFile());
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Pages are numbered from 1, so page 5 starts at byte 16384. The 12 skips the page
            // header and lands on the cell pointers.
            QVERIFY(file.seek(qint64(page - 1) * 4096 + 12));
            file.write(QByteArray(64, '\xff')); // its cell pointers now point outside the page
        }
        // Still readable, since the damaged page belongs to an index of another table.
        const int logRows = world.count(QStringLiteral("userlog_Table"));
        world.clearMessages();

        backUpInto(pickers, target.path());
        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QVERIFY2(
            world.lastMessage().text.contains(QStringLiteral("failed its check: it is damaged")),
            qPrintable(world.lastMessage().text));
        // The message must name the live database, so the user knows that it is at fault and not
        // the target folder.
        QVERIFY2(world.lastMessage().text.contains(world.databaseFile()),
                 qPrintable(world.lastMessage().text));
        QCOMPARE(filesIn(target.path()), QStringList());
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), logRows);
        QCOMPARE(remembered(), (QStringList{QString(), QString(), QString()}));
    }

    void aFolderThatCannotBeWrittenFailsAndChangesNothing_data()
    {
        QTest::addColumn<QString>("folder"); // relative to a scratch folder unless absolute
        QTest::addColumn<QString>("cause");
        // The kernel takes no new files in /sys, even from root, so this row holds whichever user
        // runs the tests.
        QTest::newRow("kernel folder") << "/sys"
                                       << "cannot be written";
        // The path leads through a plain file, so no such folder can exist.
        QTest::newRow("under a file") << "plain.txt/inside"
                                      << "does not exist";
        QTest::newRow("a file") << "plain.txt"
                                << "is not a folder";
    }
    void aFolderThatCannotBeWrittenFailsAndChangesNothing()
    {
        QFETCH(QString, folder);
        QFETCH(QString, cause);
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir scratch;
        {
            QFile plain(scratch.filePath(QStringLiteral("plain.txt")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        // Only the relative rows are placed in the scratch folder; /sys stays as it is.
        if (!QFileInfo(folder).isAbsolute())
            folder = scratch.filePath(folder);
        // Gives the failure something to lose: the remembered backup must still be this one
        // afterwards.
        backUpInto(pickers, scratch.path()); // an earlier backup, remembered
        const QStringList before = remembered();
        const int logRows = world.count(QStringLiteral("userlog_Table"));
        world.clearMessages();

        // The next day gives the failing attempt a file name of its own, 07-16, which the last
        // check looks for.
        world.setNow(QDateTime(QDate(2009, 7, 16), QTime(8, 0, 0)));
        auto* screen = backUpInto(pickers, folder);
        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QCOMPARE(world.lastMessage().title, QStringLiteral("Backup"));
        QVERIFY2(
            world.lastMessage().text.startsWith(QStringLiteral("The backup could not be made: ")),
            qPrintable(world.lastMessage().text));
        QVERIFY2(world.lastMessage().text.contains(cause), qPrintable(world.lastMessage().text));
        QCOMPARE(remembered(), before);
        QCOMPARE(world.count(QStringLiteral("userlog_Table")), logRows);
        // The button must work again after a failure, so the user can choose another folder and
        // retry.
        QVERIFY(control<QPushButton>(screen, QStringLiteral("cmdSave"))->isEnabled());
        QVERIFY(!QFileInfo::exists(
            QDir(folder).filePath(QStringLiteral("Backup_Tesmar-07-16-2009.mdb"))));
    }

    void aCopyThatFailsHalfwayKeepsTheEarlierBackup()
    {
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir target;
        backUpInto(pickers, target.path());
        const QString file = target.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb"));
        const QByteArray earlier = digestOf(file);
        QVERIFY(!earlier.isEmpty());
        const QStringList before = remembered();
        // This guest is not in the earlier backup, so a new copy put in its place would have
        // another digest.
        addGuest(QStringLiteral("GUID3"), QStringLiteral("Not Yet Saved"));
        world.clearMessages();

        // A limit on the size of files written makes the copy run out of room part way, as a
        // full disk does.
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored the write fails with an error instead, and the engine can report that.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        // 8192 bytes are two pages of 4096, too few for the database. Only the soft limit is
        // lowered, so it can be raised again without privileges.
        tight.rlim_cur = 8192;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &tight) == 0);
        // The limit applies to every file this process writes, so the rules are called without the
        // screen to keep other work out of its reach.
        const store::ActionResult result = Backup::make({target.path()});
        // Put back before the checks: a failing check returns from the test at once and would
        // leave the limit on for the rest of the run.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(result.outcome, store::ActionResult::Outcome::StoreFailed);
        QVERIFY2(result.message.contains(QStringLiteral("could not be made")),
                 qPrintable(result.message));
        QCOMPARE(digestOf(file), earlier);
        // The part already written must be gone too, so the earlier backup stands alone.
        QCOMPARE(filesIn(target.path()), QStringList{QFileInfo(file).fileName()});
        QCOMPARE(remembered(), before);
        // The one row belongs to the earlier backup; the failed attempt logs none.
        QCOMPARE(backupLogRows(world), 1);
        QVERIFY(world.messages.isEmpty()); // the rules never show a message
    }
};

QTEST_MAIN(BackupTest)
#include "test_backup.moc"
