/*
 * Checks how a chosen backup takes the place of the database in use. Tests typically make a backup
 * in a temporary folder and change the live data around it, so that the guest in the house tells
 * old state from new. The restore is started through the backup screen, with the file picker
 * answered beforehand, or by calling Restore::run() directly. The checks fix its order: examine
 * the file, ask, save the current database as a safety copy, replace it, write the log entry. A
 * refused or cancelled restore must leave the live data as it was and the store open.
 */
#include "AdminTestKit.h"

#include "admin/BackupRules.h"
#include "admin/RestoreRules.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "payments/rules/ReportTotals.h"
#include "signin/Accounts.h"
#include "signin/LoginThrottle.h"
#include "store/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

// The helpers stand above the private slots because QtTest looks among the slots for the tests to
// run.
class RestoreTest : public QObject {
    Q_OBJECT

    // A guest in the house: checked in, with a room taken.
    static void checkIn(TestWorld& world)
    {
        // SingleRoom_Table lists the free rooms, so taking room 101 means deleting its row, and
        // checkOut() puts it back. A restore has to bring both halves back together.
        world.exec(QStringLiteral("INSERT INTO CheckIn_Table (GuID, Name, RoomType, RoomNo) "
                                  "VALUES ('GUID1', 'Ann Guest', 'Single Room', '101')"));
        world.exec(QStringLiteral("DELETE FROM SingleRoom_Table WHERE RoomNo = '101'"));
    }
    static void checkOut(TestWorld& world)
    {
        // The guest moves to CheckOut_Table under the same GuID, so the state before and after
        // differs in three tables.
        world.exec(QStringLiteral("INSERT INTO CheckOut_Table (GuID, Name, RoomNo) "
                                  "VALUES ('GUID1', 'Ann Guest', '101')"));
        world.exec(QStringLiteral("DELETE FROM CheckIn_Table WHERE GuID = 'GUID1'"));
        world.exec(QStringLiteral("INSERT INTO SingleRoom_Table (RoomNo) VALUES ('101')"));
    }
    static int guestsIn(TestWorld& world) { return world.count(QStringLiteral("CheckIn_Table")); }

    // Changes a database file directly, as someone crafting it would.
    static void craft(const QString& file, const QStringList& statements)
    {
        {
            // The inner block ends the life of db and q before removeDatabase() is called, since
            // Qt requires that no database or query object still uses the connection by then. The
            // name "craft" keeps it apart from other connections.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("craft"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            for (const QString& sql : statements) {
                QSqlQuery q(db);
                QVERIFY2(q.exec(sql), qPrintable(sql));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("craft"));
    }

    static frmBackup* restoreFrom(PickerAnswers& pickers, const QString& file)
    {
        auto* screen = new frmBackup;
        screen->show();
        // The answer has to be waiting before the click, because the picker and the whole restore
        // run before the click returns. The confirmation counts as a yes unless the test has set
        // another answer.
        pickers.answerNext(file);
        click(screen, "cmdRestore");
        return screen;
    }

private slots:
    void restoreBringsBackAGuestCheckedOutAfterTheBackup()
    {
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir backups;
        checkIn(world);
        QVERIFY(Backup::make({backups.path()}).done());
        const QString backup = backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb"));
        // Moving the clock gives a known time, which comes back in the safety copy's name as
        // 16-45-30 and in the log entry as 16:45:30.
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(16, 45, 30)));
        checkOut(world);
        QCOMPARE(guestsIn(world), 0);

        restoreFrom(pickers, backup);
        QCOMPARE(pickers.requests.size(), 1);
        QCOMPARE(pickers.requests.first().kind, FilePicker::Kind::OpenFile);
        // One question before the restore and one report after it.
        QCOMPARE(world.messages.size(), 2);
        QCOMPARE(world.messages.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(world.messages.at(0).defaultButton, QMessageBox::No); // Return never restores
        QVERIFY(world.messages.at(0).text.contains(backup));
        QCOMPARE(world.lastMessage().icon, QMessageBox::Information);
        QVERIFY(world.lastMessage().text.contains(QStringLiteral("start it again")));
        QCOMPARE(pickers.quitRequests, 1);

        // The guest is back in the house, the room taken again, the check-out gone.
        QCOMPARE(world.rows(QStringLiteral("SELECT GuID, Name FROM CheckIn_Table")),
                 (QList<QVariantList>{{QStringLiteral("GUID1"), QStringLiteral("Ann Guest")}}));
        QCOMPARE(world.count(QStringLiteral("CheckOut_Table")), 0);
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM SingleRoom_Table WHERE RoomNo = "
                                            "'101'"))
                     .toInt(),
                 0);
        // The entry has to be written after the replacement. The restored log dates from the time
        // of the backup, so an entry made earlier would have gone with the old database.
        QCOMPARE(
            world.rows(QStringLiteral("SELECT * FROM userlog_Table ORDER BY rowid DESC LIMIT 1")),
            (QList<QVariantList>{{TestWorld::AdminUser, QStringLiteral("Database Restore"),
                                  QStringLiteral("2009-07-15"), QStringLiteral("16:45:30"),
                                  QStringLiteral("Successful")}}));
        QCOMPARE(world.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));

        // The database as it was is saved beside the backup, which itself is left alone.
        const QString saved =
            backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009-16-45-30.mdb"));
        // The backup already has the plain name for this day, so the safety copy gets the time
        // added instead of overwriting it. The order fits a sort by name, '-' coming before '.'.
        QCOMPARE(filesIn(backups.path()),
                 (QStringList{QFileInfo(saved).fileName(), QFileInfo(backup).fileName()}));
        // The safety copy has the check-out made after the backup, while the backup still has
        // none, so either state can be had again.
        QCOMPARE(rowsOf(saved, QStringLiteral("SELECT GuID FROM CheckOut_Table")),
                 (QList<QVariantList>{{QStringLiteral("GUID1")}}));
        QCOMPARE(rowsOf(backup, QStringLiteral("SELECT count(*) FROM CheckOut_Table")),
                 (QList<QVariantList>{{0}}));
        QVERIFY(world.lastMessage().text.contains(saved));

        // The store opens the restored file.
        Database::OpenDatabase();
        QCOMPARE(Database::rsCheckIn2->recordCount(), 1);
    }

    // Twenty wrong passwords kept in the chosen file (and a try under way when it was saved)
    // are not a wait after the restore: the owner signs in at once.
    void signInFailuresOfTheChosenFileAreNoWait()
    {
        TestWorld world;
        QTemporaryDir backups;
        // The failures date from one second before 10:00:00, the time at which the test clock
        // starts, so they are fresh enough for a wait to be due.
        for (int i = 0; i < 20; ++i)
            world.exec(QStringLiteral("INSERT INTO userlog_Table VALUES (?, 'Log In', "
                                      "'2009-07-15', '09:59:59', 'Failed')"),
                       {TestWorld::AdminUser});
        world.exec(QStringLiteral("INSERT INTO SignInTries (UserName, StartedOn, StartedAt) "
                                  "VALUES (?, '2009-07-15', '09:59:59')"),
                   {TestWorld::AdminUser});
        Backup::Made made;
        QVERIFY(Backup::make({backups.path()}, &made).done());
        // Without this check the zero below would prove nothing: the wait has to exist before the
        // restore, and the records behind it are in the backup as well.
        QVERIFY(LoginThrottle::secondsToWait(TestWorld::AdminUser, Clock::now()) > 0);

        const store::ActionResult restored = Restore::run({made.file});
        QVERIFY2(restored.done(), qPrintable(restored.message));
        QCOMPARE(LoginThrottle::secondsToWait(TestWorld::AdminUser, Clock::now()), 0);
        int granted = 0;
        const store::ActionResult signedIn =
            Accounts::logIn(TestWorld::AdminUser, TestWorld::AdminPassword, granted);
        QVERIFY2(signedIn.done(), qPrintable(signedIn.message));
        // The unfinished try that came in with the file is gone once the sign-in has succeeded.
        QCOMPARE(world.count(QStringLiteral("SignInTries")), 0);
    }

    void aSecondRestoreOnTheSameDayKeepsTheFirstSafetyCopy()
    {
        TestWorld world;
        QTemporaryDir backups;
        // The backup is made the evening before and carries 07-14 in its name, which leaves the
        // plain name for 07-15 free for the first safety copy.
        world.setNow(QDateTime(QDate(2009, 7, 14), QTime(22, 0, 0)));
        checkIn(world);
        QVERIFY(Backup::make({backups.path()}).done());
        const QString backup = backups.filePath(QStringLiteral("Backup_Tesmar-07-14-2009.mdb"));
        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(9, 0, 0)));
        checkOut(world);

        Restore::Restored first;
        store::ActionResult result = Restore::run({backup}, &first);
        QVERIFY2(result.done(), qPrintable(result.message));
        QCOMPARE(first.savedAs, backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb")));
        QCOMPARE(first.warning, QString());
        QCOMPARE(guestsIn(world), 1);
        QSettings settings;
        // The remembered path is that of the safety copy, the newest file made, and not that of
        // the file restored.
        QCOMPARE(settings.value(QStringLiteral("Settings/BackupPath")).toString(), first.savedAs);

        world.setNow(QDateTime(QDate(2009, 7, 15), QTime(11, 30, 0)));
        Restore::Restored second;
        result = Restore::run({backup}, &second);
        QVERIFY2(result.done(), qPrintable(result.message));
        QCOMPARE(second.savedAs,
                 backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009-11-30-00.mdb")));
        // The first safety copy still holds the day's work that the first restore replaced.
        QCOMPARE(rowsOf(first.savedAs, QStringLiteral("SELECT count(*) FROM CheckOut_Table")),
                 (QList<QVariantList>{{1}}));
        // By the second restore the live database was already the restored one, so this copy has
        // no check-out. Had it taken the first copy's name, the day's work would be lost.
        QCOMPARE(rowsOf(second.savedAs, QStringLiteral("SELECT count(*) FROM CheckOut_Table")),
                 (QList<QVariantList>{{0}}));
        QCOMPARE(filesIn(backups.path()).size(), 3);
    }

    // Files of an earlier version lack the later lookup indexes; they are hotel databases all
    // the same, and get the indexes when they are next opened.
    void aFileOfAnEarlierVersionIsRestored()
    {
        TestWorld world;
        QTemporaryDir backups;
        checkIn(world);
        Backup::Made made;
        QVERIFY(Backup::make({backups.path()}, &made).done());
        // A missing index is accepted because it can be built again from its table. A missing
        // table, or an index of the same name defined otherwise, is refused in the rows further
        // down.
        craft(made.file, {QStringLiteral("DROP INDEX idx_checkin_guid"),
                          QStringLiteral("DROP INDEX idx_payment_guestid")});
        checkOut(world);
        const store::ActionResult result = Restore::run({made.file});
        QVERIFY2(result.done(), qPrintable(result.message));
        QCOMPARE(guestsIn(world), 1);
        QCOMPARE(world
                     .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN "
                                            "('idx_checkin_guid', 'idx_payment_guestid')"))
                     .toInt(),
                 2);
    }

    // The daily report's totals kept in the chosen file are not taken from it: a file whose kept
    // total was altered still gives the sum of its log.
    void keptReportTotalsOfTheChosenFileAreSummedAfresh()
    {
        TestWorld world;
        QTemporaryDir backups;
        world.exec(QStringLiteral("INSERT INTO Payment_log VALUES ('GUID7-100-2009', 'Ann Lee', "
                                  "'7/15/2009', 'Accomodation', 'Single Room', '101', '40', 0, 0, "
                                  "0, '2009-07-15', 'admin')"));
        Database::OpenDatabase();
        // The total has to be kept in ReportTotals before the backup is made, or craft() below
        // would have no row to alter.
        QCOMPARE(ReportTotals::ofLog(*Database::cnHotel, 1).amount.storedText(),
                 QStringLiteral("40"));
        QCOMPARE(world.scalar(QStringLiteral("SELECT Amount FROM ReportTotals")).toString(),
                 QStringLiteral("40")); // kept in the file
        Backup::Made made;
        QVERIFY(Backup::make({backups.path()}, &made).done());
        craft(made.file, {QStringLiteral("UPDATE ReportTotals SET Amount = '0', ServiceCharge = "
                                         "'0', Vat = '0'")});

        const store::ActionResult result = Restore::run({made.file});
        QVERIFY2(result.done(), qPrintable(result.message));
        Database::OpenDatabase();
        const ReportTotals::Totals totals = ReportTotals::ofLog(*Database::cnHotel);
        // The altered file holds 0 for all three, so 40, 4 and 2 cannot have been taken from its
        // kept totals.
        QCOMPARE(totals.amount.storedText(), QStringLiteral("40"));
        QCOMPARE(totals.serviceCharge.storedText(), QStringLiteral("4"));
        QCOMPARE(totals.vat.storedText(), QStringLiteral("2"));
    }

    // The bulk is what makes this test work: 1500 items of 4000 hex digits, about 6 MB. If the
    // copy took a single slice, its first report would have done equal to total, the callback
    // would answer true and the restore would finish.
    void aCancelHalfWayLeavesTheDatabaseAsItWas()
    {
        TestWorld world;
        QTemporaryDir backups;
        // Enough news items that the copy takes several slices.
        world.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < 1500) INSERT INTO Ticker SELECT 'News', "
                                  "hex(randomblob(2000)) FROM n"));
        Backup::Made made;
        QVERIFY(Backup::make({backups.path()}, &made).done());
        // The guest arrives after the backup, so the live database and the chosen file differ and
        // a half-made replacement would show.
        checkIn(world);
        const QByteArray live = contentOf(world);

        int copyReports = 0;
        const store::ActionResult result =
            Restore::run({made.file, DatabaseCopy::Depth::Quick,
                          [&](DatabaseCopy::Stage stage, qint64 done, qint64 total) {
                              // True lets the work go on, false cancels it. The safety copy is
                              // complete although the first Copying report is answered with false,
                              // so its making is not reported to this callback under that stage.
                              if (stage != DatabaseCopy::Stage::Copying)
                                  return true;
                              ++copyReports;
                              return done == total; // Cancel pressed while the copy runs
                          }});
        QCOMPARE(result.refusal, store::Refusal::Cancelled);
        // A single report shows that the false answer is acted on at once: no further slice is
        // announced.
        QCOMPARE(copyReports, 1);
        QVERIFY2(result.message.contains(QStringLiteral("unchanged")), qPrintable(result.message));
        QCOMPARE(contentOf(world), live);
        QCOMPARE(world.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        // The safety copy made before it stays, and is named.
        const QString saved =
            backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009-10-00-00.mdb"));
        QVERIFY2(result.message.contains(saved), qPrintable(result.message));
        // This copy has the guest who came after the backup. Its name carries the time because
        // that backup holds the plain name for the day.
        QCOMPARE(rowsOf(saved, QStringLiteral("SELECT count(*) FROM CheckIn_Table")),
                 (QList<QVariantList>{{1}}));
        QVERIFY(Database::cnHotel); // the store is open again
    }

    void refusesAFileThatIsNotExactlyAHotelDatabase_data()
    {
        // The changes are run only when content is "backup". The cause is a piece of the expected
        // message, so a file refused for some other reason still fails the test.
        QTest::addColumn<QString>("content");     // what the chosen file holds
        QTest::addColumn<QStringList>("changes"); // made to a sound backup
        QTest::addColumn<QString>("cause");
        const QStringList none;
        QTest::newRow("text") << "text" << none << "cannot be read as a database";
        // SQLite opens a file of zero bytes as an empty database, so this one is refused for what
        // it lacks and not as unreadable.
        QTest::newRow("empty file") << "empty" << none << "is missing";
        QTest::newRow("other database") << "other" << none << "does not know";
        QTest::newRow("missing") << "missing" << none << "does not exist";
        QTest::newRow("the database in use") << "live" << none << "the database in use";
        QTest::newRow("larger than the free space") << "huge" << none << "are free";
        // Half of a sound file still begins with a good header, so the damage appears only when
        // the engine needs pages beyond the end.
        QTest::newRow("truncated")
            << "truncated" << none << "it is damaged (database disk image is malformed)";
        QTest::newRow("damaged page") << "damaged" << none << "damaged";
        // A trigger runs inside the database, without the program's doing. This one would make
        // every account an Administrator at the next log entry, and a restore writes such an entry
        // itself.
        QTest::newRow("trigger")
            << "backup"
            << QStringList{QStringLiteral(
                   "CREATE TRIGGER promote AFTER INSERT ON userlog_Table BEGIN "
                   "UPDATE Password_Table SET AccessType = 'Administrator'; END")}
            << "trigger named \"promote\"";
        // The trigger's name is one the program uses itself, so comparing names is not enough; the
        // definitions have to agree too.
        QTest::newRow("the program's own trigger with another body")
            << "backup"
            << QStringList{QStringLiteral("DROP TRIGGER ReportTotals_entryRemoved"),
                           QStringLiteral(
                               "CREATE TRIGGER ReportTotals_entryRemoved AFTER DELETE ON "
                               "Payment_log BEGIN UPDATE Password_Table SET AccessType "
                               "= 'Administrator'; END")}
            << "defined otherwise";
        // The view offers columns to read under the table's name, but SQLite cannot insert into a
        // plain view, so later log entries would fail.
        QTest::newRow("view in place of a table")
            << "backup"
            << QStringList{QStringLiteral("DROP TABLE userlog_Table"),
                           QStringLiteral(
                               "CREATE VIEW userlog_Table AS SELECT '' AS UserName, '' AS "
                               "Activity, '' AS LogDate, '' AS LogTime, '' AS Status")}
            << "view named \"userlog_Table\"";
        QTest::newRow("newer version: a table more")
            << "backup" << QStringList{QStringLiteral("CREATE TABLE Loyalty_Table (GuID TEXT)")}
            << "does not know";
        QTest::newRow("index defined otherwise")
            << "backup"
            << QStringList{QStringLiteral("DROP INDEX idx_checkin_guid"),
                           QStringLiteral("CREATE INDEX idx_checkin_guid ON CheckIn_Table(Name)")}
            << "defined otherwise";
        // The added CHECK would turn away news texts of five characters or more, a failure that
        // might show only long after the restore.
        QTest::newRow("table defined otherwise")
            << "backup"
            << QStringList{QStringLiteral("DROP TABLE Ticker"),
                           QStringLiteral("CREATE TABLE Ticker (msgTitle TEXT, msgText TEXT "
                                          "CHECK (length(msgText) < 5))")}
            << "defined otherwise";
        // Unlike a missing index, a missing table is not made up for, since its records could not
        // be built again from anything else in the file.
        QTest::newRow("older schema: a table missing")
            << "backup" << QStringList{QStringLiteral("DROP TABLE Ticker")}
            << "\"Ticker\" is missing";
        QTest::newRow("no accounts")
            << "backup" << QStringList{QStringLiteral("DELETE FROM Password_Table")}
            << "no Administrator account";
        QTest::newRow("no Administrator")
            << "backup"
            << QStringList{QStringLiteral("UPDATE Password_Table SET AccessType = 'Front Office'")}
            << "no Administrator account";
        // The role alone does not count. Here and in the next row there are still Administrators
        // by AccessType, but none who could sign in: first for want of a user ID, then for want of
        // a password in stored form.
        QTest::newRow("an Administrator whose user ID is blank")
            << "backup" << QStringList{QStringLiteral("UPDATE Password_Table SET UserName = '   '")}
            << "no Administrator account";
        QTest::newRow("an Administrator nobody can sign in as")
            << "backup"
            << QStringList{QStringLiteral("UPDATE Password_Table SET Pass = 'Secret#1'")}
            << "no Administrator account";
        // Values the program could not go on with.
        const auto administrator = [](const char* pass) {
            // The account is added beside the sound one, so the file does have a usable
            // Administrator and is refused all the same. The check must therefore not stop at the
            // first good account.
            return QStringList{
                QStringLiteral("INSERT INTO Password_Table VALUES ('Second Boss', 'boss2', '%1', "
                               "'Administrator')")
                    .arg(QString::fromLatin1(pass))};
        };
        QTest::newRow("a second Administrator whose password is no stored form")
            << "backup" << administrator("Secret#2")
            << "\"boss2\" keeps its password in a form this program cannot check";
        // In this form the salt is followed by the hash. The text stops after the salt, so there
        // is nothing to compare a password with.
        QTest::newRow("a second Administrator whose stored form is cut short")
            << "backup" << administrator("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA")
            << "\"boss2\" keeps its password";
        // The form is complete but its costs are out of reach: m is counted in KiB, so 4194304
        // means 4 GiB of memory, and t asks for 4294967295 passes. They have to be judged from the
        // text, before any hashing is tried.
        QTest::newRow("a second Administrator whose password would take forever to check")
            << "backup"
            << administrator("$argon2id$v=19$m=4194304,t=4294967295,p=1$c2FsdHNhbHRzYWx0c2Fs"
                             "dA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g")
            << "\"boss2\" keeps its password";
        // This is 2^63 - 1, the largest integer SQLite can store, so no next invoice number could
        // follow it.
        QTest::newRow("invoice counter at the engine's largest number")
            << "backup"
            << QStringList{QStringLiteral("INSERT INTO InvoiceCounter VALUES (1, "
                                          "9223372036854775807)")}
            << "its invoice counter is 9223372036854775807";
        QTest::newRow("credit note counter below zero")
            << "backup"
            << QStringList{QStringLiteral("INSERT INTO CreditNoteCounter VALUES (1, -1)")}
            << "its credit note counter is -1";
        // SQLite ordinarily lets text into a column declared as a number, so the kind of value has
        // to be checked as well as its range.
        QTest::newRow("invoice counter that is no number")
            << "backup" << QStringList{QStringLiteral("INSERT INTO InvoiceCounter VALUES (1, 'x')")}
            << "its invoice counter is x";
        // This leaves 807 higher row numbers. Once the largest is in use SQLite picks free numbers
        // at random, and reading the newest entry by descending rowid, as the first restore test
        // does, would no longer work.
        QTest::newRow("a row number near the engine's largest")
            << "backup"
            << QStringList{QStringLiteral("INSERT INTO userlog_Table (rowid, UserName) VALUES "
                                          "(9223372036854775000, 'x')")}
            << "largest row number in the table \"userlog_Table\" is 9223372036854775000";
        // sqlite_sequence keeps the largest number used in an AUTOINCREMENT table. From
        // 9223372036854775806 one more receipt could be added, and after that the engine refuses
        // inserts. The old row is deleted first because this table does not keep names unique.
        QTest::newRow("a receipt counter near the engine's largest")
            << "backup"
            << QStringList{QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Receipts'"),
                           QStringLiteral("INSERT INTO sqlite_sequence VALUES ('Receipts', "
                                          "9223372036854775806)")}
            << "row counter of the table \"Receipts\" is 9223372036854775806";
    }
    void refusesAFileThatIsNotExactlyAHotelDatabase()
    {
        QFETCH(QString, content);
        QFETCH(QStringList, changes);
        QFETCH(QString, cause);
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir backups;
        checkIn(world);
        // Cases that do not start from the real backup or the live database use this path. Its
        // date, 07-01, keeps it apart from the backup of 07-15, and for "missing" nothing is
        // created under it.
        QString file = backups.filePath(QStringLiteral("Backup_Tesmar-07-01-2009.mdb"));
        Backup::Made made;
        QVERIFY(Backup::make({backups.path()}, &made).done());
        if (content == u"backup") {
            file = made.file;
            craft(file, changes);
        } else if (content == u"text" || content == u"empty" || content == u"huge") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Opening for writing has already created the file without content, which is all that
            // the "empty" case needs.
            if (content == u"text")
                f.write("Room 101: Ann Guest\n");
            if (content == u"huge") // sparse: it takes no room, but says it is this large
                QVERIFY(f.resize(DatabaseCopy::freeSpace(backups.path()) + (qint64(1) << 30)));
        } else if (content == u"other") {
            craft(file, {QStringLiteral("CREATE TABLE Guests (Name TEXT)")});
        } else if (content == u"truncated" || content == u"damaged") {
            file = made.file;
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray all = f.readAll();
            if (content == u"truncated") {
                QVERIFY(f.resize(all.size() / 2));
            } else {
                // Overwriting bytes in the middle leaves the size and the header as they were, so
                // the damage can be found only by going through the pages.
                f.seek(all.size() / 2);
                f.write(QByteArray(8192, '\x5a'));
            }
        } else if (content == u"live") {
            file = world.databaseFile();
        }
        // (The huge file is not read whole, and the database in use changes as it is used.)
        const bool comparable = content != u"huge" && content != u"live";
        const QByteArray chosen = comparable ? digestOf(file) : QByteArray();
        const QByteArray live = contentOf(world);
        // The state is recorded after the chosen file is prepared and before the restore, so
        // whatever a refused restore leaves behind shows as a difference.
        const QStringList before = filesIn(backups.path());
        world.clearMessages();

        restoreFrom(pickers, file);
        QCOMPARE(world.messages.size(), 1); // no confirmation asked
        QCOMPARE(world.lastMessage().icon, QMessageBox::Critical);
        QCOMPARE(world.lastMessage().title, QStringLiteral("Restore"));
        QVERIFY2(world.lastMessage().text.contains(QStringLiteral("cannot be restored")),
                 qPrintable(world.lastMessage().text));
        QVERIFY2(world.lastMessage().text.contains(cause), qPrintable(world.lastMessage().text));
        QCOMPARE(pickers.quitRequests, 0);
        QCOMPARE(contentOf(world), live);
        // No safety copy has appeared, so the file is judged before one is made.
        QCOMPARE(filesIn(backups.path()), before);
        if (comparable)
            QCOMPARE(digestOf(file), chosen); // nothing in it ran or changed it
        QCOMPARE(guestsIn(world), 1);
    }

    void answeringNoChangesNothing()
    {
        TestWorld world;
        PickerAnswers pickers;
        QTemporaryDir backups;
        QVERIFY(Backup::make({backups.path()}).done());
        // The backup has no guest, so a restore carried out in spite of the answer would empty the
        // house and fail the count below.
        checkIn(world);
        world.answerNext(QMessageBox::No);
        restoreFrom(pickers, backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb")));
        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(pickers.quitRequests, 0);
        QCOMPARE(guestsIn(world), 1);
        // Just the backup is there: the safety copy is not made until the question has been
        // answered with yes.
        QCOMPARE(filesIn(backups.path()).size(), 1);
    }

    void aStoreStillHeldElsewhereIsNotReplaced()
    {
        TestWorld world;
        QTemporaryDir backups;
        QVERIFY(Backup::make({backups.path()}).done());
        checkIn(world);
        Database::OpenDatabase();
        // Nothing below reads this variable, but it must stay in scope during Restore::run():
        // holding the recordset is what keeps the store in use.
        Database::RecordsetPtr heldByAnotherWindow = Database::rsCheckIn3;

        const store::ActionResult result =
            Restore::run({backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb"))});
        QCOMPARE(result.refusal, store::Refusal::NotAllowed);
        QVERIFY2(result.message.contains(QStringLiteral("still in use")),
                 qPrintable(result.message));
        QCOMPARE(guestsIn(world), 1);
        QVERIFY(Database::cnHotel); // the store is open again
        // The refusal may leave no file with ".Tesmar" in its name beside the live database.
        QCOMPARE(filesIn(QFileInfo(world.databaseFile()).absolutePath())
                     .filter(QStringLiteral(".Tesmar")),
                 QStringList());
    }

    void onlyAnAdministratorMayRestore()
    {
        TestWorld world;
        QTemporaryDir backups;
        QVERIFY(Backup::make({backups.path()}).done());
        checkIn(world);
        world.signIn(QStringLiteral("desk"), Session::FrontOffice);
        auto* screen = new frmBackup;
        screen->show();
        QVERIFY(!control<QPushButton>(screen, QStringLiteral("cmdRestore"))->isVisible());
        QVERIFY(control<QPushButton>(screen, QStringLiteral("cmdSave"))->isVisible());
        // Hiding the button is not the whole protection: called directly, without the screen, the
        // restore looks at the signed-in user itself and refuses.
        const store::ActionResult result =
            Restore::run({backups.filePath(QStringLiteral("Backup_Tesmar-07-15-2009.mdb"))});
        QCOMPARE(result.refusal, store::Refusal::NotAllowed);
        // The guest checked in after the backup was made, so finding one still here means that
        // nothing was replaced.
        QCOMPARE(guestsIn(world), 1);
    }
};

QTEST_MAIN(RestoreTest)
#include "test_restore.moc"
